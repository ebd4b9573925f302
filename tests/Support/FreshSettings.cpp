// Linked into every test program: each test starts with the process's settings store open and
// empty, so that none reads what an earlier test of the same process stored (a service host, a
// flag). A fixture that opens a store of its own replaces it.
#include <gtest/gtest.h>

#include "Engine/Files.h"
#include "Engine/Settings.h"

namespace {

class FreshSettings : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        Engine::Settings::Open(Engine::Files::DataDirectory() / "settings.db");
        Engine::Settings::DeleteAll();
    }
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettings);
    return true;
}();

} // namespace
