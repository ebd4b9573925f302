#pragma once
// The saved games: one auto slot, written monthly (and on leaving a game) while auto save is on,
// and numbered slots written only when the player saves through the in-game menu. The auto slot
// holds the last auto-saved game of whichever school, tagged with that school's slot. A slot keeps
// a summary (SaveItem) and the enciphered JSON of the game table, both in the settings store and
// the game's file in the data directory:
//
//   numbered n: "Save"+n summary, "Data"+n cipher text, file "Save"+n+".txt" the same cipher text
//   auto:       "AutoSave" summary, "AutoData" "<slot> <cipher text>", file "AutoSave.txt" the same
//   emptied n:  "Emptied"+n, set when the player empties slot n and removed when the auto slot
//               next takes a game of slot n (see KeepAutoGame)
//
// A save survives a crash at any moment as either the old or the new game: the file is replaced
// atomically first, then the data and the summary go to the store in one transaction, so a summary
// never describes data that is not there; a store that refuses the transaction gets the old file
// back, and shows and keeps nothing of the refused game. Each save and each deletion commits the
// store's other pending changes (a setting whose own commit failed) in the same transaction. The
// game is packed on the caller's thread and enciphered and written on the save worker
// (Engine::SaveWorker); its outcome comes back as a future, and the session's copies (summaries,
// saved texts) take the game only once it is on disk: every read first waits for the queued
// writes, so the slot list and a continued slot show what the disk holds. A slot that cannot be
// read, deciphered or parsed raises SaveError and leaves nothing half-loaded.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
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
    // The longest stored summary: a slot number, a date and a school name take some 100 bytes. A
    // longer name (from an altered save) is cut to fit when the summary is written.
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

    // Queues the game's write into the current numbered slot, or into the auto slot tagged with
    // it; nothing when no slot is chosen. The future answers once the save worker has run the
    // write: true when the slot holds the game, false when it kept its old one (logged; a text
    // longer than MaxStoredData, a disk that refuses), and a broken promise when a newer write of
    // the slot took its place before it started.
    std::optional<std::future<bool>> Save(const SavedGame& game);
    std::optional<std::future<bool>> SaveAuto(const SavedGame& game);

    // The auto slot's school when ident is the slot it was saved from and that slot holds no save
    // (never saved by hand, or emptied): a new school created there replaces it with its first
    // auto save.
    std::optional<SaveItem> KeptOnlyByAuto(std::int32_t ident);

    // Empties a numbered slot: removes its summary and data from the store and the session and
    // marks it emptied, so that a game of it the auto slot holds now is not kept in it
    // (KeepAutoGame). Its file stays until the slot is saved again (nothing reads it without a
    // summary). False (logged) when the store refuses: the slot keeps its save, in the store and
    // in the session, and no later commit removes it.
    bool Del(std::int32_t ident);

private:
    // One slot of a write: the numbered slot, or nothing for the auto slot; the slot the game was
    // saved from (the auto slot's data is tagged with it); its summary; and its data: the stored
    // text given, or the cipher text of the game.
    struct SlotWrite {
        std::optional<std::int32_t> ident;
        std::int32_t owner;
        SaveItem item;
        std::optional<std::string> stored;
    };
    // A slot a write has put on disk, for the session's copies; plain is its game's text when the
    // write enciphered one.
    struct Written {
        std::optional<std::int32_t> ident;
        SaveItem item;
        std::shared_ptr<const std::string> plain;
    };
    // Filled on the save worker, taken on the frame thread.
    struct Outbox {
        std::mutex lock;
        std::vector<Written> slots;
    };

    static std::string SaveKey();
    static std::string SlotFile(const std::string& dir, const std::string& name) { return dir + name + ".txt"; }
    // Waits for the queued writes and lets the session's copies take what they put on disk.
    void Settle();
    // The stored text under key, else the file's content; SaveError when neither exists and when
    // the text is longer than MaxStoredData (told from its size, before it is read).
    static std::string ReadStored(const std::string& key, const std::string& file);
    static std::optional<SaveItem> ReadItem(const std::string& key);
    // The auto slot's stored text: the slot number before its first space, the cipher text after.
    struct AutoText {
        std::int32_t ident;
        std::string cipher;
    };
    static AutoText SplitAuto(const std::string& text);
    // The auto slot's stored text split, when it is there and reads.
    static std::optional<AutoText> StoredAuto(const std::string& dir);
    // A numbered slot the slot screen lists.
    static bool Listed(std::int32_t ident) { return ident >= 1 && ident <= SlotCount; }
    // A numbered slot with neither summary nor data, never saved or emptied by the player (the
    // file Del leaves is nobody's game: nothing reads it without a summary).
    static bool HoldsNoSave(std::int32_t ident);
    // Deciphers and parses the text, which must be a JSON object.
    static Velmora::Base::Table Decipher(const std::string& cipher, const std::string& slot);
    // The auto slot's game, whose stored summary is item, kept in the slot it was saved from
    // before the game of another slot replaces it (see the definition); nothing when it needs no
    // keeping.
    static std::optional<SlotWrite> KeepAutoGame(std::int32_t tag, const std::optional<SaveItem>& item,
                                                 const std::string& dir);
    // Queues one write of the slots the disk then calls for; each slot is written in turn, and the
    // first that fails ends the write. The future as Save's.
    std::future<bool> Write(const std::string& job, std::function<std::vector<SlotWrite>()> slots,
                            std::shared_ptr<const std::string> plain);
    static bool WriteSlots(const std::vector<SlotWrite>& slots, const std::shared_ptr<const std::string>& plain,
                           const std::string& key, const std::string& dir, Outbox& outbox);

    std::int32_t _save_ident = -1;
    std::string _data_path;
    std::optional<SaveItem> _auto_item;
    std::map<std::int32_t, SaveItem> _save_dict;
    // The text of each game saved in this session, so reading it back needs no disk.
    std::map<std::int32_t, std::shared_ptr<const std::string>> _data_dict;
    std::shared_ptr<Outbox> _outbox = std::make_shared<Outbox>();
};
