#pragma once
// The effect ids that EffectObject records carry. The hundreds give the family (1, 2 student
// pressure and quality, 100 teaching, 200 study, 300 skill), the last two digits the subject or
// skill with 0 for the whole family; 10000 plus an id is the growth ratio of that effect. Rows may
// carry any id; the model queries only these. Named integer constants under EffectType::, so that
// they pass as plain ints and do not clash with the model's value codes of the same names.
namespace Velmora::Conf::EffectType {

enum : int {
    StudentPress = 1,
    StudentQualt = 2,

    TeachTime1 = 101,
    TeachTime2,
    TeachTime3,
    TeachTime4,
    TeachTime5,
    TeachTime6,
    TeachTime7,
    TeachTime8,
    TeachTime9,
    TeachTime10,
    TeachTime11,
    TeachTime12,
    TeachTime13,
    TeachTime14,
    TeachTime15,

    StudyTime0 = 200,
    StudyTime1,
    StudyTime2,
    StudyTime3,
    StudyTime4,
    StudyTime5,
    StudyTime6,
    StudyTime7,
    StudyTime8,
    StudyTime9,

    SkillTime0 = 300,
    SkillTime1,
    SkillTime2,
    SkillTime3,
    SkillTime4,
    SkillTime5,
    SkillTime6,
    SkillTime7,
    SkillTime8,
    SkillTime9,
    SkillTime10,
    SkillTime11,
    SkillTime12,
    SkillTime13,
    SkillTime14,
    SkillTime15,

    StudentPressR = 10001,

    TeachGrow0R = 10100,

    StudyGrow0R = 10200,
    StudyGrow1R,
    StudyGrow2R,
    StudyGrow3R,
    StudyGrow4R,
    StudyGrow5R,
    StudyGrow6R,
    StudyGrow7R,
    StudyGrow8R,
    StudyGrow9R,

    SkillGrow0R = 10300,
    SkillGrow1R,
    SkillGrow2R,
    SkillGrow3R,
    SkillGrow4R,
    SkillGrow5R,
    SkillGrow6R,
    SkillGrow7R,
    SkillGrow8R,
    SkillGrow9R,
    SkillGrow10R,
    SkillGrow11R,
    SkillGrow12R,
    SkillGrow13R,
    SkillGrow14R,
    SkillGrow15R,
};

} // namespace Velmora::Conf::EffectType
