#pragma once
// The stage with a new school on an ordinary day, for the money screens and events: the start
// date's events are dropped, nothing is taken or due this month, and only the money triggers
// stay registered, so that the days between are quiet.
#include <set>

#include "MainRoadFixture.h"
#include "Scripts/Data/ActivityInfo.h"
#include "Scripts/Event/EventCatalog.h"
#include "Scripts/Event/FinanceCatalog.h"

namespace FinanceTest {

class StageTest : public MainRoadTest::StageTest {
protected:
    void SetUp() override
    {
        MainRoadTest::StageTest::SetUp();
        std::set<std::string> ours;
        for (const auto& entry : Velmora::Event::FinanceTriggers()) ours.insert(entry.key);
        for (const auto& entry : Velmora::Event::TriggerCatalog())
            if (!ours.count(entry.key)) stage->EventProducer().UnRegisterTrigger(entry.key);
        NewSchool();
        DrainEvents();
        School().ActivityInfo().SetSponsorFlag(false);
        School().SetExpendFlag(false);
    }

    static const Velmora::Conf::ConfManager& Conf() { return Velmora::Conf::ConfManager::Instance(); }
};

} // namespace FinanceTest
