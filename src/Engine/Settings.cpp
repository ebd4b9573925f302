#include "Engine/Settings.h"

#include "Engine/Files.h"
#include "Engine/Log.h"

#include <map>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <utility>
#include <variant>

namespace Engine::Settings {
namespace {

using Entry = std::variant<std::int32_t, std::string>;
// Changes since the last save; an empty entry marks a deletion.
using Changes = std::map<std::string, std::optional<Entry>, std::less<>>;

// One statement, finalized on every path out.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Saves run on the save worker as well as on the frame thread: the values are guarded by one
// lock, and a commit takes its changes out and writes them holding only the commit lock, so
// readers are never held up by the disk.
class Store {
public:
    ~Store() { Close(); }

    void Open(const std::filesystem::path& path)
    {
        const std::scoped_lock lock(commit_, data_);
        OpenLocked(path);
    }

    std::optional<Entry> Find(std::string_view key)
    {
        const std::lock_guard lock(data_);
        EnsureOpen();
        const auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }

    std::optional<std::size_t> StringSize(std::string_view key)
    {
        const std::lock_guard lock(data_);
        EnsureOpen();
        const auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        const auto* text = std::get_if<std::string>(&it->second);
        return text ? text->size() : 0;
    }

    // All the changes become visible (and pending) together.
    void Set(Changes changes)
    {
        const std::lock_guard lock(data_);
        EnsureOpen();
        for (auto& [key, entry] : changes) {
            if (entry) values_.insert_or_assign(key, *entry);
            else values_.erase(key);
            pending_.insert_or_assign(key, std::move(entry));
        }
    }

    void Clear()
    {
        const std::lock_guard lock(data_);
        EnsureOpen();
        values_.clear();
        pending_.clear();
        clearAll_ = true;
    }

    // Writes the pending changes, then own (which so win over pending changes of their keys), in
    // one transaction; own is shown only once it is written, and dropped when it is not.
    bool Save(Changes own)
    {
        const std::lock_guard commit(commit_);
        Changes writing;
        bool clearAll = false;
        {
            const std::lock_guard lock(data_);
            if (!OpenForCommit()) return false;
            if (pending_.empty() && !clearAll_ && own.empty()) return true;
            writing.swap(pending_);
            std::swap(clearAll, clearAll_);
        }
        if (Commit(writing, own, clearAll)) {
            const std::lock_guard lock(data_);
            for (auto& [key, entry] : own) {
                // A change or a clear made while the commit ran is newer, and stays.
                if (clearAll_ || pending_.contains(key)) continue;
                if (entry) values_.insert_or_assign(key, std::move(*entry));
                else values_.erase(key);
            }
            return true;
        }
        // Pending again for the next save, under whatever was changed meanwhile.
        const std::lock_guard lock(data_);
        writing.merge(pending_);
        for (auto& [key, entry] : pending_) writing.insert_or_assign(key, std::move(entry));
        pending_.swap(writing);
        clearAll_ = clearAll_ || clearAll;
        return false;
    }

private:
    // Callers hold the data lock.
    void EnsureOpen()
    {
        if (!opened_) OpenLocked(Files::DataDirectory() / "settings.db");
    }

    // Whether a commit can be tried; callers hold both locks.
    bool OpenForCommit()
    {
        EnsureOpen();
        if (db_) return true;
        Log(LogLevel::Error, "settings not saved: the store is not open");
        return false;
    }

