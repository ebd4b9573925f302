/*
 * Works the staff screen as a player would: choose a subject on the left, then promote or dismiss
 * teachers of one level on the right. Before opening the screen a test fixes the staff of a
 * subject and sets its promotion points or the school's money, often right at a limit. It then
 * checks both sides, the text on the screen and the teacher counts in the school. Levels and
 * subjects are looked up in the tables, and rows are found by their position there.
 */
#include "Scripts/TdetailControl.h"
#include "Engine/Button.h"
#include "MainRoadFixture.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Data/CourseInfo.h"
#include "Scripts/Data/TeacherInfo.h"

namespace {

using Velmora::Conf::ConfManager;

// The staff screen on a small school: counts, promotion limits, dismissal and its refusals.
class TdetailControlTest : public MainRoadTest::StageTest {
protected:
    // The right list has the total in row 0 and one row for each teacher level after it.
    static constexpr const char* Levels = "TdetailPanel/Body/RightView/Content";
    static constexpr const char* Box = "TdetailPanel/UpgradePanel/Box/";

    void SetUp() override
    {
        StageTest::SetUp();
        HeldSchool();
    }
    Velmora::Data::TeacherInfo& Teachers() { return School().TeacherInfo(); }
    // Leaves subject with exactly count teachers of level.
    void Staff(int subject, int level, int count)
    {
        // RemoveTeacher returns false once no teacher of that level is left, which ends the inner
        // loop. All levels are emptied, so that the total of the subject is exactly count.
        for (const auto& [key, l] : ConfManager::Instance().TeacherLevels)
            while (Teachers().RemoveTeacher(key, subject)) {
            }
        Teachers().AppendTeachers(level, subject, count);
    }
    // A level that can be promoted, and its table position (the row is position + 1).
    std::pair<const Velmora::Conf::TeacherLevel*, int> Promotable()
    {
        // The returned pointer belongs to the table and is valid as long as the table is. Without
        // a fitting level the result is null and -1, which callers check first.
        int i = 0;
        for (const auto& [key, level] : ConfManager::Instance().TeacherLevels) {
            if (level->up_next >= 0 && level->cost > 0) return {level.get(), i};
            ++i;
        }
        return {nullptr, -1};
    }
    void Open() { root->Find("TdetailPanel")->GetComponent<TdetailControl>()->Show(nullptr); }
    // Opens on subject (its position in the table).
    void Choose(int position)
    {
        // Position 0 gives "TdetailItem10": a 1 for the left list, then the position.
        ASSERT_TRUE(Click("TdetailPanel/Body/LeftView/Content/TdetailItem1" + std::to_string(position)));
    }
    // Row 1 gives "TdetailItem21", a 2 for the right list and then the row. The trailing slash
    // lets a button's name follow.
    std::string RowPath(int row) { return std::string(Levels) + "/TdetailItem2" + std::to_string(row) + "/"; }
    bool Clickable(const std::string& path)
    {
        // The button is looked up only if it is shown. One that is visible but disabled counts as
        // not clickable.
        return Active(path) && root->Find(path)->GetComponent<Engine::Button>()->interactable;
    }
    bool Type(const std::string& path, const std::string& text) { return driver.Type("Canvas/" + path, text); }
};

TEST_F(TdetailControlTest, PromotionIsBoundByPointsAndCount)
{
    const auto [level, position] = Promotable();
    ASSERT_NE(level, nullptr);
    const auto& upper = *ConfManager::Instance().TeacherLevels.Get(level->up_next);
    // Three teachers for one affordable promotion, so the points set the limit and not the head
    // count.
    Staff(1, level->level, 3);
    Teachers().SetTeachGrow(1, static_cast<float>(level->cost) * 2 - 0.1f); // one short of two promotions
    Open();
    EXPECT_FALSE(Clickable(RowPath(1 + position) + "UpgradeButton")) << "the all-subjects view only counts";
    Choose(0);
    // Searching backwards from position 0 matches only at the start, so the rest of the row is
    // left open.
    EXPECT_EQ(Rows(Levels)[0].rfind("总和|3|", 0), 0u) << Rows(Levels)[0];
    ASSERT_TRUE(Click(RowPath(1 + position) + "UpgradeButton"));
    EXPECT_EQ(Text(std::string(Box) + "CountText"), "1");
    // The fraction is dropped: at a cost of 10 the points are 19.9 and the text shows 19.
    EXPECT_EQ(Text(std::string(Box) + "TotalText"), Velmora::Base::CommonTool::ValueToCStr(level->cost * 2 - 1));
    EXPECT_EQ(Text(std::string(Box) + "Title"),
              "提升" + level->name + ConfManager::Instance().TeachSubjects.Get(1)->name + "老师");

    // Two would cost 20 against 19.9 points. The refusal resets the field to 1, which the second
    // confirm below then uses as it stands.
    ASSERT_TRUE(Type(std::string(Box) + "CountInput", "2"));
    ASSERT_TRUE(Click(std::string(Box) + "ConfirmButton"));
    EXPECT_EQ(Text(std::string(Box) + "PromptText"), "提升数量错误！");
    EXPECT_EQ(Text(std::string(Box) + "CountInput/Text"), "1") << "the input is reset to the most";
    EXPECT_EQ(Teachers().SubjectLevelCount(1, level->level), 3);

    ASSERT_TRUE(Click(std::string(Box) + "ConfirmButton"));
    EXPECT_FALSE(Active("TdetailPanel/UpgradePanel"));
    EXPECT_EQ(Teachers().SubjectLevelCount(1, level->level), 2);
    EXPECT_EQ(Teachers().SubjectLevelCount(1, upper.level), 1);
    // One promotion takes one cost: 19.9 less 10 leaves 9.9. The comparison is loose because the
    // points are floats.
    EXPECT_NEAR(Teachers().GetTeachGrow(1), level->cost - 0.1f, 1e-3);
    // Compares the name, the bar and one digit, and ignores the columns after them.
    EXPECT_EQ(Rows(Levels)[1 + position].substr(0, level->name.size() + 2), level->name + "|2");
}

// A count the points do not cover is refused, the field reset to the most and nobody promoted:
// one typed however long, which the field holds whole, and any at a cost of 0, which promotes
// nobody whatever the points.
TEST_F(TdetailControlTest, PromotionOfMoreThanTheMostPromotesNobody)
{
    const auto [promotable, position] = Promotable();
    ASSERT_NE(promotable, nullptr);
    // The tables load anew for each test.
    auto& level = const_cast<Velmora::Conf::TeacherLevel&>(*promotable);
    struct Row {
        std::int32_t cost;
        const char* typed;
        const char* most;
    };
    // The first count is beyond a 32-bit integer and the second beyond a 64-bit one, so neither
    // may wrap to a small number that would pass. The costs are copied here, before the loop
    // starts to overwrite level.cost.
    const Row rows[] = {{level.cost, "12345678901", "2"},
                        {level.cost, "123456789012345678901234567890", "2"},
                        {0, "1", "0"},
                        {0, "3", "0"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.cost) + " a teacher, " + row.typed + " typed");
        level.cost = row.cost;
        // Staff and points are set again for each row, so every row starts from the same three
        // teachers.
        Staff(1, level.level, 3);
        // Two promotions' worth, or plenty when they cost nothing.
        Teachers().SetTeachGrow(1, row.cost > 0 ? static_cast<float>(row.cost) * 2 : 1000.0f);
        // Opened again so that the screen works with the cost and points of this row.
        Open();
        Choose(0);
        ASSERT_TRUE(Click(RowPath(1 + position) + "UpgradeButton"));
        EXPECT_EQ(Text(std::string(Box) + "CountText"), row.most);
        ASSERT_TRUE(Type(std::string(Box) + "CountInput", row.typed));
        EXPECT_EQ(Text(std::string(Box) + "CountInput"), row.typed) << "the field holds what is typed";
        ASSERT_TRUE(Click(std::string(Box) + "ConfirmButton"));
        EXPECT_EQ(Text(std::string(Box) + "PromptText"), "提升数量错误！");
        EXPECT_EQ(Text(std::string(Box) + "CountInput"), row.most);
        EXPECT_EQ(Teachers().SubjectLevelCount(1, level.level), 3);
        // The level above must stay empty as well, which rules out teachers being added there
        // without leaving their old level.
        EXPECT_EQ(Teachers().SubjectLevelCount(1, level.up_next), 0);
        // Closes the dialog, which a refusal leaves open, before the next row opens it again.
        ASSERT_TRUE(Click(std::string(Box) + "CancelButton"));
    }
}

