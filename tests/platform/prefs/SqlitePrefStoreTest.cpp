/*
 * Checks that preferences come back from a second store opened on the same database file: after an
 * ordinary close, after the writing process is killed, beside a row of an unknown type, and after
 * a write that a lock held up. These tests build their stores on the fixture's path, so the file
 * is the only thing one store hands to the next. Where the first store must be gone before the
 * check, a block or a temporary ends it. The last two tests set environment variables and look
 * only at the default path.
 */
#include "platform/prefs/SqlitePrefStore.hpp"

#include "PrefsTestSupport.hpp"
#include "platform/core/Log.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>

namespace sl {
namespace {

namespace fs = std::filesystem;

class SqlitePrefStoreTest : public ::testing::Test {
protected:
    test::ScratchDirectory dir_;
    // Built from dir_, so it must stay declared after it: members are initialised in order of
    // declaration.
    fs::path path_ = dir_.path() / "profile.sqlite3";
};

// Every alternative at its edges, plus keys and strings of awkward text.
std::map<std::string, PrefValue> awkwardValues() {
    using Int = std::numeric_limits<std::int32_t>;
    using Float = std::numeric_limits<float>;
    std::map<std::string, PrefValue> values{
        {"int.min", Int::min()},
        {"int.max", Int::max()},
        {"int.minus-one", -1},
        {"float.lowest", Float::lowest()},
        {"float.max", Float::max()},
        {"float.denormal", Float::denorm_min()},
        {"float.minus-zero", -0.0f},
        {"float.tenth", 0.1f},
        {"float.inf", Float::infinity()},
        {"float.minus-inf", -Float::infinity()},
        {"float.nan", Float::quiet_NaN()},
    };
    for (const std::string& text : test::awkwardTexts())
        values.insert_or_assign("text:" + text, text);
    // The same texts now serve as keys, which must survive as exactly as values do. A text equal
    // to a key already present replaces that entry, so the map still holds one value per key.
    for (const std::string& text : test::awkwardTexts())
        values.insert_or_assign(text, 7);
    return values;
}

void expectSameEntries(const PrefStore& store, const std::map<std::string, PrefValue>& expected) {
    EXPECT_EQ(store.entries().size(), expected.size());
    for (const auto& [key, value] : expected) {
        const auto found = store.entries().find(key);
        ASSERT_NE(found, store.entries().end()) << "missing key '" << key << "'";
        EXPECT_TRUE(test::sameValue(found->second, value)) << "key '" << key << "'";
    }
}

TEST_F(SqlitePrefStoreTest, EveryValueSurvivesReopeningExactly) {
    const auto values = awkwardValues();
    {
        SqlitePrefStore store(path_);
        // Leaves a string under a key that the loop then sets to a float, so the reopened store
        // must show the new type as well as the new value.
        store.setString("float.max", "replaced below");
        for (const auto& [key, value] : values)
            test::setValue(store, key, value);
    }
    expectSameEntries(SqlitePrefStore(path_), values);
}

TEST_F(SqlitePrefStoreTest, ReturnedWritesSurviveAKilledProcess) {
    const auto values = awkwardValues();
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Parent and child each close the pipe end they don't use. The child sends its one byte
        // only after the last setter has returned, which is the moment from which the values must
        // be durable.
        close(pipeEnds[0]);
        try {
            SqlitePrefStore store(path_);
            for (const auto& [key, value] : values)
                test::setValue(store, key, value);
            const char written = '!';
            if (write(pipeEnds[1], &written, 1) != 1) _exit(1);
            for (;;)
                pause();  // killed here, store still open
        } catch (...) {
            // Leaves at once, without unwinding into the test runner, which would otherwise carry
            // on a second time in the child.
            _exit(1);
        }
    }
    // Without this the parent would itself keep the write end open, and the read below would block
    // for good if the child died before writing.
    close(pipeEnds[1]);
    char marker = 0;
    const bool childWrote = read(pipeEnds[0], &marker, 1) == 1;
    // SIGKILL can't be caught, so no destructor in the child gets to finish the store's work.
    // Killing, reaping and closing come before the assertions, so a failure leaves no child
    // behind.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    ASSERT_TRUE(childWrote) << "the child failed before its writes returned";
    // False if the child had already left through _exit(1), in which case the kill proved nothing.
    ASSERT_TRUE(WIFSIGNALED(status));

