// Writes the seed corpora of the fuzz targets into one folder per target: the shipped tables,
// templates, scenes and word lists as the targets read them, a few ranking replies, and saves: a
// school whose model has run a year, plain and enciphered, the stored test game, and two games
// played through the real popups and screens, which the save target plays on.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Balance/BalanceGame.h"
#include "Code/Tool/SecretTool.h"
#include "DayClock.h"
#include "Engine/Application.h"
#include "Engine/Resources.h"
#include "FuzzSupport.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/EventManager.h"
#include "Scripts/StageManager.h"

namespace fs = std::filesystem;

namespace {

void Put(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Slurp(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct PlayedSaves {
    std::string years;
    std::string study_move;
    bool empties_level = false;
};

// Whether a study move on screen takes every student of a level it names: one saved count lower,
// and it takes students the level does not hold.
bool EmptiesALevel(const Velmora::Data::SchoolInfo& school, const Velmora::Event::EventInfo& move)
{
    const Velmora::Base::Value* moves = Velmora::Base::Find(move.Args(), "info");
    if (!moves || !moves->is_array()) return false;
    for (const Velmora::Base::Value& entry : *moves) {
        const auto field = [&entry](const char* key) { return Velmora::Base::ValueToInt32(entry.at(key)); };
        const Velmora::Data::GradeInfo* grade = school.StudentInfo().GetGradeInfo(field("grade"), false);
        if (grade && grade->GetLevelCount(field("level")) <= field("count")) return true;
    }
    return false;
}

// A game played by the balance program's sensible principal for four school years (past classes
// and their examinations, hires and retirements, buildings), saved as the game saves it: at its
// last month's first day once that day's events are answered, and while a study move is on screen
// (a save holds the event shown, as the exit guard's does), so that the move is queued: the first
// move that empties a level, else the first move.
PlayedSaves Play()
{
    PlayedSaves saves;
    Balance::Options options;
    options.seed = 11;
    options.years = 4;
    options.step = [&saves] {
        StageManager& stage = *StageManager::Instance;
        if (stage.State() == StageState::Work && stage.SchoolInfo().TimeManager().CurrentDay() == 1)
            saves.years = *stage.PackData().text;
        Engine::Application::Step(1.0f / 30.0f);
        const Velmora::Event::EventInfo* shown = stage.EventManager().HandleEvent();
        if (saves.empties_level || !shown || (shown->Name() != "StudyUpWork" && shown->Name() != "StudyDownWork"))
            return;
        saves.empties_level = EmptiesALevel(stage.SchoolInfo(), *shown);
        if (saves.study_move.empty() || saves.empties_level) saves.study_move = *stage.PackData().text;
    };
    Balance::Play(options);
    return saves;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: FuzzSeeds <folder>\n");
        return 2;
    }
    const fs::path out = argv[1];
    Fuzz::QuietLog();
    Fuzz::LoadShippedConfiguration();
    const fs::path res = Engine::Resources::Root();

    // The table target's first byte picks the table, in the order of its list.
    const std::vector<std::string> tables = {"school_param", "teacher_level",  "enroll_random", "school_level",
                                             "popup_msg",    "hardware_level", "student_grade", "trigger_fixed",
                                             "thing_item",   "teach_subject"};
    for (std::size_t i = 0; i < tables.size(); ++i)
        Put(out / "table" / tables[i],
            std::string(1, static_cast<char>(i + tables.size())) + Slurp(res / "Config" / (tables[i] + ".json")));

    for (const char* folder : {"Prefab", "Scene"})
        for (const auto& entry : fs::directory_iterator(res / folder))
            Put(out / "template" / (std::string(folder) + "-" + entry.path().filename().string()), Slurp(entry.path()));

    for (const char* file : {"words.json", "word.txt"})
        if (fs::exists(res / file)) Put(out / "words" / file, Slurp(res / file));

    const char* ranks[] = {
        R"({"code": 0, "rank": 7, "rank_list": [{"name": "育才中学", "record1": 300, "record2": 1200, "time": 30901},
                             {"name": "青山中学", "record1": "5850", "record2": "980", "time": "20121231"}]})",
        R"({"code": "0", "rank": 1, "rank_list": []})", R"({"code": 1})"};
    int n = 0;
    for (const char* r : ranks) Put(out / "rank" / std::to_string(n++), r);

    const char* codecs[] = {"12",
                            "-2147483648",
                            "1,000.5",
                            "1e-999",
                            "True",
                            R"({"1": "15", "2": "3.5"})",
                            R"(["1", "2", null])",
                            R"({"a": "7", "b": "9007199254740993", "d": "x"})",
                            "{0}年{1}月{2:N0}"};
    n = 0;
    for (const char* c : codecs) Put(out / "codecs" / std::to_string(n++), c);

    DayClock clock(1, 7, 1);
    Velmora::Data::SchoolInfo school(clock);
    school.Init("育才中学", false);
    school.IncreaseMoney(500000);
    clock.Days(365);
    // The event queue and the trigger flags of the stored test game, which the stage knows.
    Velmora::Base::Table game =
        Velmora::Base::ParseJson(Slurp(fs::path(VELMORA_SOURCE_DIR) / "tests/Scripts/fixtures/Save/SavedGame.json"));
    Put(out / "save" / "stored", std::string(1, '\x00') + Velmora::Base::WriteJson(game));
    game["school"] = school.PackTable();
    game["year"] = clock.CurrentYear();
    game["month"] = clock.CurrentMonth();
    game["day"] = clock.CurrentDay();
    const std::string plain = Velmora::Base::WriteJson(game);
    Put(out / "save" / "plain", std::string(1, '\x02') + plain);
    Put(out / "save" / "enciphered", std::string(1, '\x01') + SecretTool::RijndaelEncrypt(plain, Fuzz::SaveKey));

    const PlayedSaves played = Play();
    if (played.years.empty() || played.study_move.empty()) {
        std::fprintf(stderr, "FuzzSeeds: the played game wrote no save of its years or of a study move\n");
        return 1;
    }
    Put(out / "save" / "years", std::string(1, '\x02') + played.years);
    Put(out / "save" / "study-move", std::string(1, '\x02') + played.study_move);
    return 0;
}
