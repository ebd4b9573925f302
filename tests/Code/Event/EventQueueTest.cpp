/*
 * Queues events in an EventMgr and checks what saving, loading and recycling do to them, then runs
 * an event handler through its busy state. Records travel from Alloc through Append to the queue,
 * and from Remove back to a pool that hands the same object out again. That reuse is why the tests
 * compare addresses and look for names left over from earlier use.
 */
#include <gtest/gtest.h>

#include "Code/Event/EventHdlr.h"
#include "Code/Event/EventMgr.h"

using Velmora::Base::ParseJson;
using Velmora::Base::Table;
using Velmora::Base::Value;
using Velmora::Base::ValueError;

namespace {

// Takes the record from the manager's own pool, so a post after a Remove may fill a used object;
// both fields are therefore set before Append.
void Post(EventMgr& mgr, const char* name, Value args = Table::object())
{
    auto data = mgr.Alloc();
    data->name = name;
    data->args = std::move(args);
    mgr.Append(std::move(data));
}

} // namespace

TEST(EventQueue, PacksAndRestoresInArrivalOrder)
{
    EventMgr empty;
    EXPECT_EQ(empty.Pack(), ParseJson(R"({"uses": []})"));
    EXPECT_THROW(empty.First(), std::out_of_range);

    EventMgr mgr;
    Post(mgr, "a", {{"n", 1}});
    Post(mgr, "b");
    Post(mgr, "c");
    const Table packed = mgr.Pack();
    EXPECT_EQ(packed["uses"][0], ParseJson(R"({"name": "a", "args": {"n": 1}})"));

    EventMgr other;
    Post(other, "stale");
    // Loading replaces the queue rather than adding to it: "stale" is gone and the count is 3, not
    // 4.
    other.Init(packed);
    EXPECT_EQ(other.Count(), 3);
    EXPECT_EQ(other.First().name, "a");
    EXPECT_EQ(other.First().args["n"], 1);
    other.Init(Value());
    EXPECT_EQ(other.Count(), 0);
}

TEST(EventQueue, BadSavedFormsAndPartialRecords)
{
    EventMgr mgr;
    Post(mgr, "x");
    EXPECT_THROW(mgr.Init(ParseJson(R"({"uses": {}})")), ValueError);
    // The old queue is emptied even though the load fails, which puts the record named "x" into
    // the pool for the next load to pick up.
    EXPECT_EQ(mgr.Count(), 0);

    // A recycled record keeps its old name when the saved element has none.
    mgr.Init(ParseJson(R"({"uses": [5, {"args": {"k": 2}}, {"name": "n", "args": 3}]})"));
    ASSERT_EQ(mgr.Count(), 3);
    EXPECT_EQ(mgr.First().name, "x");
    mgr.Remove();
    EXPECT_EQ(mgr.First().name, "");
    EXPECT_EQ(mgr.First().args["k"], 2);
    mgr.Remove();
    EXPECT_TRUE(mgr.First().args.is_null()); // "args" that is not a table
    mgr.First().Reset();
    EXPECT_EQ(mgr.First().args, Table::object());

    // A null name ends the load; what came before stays queued.
    EXPECT_THROW(mgr.Init(ParseJson(R"({"uses": [{"name": "a"}, {"name": null}, {"name": "c"}]})")), ValueError);
    // The three records of the previous load are gone as well, so only "a" is counted.
    EXPECT_EQ(mgr.Count(), 1);
}

TEST(EventQueue, RecyclingNeverReachesHandedOutOrPackedRecords)
{
    EventMgr mgr;
    EXPECT_FALSE(mgr.Remove().has_value());
    Post(mgr, "a", {{"n", 1}});
    const Table packed = mgr.Pack();
    const EventData* head = &mgr.First();

    auto removed = mgr.Remove();
    ASSERT_TRUE(removed.has_value());
    EXPECT_EQ(removed->name, "a");
    // The caller gets the name but not the arguments: {"n": 1} was posted, yet an empty table
    // comes back.
    EXPECT_EQ(removed->args, Table::object());
    EXPECT_EQ(mgr.Count(), 0);
    // The pool hands the spent record out again; the copy given back and the packed save are
    // separate from it.
    auto reused = mgr.Alloc();
    EXPECT_EQ(reused.get(), head);
    reused->name = "b";
    reused->args["m"] = 2;
    EXPECT_EQ(removed->name, "a");
    EXPECT_EQ(packed["uses"][0]["args"], ParseJson(R"({"n": 1})"));
    mgr.Deloc(std::move(reused));
    EXPECT_EQ(packed["uses"][0]["args"], ParseJson(R"({"n": 1})"));
    EXPECT_EQ(mgr.Alloc()->args, Table::object());
}

namespace {

struct Served {
    int handled = 0;
    int finished = 0;
};

class Handler : public EventHdlr<Served*> {
public:
    Handler(Served* s, bool goOn) : EventHdlr(s), goOn_(goOn) {}

protected:
    bool OnHandle() override
    {
        ++main->handled;
        return goOn_;
    }
    void OnFinish() override { ++main->finished; }

private:
    bool goOn_;
};

} // namespace

TEST(EventQueue, HandlerLifecycle)
{
    Served s;
    EventData record;
    Handler busy(&s, true);
    // A null record is turned down before OnHandle runs, and Finish on an idle handler does
    // nothing, so both counters stay at 0.
    EXPECT_FALSE(busy.Handle(nullptr));
    busy.Finish();
    EXPECT_EQ(s.handled, 0);
    EXPECT_EQ(s.finished, 0);
    EXPECT_TRUE(busy.Handle(&record));
    EXPECT_TRUE(busy.Busy());
    busy.Finish();
    // The first Finish ends the busy state, so the second one no longer reaches OnFinish.
    busy.Finish();
    EXPECT_EQ(s.finished, 1);
    EXPECT_FALSE(busy.Busy());

    // When OnHandle answers false the handler never becomes busy, and its Finish is ignored. Both
    // handlers count into the same Served, hence 2 handled but still 1 finished.
    Handler once(&s, false);
    EXPECT_FALSE(once.Handle(&record));
    EXPECT_FALSE(once.Busy());
    once.Finish();
    EXPECT_EQ(s.handled, 2);
    EXPECT_EQ(s.finished, 1);
}
