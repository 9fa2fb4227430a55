/*
 * Opens the profile from its SQLite file and steps down when that fails. A file that existed
 * beforehand and is reported damaged is renamed along with its companions, and the same path is
 * then opened once more for a fresh profile. Any other open failure, a failed move or a failed
 * second open ends in a store that lives in memory.
 */
#include "platform/prefs/Profile.hpp"

#include "platform/core/Log.hpp"
#include "platform/prefs/SqlitePrefStore.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>
#include <system_error>

namespace sl {
namespace {

namespace fs = std::filesystem;

// SQLite keeps a database's write-ahead log and its index beside it under these suffixes.
constexpr std::array<const char*, 2> kCompanionSuffixes{"-wal", "-shm"};
constexpr int kMaxAsideNames = 1000;

fs::path withSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// Looks at the name itself without following a symbolic link, so a link whose target is gone still
// counts as taken.
bool isTaken(const fs::path& path) {
    std::error_code unknown;  // a name that cannot be checked counts as taken
    return fs::symlink_status(path, unknown).type() != fs::file_type::not_found;
}

// The companions must be free as well: a leftover "-wal" at the new name would stop the log from
// following its database.
bool isTakenWithCompanions(const fs::path& path) {
    if (isTaken(path)) return true;
    for (const char* suffix : kCompanionSuffixes)
        if (isTaken(withSuffix(path, suffix))) return true;
    return false;
}

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Fails with file_exists rather than replace `to`, even when another program creates it meanwhile.
std::error_code renameWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    // EINVAL alone leads to the hard link; other errors, file_exists among them, go straight back
    // to the caller.
    if (errno != EINVAL) return lastError();
    // Some file systems (NFS among them) cannot rename that way; a hard link never replaces either.
    if (::link(from.c_str(), to.c_str()) != 0) return lastError();
    ::unlink(from.c_str());
    return {};
}

// Resolves to whole seconds, so two moves within one second get the same text and moveAside has to
// number the later one.
std::string localTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

// Moves `path` and its companions to the first free `<path>.corrupt-<time>[-N]`; returns the new name.
fs::path moveAside(const fs::path& path) {
    const fs::path firstChoice = withSuffix(path, ".corrupt-" + localTimestamp());
    for (int attempt = 1; attempt <= kMaxAsideNames; ++attempt) {
        // The first try has no number and the second ends in "-2", so "-1" is never used.
        const fs::path aside = attempt == 1 ? firstChoice : withSuffix(firstChoice, "-" + std::to_string(attempt));
        if (isTakenWithCompanions(aside)) continue;
        if (const std::error_code failure = renameWithoutReplacing(path, aside)) {
            // Another program can take the name between the check above and the rename; the next
            // number is tried then.
            if (failure == std::errc::file_exists) continue;
            throw std::system_error(failure, "moving it to '" + aside.string() + "'");
        }
        // SQLite looks for the log by the database's name, so the companions take the new name
        // too. Left behind, they would sit beside the fresh profile created at the old path.
        for (const char* suffix : kCompanionSuffixes) {
            const fs::path companion = withSuffix(path, suffix);
            if (!isTaken(companion)) continue;
            if (const std::error_code failure = renameWithoutReplacing(companion, withSuffix(aside, suffix)))
                throw std::system_error(failure, "moving '" + companion.string() + "' beside '" + aside.string() + "'");
        }
        return aside;
    }
    throw std::runtime_error("moving it aside: every name up to '" + firstChoice.string() + "-" +
                             std::to_string(kMaxAsideNames) + "' is taken");
}

std::unique_ptr<PrefStore> memoryOnly(const fs::path& path, const std::string& reason) {
    Log::error("Opening profile: cannot use '" + path.string() + "' (" + reason +
               "); running on a memory profile for this session, its progress will not be saved");
    return std::make_unique<MemoryPrefStore>();
}

}  // namespace

std::unique_ptr<PrefStore> openProfile(const fs::path& path) {
    std::error_code ignored;
    // When this fails, SQLite reports why as it tries to create the file.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ignored);
    // Must be asked before the open below, which may create the file itself. An error while
    // checking gives false, and nothing is moved then.
    const bool existed = fs::is_regular_file(path, ignored);
    try {
        return std::make_unique<SqlitePrefStore>(path);
    } catch (const ProfileOpenError& failure) {
        if (!existed || !failure.damaged()) return memoryOnly(path, failure.what());
        try {
            const fs::path aside = moveAside(path);
            Log::warning("Opening profile: '" + path.string() + "' is not a usable profile (" + failure.what() +
                         "); moved it to '" + aside.string() + "' and starting a fresh profile");
        } catch (const std::exception& moveFailure) {
            return memoryOnly(path, std::string(failure.what()) + "; " + moveFailure.what());
        }
    }
    // The damaged file has left this path, so this open creates an empty profile. Its failure is
    // final, which limits each call to one move.
    try {
        return std::make_unique<SqlitePrefStore>(path);
    } catch (const ProfileOpenError& failure) {
        return memoryOnly(path, failure.what());
    }
}

}  // namespace sl
