/*
 * Each test starts from a reset application and an empty journal, builds objects, steps frames by
 * hand and compares the journal with an expected list. Recorder fills that journal from its hooks,
 * and all recorders share it, so the order between objects shows too. Linker gives cloning
 * something to copy: declared fields, references and one undeclared field.
 */
#pragma once
// Shared fixture of the engine's tests: a clean world, the fixture resources, two small test
// components, and the log captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Engine/Text.h"

namespace EngineTest {

// Writes "<object>:<hook>" for every lifecycle hook into one shared journal.
class Recorder : public Engine::Component {
public:
    static std::vector<std::string>& Journal()
    {
        static std::vector<std::string> journal;
        return journal;
    }
    static void Note(const Engine::Component& c, const char* hook)
    {
        // The name is read while the hook runs, so even in OnDestroy the object must still be
        // reachable.
        Journal().push_back(c.gameObject()->name() + ":" + hook);
    }

protected:
    void Awake() override { Note(*this, "Awake"); }
    void OnEnable() override { Note(*this, "OnEnable"); }
    void Start() override { Note(*this, "Start"); }
    void Update() override { Note(*this, "Update"); }
    void OnDisable() override { Note(*this, "OnDisable"); }
    void OnDestroy() override { Note(*this, "OnDestroy"); }
};

// A component with references and a value, as screens have.
class Linker : public Engine::Component {
public:
    Engine::Text* Label = nullptr;
    Engine::Text* Target = nullptr;
    Engine::GameObject* Self = nullptr;
    std::int32_t Count = 0;
    std::vector<Engine::GameObject*> Items;
    int RuntimeOnly = 0; // not serialized: a clone starts without it

    void Bump() { ++Count; }

    // Cloning goes by this list. RuntimeOnly is left out, so a copy keeps its initial 0 whatever
    // the source held.
    static void Declare(Engine::FieldList& f)
    {
        f.Add("Label", &Linker::Label);
        f.Add("Target", &Linker::Target);
        f.Add("Self", &Linker::Self);
        f.Add("Count", &Linker::Count);
        f.Add("Items", &Linker::Items);
        f.Method("Bump", &Linker::Bump);
    }
};

class World : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousRoot_ = Engine::Resources::Root();
        Engine::Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/Engine/Fixtures/res");
        Engine::Application::Reset();
        Engine::ComponentRegistry::Register<Recorder>("Recorder");
        Engine::ComponentRegistry::Register<Linker>("Linker");
        // Emptied after the reset, so nothing the reset might record reaches the test.
        Recorder::Journal().clear();
        // The sink captures this fixture, so TearDown must replace it before the fixture is
        // destroyed. Each line arrives as a view and is stored as a string of its own.
        Engine::SetLogSink([this](Engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override
    {
        // The reset runs while the sink is still in place, so lines logged by it land in a live
        // vector.
        Engine::Application::Reset();
        Engine::SetLogSink({});
        Engine::Resources::SetRoot(previousRoot_);
    }
    static std::vector<std::string>& Journal() { return Recorder::Journal(); }
    static void Step(float seconds = 0.1f) { Engine::Application::Step(seconds); }

    std::vector<std::string> logged;

private:
    std::filesystem::path previousRoot_;
};

} // namespace EngineTest
