/*
 * Each test works on engine state that the whole process shares, so SetUp swaps in a scratch
 * resource root, resets the application, seeds the random source and reloads the tables, and
 * TearDown takes this back. A test then makes a stage, adds recording triggers and handlers, and
 * moves time on with Step. The recorders hold a reference to the fixture's single journal, so its
 * order is the order of calls across all of them. Log lines are collected beside it through a
 * sink.
 */
#pragma once
// What the stage tests share: a resource root with the small configuration set (its schedules
// replaced by fixtures/Config), the game's templates and theme and the test templates of fixtures/Prefab;
// a stage built from the test template; and triggers and handlers that write what happens to
// them into a journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Prefab.h"
#include "Engine/Random.h"
#include "Engine/Resources.h"
#include "Engine/TestDriver.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Event/CommonHandler.h"
#include "Scripts/Event/CommonTrigger.h"
#include "Scripts/PopupControl.h"
#include "Scripts/StageManager.h"

namespace StageTest {

namespace fs = std::filesystem;

inline fs::path Source(const std::string& relative) { return fs::path(VELMORA_SOURCE_DIR) / relative; }

// Built once per test program and removed when it ends.
class ResourceRoot {
public:
    ResourceRoot() : root_(fs::temp_directory_path() / ("velmora-stage-" + std::to_string(::getpid())))
    {
        // The first copies below run without the overwrite option and would throw on files left by
        // an earlier process with the same id.
        fs::remove_all(root_);
        fs::create_directories(root_ / "Config");
        fs::create_directories(root_ / "Prefab");
        const auto overwrite = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        // The base set goes in first and the fixtures second with overwrite, so a fixture wins
        // over a base file of the same name. Swapping the two would make this copy fail on the
        // first name they share.
        fs::copy(Source("tests/Scripts/Conf/fixtures/mini/Config"), root_ / "Config");
        fs::copy(Source("tests/Scripts/fixtures/Config"), root_ / "Config", overwrite);
        fs::copy(Source("res/Prefab"), root_ / "Prefab");
        fs::copy(Source("tests/Scripts/fixtures/Prefab"), root_ / "Prefab", overwrite);
        fs::copy(Source("res/Theme"), root_ / "Theme");
    }
    ~ResourceRoot()
    {
        // The error_code overload keeps the destructor from throwing; if the removal fails, the
        // directory simply stays behind.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const fs::path& path() const { return root_; }

    static const ResourceRoot& Get()
    {
        // Nothing is copied until the first call. If the constructor throws, the static counts as
        // not built and the next call tries again.
        static const ResourceRoot root;
        return root;
    }

private:
    fs::path root_;
};

// Packs the clock's date into one number: year 1, month 7, day 1 gives 10701. Journal entries and
// expected dates both use this form.
inline std::int32_t DateOf(const Velmora::Base::ITimeManager& clock)
{
    return Velmora::Base::DateCode(clock.CurrentYear(), clock.CurrentMonth(), clock.CurrentDay());
}

using Journal = std::vector<std::string>;

// Notes "<key>:<Start|Work|Stop>@<date>"; its work posts the given events.
class RecordTrigger : public Velmora::Event::CommonTrigger {
public:
    RecordTrigger(Velmora::Data::SchoolInfo& school, Velmora::Event::IEventManager& manager, std::string key,
                  Journal& journal, std::vector<std::string> posts = {})
        : CommonTrigger(school, manager), key_(std::move(key)), journal_(journal), posts_(std::move(posts))
    {}

protected:
    void OnStart() override { Note("Start"); }
    void OnWork() override
    {
        Note("Work");
        for (const auto& name : posts_) {
            // Name and date are set before the event is moved into the queue, because info is
            // empty afterwards. The events follow the order of posts_ and come after the Work
            // entry.
            auto info = _event_manager.AllocEvent();
            info->SetName(name);
            info->SetInt("date", DateOf(_school_info.TimeManager()));
            _event_manager.AppendEvent(std::move(info));
        }
    }
    void OnStop() override { Note("Stop"); }

private:
    // A trigger with key "Daily" working on 1 July of year 1 adds "Daily:Work@10701".
    void Note(const char* hook)
    {
        journal_.push_back(key_ + ":" + hook + "@" + std::to_string(DateOf(_school_info.TimeManager())));
    }

    std::string key_;
    Journal& journal_;
    std::vector<std::string> posts_;
};

// Handle throws before the base class handles the event, Click throws after the press is noted but
// before the handler finishes.
enum class Fault { None, Handle, Click };

// What a test handler does: where it fails, whether it closes by itself, whether a press ends it.
struct Script {
    Fault fault = Fault::None;
    bool autoClose = false;
    bool finishOnClick = true;
};

// Shows its row like every common handler and notes "show:<name>" and "click:<name>".
class ScriptHandler : public Velmora::Event::CommonHandler {
public:
    ScriptHandler(StageManager& stage, std::string name, Journal& journal, Script script = {})
        : CommonHandler(stage.PopupPanel, stage.SchoolInfo(), stage.EventManager()), name_(std::move(name)),
          journal_(journal), script_(script)
    {
        // Reads the member name_, since the parameter was already moved from in the initialiser
        // list.
        _popup_msg = PopupRow(name_);
    }

