/*
 * Lets a test script HTTP replies by path, start one service from a JSON entry and step frames
 * until it completes. A test fills the reply map first, then calls Start, and afterwards looks at
 * the service, the requests received or the addresses opened. The server's handler reads the map
 * that the test writes, so both sides take the mutex.
 */
#pragma once
// The web-backed services against a real HTTP peer on 127.0.0.1: the registry of game 7 on
// channel 10002, the peer as the service host, replies by request path set per test, and the
// desktop's opener replaced by a recorder.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "../Scripts/WordControlServer.h"
#include "Engine/Http.h"
#include "SDK/Base/NetHandler.h"
#include "SDK/SdkComponents.h"
#include "ServHandlerFakes.h"
#include "UrlRecorder.h"

namespace SdkTest {

class NetServiceTest : public SdkTestBase {
protected:
    void SetUp() override
    {
        SdkTestBase::SetUp();
        RegisterSdkComponents();
        ctrl->Init(Velmora::Base::ParseJson(R"({"plat": 3, "chnl": 10002, "game": 7})"));
        Engine::Settings::SetString(Talvek::SDK::NetHandler::ServHostKey, server.Url());
        opener.emplace(
            Engine::Files::DataDirectory() /
            FileName(::testing::UnitTest::GetInstance()->current_test_info()->name() + std::string(".opened")));
    }
    void TearDown() override
    {
        // Requests still under way are drained, for at most 500 frames, before the recorder and
        // the base fixture are taken down.
        for (int i = 0; i < 500 && Engine::Http::Pending() > 0; ++i) Engine::Application::Step(0.016f);
        opener.reset();
        SdkTestBase::TearDown();
    }
    void Reply(const std::string& path, std::string body, int status = 200)
    {
        std::lock_guard lock(mutex);
        replies[path] = {status, std::move(body)};
    }
    // Starts the service of entry under name and runs frames until it completes.
    template <typename T>
    T* Start(const std::string& name, const std::string& entry)
    {
        Velmora::Base::Table table = Velmora::Base::ParseJson(R"({"plat": 3, "chnl": 10002, "game": 7})");
        table[name] = Velmora::Base::ParseJson(entry);
        ctrl->Init(table);
        int done = 0;
        ctrl->Init(name, Count(done));
        RunUntil([&] { return done > 0; });
        EXPECT_EQ(done, 1) << name;
        // Null when the service is absent or is not a T, so callers check the result before using
        // it.
        return dynamic_cast<T*>(ctrl->Get(name));
    }
    template <typename P>
    void RunUntil(P done)
    {
        // The sleep gives the network real time between frames, at least 3 seconds over 1500
        // rounds. Reaching the limit is silent; the caller must check its condition.
        for (int i = 0; i < 1500 && !done(); ++i) {
            Engine::Application::Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::string Opened() { return opener->Opened(); }
    int Requests(const std::string& prefix)
    {
        int n = 0;
        for (const auto& r : server.Requests()) n += r.target.rfind(prefix, 0) == 0;
        return n;
    }

    // The mutex and the map stand before the server because its handler uses both: they are built
    // before it and destroyed after it.
    std::mutex mutex;
    std::map<std::string, WordControlServer::Reply> replies;
    WordControlServer server{[this](const WordControlServer::Request& r) {
        std::lock_guard lock(mutex);
        // The query is cut off, so "/a.php?x=1" finds the reply set for "/a.php"; a path without a
        // reply gets 404.
        const std::string path = r.target.substr(0, r.target.find('?'));
        auto it = replies.find(path);
        return it == replies.end() ? WordControlServer::Reply{404, "nope"} : it->second;
    }};
    std::optional<UrlRecorder> opener;
};

} // namespace SdkTest
