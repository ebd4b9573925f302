// The save reader as continuing a slot runs it: the input becomes slot 1's stored data (enciphered
// with the built-in key, or taken as the cipher text itself when the first byte is odd) beside the
// slot's summary, the slot reader deciphers and parses it, and the stage restores the whole game
// from it (the date, the school, the event queue and the trigger flags) and plays a few frames,
// long enough for popups that close by themselves to act. Every save the game writes, it loads
// again: the played game is saved and restored, saved and restored once more, and a refusal of
// either save, or a second save that differs from the first but for the land a restore adds
// (SavedAgainDiffers), is a finding. On exit the target reports how many inputs the stage
// restored ("games restored: n"), which the corpus replay checks against its seeds: a target
// whose seeds are not restored reaches nothing.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <unordered_set>

#include "../tests/Support/StageCanvas.h"
#include "Code/Tool/SecretTool.h"
#include "Engine/Application.h"
#include "Engine/Settings.h"
#include "FuzzSaveCompare.h"
#include "FuzzSupport.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/DataManager.h"
#include "Scripts/GameComponents.h"
#include "Scripts/SaveItem.h"
#include "Scripts/StageManager.h"

namespace fs = std::filesystem;

namespace {

StageManager* stage = nullptr;
const SaveItem summary(1, 1, 7, 1, "育才中学");
// The inputs restored, told apart by their hash: libFuzzer runs an input again to look for a leak.
std::unordered_set<std::size_t> restored;

void ReportRestored() { std::fprintf(stderr, "games restored: %zu\n", restored.size()); }

[[noreturn]] void Finding(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// The game restored from a text it saved, and saved again.
std::string SavedAgain(const std::string& text)
{
    try {
        stage->StartOld(summary, Velmora::Base::ParseJson(text));
    } catch (const std::exception& e) {
        Finding(std::string("the game refused a save it wrote: ") + e.what());
    }
    return *stage->PackData().text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    const fs::path data = fs::temp_directory_path() / ("velmora-fuzz-save-" + std::to_string(::getpid()));
    fs::create_directories(data);
    setenv("VELMORA_DATA", data.c_str(), 1);
    Engine::Settings::Open(data / "settings.db");
    Fuzz::LoadShippedConfiguration();
    Engine::Application::Reset();
    RegisterGameComponents();
    stage = StageCanvas::Build(0.000001f, 0.0f)->Find("Stage")->GetComponent<StageManager>();
    // A slot without its summary is no save: the reader refuses it before its data.
    Engine::Settings::SetString("Save1", summary.ToString());
    std::atexit(ReportRestored);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const std::string_view bytes = Fuzz::Bytes(data + 1, size - 1);
    // Pending in the store only: the reader finds it there and nothing is written to the disk.
    Engine::Settings::SetString("Data1",
                                data[0] & 1 ? std::string(bytes) : SecretTool::RijndaelEncrypt(bytes, Fuzz::SaveKey));
    DataManager store;
    Velmora::Base::Table game;
    try {
        game = store.Load(1);
    } catch (const SaveError&) {
        return 0;
    }
    try {
        stage->StartOld(summary, game);
    } catch (const std::exception&) {
        // Refused whole: the slot screen shows the slot as unreadable.
        return 0;
    }
    restored.insert(std::hash<std::string_view>()(Fuzz::Bytes(data, size)));
    // Day hooks run guarded; what they raise is logged. Each frame passes a day or counts a
    // second of a popup that closes by itself (its countdown ticks once a frame), and the next
    // event shows at once: two such popups act.
    for (int frame = 0; frame < 12; ++frame) Engine::Application::Step(6.0f);
    const std::string first = SavedAgain(*stage->PackData().text);
    const std::string differs = Fuzz::SavedAgainDiffers(first, SavedAgain(first));
    if (!differs.empty()) Finding(differs + "\n" + first);
    return 0;
}
