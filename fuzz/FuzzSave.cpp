// The save reader: a game table, plain or enciphered with the built-in key, restored into a
// school, which is then saved again and run for a few days. The first byte chooses the form.
#include <string>

#include "../tests/Support/DayClock.h"
#include "Code/Tool/SecretTool.h"
#include "FuzzSupport.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/SchoolInfo.h"

namespace {

// The save key's default setting; a save enciphered with another key does not decipher.
constexpr const char* SaveKey = "c7esGInRBc6f8Mzz8wDfTPQwOJ6pzZnI";

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    Fuzz::LoadShippedConfiguration();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    std::string text(Fuzz::Bytes(data + 1, size - 1));
    if (data[0] & 1) {
        try {
            text = SecretTool::RijndaelDecrypt(text, SaveKey);
        } catch (const std::exception&) {
            return 0;
        }
    }
    Velmora::Base::Value game;
    try {
        game = Velmora::Base::ParseJson(text);
    } catch (const std::exception&) {
        return 0;
    }
    if (!game.is_object()) return 0;
    DayClock clock(3, 8, 30);
    Velmora::Data::SchoolInfo school(clock);
    try {
        school.Init(Velmora::Data::SavedForm::SubTable(game, "school"));
    } catch (const std::exception&) {
        // Refused whole: the shell shows the slot as unreadable.
        return 0;
    }
    const Velmora::Base::Table saved = school.PackTable();
    Velmora::Data::SchoolInfo again(clock);
    again.Init(&saved);
    // Day hooks run guarded; what they raise is logged, so only crashes and hangs are findings.
    clock.Days(3);
    return 0;
}
