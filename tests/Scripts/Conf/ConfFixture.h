#pragma once
// Test data sets for the registry: the small complete set "mini", optionally with some tables
// replaced, copied to a private folder that becomes the resource root while the fixture lives.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include "Engine/Resources.h"
#include "Scripts/Conf/ConfManager.h"

namespace ConfTest {

inline std::filesystem::path FixtureSet(const std::string& name)
{
    return std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/Scripts/Conf/fixtures" / name;
}

// table name -> JSON text that replaces it; an empty text removes the table.
using Tables = std::map<std::string, std::string>;

class DataSet {
public:
    explicit DataSet(const Tables& replaced = {}, const std::string& base = "mini")
        : previous_(Engine::Resources::Root())
    {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("velmora-conf-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Config");
        std::filesystem::copy(FixtureSet(base) / "Config", root_ / "Config");
        for (const auto& [table, text] : replaced) {
            const auto file = root_ / "Config" / (table + ".json");
            std::filesystem::remove(file);
            if (!text.empty()) std::ofstream(file, std::ios::binary) << text;
        }
        Engine::Resources::SetRoot(root_);
    }
    ~DataSet()
    {
        Engine::Resources::SetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    // A fresh registry with this set loaded; a load failure propagates.
    std::unique_ptr<Velmora::Conf::ConfManager> Load() const
    {
        auto conf = std::make_unique<Velmora::Conf::ConfManager>();
        conf->Init();
        return conf;
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path root_;
};

// Loads the mini set with some tables replaced.
inline std::unique_ptr<Velmora::Conf::ConfManager> LoadMini(const Tables& replaced = {})
{
    return DataSet(replaced).Load();
}

} // namespace ConfTest
