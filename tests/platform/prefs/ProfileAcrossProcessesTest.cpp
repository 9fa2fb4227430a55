/*
 * Checks that a profile on disk survives several processes using it and a process dying in the
 * middle of a write. Forked children open the profile and report back through their exit status
 * and, for the writer, a pipe. The parent waits for them before it reopens the file and compares
 * the contents with what the children were able to confirm. Children must leave through `_exit`,
 * and both tests depend on unused pipe ends being closed, because end of file is the signal they
 * wait for.
 */
#include "PrefsTestSupport.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/Profile.hpp"
#include "platform/prefs/SqlitePrefStore.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace sl {
namespace {

namespace fs = std::filesystem;

// How a child's run ended, as its exit status.
enum ChildOutcome : int { kChildDone = 0, kChildThrew = 1, kChildGotMemoryStore = 2, kChildLogged = 3 };

// Runs `body` in a forked child that exits with what it returns; the parent gets the child's id.
pid_t runInChild(const std::function<int()>& body) {
    // A failed fork returns -1 here as well, so callers have to check the id before they wait for
    // it or signal it.
    const pid_t child = fork();
    if (child != 0) return child;
    int outcome = kChildThrew;
    try {
        outcome = body();
    } catch (const std::exception& failure) {
        std::cerr << "child " << getpid() << ": " << failure.what() << '\n';
    }
    // Not exit() or a return: the child holds copies of the test's objects and of the test
    // runner's state, and must neither destroy the former nor run the latter's exit handlers.
    _exit(outcome);
}

// Returns the raw wait status, not an exit code. It has to be taken apart with WIFEXITED,
// WIFSIGNALED and the like, as `describeStatus` does.
int waitForChild(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// kChildDone while `store` is a file profile and nothing went wrong with it, else what did.
int outcomeOf(const PrefStore& store, const LogCapture& log) {
    for (const std::string& line : log.lines())
        std::cerr << "child " << getpid() << " logged: " << line << '\n';
    // Tested before the log, so a fallback to memory that also logged is reported as the fallback.
    // The logged lines have already gone to stderr.
    if (dynamic_cast<const SqlitePrefStore*>(&store) == nullptr) return kChildGotMemoryStore;
    if (!log.lines().empty()) return kChildLogged;
    return kChildDone;
}

std::string describeStatus(int status) {
    // Comes first because WEXITSTATUS means something just for a child that exited by itself.
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    switch (WEXITSTATUS(status)) {
        case kChildDone: return "done";
        case kChildThrew: return "threw";
        case kChildGotMemoryStore: return "was given a memory profile";
        case kChildLogged: return "logged a failure";
    }
    return "exited with " + std::to_string(WEXITSTATUS(status));
}

void expectSoundAndInPlace(const fs::path& path) {
    EXPECT_EQ(test::queryText(path, "PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(test::movedAsideProfiles(path.parent_path()).empty());
}

TEST(ProfileAcrossProcesses, CopiesStartingTogetherOnANewPathShareOneProfile) {
    constexpr int kRounds = 30;
    constexpr int kCopies = 6;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const test::ScratchDirectory dir;
        const fs::path path = dir.path() / "profile.sqlite3";
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> copies;
        for (int copy = 0; copy < kCopies; ++copy) {
            copies.push_back(runInChild([&, copy] {
                // The read below ends when no process holds the write end any more, so a child
                // that kept its inherited copy would block itself and the others forever.
                close(gate[1]);
                char ignored;
                (void)!read(gate[0], &ignored, 1);  // returns once the parent closes its end: all start at once
                LogCapture log;
                auto store = openProfile(path);
                store->setInt("copy" + std::to_string(copy), copy);
                return outcomeOf(*store, log);
            }));
            ASSERT_NE(copies.back(), -1);
        }
        close(gate[0]);
        // Opens the gate: once the children have closed their copies, this was the last write end
        // and their reads return.
        close(gate[1]);
        for (int copy = 0; copy < kCopies; ++copy) {
            const int status = waitForChild(copies[copy]);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kChildDone)
                << "copy " << copy << " " << describeStatus(status);
        }

        expectSoundAndInPlace(path);
        // The default of -1 tells a lost value from copy 0's, which is 0.
        const SqlitePrefStore reopened(path);
        for (int copy = 0; copy < kCopies; ++copy)
            EXPECT_EQ(reopened.getInt("copy" + std::to_string(copy), -1), copy) << "copy " << copy;
        // One failing round is enough; the remaining ones would repeat the noise.
        if (::testing::Test::HasFailure()) return;
    }
}

// The writer below writes the n-th value to one of a few keys; values differ in length so some rows
// spill onto overflow pages.
constexpr int kWriterKeys = 40;

// Keys repeat every 40 writes, so later writes replace earlier ones: writes 3 and 43 both go to
// "key3".
std::string writerKey(int n) {
    return "key" + std::to_string(n % kWriterKeys);
}

// For n = 1 the length is 7919 % 6000, giving "1:" and 1919 letters; for n = 2 it is 3838. The
// leading number keeps values distinct. The cast comes before the multiplication because n reaches
// hundreds of millions and the product would overflow an int.
std::string writerValue(int n) {
    return std::to_string(n) + ':' + std::string(static_cast<std::size_t>(n) * 7919 % 6000, 'v');
}

unsigned killSeed() {
    if (const char* chosen = std::getenv("STRIKELINE_KILL_SEED")) return static_cast<unsigned>(std::stoul(chosen));
    return std::random_device{}();
}

// Writes from `first` on until killed, reporting on `reports` each value after its write returned.
int writeUntilKilled(const fs::path& path, int first, int reports) {
    // Begins before the profile is opened, so trouble during opening ends the run too.
    LogCapture log;
    auto store = openProfile(path);
    if (const int unusable = outcomeOf(*store, log); unusable != kChildDone) return unusable;
    for (int n = first;; ++n) {
        store->setString(writerKey(n), writerValue(n));
        if (const int unusable = outcomeOf(*store, log); unusable != kChildDone) return unusable;
        // Reported strictly after `setString` returned. Reporting earlier would have the parent
        // demand a write that the store had not yet promised to keep.
        if (write(reports, &n, sizeof n) != sizeof n) return kChildThrew;
    }
}

// The keys whose values differ between the two, each with the start of both values; empty when equal.
std::string differences(const std::map<std::string, PrefValue>& expected,
                        const std::map<std::string, PrefValue>& stored) {
    const auto shown = [](const std::map<std::string, PrefValue>& values, const std::string& key) -> std::string {
        const auto found = values.find(key);
        if (found == values.end()) return "absent";
        const auto* text = std::get_if<std::string>(&found->second);
        return text == nullptr ? "not text" : "'" + text->substr(0, 12) + "...'";
    };
    // The union of both key sets, so that a key missing on either side is noticed; insert leaves
    // the expected value where both have one.
    std::map<std::string, PrefValue> every = expected;
    every.insert(stored.begin(), stored.end());
    std::string report;
    for (const auto& [key, ignored] : every)
        if (!expected.contains(key) || !stored.contains(key) || expected.at(key) != stored.at(key))
            report += key + ": expected " + shown(expected, key) + ", stored " + shown(stored, key) + "\n";
    return report;
}

// Reads up to end of file, so the writer must be dead and the parent's own write end closed, or
// this would block.
std::vector<int> readReports(int reports) {
    std::vector<int> written;
    int n = 0;
    while (read(reports, &n, sizeof n) == sizeof n)
        written.push_back(n);
    return written;
}

TEST(ProfileAcrossProcesses, AWriterKilledAtAnyMomentLosesNoReturnedWrite) {
    constexpr int kKills = 300;
    constexpr int kLongestRunMicroseconds = 4000;  // from the child's start, so some kills land while opening
    constexpr int kWritesPerRun = 1'000'000;       // more than any run can make: each run's values are its own
    const unsigned seed = killSeed();
    std::cout << "kill moments seeded with " << seed << " (STRIKELINE_KILL_SEED=" << seed << " repeats them)\n";
    SCOPED_TRACE("kill moments seeded with " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> runMicroseconds(0, kLongestRunMicroseconds);

    const test::ScratchDirectory dir;
    const fs::path path = dir.path() / "profile.sqlite3";
    std::map<std::string, PrefValue> committed;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // Run 5 starts at 5,000,000. The last run starts at 299,000,000, which still fits an int.
        const int first = kill * kWritesPerRun;
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t writer = runInChild([&] {
            close(reports[0]);
            return writeUntilKilled(path, first, reports[1]);
        });
        ASSERT_NE(writer, -1);
        close(reports[1]);
        // A seed repeats these sleep lengths, though not the exact instruction the writer has
        // reached when the signal lands.
        std::this_thread::sleep_for(std::chrono::microseconds(runMicroseconds(random)));
        ::kill(writer, SIGKILL);
        const int status = waitForChild(writer);
        // Numbers already in the pipe outlive the writer, so reading after its death loses none.
        const std::vector<int> written = readReports(reports[0]);
        close(reports[0]);
        // A writer that gave up by itself before the signal has an ordinary exit status, and its
        // reason is printed here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer " << describeStatus(status);

        for (int n : written)
            committed.insert_or_assign(writerKey(n), writerValue(n));
        // The write after the last reported one may have committed before the kill, unreported.
        const int unreported = written.empty() ? first : written.back() + 1;

        expectSoundAndInPlace(path);
        const SqlitePrefStore reopened(path);
        // If 5,000,000 to 5,000,002 were reported, 5,000,003 may be stored under "key3". Its value
        // is then accepted; otherwise "key3" must still hold the older one. Any other deviation
        // shows up in `differences`.
        std::map<std::string, PrefValue> expected = committed;
        if (const auto& stored = reopened.entries();
            stored.contains(writerKey(unreported)) &&
            stored.at(writerKey(unreported)) == PrefValue(writerValue(unreported)))
            expected.insert_or_assign(writerKey(unreported), writerValue(unreported));
        ASSERT_EQ(differences(expected, reopened.entries()), "") << written.size() << " writes reported";
        // Includes an accepted unreported write: having been seen on disk once, it must survive
        // the following kills as well.
        committed = expected;
    }
}

}  // namespace
}  // namespace sl
