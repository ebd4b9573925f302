// One configuration table from bytes: the input replaces one shipped table (its first byte
// chooses which) in a copy of the resources, and a fresh registry loads that table alone from
// there (after the shipped table it attaches to, for one that attaches to an earlier one).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Engine/Resources.h"
#include "FuzzSupport.h"
#include "Scripts/Conf/ConfError.h"
#include "Scripts/Conf/ConfManager.h"

namespace fs = std::filesystem;

namespace {

const char* const Tables[] = {"school_param",   "teacher_level", "enroll_random", "school_level", "popup_msg",
                              "hardware_level", "student_grade", "trigger_fixed", "thing_item",   "teach_subject"};

fs::path Root()
{
    static const fs::path root = [] {
        const char* shm = "/dev/shm";
        const fs::path base = fs::is_directory(shm) ? fs::path(shm) : fs::temp_directory_path();
        const fs::path dir = base / ("velmora-fuzz-table-" + std::to_string(::getpid()));
        fs::create_directories(dir / "Config");
        Fuzz::UseShippedResources();
        for (const auto& entry : fs::directory_iterator(Engine::Resources::Root() / "Config"))
            fs::copy_file(entry.path(), dir / "Config" / entry.path().filename(), fs::copy_options::overwrite_existing);
        return dir;
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    Engine::Resources::SetRoot(Root());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const std::string table = Tables[data[0] % std::size(Tables)];
    {
        std::ofstream out(Root() / "Config" / (table + ".json"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    Velmora::Conf::ConfManager conf;
    try {
        if (table == "hardware_level") conf.InitTable("hardware_kind");
        conf.InitTable(table);
    } catch (const Velmora::Conf::ConfError&) {
    }
    return 0;
}
