#include "platform/prefs/SqlitePrefStore.hpp"

#include "platform/core/Log.hpp"
#include "platform/os/UserFolders.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

namespace sl {
namespace {

namespace fs = std::filesystem;

// The codes kept in the file's `type` column; files outlive releases, so never renumber them.
enum class StoredType : sqlite3_int64 { Int = 1, Float = 2, String = 3 };
constexpr std::array<StoredType, std::variant_size_v<PrefValue>> kStoredTypeOfAlternative{
    StoredType::Int, StoredType::Float, StoredType::String};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
// kCreateTable as PRAGMA table_info reports it: name, declared type, not-null flag, primary-key position.
constexpr std::string_view kExpectedColumns = "key TEXT 1 1;type INTEGER 1 0;value  0 0;";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
// Another running copy of the game may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 1000;
constexpr int kBusyRetryMs = 5;

[[noreturn]] void reject(const std::string& reason) {
    throw ProfileOpenError(reason, true);
}

// The closed list of results that say the file is no database or a damaged one. Anything else (I/O
// errors, a full disk, locks, permissions, memory, codes added later) may pass with the profile intact,
// and moving a sound profile aside costs the player far more than one session left unsaved.
bool meansDamage(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool meansInUse(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Steps `statement` again while another connection keeps it busy, up to the busy timeout: for the few
// statements SQLite does not wait on by itself.
int stepWhenFree(sqlite3_stmt* statement) {
    int result = sqlite3_step(statement);
    for (int waited = 0; result == SQLITE_BUSY && waited < kBusyTimeoutMs; waited += kBusyRetryMs) {
        sqlite3_reset(statement);
        sqlite3_sleep(kBusyRetryMs);
        result = sqlite3_step(statement);
    }
    return result;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

int bindValue(sqlite3_stmt* statement, int index, std::int32_t value) {
    return sqlite3_bind_int(statement, index, value);
}

int bindValue(sqlite3_stmt* statement, int index, float value) {
    return sqlite3_bind_double(statement, index, value);
}

int bindValue(sqlite3_stmt* statement, int index, const std::string& value) {
    return sqlite3_bind_text64(statement, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
}

bool isKnownType(sqlite3_int64 code) {
    return code >= static_cast<sqlite3_int64>(StoredType::Int) &&
           code <= static_cast<sqlite3_int64>(StoredType::String);
}

bool fitsInFloat(double value) {
    return !std::isfinite(value) || std::abs(value) <= std::numeric_limits<float>::max();
}

// The value in column 2 of `row` as `type`, or nothing when the stored value is not one.
std::optional<PrefValue> decodeValue(sqlite3_stmt* row, StoredType type) {
    const int storage = sqlite3_column_type(row, 2);
    switch (type) {
        case StoredType::Int: {
            if (storage != SQLITE_INTEGER) return std::nullopt;
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
            return static_cast<std::int32_t>(value);
        }
        case StoredType::Float: {
            // SQLite stores a bound NaN as NULL.
            if (storage == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
            if (storage != SQLITE_FLOAT) return std::nullopt;
            const double value = sqlite3_column_double(row, 2);
            if (!fitsInFloat(value)) return std::nullopt;
            return static_cast<float>(value);
        }
        case StoredType::String:
            if (storage != SQLITE_TEXT) return std::nullopt;
            return columnText(row, 2);
    }
    return std::nullopt;
}

}  // namespace

void SqlitePrefStore::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqlitePrefStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePrefStore::SqlitePrefStore(const fs::path& path) {
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(db);
    if (opened != SQLITE_OK) fail(opened);
    // SQLite quietly opens a write-protected file read-only; no write could be saved.
    if (sqlite3_db_readonly(db_.get(), "main") == 1) throw ProfileOpenError("the file is read-only", false);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);

    // Everything is checked and read before the first write, and until then closing must not merge or
    // delete the write-ahead log: a rejected file is moved aside with all it held.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // One snapshot for every check: another copy may create the table between two reads.
    execute("BEGIN");
    checkIntegrity();
    const bool isNew = !hasPrefsTable();
    if (!isNew) loadValues();
    execute("COMMIT");
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    enableDurableJournal();
    if (isNew) createTableOrLoadTheWinners();
    upsert_ = prepare(kUpsert);
}

fs::path SqlitePrefStore::defaultProfilePath() {
    const fs::path inDataHome = fs::path("strikeline") / "profile.sqlite3";
    if (auto dataHome = absolutePathFromEnvironment("XDG_DATA_HOME")) return *dataHome / inDataHome;
    return homeDirectory() / ".local" / "share" / inDataHome;
}

void SqlitePrefStore::persist(const std::string& key, const PrefValue& value) {
    sqlite3_stmt* upsert = upsert_.get();
    const auto type = static_cast<sqlite3_int64>(kStoredTypeOfAlternative[value.index()]);
    int result = bindValue(upsert, 1, key);
    if (result == SQLITE_OK) result = sqlite3_bind_int64(upsert, 2, type);
    if (result == SQLITE_OK) result = std::visit([upsert](const auto& v) { return bindValue(upsert, 3, v); }, value);
    if (result == SQLITE_OK) result = sqlite3_step(upsert);
    const std::string cause = result == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_.get());
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    if (result != SQLITE_DONE) throw std::runtime_error(cause);
}

SqlitePrefStore::Statement SqlitePrefStore::prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    const int result = sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr);
    Statement owned(statement);
    if (result != SQLITE_OK) fail(result);
    return owned;
}

void SqlitePrefStore::execute(const char* sql) const {
    const int result = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) fail(result);
}

void SqlitePrefStore::checkIntegrity() const {
    const Statement check = prepare("PRAGMA quick_check(1)");
    const int result = sqlite3_step(check.get());
    if (result != SQLITE_ROW) fail(result);
    std::string verdict = columnText(check.get(), 0);
    if (verdict == "ok") return;
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // the report goes into one log line
    reject("integrity check failed: " + verdict);
}

// False for an empty database; rejects one that holds anything but a profile.
bool SqlitePrefStore::hasPrefsTable() const {
    const Statement columns = prepare("PRAGMA table_info(prefs)");
    std::string layout;
    int result;
    while ((result = sqlite3_step(columns.get())) == SQLITE_ROW) {
        sqlite3_stmt* column = columns.get();
        layout += columnText(column, 1) + ' ' + columnText(column, 2) + ' ' + columnText(column, 3) + ' ' +
                  columnText(column, 5) + ';';
    }
    if (result != SQLITE_DONE) fail(result);
    if (layout == kExpectedColumns) return true;
    if (!layout.empty()) reject("its preference table has an unexpected layout");

    const Statement objects = prepare("SELECT count(*) FROM sqlite_schema");
    result = sqlite3_step(objects.get());
    if (result != SQLITE_ROW) fail(result);
    if (sqlite3_column_int64(objects.get(), 0) != 0) reject("it holds other data, not a profile");
    return false;
}

void SqlitePrefStore::loadValues() {
    const Statement select = prepare("SELECT key, type, value FROM prefs");
    sqlite3_stmt* row = select.get();
    int result;
    while ((result = sqlite3_step(row)) == SQLITE_ROW) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER)
            reject("a row has a key that is not text or a type that is not a number");
        std::string key = columnText(row, 0);
        const sqlite3_int64 code = sqlite3_column_int64(row, 1);
        if (!isKnownType(code)) {
            // Likely written by a newer release: leave it in the file for that release to read.
            Log::warning("Loading profile: skipped preference '" + key + "' of unknown type " + std::to_string(code) +
                         "; it stays in the file");
            continue;
        }
        std::optional<PrefValue> value = decodeValue(row, static_cast<StoredType>(code));
        if (!value) reject("preference '" + key + "' holds a value that does not match its type");
        values_.emplace(std::move(key), std::move(*value));
    }
    if (result != SQLITE_DONE) fail(result);
}