TEST_F(TdetailControlTest, TopLevelCannotBePromoted)
{
    int position = 0;
    for (const auto& [key, level] : ConfManager::Instance().TeacherLevels) {
        if (level->up_next < 0) {
            Staff(1, key, 1);
            // Far more points than needed, so the disabled button can only be due to the level
            // having no next one.
            Teachers().SetTeachGrow(1, 1e6f);
            Open();
            Choose(0);
            EXPECT_TRUE(Active(RowPath(1 + position) + "UpgradeButton"));
            EXPECT_FALSE(Clickable(RowPath(1 + position) + "UpgradeButton"));
            EXPECT_TRUE(Clickable(RowPath(1 + position) + "FireButton"));
            // One such level is enough; the skip at the end is reached only if the table has none.
            return;
        }
        ++position;
    }
    GTEST_SKIP() << "no level without promotion";
}

TEST_F(TdetailControlTest, DismissalPaysTheFeeAndKeepsTheLastTeacherOfACompulsorySubject)
{
    const auto& subject = *ConfManager::Instance().TeachSubjects.begin()->second;
    // The refusals below depend on a compulsory subject, and Choose(0) on its being the first of
    // the table.
    ASSERT_EQ(subject.must, 1);
    const auto& level = *ConfManager::Instance().TeacherLevels.begin()->second;
    // Two teachers, so that the first dismissal leaves one and the next attempt meets the last.
    Staff(subject.id, level.level, 2);
    Open();
    Choose(0);
    ASSERT_TRUE(Click(RowPath(1) + "FireButton"));
    ASSERT_TRUE(Active("TdetailPanel/Prompt"));
    // The money changes while the prompt is already open, so the amount has to be checked on
    // confirming. One less than the fee is refused and the prompt stays.
    SetMoney(level.fire_fee - 1);
    // With a fee of 0 there is no lack of money to test.
    if (level.fire_fee > 0) {
        ASSERT_TRUE(Click("TdetailPanel/Prompt/Dialog/Right"));
        EXPECT_EQ(Text("TdetailPanel/Prompt/Dialog/Prompt"), ConfManager::Instance().PromptKey("MoneyLess"));
        EXPECT_EQ(Teachers().SubjectCount(subject.id), 2);
    }
    // Exactly the fee is enough and leaves 0. The prompt is the one still open from before.
    SetMoney(level.fire_fee);
    ASSERT_TRUE(Click("TdetailPanel/Prompt/Dialog/Right"));
    EXPECT_FALSE(Active("TdetailPanel/Prompt"));
    EXPECT_EQ(School().Money(), 0);
    EXPECT_EQ(Teachers().SubjectCount(subject.id), 1);
    EXPECT_EQ(Rows(Levels)[1].substr(0, level.name.size() + 2), level.name + "|1");

    // The last one of a compulsory subject outside a term.
    ASSERT_TRUE(Click(RowPath(1) + "FireButton"));
    EXPECT_EQ(Text("TdetailPanel/Prompt/Dialog/Title"), ConfManager::Instance().PromptInfos.Get("TeacherLess2")->title);
    ASSERT_TRUE(Click("TdetailPanel/Prompt/Dialog/Middle"));
    EXPECT_EQ(Teachers().SubjectCount(subject.id), 1);

    // While a term teaches it.
    Classes({1});
    // The lesson plan and the start of teaching together turn the refusal from TeacherLess2 into
    // TeacherLess1. The teacher stays in both cases.
    School().CourseInfo().SetCourse(1, subject.id, 2);
    School().TeachStart(true);
    ASSERT_TRUE(Click(RowPath(1) + "FireButton"));
    EXPECT_EQ(Text("TdetailPanel/Prompt/Dialog/Title"), ConfManager::Instance().PromptInfos.Get("TeacherLess1")->title);
    ASSERT_TRUE(Click("TdetailPanel/Prompt/Dialog/Middle"));
    EXPECT_EQ(Teachers().SubjectCount(subject.id), 1);
    ASSERT_TRUE(Click("TdetailPanel/Body/CloseButton"));
    EXPECT_FALSE(Active("TdetailPanel"));
}

