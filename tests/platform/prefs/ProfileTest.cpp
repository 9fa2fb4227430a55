/*
 * Tests how `openProfile` treats a file it cannot use, and separates two outcomes. Contents that
 * are damaged or foreign must be moved aside byte for byte, with a fresh profile started in their
 * place. A profile that is merely out of reach, through locks, permissions or failing file
 * operations, must stay untouched while the game runs from memory. Both groups are parameterised:
 * a function in each case creates the condition, and a shared test body opens the profile and
 * checks the files and the single log line. Obstacles are objects whose lifetime bounds the
 * condition, so the profile can be read normally before and after.
 */
#include "platform/prefs/Profile.hpp"

#include "FailingFileLayer.hpp"
#include "PrefsTestSupport.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/SqlitePrefStore.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace sl {
namespace {

namespace fs = std::filesystem;

using test::movedAsideProfiles;

// Its 629 bytes exceed SQLite's 100-byte file header but do not begin with the header's
// identifying text.
const std::string kGarbage = "this was never a database \x01\x02\xff" + std::string(600, 'x');

// The bytes of the profile and of each companion SQLite keeps beside it, by suffix.
std::map<std::string, std::string> profileFiles(const fs::path& path) {
    // The empty suffix stands for the profile itself. Absent files get no entry, so a comparison
    // covers exactly the files that existed.
    std::map<std::string, std::string> files;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path file = path.string() + suffix;
        if (fs::exists(file)) files.emplace(suffix, test::readBytes(file));
    }
    return files;
}

struct UnusableProfile {
    const char* name;
    void (*make)(const fs::path& path);
};

class ProfileRecoveryTest : public ::testing::TestWithParam<UnusableProfile> {
protected:
    // Declared before `path_`, whose initializer uses it.
    test::ScratchDirectory dir_;
    fs::path path_ = dir_.path() / "profile.sqlite3";
};

TEST_P(ProfileRecoveryTest, MovesTheFileAsideIntactAndStartsAFreshProfile) {
    GetParam().make(path_);
    // Taken before `openProfile`, which is what could alter or move these files.
    const auto original = profileFiles(path_);
    ASSERT_FALSE(original.empty());

    // Capturing starts after the unusable profile was made, so lines logged while making it do not
    // count.
    LogCapture log;
    auto store = openProfile(path_);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->entries().empty());

    const auto movedAside = movedAsideProfiles(dir_.path());
    // Stops the test here, since front() of an empty vector would be undefined.
    ASSERT_EQ(movedAside.size(), 1u);
    const fs::path& aside = movedAside.front();
    for (const auto& [suffix, bytes] : original)
        EXPECT_EQ(test::readBytes(aside.string() + suffix), bytes) << "profile" << suffix;
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines().front();
    EXPECT_NE(line.find("'" + path_.string() + "'"), std::string::npos) << line;
    EXPECT_NE(line.find("'" + aside.string() + "'"), std::string::npos) << line;

    store->setInt("kills", 12);
    // Closes the fresh profile, so the value checked next has to come from the file.
    store.reset();
    EXPECT_EQ(SqlitePrefStore(path_).getInt("kills"), 12);
}

void writeOnlyGarbage(const fs::path& path) {
    test::writeBytes(path, kGarbage);
    // A companion has to move together with its profile. The different prefix would reveal the two
    // being swapped.
    test::writeBytes(path.string() + "-wal", "stale log " + kGarbage);
}