    expectSameEntries(SqlitePrefStore(path_), values);
}

TEST_F(SqlitePrefStoreTest, RowsOfAnUnknownTypeAreSkippedButKept) {
    SqlitePrefStore(path_).setInt("volume", 3);
    test::executeSql(path_, "INSERT INTO prefs VALUES('from-a-newer-release', 9, x'0102')");
    {
        // Must exist before the store is opened, since the skipped row is reported while loading.
        LogCapture log;
        SqlitePrefStore store(path_);
        EXPECT_FALSE(store.hasKey("from-a-newer-release"));
        EXPECT_EQ(store.getInt("volume"), 3);
        EXPECT_TRUE(log.contains("'from-a-newer-release'"));
        store.setInt("volume", 4);
    }
    EXPECT_EQ(test::queryInt(path_,
                             "SELECT count(*) FROM prefs WHERE key = 'from-a-newer-release' "
                             "AND type = 9 AND value = x'0102'"),
              1);
}

TEST_F(SqlitePrefStoreTest, AFailedWriteIsLoggedOnceAndLastsForTheSession) {
    SqlitePrefStore store(path_);
    store.setInt("volume", 3);
    {
        // BEGIN IMMEDIATE takes SQLite's write lock, so the store can't write to the file while
        // this block lasts.
        const test::LockingConnection otherWriter(path_, "BEGIN IMMEDIATE");
        LogCapture log;
        EXPECT_NO_THROW(store.setInt("volume", 7));
        EXPECT_EQ(store.getInt("volume"), 7);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines().front().find("'volume'"), std::string::npos) << log.lines().front();
    }
    store.setInt("fov", 90);
    const SqlitePrefStore reopened(path_);
    // The 7 lived in memory only. The later write of "fov" reached the file but didn't carry the
    // failed one along, so the file still holds 3.
    EXPECT_EQ(reopened.getInt("volume"), 3);
    EXPECT_EQ(reopened.getInt("fov"), 90);
}

using test::ScopedEnvironmentVariable;

TEST(SqlitePrefStoreDefaultPath, UsesAnAbsoluteXdgDataHomeElseHome) {
    const ScopedEnvironmentVariable home("HOME", "/home/player");
    const fs::path underHome = "/home/player/.local/share/strikeline/profile.sqlite3";
    const struct {
        const char* xdgDataHome;
        fs::path expected;
    } cases[] = {
        {"/data", "/data/strikeline/profile.sqlite3"},
        {nullptr, underHome},
        {"", underHome},
        {"relative/data", underHome},
    };
    for (const auto& c : cases) {
        const ScopedEnvironmentVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(SqlitePrefStore::defaultProfilePath(), c.expected) << (c.xdgDataHome ? c.xdgDataHome : "unset");
    }
}

TEST(SqlitePrefStoreDefaultPath, FallsBackToTheAccountsHomeWithoutHome) {
    const ScopedEnvironmentVariable home("HOME", nullptr);
    const ScopedEnvironmentVariable xdg("XDG_DATA_HOME", nullptr);
    const fs::path path = SqlitePrefStore::defaultProfilePath();
    // The account running the test decides the front of the path, so only its being absolute and
    // its tail can be checked.
    EXPECT_TRUE(path.is_absolute()) << path;
    EXPECT_TRUE(path.string().ends_with("/.local/share/strikeline/profile.sqlite3")) << path;
}

}  // namespace
}  // namespace sl