TEST_F(TdetailControlTest, TheLastTeacherOfAnOptionalSubjectMayGoOutsideATerm)
{
    const Velmora::Conf::TeachSubject* optional = nullptr;
    int position = 0, i = 0;
    // Takes the first subject that is not compulsory. The counter i goes on through the whole
    // table, while position keeps the place of the match for Choose.
    for (const auto& [id, subject] : ConfManager::Instance().TeachSubjects) {
        if (!optional && subject->must != 1) {
            optional = subject.get();
            position = i;
        }
        ++i;
    }
    ASSERT_NE(optional, nullptr);
    const auto& level = *ConfManager::Instance().TeacherLevels.begin()->second;
    Staff(optional->id, level.level, 1);
    // Just the fee, so the dismissal is affordable and only the rule about the last teacher could
    // prevent it.
    SetMoney(level.fire_fee);
    Open();
    Choose(position);
    ASSERT_TRUE(Click(RowPath(1) + "FireButton"));
    ASSERT_TRUE(Click("TdetailPanel/Prompt/Dialog/Right"));
    EXPECT_EQ(Teachers().SubjectCount(optional->id), 0);
    EXPECT_FALSE(Clickable(RowPath(1) + "FireButton")) << "an empty level cannot dismiss";
}

} // namespace
