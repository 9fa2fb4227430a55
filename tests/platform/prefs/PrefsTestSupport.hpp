#pragma once

#include "platform/prefs/PrefStore.hpp"
#include "support/ScratchFiles.hpp"

#include <sqlite3.h>
#include <stdlib.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace sl::test {

/// Runs `sql` on the database at `path` through a connection of its own.
inline void executeSql(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    int result = sqlite3_open(path.c_str(), &db);
    if (result == SQLITE_OK) result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    const std::string cause = sqlite3_errmsg(db);
    sqlite3_close(db);
    if (result != SQLITE_OK) throw std::runtime_error(sql + ": " + cause);
}

/// `read` applied to the first row `sql` yields from the database at `path`, through a connection of its own.
template <class Read>
auto queryFirstRow(const std::filesystem::path& path, const std::string& sql, Read read) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_open(path.c_str(), &db);
    if (result == SQLITE_OK) result = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    if (result == SQLITE_OK) result = sqlite3_step(statement);
    auto value = result == SQLITE_ROW ? read(statement) : decltype(read(statement)){};
    const std::string cause = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    if (result != SQLITE_ROW) throw std::runtime_error(sql + ": " + cause);
    return value;
}

/// The first column of the first row `sql` yields from the database at `path`.
inline sqlite3_int64 queryInt(const std::filesystem::path& path, const std::string& sql) {
    return queryFirstRow(path, sql, [](sqlite3_stmt* row) { return sqlite3_column_int64(row, 0); });
}

/// The same as text.
inline std::string queryText(const std::filesystem::path& path, const std::string& sql) {
    return queryFirstRow(path, sql, [](sqlite3_stmt* row) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        return std::string(text != nullptr ? text : "");
    });
}

/// Another connection to the database at `path` holding the lock `sql` takes, as a second copy of the
/// game might, until destroyed.
class LockingConnection {
public:
    LockingConnection(const std::filesystem::path& path, const char* sql) {
        sqlite3_open(path.c_str(), &db_);
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db_));
    }
    ~LockingConnection() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    LockingConnection(const LockingConnection&) = delete;
    LockingConnection& operator=(const LockingConnection&) = delete;

private:
    sqlite3* db_ = nullptr;
};

/// The profiles moved aside beside `dir`/profile.sqlite3, without their companions.
inline std::vector<std::filesystem::path> movedAsideProfiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("profile.sqlite3.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(entry.path());
    }
    return found;
}

/// Stores `value` through the setter of its type.
inline void setValue(PrefStore& store, const std::string& key, const PrefValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) store.setInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store.setString(key, *s);
}

/// Texts a key or a value may hold that naive storage gets wrong.
inline std::vector<std::string> awkwardTexts() {
    return {"", "0", "Spieler Ünal — 射手 🎯", "'); DROP TABLE prefs; --", "two\nlines", std::string("nul\0inside", 10)};
}

/// Equal values of equal type; floats compare by bits (telling -0 from 0) and NaN matches NaN.
inline bool sameValue(const PrefValue& a, const PrefValue& b) {
    const float* x = std::get_if<float>(&a);
    const float* y = std::get_if<float>(&b);
    if (x == nullptr || y == nullptr) return a == b;
    return (std::isnan(*x) && std::isnan(*y)) || std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(*y);
}

}  // namespace sl::test