    // A screen close callback that runs through the handler's guard.
    std::function<void()> Guarded(std::function<void()> action) { return Guard(std::move(action)); }

protected:
    void OnHandle(Velmora::Event::EventInfo& info) override
    {
        // Written before the possible throw, so a handler that fails to show still leaves its
        // entry.
        journal_.push_back("show:" + name_);
        if (script_.fault == Fault::Handle) throw std::runtime_error("broken show");
        CommonHandler::OnHandle(info);
        // The close callback goes through OnClick, so closing by itself leaves the same "click:"
        // entry and meets the same Click fault as a press. It captures this, so the handler has to
        // be alive when it runs.
        if (script_.autoClose) _popup_control->SetClose([this] { OnClick(); }, 5);
    }
    void OnClick() override
    {
        journal_.push_back("click:" + name_);
        if (script_.fault == Fault::Click) throw std::runtime_error("broken click");
        // Without finishOnClick a press is only noted and the handler stays unfinished.
        if (script_.finishOnClick) Finish();
    }

private:
    std::string name_;
    Journal& journal_;
    Script script_;
};

class StageTestBase : public ::testing::Test {
protected:
    static constexpr const char* Popup = "Stage/PopupPanel";
    static constexpr const char* MiddleButton = "Stage/PopupPanel/Dialog/Middle";

    void SetUp() override
    {
        // Kept before SetRoot replaces it, so that TearDown can put it back.
        previous_root_ = Engine::Resources::Root();
        Engine::Resources::SetRoot(ResourceRoot::Get().path());
        Engine::Prefab::ClearCache();
        Engine::Application::Reset();
        Engine::Random::SetSeed(7);
        RegisterStageComponents();
        // The tables are loaded after SetRoot, so they come from the scratch root. Each test gets
        // its own load and may change values in it.
        Velmora::Conf::ConfManager::Reset();
        Velmora::Conf::ConfManager::Instance().Init();
        Engine::SetLogSink(
            [this](Engine::LogLevel level, std::string_view line) { logged.emplace_back(level, std::string(line)); });
    }
    void TearDown() override
    {
        // The application is reset while the sink is still in place, so lines logged during the
        // reset reach logged. The sink captures this fixture and must be gone before the fixture
        // is destroyed.
        Engine::Application::Reset();
        Engine::SetLogSink({});
        Engine::Prefab::ClearCache();
        Engine::Resources::SetRoot(previous_root_);
        Velmora::Conf::ConfManager::Reset();
    }

    StageManager& MakeStage()
    {
        Engine::GameObject* root = Engine::Prefab::Instantiate("Prefab/TestStage");
        return *root->GetComponent<StageManager>();
    }

    // A stage running a new school: guide completed, state Work on 1 July of year 1.
    StageManager& RunningStage()
    {
        // Completing the guide already runs the first day's triggers, so triggers added to the
        // returned stage miss that day. A test that wants it uses MakeStage and completes the
        // guide itself.
        StageManager& stage = MakeStage();
        stage.StartNew("韦尔莫拉", true);
        stage.OnGuideCompleted();
        return stage;
    }

    ScriptHandler& AddHandler(StageManager& stage, const std::string& name, Script script = {})
    {
        auto handler = std::make_unique<ScriptHandler>(stage, name, journal, script);
        // The reference is taken before the move; the object keeps its address while ownership
        // passes to the event manager.
        ScriptHandler& ref = *handler;
        stage.EventManager().RegisterHandler(name, std::move(handler));
        return ref;
    }

    RecordTrigger& AddTrigger(StageManager& stage, const std::string& key, std::vector<std::string> posts = {})
    {
        auto trigger =
            std::make_unique<RecordTrigger>(stage.SchoolInfo(), stage.EventManager(), key, journal, std::move(posts));
        RecordTrigger& ref = *trigger;
        stage.EventProducer().RegisterTrigger(key, std::move(trigger));
        return ref;
    }

    static void Post(StageManager& stage, const std::string& name)
    {
        auto info = stage.EventManager().AllocEvent();
        info->SetName(name);
        stage.EventManager().AppendEvent(std::move(info));
    }

    static void Step(float seconds) { Engine::Application::Step(seconds); }

    int Logged(Engine::LogLevel level, const std::string& part) const
    {
        int n = 0;
        // Counts lines of exactly this level that contain part anywhere; an empty part matches
        // every line of the level.
        for (const auto& [l, line] : logged)
            if (l == level && line.find(part) != std::string::npos) ++n;
        return n;
    }

    Journal journal;
    std::vector<std::pair<Engine::LogLevel, std::string>> logged;
    Engine::TestDriver driver{0.1f};

private:
    fs::path previous_root_;
};

} // namespace StageTest
