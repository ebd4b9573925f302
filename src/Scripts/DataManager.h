#pragma once
// The saved games: one auto slot, written monthly while auto save is on, and numbered slots
// written from the in-game menu and with every auto save (the auto slot is a copy of the last
// auto-saved game, never its only save). A slot keeps a summary (SaveItem) and the enciphered JSON of the
// game table, both in the settings store and the game's file in the data directory:
//
//   numbered n: "Save"+n summary, "Data"+n cipher text, file "Save"+n+".txt" the same cipher text
//   auto:       "AutoSave" summary, "AutoData" "<slot> <cipher text>", file "AutoSave.txt" the same
//
// A save survives a crash at any moment as either the old or the new game: the file is replaced
// atomically first, then the data and the summary go to the store in one transaction, so a
// summary never describes data that is not there. The game is packed on the caller's thread and
// enciphered and written on the save worker (Engine::SaveWorker); reading a slot back waits for
// the write. A slot that cannot be read, deciphered or parsed raises SaveError and leaves nothing
// half-loaded.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Scripts/Base/TableValue.h"
#include "Scripts/SaveItem.h"

class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A game ready to be saved: its JSON text, shared by the writes that carry it to the disk and
// the session's copy (none of them copies it), and the date and school name its summary shows.
struct SavedGame {
    std::shared_ptr<const std::string> text;
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::string name;
};

class DataManager {
public:
    static constexpr const char* AutoSaveKey = "AutoSave";
    static constexpr const char* AutoSaveData = "AutoData";
    // The setting that holds the save cipher key (32 ASCII characters). It defaults to the key
    // every earlier save was written with; changing it makes those saves unreadable.
    static constexpr const char* SaveKeySetting = "DataManager.SaveKey";
    // The numbered slots 1 to SlotCount, as the slot screen lists them.
    static constexpr std::int32_t SlotCount = 3;
    // The longest text a slot's data may be stored as, written or read. A school at the top level
    // with full classes adds a past class a year, some 2.5 KB as stored; a full hardware stock
    // (HardwareInfo::kMaxItems) and a full staff (SavedForm::kMaxCount teachers) take some 1.5 MB,
    // and this holds 6,000 such years beside them (LoadSlotAtTheBound in SaveLoadBench loads that
    // game). A text beyond it is no game's and is refused by its size, before it is read,
    // deciphered or parsed on the frame thread.
    static constexpr std::size_t MaxStoredData = std::size_t{16} << 20;
    // The longest stored summary: a slot number, a date and a school name take some 100 bytes.
    static constexpr std::size_t MaxStoredItem = std::size_t{4} << 10;

    DataManager();

    std::int32_t GetIdent() const { return _save_ident; }
    void SetIdent(std::int32_t ident) { _save_ident = ident; }

    // The summary of a numbered slot or of the auto slot; nothing for an empty slot and for a
    // summary that does not parse or is longer than MaxStoredItem (logged).
    std::optional<SaveItem> Get(std::int32_t ident);
    std::optional<SaveItem> GetAuto();

    // The slot's game table, parsed once; on success the slot becomes the current one (for the
    // auto slot, the slot number stored with it). SaveError when it cannot be read, and for a
    // numbered slot without a summary (deleted or never saved).
    Velmora::Base::Table Load(std::int32_t ident);
    Velmora::Base::Table LoadAuto();

    // Writes the game into the current numbered slot, or into that slot and the auto slot tagged
    // with it. False when no slot is chosen; a write that fails later, or whose text would be
    // longer than MaxStoredData, is logged and leaves the previous save intact.
    bool Save(const SavedGame& game);
    bool SaveAuto(const SavedGame& game);

    // Removes a numbered slot's summary and data from the store and the session; its file stays
    // until the slot is saved again (nothing reads it without a summary).
    void Del(std::int32_t ident);

private:
    static std::string SaveKey();
    std::string SlotFile(const std::string& name) const { return _data_path + name + ".txt"; }
    // The stored text under key, else the file's content; SaveError when neither exists and when
    // the text is longer than MaxStoredData (told from its size, before it is read).
    std::string ReadStored(const std::string& key, const std::string& file) const;
    std::optional<SaveItem> ReadItem(const std::string& key) const;
    // Deciphers and parses the text, which must be a JSON object.
    static Velmora::Base::Table Decipher(const std::string& cipher, const std::string& slot);
    // One slot of a write: its file and store keys, the text its data holds before the cipher
    // text, and its summary.
    struct SlotWrite {
        std::string file;
        std::string dataKey;
        std::string prefix;
        std::string itemKey;
        std::string summary;
    };
    SlotWrite Slot(const std::string& name, const std::string& dataKey, const std::string& prefix,
                   const SaveItem& item) const
    {
        return {SlotFile(name), dataKey, prefix, name, item.ToString()};
    }
    // The current numbered slot's part of a save, its summary and session copy updated.
    SlotWrite NumberedSlot(const SavedGame& game);
    // Queues one write of the slots: each file and data holds prefix + the enciphered plain text.
    static void Write(std::vector<SlotWrite> slots, std::shared_ptr<const std::string> plain);

    std::int32_t _save_ident = -1;
    std::string _data_path;
    std::optional<SaveItem> _auto_item;
    std::map<std::int32_t, SaveItem> _save_dict;
    // The text of each game saved in this session, so reading it back needs no disk.
    std::map<std::int32_t, std::shared_ptr<const std::string>> _data_dict;
};
