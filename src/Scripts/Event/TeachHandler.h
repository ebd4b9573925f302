#pragma once
// The popups that open and close the terms. An opening shows the school's figures and then
// walks the player through the course plan of each class in turn; the event stays on screen,
// and the clock stopped, until the last plan is confirmed. The first term's opening also takes
// the year's tuition and moves the classes up. A closing ends the term's daily growth, by its
// button or by itself after five seconds.
#include <cstdint>
#include <string>

#include "Scripts/Event/CommonHandler.h"

class CourseControl;

namespace Velmora::Data {
class GradeInfo;
}

namespace Velmora::Event {

// What an opening shares: the course screen and the chain through it.
class TeachStartHandler : public CommonHandler {
protected:
    // A stage without a course screen opens its terms with the plans the classes already have.
    TeachStartHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                      Engine::GameObject* course_panel, const char* event);

    // The Middle button starts the chain at Callback(0); the popup never closes by itself.
    void ShowPopup(const std::string& content);
    // Opens the plan of school year grade + 1 for grade_info, closing into Callback(grade + 1);
    // false when the chain is over: no such class, no such school year, or no course screen.
    bool PlanCourse(const Data::GradeInfo* grade_info, std::int32_t grade);
    virtual void Callback(std::int32_t grade) = 0;

    CourseControl* _course_control;
};

class FirstTeachStartHandler : public TeachStartHandler {
public:
    FirstTeachStartHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                           Engine::GameObject* course_panel);

    // Students of class grade at the levels the school level charges, their tuition, and the
    // class's students at the two singled-out levels.
    struct Charge {
        std::int32_t count = 0;
        std::int64_t charge = 0;
        std::int32_t scount = 0;
        std::int32_t acount = 0;
    };
    Charge CalcCharge(std::int32_t grade) const;
    std::int64_t TotalCharge() const { return _total_charge; }

protected:
    void OnHandle(EventInfo& info) override;
    // Plans the class that becomes year grade + 1; after the last, takes the tuition and moves
    // the classes up.
    void Callback(std::int32_t grade) override;

private:
    std::int64_t _total_charge = 0;
};

class SecondTeachStartHandler : public TeachStartHandler {
public:
    SecondTeachStartHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                            Engine::GameObject* course_panel);

    // All students of class grade, and those at the two singled-out levels.
    struct Count {
        std::int32_t count = 0;
        std::int32_t scount = 0;
        std::int32_t acount = 0;
    };
    Count CalcCount(std::int32_t grade) const;

protected:
    void OnHandle(EventInfo& info) override;
    // Plans year grade + 1 as it is; after the last, opens the term.
    void Callback(std::int32_t grade) override;
};

// What both closings share.
class TeachStopHandler : public CommonHandler {
protected:
    TeachStopHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager, const char* event);

    void OnHandle(EventInfo& info) override;
    void OnClick() override;
};

class FirstTeachStopHandler : public TeachStopHandler {
public:
    FirstTeachStopHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);
};

class SecondTeachStopHandler : public TeachStopHandler {
public:
    SecondTeachStopHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);
};

} // namespace Velmora::Event
