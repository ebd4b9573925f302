#pragma once
// Scripted platform services for the registry and flow tests: services that complete at once,
// later (when the test says) or never, family services with data, a web-backed one, and a
// component of the layer that is not a service. Each notes "<tag>.Init" / "<tag>.Call".
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Application.h"
#include "Engine/ComponentType.h"
#include "Engine/Files.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Settings.h"
#include "RootGuard.h"
#include "SDK/Base/CtrlHandler.h"
#include "SDK/Base/NetHandler.h"
#include "SDK/Base/PosHandler.h"
#include "SDK/ChnlControl.h"

namespace SdkTest {

inline std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

inline std::string TagOf(const Velmora::Base::Table& args)
{
    const auto* tag = Velmora::Base::Find(args, "tag");
    return tag ? tag->get<std::string>() : "?";
}

class NowServ : public Talvek::SDK::ServHandler {
public:
    std::string tag;
    void Init(const Velmora::Base::Table& args) override
    {
        tag = TagOf(args);
        Journal().push_back(tag + ".Init");
        Back();
    }
    void Call() override
    {
        Journal().push_back(tag + ".Call");
        Back();
    }
};

// Completes when the test calls Back() on it.
class LaterServ : public Talvek::SDK::ServHandler {
public:
    static std::vector<LaterServ*>& Waiting()
    {
        static std::vector<LaterServ*> waiting;
        return waiting;
    }
    std::string tag;
    void Init(const Velmora::Base::Table& args) override
    {
        tag = TagOf(args);
        Journal().push_back(tag + ".Init");
        Waiting().push_back(this);
    }
    void Call() override
    {
        Journal().push_back(tag + ".Call");
        Waiting().push_back(this);
    }
};

class NeverServ : public Talvek::SDK::ServHandler {
public:
    void Init(const Velmora::Base::Table& args) override { Journal().push_back(TagOf(args) + ".Init"); }
    void Call() override { Journal().push_back("never.Call"); }
};

// A position service whose country comes from its entry.
class FakePos : public Talvek::SDK::PosHandler {
public:
    void Init(const Velmora::Base::Table& args) override
    {
        PosData().Set("1.2.3.4", "杭州", "西湖", Arg(args, "cnty"));
        Back();
    }
};

class FakeCtrl : public Talvek::SDK::CtrlHandler {
public:
    void Init(const Velmora::Base::Table& args) override
    {
        CtrlData().Set(true, true, false, Arg(args, "save_url"), "");
        Back();
    }
};

// Fetches its "url" and keeps what Parse received.
class FakeNet : public Talvek::SDK::NetHandler {
public:
    std::vector<std::string> parsed;
    void Init(const Velmora::Base::Table& args) override
    {
        url = Arg(args, "url");
        StartCoroutine(Get(url));
    }
    void Call() override { Back(); }

protected:
    void Parse(const std::string& data) override { parsed.push_back(data); }
};

class NotServ : public Engine::Component {};

inline void RegisterFakes()
{
    Engine::ComponentRegistry::Register<NowServ>("Talvek.SDK.NowServ");
    Engine::ComponentRegistry::Register<LaterServ>("Talvek.SDK.LaterServ");
    Engine::ComponentRegistry::Register<NeverServ>("Talvek.SDK.NeverServ");
    Engine::ComponentRegistry::Register<FakePos>("Talvek.SDK.FakePos");
    Engine::ComponentRegistry::Register<FakeCtrl>("Talvek.SDK.FakeCtrl");
    Engine::ComponentRegistry::Register<FakeNet>("Talvek.SDK.FakeNet");
    Engine::ComponentRegistry::Register<NotServ>("Talvek.SDK.NotServ");
}

// A clean world with an "SDK" object carrying a registry, the log captured, and a fresh store.
class SdkTestBase : public ::testing::Test {
protected:
    // The shipped templates and word list of the services' dialogs.
    RootGuard root_guard{ShippedResources()};

    void SetUp() override
    {
        Engine::Application::Reset();
        RegisterFakes();
        Journal().clear();
        LaterServ::Waiting().clear();
        Engine::SetLogSink([this](Engine::LogLevel level, std::string_view line) {
            logged.push_back({level, std::string(line)});
        });
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        Engine::Settings::Open(Engine::Files::DataDirectory() /
                               FileName(std::string(info->test_suite_name()) + "." + info->name() + ".db"));
        Engine::Settings::DeleteAll();
        sdk = Engine::GameObject::Create("SDK");
        ctrl = sdk->AddComponent<Talvek::SDK::ChnlControl>();
    }
    void TearDown() override
    {
        Engine::Application::Reset();
        Engine::SetLogSink({});
    }

    // A file name for a test's own file: a parameterised test's name holds slashes.
    static std::string FileName(std::string name)
    {
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    }

    bool Logged(Engine::LogLevel level, const std::string& text) const
    {
        for (const auto& [l, line] : logged)
            if (l == level && line.find(text) != std::string::npos) return true;
        return false;
    }

    Talvek::SDK::ServCallback Count(int& n)
    {
        return [&n] { ++n; };
    }

    std::vector<std::pair<Engine::LogLevel, std::string>> logged;
    Engine::GameObject* sdk = nullptr;
    Talvek::SDK::ChnlControl* ctrl = nullptr;
};

} // namespace SdkTest