// A sound database whose tables have nothing to do with preferences, so the contents and not the
// file format make it unusable.
void writeAnotherProgramsDatabase(const fs::path& path) {
    test::executeSql(path, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
}

// The table name matches but the columns do not, so finding a `prefs` table cannot be enough to
// accept a file.
void writeAnotherPrefsLayout(const fs::path& path) {
    test::executeSql(path, "CREATE TABLE prefs(name TEXT, setting TEXT); INSERT INTO prefs VALUES('a', 'b')");
}

void writeProfileWithRow(const fs::path& path, const char* row) {
    // The temporary store creates a valid profile and is closed at the end of this statement,
    // before the row is inserted by plain SQL. That route gets past the typed setters, which could
    // not store such a row.
    SqlitePrefStore(path).setInt("ok", 1);
    test::executeSql(path, std::string("INSERT INTO prefs VALUES") + row);
}

void writeFloatHoldingText(const fs::path& path) {
    writeProfileWithRow(path, "('volume', 2, 'loud')");
}

void writeIntBeyond32Bits(const fs::path& path) {
    // 3000000000 is above 2147483647, the largest 32-bit signed value, though SQLite itself stores
    // it without complaint.
    writeProfileWithRow(path, "('kills', 1, 3000000000)");
}

// A sound profile whose first table page is then overwritten, as a failing disk might.
void writeDamagedPage(const fs::path& path) {
    {
        // The inner scope closes the store before the file is read and rewritten, so no connection
        // is open on it. 200 values of 100 bytes make at least 20,000 bytes, well over the three
        // pages (12,288 bytes) required below.
        SqlitePrefStore store(path);
        for (int i = 0; i < 200; ++i)
            store.setString("key" + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = test::readBytes(path);
    const std::size_t pageSize = 4096;
    ASSERT_GT(bytes.size(), 3 * pageSize);
    // Overwrites bytes 4096 to 8191, the second page. The first page, with the file header, stays
    // intact, so the file still looks like a database until its table is read.
    bytes.replace(pageSize, pageSize, std::string(pageSize, '\x5a'));
    test::writeBytes(path, bytes);
}

INSTANTIATE_TEST_SUITE_P(Unusable, ProfileRecoveryTest,
                         ::testing::Values(UnusableProfile{"Garbage", writeOnlyGarbage},
                                           UnusableProfile{"AnotherProgramsDatabase", writeAnotherProgramsDatabase},
                                           UnusableProfile{"AnotherPrefsLayout", writeAnotherPrefsLayout},
                                           UnusableProfile{"FloatHoldingText", writeFloatHoldingText},
                                           UnusableProfile{"IntBeyond32Bits", writeIntBeyond32Bits},
                                           UnusableProfile{"DamagedPage", writeDamagedPage}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileRecovery, ASecondMoveAsideKeepsTheFirst) {
    test::ScratchDirectory dir;
    const fs::path path = dir.path() / "profile.sqlite3";
    test::writeBytes(path, "first " + kGarbage);
    // The returned store is discarded and closed at once, leaving a fresh profile at `path` for
    // the next write to replace.
    openProfile(path);
    const auto first = movedAsideProfiles(dir.path());
    ASSERT_EQ(first.size(), 1u);

    test::writeBytes(path, "second " + kGarbage);
    openProfile(path);
    auto second = movedAsideProfiles(dir.path());
    ASSERT_EQ(second.size(), 2u);
    // Directory order is unspecified, so the new file is found by removing the known one.
    std::erase(second, first.front());
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(test::readBytes(first.front()), "first " + kGarbage);
    EXPECT_EQ(test::readBytes(second.front()), "second " + kGarbage);
}

// A profile that may be sound but cannot be used now must stay where it is, untouched.
class ProfileLeftInPlaceTest : public ::testing::Test {
protected:
    // The temporary store is closed within the statement, so each test starts from a complete
    // profile that nobody has open.
    void SetUp() override { SqlitePrefStore(path_).setInt("kills", 12); }

    // Opens the profile while what `raise` returns is alive (some obstacles keep the file from being read).
    void expectMemoryOnlyAndUntouched(const std::function<std::shared_ptr<void>()>& raise = {}) {
        // Read before the obstacle is raised, since a file without permissions could not be read
        // afterwards.
        const std::string before = test::readBytes(path_);
        {
            // Declared before `store`, so it is destroyed after it: a failing file layer must
            // outlive the connections opened through it. A shared_ptr<void> remembers how to
            // destroy what it was made with, so one type can hold any obstacle.
            const std::shared_ptr<void> obstacle = raise ? raise() : nullptr;
            LogCapture log;
            auto store = openProfile(path_);
            ASSERT_NE(store, nullptr);
            // The saved value must not show through: the store in memory begins without it.
            EXPECT_FALSE(store->hasKey("kills"));
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines().front().find("'" + path_.string() + "'"), std::string::npos);
            EXPECT_NE(log.lines().front().find("will not be saved"), std::string::npos) << log.lines().front();
        }
        EXPECT_EQ(test::readBytes(path_), before);
        EXPECT_TRUE(movedAsideProfiles(dir_.path()).empty());
    }

    test::ScratchDirectory dir_;
    fs::path path_ = dir_.path() / "profile.sqlite3";
};

TEST_F(ProfileLeftInPlaceTest, WhileAnotherProgramLocksIt) {
    {
        // With a write-ahead log, BEGIN EXCLUSIVE alone still lets others read; the exclusive
        // locking mode shuts out readers too.
        const test::LockingConnection other(path_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE");
        expectMemoryOnlyAndUntouched();
    }
    EXPECT_EQ(SqlitePrefStore(path_).getInt("kills"), 12);
}

TEST_F(ProfileLeftInPlaceTest, WhenItIsReadOnly) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes through file permissions";
    // Needs no `raise`, because the comparison of bytes just reads the file.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    expectMemoryOnlyAndUntouched();
}

// Gives `path` the permissions `mode` until destroyed.
class TemporaryPermissions {
public:
    TemporaryPermissions(fs::path path, fs::perms mode)
        : path_(std::move(path)), saved_(fs::status(path_).permissions()) {
        fs::permissions(path_, mode);
    }
    // Restoring the permissions lets the test read the profile again afterwards.
    ~TemporaryPermissions() { fs::permissions(path_, saved_); }
    TemporaryPermissions(const TemporaryPermissions&) = delete;
    TemporaryPermissions& operator=(const TemporaryPermissions&) = delete;

private:
    // Declared before `saved_`, which is initialised from this member after the parameter has been
    // moved into it.
    fs::path path_;
    fs::perms saved_;
};

struct HealthyButUnusable {
    const char* name;
    // A plain function pointer, so a case can be a function or a lambda without captures; whatever
    // it returns keeps the obstacle in force.
    std::shared_ptr<void> (*raise)(const fs::path& profile);
    bool passedByRoot = false;  // root reads and writes through file permissions
};

// Operation and code are template arguments so that each combination is a function of its own that
// fits `raise`. The path goes unused because the layer affects every file opened through the
// default layer.
template <test::FileOperation operation, int resultCode>
std::shared_ptr<void> failEvery(const fs::path&) {
    return std::make_shared<test::FailingFileLayer>(operation, resultCode);
}

// The parameter comes from WithParamInterface because the fixture already derives from Test;
// TestWithParam would add a second Test base.
class ProfileLeftInPlaceWhenUnusableTest : public ProfileLeftInPlaceTest,
                                           public ::testing::WithParamInterface<HealthyButUnusable> {};

TEST_P(ProfileLeftInPlaceWhenUnusableTest, RunsFromMemoryAndLeavesTheProfileForTheNextStart) {
    if (GetParam().passedByRoot && geteuid() == 0) GTEST_SKIP() << "root reads and writes through permissions";
    // Passed as a callable so that the obstacle is raised after the original bytes have been read.
    expectMemoryOnlyAndUntouched([this] { return GetParam().raise(path_); });
    EXPECT_EQ(SqlitePrefStore(path_).getInt("kills"), 12);
}

using test::FileOperation;

INSTANTIATE_TEST_SUITE_P(
    NotDamage, ProfileLeftInPlaceWhenUnusableTest,
    ::testing::Values(HealthyButUnusable{"ReadError", failEvery<FileOperation::Read, SQLITE_IOERR_READ>},
                      HealthyButUnusable{"WriteError", failEvery<FileOperation::Write, SQLITE_IOERR_WRITE>},
                      HealthyButUnusable{"FullDisk", failEvery<FileOperation::Write, SQLITE_FULL>},
                      HealthyButUnusable{"SharedIndexCannotGrow",
                                         failEvery<FileOperation::Write, SQLITE_IOERR_SHMSIZE>},
                      HealthyButUnusable{"ReadOnlyMedium", failEvery<FileOperation::Write, SQLITE_READONLY>},
                      HealthyButUnusable{"CannotOpen", failEvery<FileOperation::Open, SQLITE_CANTOPEN>},
                      HealthyButUnusable{"PermissionDenied", failEvery<FileOperation::Open, SQLITE_PERM>},
                      HealthyButUnusable{"OutOfMemoryOpening", failEvery<FileOperation::Open, SQLITE_NOMEM>},
                      HealthyButUnusable{"OutOfMemoryReading", failEvery<FileOperation::Read, SQLITE_IOERR_NOMEM>},
                      HealthyButUnusable{"LockError", failEvery<FileOperation::Lock, SQLITE_IOERR_LOCK>},
                      HealthyButUnusable{"UnlistedResult", failEvery<FileOperation::Read, SQLITE_PROTOCOL>},
                      HealthyButUnusable{"FileWithoutPermissions",
                                         [](const fs::path& profile) -> std::shared_ptr<void> {
                                             // Takes access away from the owner as well, so the
                                             // profile can be neither read nor written.
                                             return std::make_shared<TemporaryPermissions>(profile, fs::perms::none);
                                         },
                                         true},
                      HealthyButUnusable{"FolderWithoutWriteAccess",
                                         [](const fs::path& profile) -> std::shared_ptr<void> {
                                             // Read and execute stay, so the profile can still be
                                             // found and opened, but without write access to the
                                             // folder no file can be created beside it or renamed.
                                             return std::make_shared<TemporaryPermissions>(
                                                 profile.parent_path(),
                                                 fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                                     fs::perms::group_exec | fs::perms::others_read |
                                                     fs::perms::others_exec);
                                         },
                                         true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileRecovery, AnUncreatableFileFallsBackToMemoryWithAnError) {
    test::ScratchDirectory dir;
    // An ordinary file takes the place of the parent folder, so the profile can be neither opened
    // nor created, even by root.
    test::writeBytes(dir.path() / "not-a-directory", "x");
    const fs::path path = dir.path() / "not-a-directory" / "profile.sqlite3";

    LogCapture log;
    auto store = openProfile(path);
    ASSERT_NE(store, nullptr);
    // The fallback store has to work for the rest of the session, not merely exist.
    store->setInt("kills", 12);
    EXPECT_EQ(store->getInt("kills"), 12);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines().front().find("'" + path.string() + "'"), std::string::npos) << log.lines().front();
    EXPECT_NE(log.lines().front().find("will not be saved"), std::string::npos) << log.lines().front();
}

}  // namespace
}  // namespace sl
