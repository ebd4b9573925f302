#pragma once
// A second connection to a settings database that holds it in an exclusive transaction, as
// another program might: while it lives, the store's commits wait out their time-out and are
// refused. Reads go on.
#include <filesystem>
#include <sqlite3.h>

class HeldStore {
public:
    explicit HeldStore(const std::filesystem::path& path)
    {
        held_ = sqlite3_open(path.c_str(), &db_) == SQLITE_OK &&
                sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~HeldStore()
    {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    HeldStore(const HeldStore&) = delete;
    HeldStore& operator=(const HeldStore&) = delete;

    // Whether the database is held.
    bool held() const { return held_; }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};