    void OpenLocked(const std::filesystem::path& path)
    {
        Close();
        opened_ = true;
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            Fail("cannot open settings " + path.string());
            Close();
            return;
        }
        sqlite3_busy_timeout(db_, 2000);
        // A write-ahead log synced on every commit makes a commit all-or-nothing across a crash,
        // with one sync per commit where a rollback journal needs three.
        if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                  "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)") ||
            !Load()) {
            Fail("cannot read settings " + path.string());
            Close();
        }
    }

    void Close()
    {
        sqlite3_close(db_);
        db_ = nullptr;
        values_.clear();
        pending_.clear();
        clearAll_ = false;
    }

    void Fail(const std::string& what) const
    {
        Log(LogLevel::Error, what + ": " + (db_ ? sqlite3_errmsg(db_) : "no database"));
    }

    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    bool Load()
    {
        Statement select(db_, "SELECT key, value FROM settings");
        if (!select) return false;
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
            std::string name(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
            if (sqlite3_column_type(select.get(), 1) == SQLITE_INTEGER) {
                values_.insert_or_assign(std::move(name),
                                         static_cast<std::int32_t>(sqlite3_column_int(select.get(), 1)));
            } else {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
                const auto size = static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 1));
                values_.insert_or_assign(std::move(name), std::string(text ? text : "", size));
            }
        }
        return rc == SQLITE_DONE;
    }

    // Callers hold the commit lock. db_ only changes under both locks, so it is stable here.
    bool Commit(const Changes& pending, const Changes& own, bool clearAll)
    {
        if (!Exec("BEGIN IMMEDIATE")) {
            Fail("settings not saved");
            return false;
        }
        if (!WriteChanges(pending, own, clearAll) || !Exec("COMMIT")) {
            Fail("settings not saved");
            Exec("ROLLBACK");
            return false;
        }
        return true;
    }

    bool WriteChanges(const Changes& pending, const Changes& own, bool clearAll)
    {
        if (clearAll && !Exec("DELETE FROM settings")) return false;
        Statement put(db_, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)");
        Statement drop(db_, "DELETE FROM settings WHERE key = ?1");
        if (!put || !drop) return false;
        for (const Changes* changes : {&pending, &own}) {
            for (const auto& [key, entry] : *changes) {
                sqlite3_stmt* stmt = entry ? put.get() : drop.get();
                sqlite3_reset(stmt);
                sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
                if (entry) {
                    if (const auto* number = std::get_if<std::int32_t>(&*entry)) {
                        sqlite3_bind_int(stmt, 2, *number);
                    } else {
                        const auto& text = std::get<std::string>(*entry);
                        sqlite3_bind_text64(stmt, 2, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
                    }
                }
                if (sqlite3_step(stmt) != SQLITE_DONE) return false;
            }
        }
        return true;
    }

    sqlite3* db_ = nullptr;
    bool opened_ = false;
    std::map<std::string, Entry, std::less<>> values_;
    Changes pending_;
    bool clearAll_ = false;
    // Lock order: commit_ before data_.
    std::mutex commit_;
    std::mutex data_;
};

Store& TheStore()
{
    static Store store;
    return store;
}

void SetOne(std::string_view key, std::optional<Entry> entry)
{
    Changes change;
    change.emplace(std::string(key), std::move(entry));
    TheStore().Set(std::move(change));
}

} // namespace

bool HasKey(std::string_view key) { return TheStore().Find(key).has_value(); }

std::int32_t GetInt(std::string_view key, std::int32_t fallback)
{
    const std::optional<Entry> entry = TheStore().Find(key);
    const auto* number = entry ? std::get_if<std::int32_t>(&*entry) : nullptr;
    return number ? *number : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback)
{
    std::optional<Entry> entry = TheStore().Find(key);
    auto* text = entry ? std::get_if<std::string>(&*entry) : nullptr;
    return text ? std::move(*text) : std::string(fallback);
}

std::optional<std::size_t> StringSize(std::string_view key) { return TheStore().StringSize(key); }

void SetInt(std::string_view key, std::int32_t value) { SetOne(key, Entry(value)); }

void SetString(std::string_view key, std::string_view value) { SetOne(key, Entry(std::string(value))); }

bool SaveWith(const std::vector<Change>& changes)
{
    Changes own;
    for (const auto& [key, value] : changes)
        own.insert_or_assign(key, value ? std::optional<Entry>(*value) : std::nullopt);
    return TheStore().Save(std::move(own));
}

void DeleteKey(std::string_view key) { SetOne(key, std::nullopt); }

void DeleteAll() { TheStore().Clear(); }

bool Save() { return TheStore().Save({}); }

void Open(const std::filesystem::path& path) { TheStore().Open(path); }

} // namespace Engine::Settings
