#include "Scripts/DataManager.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "Code/Tool/SecretTool.h"
#include "Code/Tool/StorageTool.h"
#include "Engine/Files.h"
#include "Engine/SaveWorker.h"
#include "Engine/Settings.h"
#include "OtherSDK/LogTool.h"
#include "Scripts/UndoableWrite.h"

using namespace Velmora::Base;

namespace {

constexpr const char* BuiltinSaveKey = "c7esGInRBc6f8Mzz8wDfTPQwOJ6pzZnI";

std::string SaveName(std::int32_t ident) { return "Save" + std::to_string(ident); }
std::string DataName(std::int32_t ident) { return "Data" + std::to_string(ident); }
std::string EmptiedName(std::int32_t ident) { return "Emptied" + std::to_string(ident); }

bool IsKey(const std::string& key)
{
    if (key.size() != 32) return false;
    for (unsigned char c : key)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

// Told before the text is read: one beyond the bound is never copied, deciphered or parsed.
void RequireStoredSize(std::uintmax_t size, const std::string& key)
{
    if (size > DataManager::MaxStoredData)
        throw SaveError("save \"" + key + "\" is unreadable: " + std::to_string(size) +
                        " bytes stored, more than a save may hold");
}

// Nothing when the file is not there (or cannot be told).
std::optional<std::uintmax_t> FileSize(const std::string& name)
{
    const std::optional<std::filesystem::path> path = Engine::Files::Resolve(name);
    std::error_code error;
    const std::uintmax_t size = path ? std::filesystem::file_size(*path, error) : 0;
    if (!path || error) return std::nullopt;
    return size;
}

void Describe(SaveItem& item, const SavedGame& game)
{
    item.SetDate(game.year, game.month, game.day);
    item.SetName(game.name);
}

} // namespace

DataManager::DataManager() : _data_path(StorageTool::DefaultPath()) {}

std::string DataManager::SaveKey()
{
    std::string key = Engine::Settings::GetString(SaveKeySetting, BuiltinSaveKey);
    if (IsKey(key)) return key;
    // The value itself is a secret and stays out of the log.
    LogTool::Warn("DataManager: the save key setting is not 32 ASCII characters; the built-in key is used");
    return BuiltinSaveKey;
}

std::optional<SaveItem> DataManager::ReadItem(const std::string& key)
{
    const std::optional<std::size_t> size = Engine::Settings::StringSize(key);
    if (!size) return std::nullopt;
    if (*size > MaxStoredItem) {
        LogTool::Error("DataManager: summary \"" + key + "\" of " + std::to_string(*size) + " bytes is no save's");
        return std::nullopt;
    }
    try {
        return SaveItem::Parse(Engine::Settings::GetString(key));
    } catch (const std::exception& ex) {
        LogTool::Error(ex.what());
        return std::nullopt;
    }
}

void DataManager::Settle()
{
    Engine::SaveWorker::Wait();
    std::vector<Written> slots;
    {
        const std::lock_guard hold(_outbox->lock);
        slots.swap(_outbox->slots);
    }
    for (Written& slot : slots) {
        if (!slot.ident) {
            _auto_item = std::move(slot.item);
            continue;
        }
        _save_dict.insert_or_assign(*slot.ident, std::move(slot.item));
        if (slot.plain) _data_dict.insert_or_assign(*slot.ident, std::move(slot.plain));
        else _data_dict.erase(*slot.ident);
    }
}

std::optional<SaveItem> DataManager::Get(std::int32_t ident)
{
    Settle();
    if (auto it = _save_dict.find(ident); it != _save_dict.end()) return it->second;
    std::optional<SaveItem> item = ReadItem(SaveName(ident));
    if (item) _save_dict.insert_or_assign(ident, *item);
    return item;
}

std::optional<SaveItem> DataManager::GetAuto()
{
    Settle();
    if (!_auto_item) _auto_item = ReadItem(AutoSaveKey);
    return _auto_item;
}

std::string DataManager::ReadStored(const std::string& key, const std::string& file)
{
    if (const std::optional<std::size_t> size = Engine::Settings::StringSize(key)) {
        RequireStoredSize(*size, key);
        return Engine::Settings::GetString(key);
    }
    if (const std::optional<std::uintmax_t> size = FileSize(file)) RequireStoredSize(*size, key);
    std::optional<std::string> text = Engine::Files::Read(file);
    if (!text) throw SaveError("save \"" + key + "\" not found");
    return *text;
}

DataManager::AutoText DataManager::SplitAuto(const std::string& text)
{
    const std::size_t space = text.find(' ');
    const std::optional<std::int32_t> ident =
        space == std::string::npos ? std::nullopt : ParseInt32(std::string_view(text).substr(0, space));
    if (!ident) throw SaveError("save AutoSave is unreadable: no slot number");
    return {*ident, text.substr(space + 1)};
}

std::optional<DataManager::AutoText> DataManager::StoredAuto(const std::string& dir)
{
    try {
        return SplitAuto(ReadStored(AutoSaveData, SlotFile(dir, AutoSaveKey)));
    } catch (const SaveError&) {
        // No auto game, or one that cannot be read: it keeps no school.
        return std::nullopt;
    }
}

bool DataManager::HoldsNoSave(std::int32_t ident)
{
    return !Engine::Settings::HasKey(SaveName(ident)) && !Engine::Settings::HasKey(DataName(ident));
}

Table DataManager::Decipher(const std::string& cipher, const std::string& slot)
{
    Table game;
    try {
        game = ParseJson(SecretTool::RijndaelDecrypt(cipher, SaveKey()));
        if (!game.is_object()) throw SaveError("not a game table");
    } catch (const std::exception& ex) {
        throw SaveError("save " + slot + " is unreadable: " + ex.what());
    }
    return game;
}

Table DataManager::Load(std::int32_t ident)
{
    Settle();
    if (auto it = _data_dict.find(ident); it != _data_dict.end()) {
        _save_ident = ident;
        return ParseJson(*it->second);
    }
    // A deleted slot's file stays until the slot is saved again; without its summary it is gone.
    if (!Get(ident)) throw SaveError("save \"" + SaveName(ident) + "\" not found");
    const std::string cipher = ReadStored(DataName(ident), SlotFile(_data_path, SaveName(ident)));
    Table game = Decipher(cipher, SaveName(ident));
    _save_ident = ident;
    return game;
}

Table DataManager::LoadAuto()
{
    Settle();
    const AutoText text = SplitAuto(ReadStored(AutoSaveData, SlotFile(_data_path, AutoSaveKey)));
    // Later saves of the game would go to a slot that is never listed.
    if (!Listed(text.ident))
        throw SaveError("save AutoSave is unreadable: slot " + std::to_string(text.ident) + " is not listed");
    Table game = Decipher(text.cipher, AutoSaveKey);
    _save_ident = text.ident;
    return game;
}

std::optional<SaveItem> DataManager::KeptOnlyByAuto(std::int32_t ident)
{
    const std::optional<SaveItem> item = GetAuto();
    if (!item || !HoldsNoSave(ident)) return std::nullopt;
    const std::optional<AutoText> text = StoredAuto(_data_path);
    return text && text->ident == ident ? item : std::nullopt;
}

// The fault this keeps off: a school saved only by auto saves lives in the auto slot alone, tagged
// with its slot, and the first auto save of a school of another slot would replace it without a
// word. So before the auto slot takes another slot's game, its game goes to the slot it was saved
// from when that slot holds no save (never saved, or emptied by 删除 or 重开) and the player has
// not emptied that slot since the game was saved: a school created after 删除 or 重开 is as much
// the player's as one in a fresh slot, but a school the player deleted, started over or agreed to
// replace at 新建 is meant gone. Emptying slot n stores the mark "Emptied"+n with the deletion, in
// the same commit, and the next auto save of a game of slot n removes it in its own; so the mark
// stands exactly while the auto slot's game of n is one saved before the slot was emptied, across
// restarts too. A slot that holds a save is never written. A new school created in a slot whose
// school lives only in the auto slot is asked about on the slot screen instead (KeptOnlyByAuto).
std::optional<DataManager::SlotWrite> DataManager::KeepAutoGame(std::int32_t tag, const std::optional<SaveItem>& item,
                                                                const std::string& dir)
{
    if (!item) return std::nullopt;
    std::optional<AutoText> text = StoredAuto(dir);
    if (!text || text->ident == tag || !Listed(text->ident) || !HoldsNoSave(text->ident) ||
        Engine::Settings::HasKey(EmptiedName(text->ident)))
        return std::nullopt;
    return SlotWrite{text->ident, text->ident,
                     SaveItem(text->ident, item->Year(), item->Month(), item->Day(), item->Name()),
                     std::move(text->cipher)};
}

std::future<bool> DataManager::Write(const std::string& job, std::function<std::vector<SlotWrite>()> slots,
                                     std::shared_ptr<const std::string> plain)
{
    auto written = std::make_shared<std::promise<bool>>();
    std::future<bool> outcome = written->get_future();
    // Enciphered once, written, synced and committed on the save worker; a newer write of the
    // same slot that comes before this one starts replaces it (and its promise breaks).
    Engine::SaveWorker::Submit(job, [slots = std::move(slots), plain = std::move(plain), key = SaveKey(),
                                     dir = _data_path, outbox = _outbox, written] {
        bool ok = false;
        try {
            ok = WriteSlots(slots(), plain, key, dir, *outbox);
        } catch (const std::exception& ex) {
            LogTool::Error(std::string("DataManager: the save failed (") + ex.what() +
                           "); the slot keeps its old game");
        }
        written->set_value(ok);
    });
    return outcome;
}

bool DataManager::WriteSlots(const std::vector<SlotWrite>& slots, const std::shared_ptr<const std::string>& plain,
                             const std::string& key, const std::string& dir, Outbox& outbox)
{
    std::optional<std::string> cipher;
    // Data first, summaries last: each file is replaced atomically, and the store commits the
    // data and the summaries of the slots together, so a crash leaves the old or the new game in
    // each, never a mix. A store that refuses gets the old files back: the slots then hold what
    // they held, on disk and in the store.
    std::vector<Engine::Settings::Change> stored;
    std::vector<UndoableWrite> files;
    std::vector<Written> written;
    std::string last;
    bool whole = true;
    for (const SlotWrite& slot : slots) {
        const std::string name = slot.ident ? SaveName(*slot.ident) : AutoSaveKey;
        const std::string file = SlotFile(dir, name);
        if (!slot.stored && !cipher) cipher = SecretTool::RijndaelEncrypt(*plain, key);
        std::string text = slot.stored ? *slot.stored : (slot.ident ? "" : std::to_string(slot.owner) + " ") + *cipher;
        // A text the loader would refuse by its size must not replace a game it can load.
        if (text.size() > MaxStoredData) {
            LogTool::Error("DataManager: " + file + " would take " + std::to_string(text.size()) +
                           " bytes, more than a save may hold; the slot keeps its old game");
            whole = false;
            break;
        }
        std::optional<UndoableWrite> replaced = UndoableWrite::Write(file, text);
        if (!replaced) {
            LogTool::Error("DataManager: cannot write " + file + "; the slot keeps its old game");
            whole = false;
            break;
        }
        files.push_back(std::move(*replaced));
        SaveItem item = slot.item;
        // The slot screen refuses a longer summary; the name is what gives way.
        item.FitName(MaxStoredItem);
        stored.push_back({slot.ident ? DataName(*slot.ident) : AutoSaveData, std::move(text)});
        stored.push_back({name, item.ToString()});
        last = name;
        // The auto slot's game of the owner is now one saved after any emptying of its slot.
        if (!slot.ident) stored.push_back({EmptiedName(slot.owner), std::nullopt});
        written.push_back({slot.ident, std::move(item), slot.stored ? nullptr : plain});
    }
    if (stored.empty()) return false;
    if (!Engine::Settings::SaveWith(stored)) {
        for (const UndoableWrite& replaced : files) replaced.Undo();
        LogTool::Error("DataManager: cannot store " + last + "; the slot keeps its old game");
        return false;
    }
    for (const UndoableWrite& replaced : files) replaced.Keep();
    const std::lock_guard hold(outbox.lock);
    for (Written& slot : written) outbox.slots.push_back(std::move(slot));
    return whole;
}

std::optional<std::future<bool>> DataManager::Save(const SavedGame& game)
{
    if (_save_ident < 0) return std::nullopt;
    const std::int32_t ident = _save_ident;
    auto it = _save_dict.find(ident);
    SaveItem item = it != _save_dict.end() ? it->second : SaveItem(ident, 0, 0, 0, "");
    Describe(item, game);
    return Write(
        SaveName(ident), [slot = SlotWrite{ident, ident, item, std::nullopt}] { return std::vector{slot}; }, game.text);
}

std::optional<std::future<bool>> DataManager::SaveAuto(const SavedGame& game)
{
    if (_save_ident < 0) return std::nullopt;
    const std::int32_t tag = _save_ident;
    SaveItem item(tag, 0, 0, 0, "");
    Describe(item, game);
    // What the auto slot holds now is known once the writes queued before this one are done.
    return Write(
        AutoSaveKey,
        [tag, item, dir = _data_path] {
            std::vector<SlotWrite> slots;
            const std::optional<SaveItem> stored = ReadItem(AutoSaveKey);
            if (std::optional<SlotWrite> kept = KeepAutoGame(tag, stored, dir)) slots.push_back(std::move(*kept));
            // A stored auto summary keeps its own slot number; the data is tagged anew.
            const SaveItem summary =
                stored ? SaveItem(stored->Ident(), item.Year(), item.Month(), item.Day(), item.Name()) : item;
            slots.push_back({std::nullopt, tag, summary, std::nullopt});
            return slots;
        },
        game.text);
}

bool DataManager::Del(std::int32_t ident)
{
    // A write of this slot still under way would bring it back.
    Settle();
    if (!Engine::Settings::SaveWith(
            {{SaveName(ident), std::nullopt}, {DataName(ident), std::nullopt}, {EmptiedName(ident), ""}})) {
        LogTool::Error("DataManager: cannot delete " + SaveName(ident) + "; the slot keeps its save");
        return false;
    }
    _save_dict.erase(ident);
    _data_dict.erase(ident);
    return true;
}
