/*
 * Derives small concrete classes from the save data templates to check what a root object owns and
 * how a keyed manager finds its parts. The root brings its own calendar and event queue, and the
 * parts and their manager are built with a reference to that root, so it is declared first and
 * outlives them.
 */
#include <gtest/gtest.h>

#include "Code/Event/EventMgr.h"
#include "Code/Game/ViceMgr.h"
#include "Code/Time/DateMgr.h"

namespace {

class Root : public MainData<DateMgr, ::EventMgr> {
public:
    void Init(const Velmora::Base::Table&) override {}
    Velmora::Base::Table Pack() const override { return {}; }

    GameNotifyEvent<int, std::string> OnChange;
    // Passes a const char* where the event declares std::string, so the argument is converted on
    // its way to the listeners.
    void Notify(int n, const char* text) { DoNotifyEvent(OnChange, n, text); }
};

class Part : public ViceData<DateMgr, ::EventMgr> {
public:
    explicit Part(Root& root) : ViceData(root) {}
    void Init(const Velmora::Base::Table&) override {}
    Velmora::Base::Table Pack() const override { return {}; }
};

class Parts : public ViceMgr<DateMgr, ::EventMgr, Part> {
public:
    explicit Parts(Root& root) : ViceMgr(root) {}
    void Init(const Velmora::Base::Table&) override {}
    Velmora::Base::Table Pack() const override { return {}; }
};

} // namespace

TEST(SaveData, RootOwnsACalendarAndAQueue)
{
    Root root;
    EXPECT_EQ(root.TimeMgr().CurrentYear(), 0);
    EXPECT_EQ(root.TimeMgr().CurrentMonth(), 0);
    EXPECT_EQ(root.TimeMgr().CurrentDay(), 0);
    EXPECT_EQ(root.EventMgr().Count(), 0);

    EXPECT_NO_THROW(root.Notify(1, "a")); // no listeners: nothing
    std::string seen;
    root.OnChange.Add([&](int n, std::string text) { seen = std::to_string(n) + text; });
    root.Notify(2, "b");
    EXPECT_EQ(seen, "2b");
}

TEST(SaveData, ViceMgrLooksUpWithoutAdding)
{
    Root root;
    Parts parts(root);
    EXPECT_EQ(&parts.Main(), &root);
    EXPECT_EQ(parts.GetData(3), nullptr);
    // The failed lookup must not leave an empty entry under 3, as operator[] on a map would.
    EXPECT_TRUE(parts.Datas().empty());
    // Removing a key that is not there is allowed and changes nothing.
    parts.Remove(3);
    auto part = std::make_shared<Part>(root);
    parts.Datas()[3] = part;
    EXPECT_EQ(parts.GetData(3), part);
    parts.Remove(3);
    EXPECT_EQ(parts.GetData(3), nullptr);
}
