#include "Engine/Settings.h"

#include "Engine/Files.h"
#include "Engine/Log.h"

#include <map>
#include <optional>
#include <sqlite3.h>
#include <variant>

namespace Engine::Settings {
namespace {

using Entry = std::variant<std::int32_t, std::string>;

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

class Store {
public:
    ~Store() { Close(); }

    void Open(const std::filesystem::path& path)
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

    void EnsureOpen()
    {
        if (!opened_) Open(Files::DataDirectory() / "settings.db");
    }

    const Entry* Find(std::string_view key)
    {
        EnsureOpen();
        const auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }

    void Set(std::string_view key, std::optional<Entry> entry)
    {
        EnsureOpen();
        std::string k(key);
        if (entry) values_.insert_or_assign(k, *entry);
        else values_.erase(k);
        pending_.insert_or_assign(std::move(k), std::move(entry));
    }

    void Clear()
    {
        EnsureOpen();
        values_.clear();
        pending_.clear();
        clearAll_ = true;
    }

    bool Save()
    {
        EnsureOpen();
        if (!db_) {
            Log(LogLevel::Error, "settings not saved: the store is not open");
            return false;
        }
        if (pending_.empty() && !clearAll_) return true;
        if (!Exec("BEGIN IMMEDIATE")) {
            Fail("settings not saved");
            return false;
        }
        if (!WritePending() || !Exec("COMMIT")) {
            Fail("settings not saved");
            Exec("ROLLBACK");
            return false;
        }
        pending_.clear();
        clearAll_ = false;
        return true;
    }

private:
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
                values_.insert_or_assign(std::move(name), static_cast<std::int32_t>(sqlite3_column_int(select.get(), 1)));
            } else {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
                const auto size = static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 1));
                values_.insert_or_assign(std::move(name), std::string(text ? text : "", size));
            }
        }
        return rc == SQLITE_DONE;
    }

    bool WritePending()
    {
        if (clearAll_ && !Exec("DELETE FROM settings")) return false;
        Statement put(db_, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)");
        Statement drop(db_, "DELETE FROM settings WHERE key = ?1");
        if (!put || !drop) return false;
        for (const auto& [key, entry] : pending_) {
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
        return true;
    }

    sqlite3* db_ = nullptr;
    bool opened_ = false;
    std::map<std::string, Entry, std::less<>> values_;
    // Changes since the last save; an empty entry marks a deletion.
    std::map<std::string, std::optional<Entry>, std::less<>> pending_;
    bool clearAll_ = false;
};

Store& TheStore()
{
    static Store store;
    return store;
}

} // namespace

bool HasKey(std::string_view key) { return TheStore().Find(key) != nullptr; }

std::int32_t GetInt(std::string_view key, std::int32_t fallback)
{
    const Entry* entry = TheStore().Find(key);
    const auto* number = entry ? std::get_if<std::int32_t>(entry) : nullptr;
    return number ? *number : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback)
{
    const Entry* entry = TheStore().Find(key);
    const auto* text = entry ? std::get_if<std::string>(entry) : nullptr;
    return text ? *text : std::string(fallback);
}

void SetInt(std::string_view key, std::int32_t value) { TheStore().Set(key, Entry(value)); }

void SetString(std::string_view key, std::string_view value) { TheStore().Set(key, Entry(std::string(value))); }

void DeleteKey(std::string_view key) { TheStore().Set(key, std::nullopt); }

void DeleteAll() { TheStore().Clear(); }

bool Save() { return TheStore().Save(); }

void Open(const std::filesystem::path& path) { TheStore().Open(path); }

} // namespace Engine::Settings
