#pragma once
// Promoting teachers of one subject and level with the subject's teaching-growth points, and
// dismissing one teacher (the oldest) for the level's fee. The last teacher of a subject stays
// while the subject is taught in a running term or is compulsory.
#include <cstdint>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Conf {
class TeacherLevel;
}

namespace Velmora::Command {

namespace Refusal {
// The subject's last teacher while a running term teaches it (a prompt-info row).
inline constexpr const char* TeacherLess1 = "TeacherLess1";
// The last teacher of a compulsory subject (a prompt-info row).
inline constexpr const char* TeacherLess2 = "TeacherLess2";
} // namespace Refusal

class PromoteTeachers : public PlayerCommand {
public:
    PromoteTeachers(std::int32_t subject, const Conf::TeacherLevel& level, std::int32_t count)
        : _subject(subject), _level(level), _count(count)
    {}

    // The subject's growth points, whole.
    static std::int32_t Points(const Data::SchoolInfo& school, std::int32_t subject);
    // The most teachers of subject and level the points can promote now.
    static std::int32_t Most(const Data::SchoolInfo& school, std::int32_t subject, const Conf::TeacherLevel& level);

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    std::int32_t _subject;
    const Conf::TeacherLevel& _level;
    std::int32_t _count;
};

class DismissTeacher : public PlayerCommand {
public:
    DismissTeacher(std::int32_t subject, const Conf::TeacherLevel& level) : _subject(subject), _level(level) {}

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    std::int32_t _subject;
    const Conf::TeacherLevel& _level;
};

} // namespace Velmora::Command
