#pragma once

#include "platform/prefs/PrefStore.hpp"

#include <filesystem>
#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace sl {

/// Why a profile file could not be used.
class ProfileOpenError : public std::runtime_error {
public:
    ProfileOpenError(const std::string& message, bool damaged) : std::runtime_error(message), damaged_(damaged) {}
    /// True only when the file itself is unreadable as a profile (not a database, damaged, another layout);
    /// false when it may be sound but cannot be used now (I/O, a full disk, locks, permissions, memory).
    bool damaged() const { return damaged_; }

private:
    bool damaged_;
};

/// A profile kept in one SQLite file; every value is loaded on open and each write is committed before
/// the setter returns.
class SqlitePrefStore final : public PrefStore {
public:
    /// Opens the profile at `path`, creating an empty one when the file is absent or empty; throws
    /// ProfileOpenError when the file cannot be opened or is not a sound profile.
    explicit SqlitePrefStore(const std::filesystem::path& path);

    /// `$XDG_DATA_HOME/strikeline/profile.sqlite3`, or the same under `$HOME/.local/share` when
    /// XDG_DATA_HOME is unset, empty or relative (the account's home stands in for an unset HOME).
    static std::filesystem::path defaultProfilePath();

protected:
    void persist(const std::string& key, const PrefValue& value) override;

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    Statement prepare(const char* sql) const;
    void execute(const char* sql) const;
    void checkIntegrity() const;
    bool hasPrefsTable() const;
    void loadValues();
    void enableDurableJournal() const;
    void createTableOrLoadTheWinners();
    [[noreturn]] void fail(int resultCode) const;

    std::unique_ptr<sqlite3, DatabaseCloser> db_;
    Statement upsert_;  // declared after db_ so it is finalized before the database closes
};

}  // namespace sl