void SqlitePrefStore::enableDurableJournal() const {
    // Switching a new file to the log needs it to itself, and SQLite does not wait for another copy of the
    // game that is starting on it at the same moment.
    const Statement journal = prepare("PRAGMA journal_mode=WAL");
    const int result = stepWhenFree(journal.get());
    if (result != SQLITE_ROW) fail(result);
    if (const std::string mode = columnText(journal.get(), 0); mode != "wal")
        throw ProfileOpenError("cannot keep a write-ahead log beside it (journal mode stays '" + mode + "')", false);
    // NORMAL would survive a killed process but can lose the last writes on power loss; FULL syncs the
    // log on every commit, a few thousand writes a second, far more than a profile ever needs.
    execute("PRAGMA synchronous=FULL");
}

// Copies of the game started together all find the file new: the first to take the write lock creates the
// table, and the others, waiting for it, find it made and read what its owner may have written meanwhile.
void SqlitePrefStore::createTableOrLoadTheWinners() {
    execute("BEGIN IMMEDIATE");
    execute(kCreateTable);
    if (!hasPrefsTable()) reject("its preference table could not be created");
    loadValues();
    execute("COMMIT");
}

void SqlitePrefStore::fail(int resultCode) const {
    std::string cause = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(resultCode);
    if (meansInUse(resultCode)) cause = "another copy of the game or another program is using it: " + cause;
    throw ProfileOpenError(cause, meansDamage(resultCode));
}

}  // namespace sl
