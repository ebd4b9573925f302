#pragma once
// The stage with the school-life helpers: an event shown with its arguments, a trigger's day.
#include "MainRoadFixture.h"

namespace SchoolLifeTest {

class StageTest : public MainRoadTest::StageTest {
protected:
    void Show(const std::string& name, Velmora::Base::Table args = Velmora::Base::Table::object())
    {
        Post(name, std::move(args));
        ASSERT_TRUE(Active("PopupPanel")) << name;
    }
    // Runs the registered trigger's daily work on the given date.
    void WorkOn(const std::string& key, int year, int month, int day)
    {
        stage->TimeManager().Init(year, month, day);
        Velmora::Event::EventTrigger* trigger = stage->EventProducer().GetEventTrigger(key);
        ASSERT_NE(trigger, nullptr) << key;
        trigger->Start();
        trigger->Work();
    }
    std::string Content() { return Text("PopupPanel/Dialog/Content"); }
};

} // namespace SchoolLifeTest
