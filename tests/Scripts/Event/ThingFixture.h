#pragma once
// The stage with incident tables of the test's own: each test lists the kinds, bands and
// outcomes it needs, so that the shipped rows do not take the draws.
#include <memory>

#include "../SchoolLifeFixture.h"
#include "Scripts/Data/ThingInfo.h"

namespace ThingTest {

class StageTest : public SchoolLifeTest::StageTest {
protected:
    using Table = Velmora::Base::Table;

    void SetUp() override
    {
        SchoolLifeTest::StageTest::SetUp();
        NewSchool();
        DrainEvents();
        auto& conf = Conf();
        conf.ThingItems = decltype(conf.ThingItems)("ThingItems");
        conf.ThingAppears = decltype(conf.ThingAppears)("ThingAppears");
        conf.ThingResults = decltype(conf.ThingResults)("ThingResults");
        conf.ThingResult2s = decltype(conf.ThingResult2s)("ThingResult2s");
    }
    static Velmora::Conf::ConfManager& Conf() { return Velmora::Conf::ConfManager::Instance(); }

    // The list under key, added empty when absent.
    template <typename Map>
    static auto& List(Map& map, int key)
    {
        auto* list = map.find(key);
        return list ? *list : map.set(key, {});
    }

    // A kind that any school may meet, changed by fields; one band over every value.
    void Item(int id, Table fields = Table::object(), int rate = 100)
    {
        Table row = {{"id", id},
                     {"name", "事件" + std::to_string(id)},
                     {"desc", "内容{0}"},
                     {"limit_type", 2},
                     {"level_limit", 1},
                     {"teach_flag", 0},
                     {"use_money", 100},
                     {"have_flag", -1},
                     {"levels", Table::array()},
                     {"count", 0},
                     {"skill", 0},
                     {"hkind", -1},
                     {"handle_left", "不管"},
                     {"handle_middle", ""},
                     {"handle_right", "处理"}};
        if (fields.is_object()) row.update(fields);
        Conf().ThingItems.set(id, std::make_shared<const Velmora::Conf::ThingItem>(row));
        const Table band = {{"id", id},        {"down_limit", INT32_MIN}, {"up_limit", INT32_MAX}, {"rate", rate},
                            {"keep_down", 20}, {"keep_up", 30},           {"result_down", 2},      {"result_up", 5}};
        List(Conf().ThingAppears, id).push_back(std::make_shared<const Velmora::Conf::ThingAppear>(band));
    }
    // An outcome of kind id for the choice handle.
    void Result(int rid, int id, int handle, int weight, Table fields = Table::object())
    {
        Table row = {{"rid", rid},       {"id", id},           {"handle", handle}, {"weight", weight},
                     {"desc", "结果"},   {"middle", "知道了"}, {"add_flag", 0},    {"up_flag", 0},
                     {"effect_type", 0}, {"effect_value", 0}};
        if (fields.is_object()) row.update(fields);
        auto result = std::make_shared<const Velmora::Conf::ThingResult>(row);
        Conf().ThingResults.set(rid, result);
        List(Conf().ThingResult2s.Inner(id), handle).push_back(result);
    }
    Velmora::Data::ThingData& Thing(int id) { return School().ThingInfo().GetThing(id); }
};

} // namespace ThingTest
