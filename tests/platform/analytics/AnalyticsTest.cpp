// The analytics package: the line each event becomes, the file that holds them and its bound, the
// writer that keeps the disk away from the frame, and the session stamped on every event.

#include "platform/analytics/Analytics.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <ctime>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsEvent.hpp"
#include "platform/analytics/EventWriter.hpp"
#include "platform/analytics/MemorySink.hpp"
#include "platform/analytics/NdjsonFile.hpp"
#include "platform/core/Log.hpp"
#include "support/ScratchFiles.hpp"

namespace sl {
namespace {

namespace fs = std::filesystem;

// Splits at newlines and leaves the newlines out. Text after the last newline is not returned but
// fails the check: "a\nb" yields just "a", with begin at 2 and the size 3. Empty text yields no
// lines and passes.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1)
        lines.push_back(text.substr(begin, end - begin));
    EXPECT_EQ(begin, text.size()) << "the text ends in a newline";
    return lines;
}

TEST(NdjsonLine, IsOneValidJsonLineWhateverTheNameHolds) {
    // In the literals a hex escape swallows every hex digit that follows it, so the space after
    // \x01 and \xff is needed: without it the c of "control" or the b of "byte" would become part
    // of the escape.
    const struct {
        std::string name;
        std::string readBack;
    } cases[] = {
        {"FZombie12", "FZombie12"},
        {"say \"hi\"", "say \"hi\""},
        {"back\\slash", "back\\slash"},
        {"two\nlines\r", "two\nlines\r"},
        {"tab\tand \x01 control", "tab\tand \x01 control"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"bad \xff byte", "bad \xef\xbf\xbd byte"},  // no UTF-8: read back as U+FFFD
        {"", ""},
    };
    for (const auto& c : cases) {
        const AnalyticsEvent event{.name = c.name, .kind = EventKind::LevelComplete, .localTime = "T", .session = "S"};
        const std::string line = ndjsonLine(event);
        // A raw newline in the name would split the event over several lines, so this fails unless
        // it is escaped.
        ASSERT_EQ(linesOf(line).size(), 1u) << c.name;
        // Names are compared after parsing, so the test does not depend on which valid escape the
        // writer picks. Invalid JSON makes parse throw, which fails the test too.
        const nlohmann::json j = nlohmann::json::parse(line);
        // Name, kind, time and session, with no further member.
        EXPECT_EQ(j.size(), 4u);
        EXPECT_EQ(j.at("name"), c.readBack);
        EXPECT_EQ(j.at("kind"), "level_complete");
        EXPECT_EQ(j.at("time"), "T");
        EXPECT_EQ(j.at("session"), "S");
    }
    EXPECT_STREQ(kindName(EventKind::LevelStart), "level_start");
    EXPECT_STREQ(kindName(EventKind::Custom), "custom");
}

TEST(LocalTimeStamp, IsIso8601WithMillisecondsAndTheZonesOffset) {
    // 1,000,000,000 s and 42 ms after the epoch, which is 01:46:40.042 UTC on 9 September 2001.
    // Three and a half hours west of that is still the evening of the 8th, so the last case also
    // changes the date.
    const auto at = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'000'000'000'042));
    const struct {
        const char* zone;
        const char* expected;
    } cases[] = {
        {"UTC0", "2001-09-09T01:46:40.042+00:00"},
        {"CET-2", "2001-09-09T03:46:40.042+02:00"},  // POSIX zones count west as positive
        {"NST+3:30", "2001-09-08T22:16:40.042-03:30"},
    };
    for (const auto& c : cases) {
        const test::ScopedEnvironmentVariable tz("TZ", c.zone);
        // A changed TZ has to be read in by tzset before conversions to local time can be relied
        // on to follow it.
        tzset();
        EXPECT_EQ(localTimeStamp(at), c.expected) << c.zone;
    }
    // By now the loop's last scoped TZ is gone. Without this call the process would go on with
    // that zone for the tests that follow.
    tzset();
}

TEST(NdjsonFile, MakesItsFolderAndAppendsBatchesInOrder) {
    const test::ScratchDirectory scratch;
    // Neither "state" nor "strikeline" exists yet in the scratch directory, so the first append
    // has to make both.
    NdjsonFile file(scratch.path() / "state" / "strikeline" / "analytics.ndjson");
    ASSERT_TRUE(file.append("{\"n\":1}\n"));
    ASSERT_TRUE(file.append("{\"n\":2}\n{\"n\":3}\n"));
    EXPECT_EQ(test::readBytes(file.path()), "{\"n\":1}\n{\"n\":2}\n{\"n\":3}\n");
    EXPECT_FALSE(fs::exists(NdjsonFile::rotatedPath(file.path())));
}

TEST(NdjsonFile, RotatesIntoOneOlderCopyBeforeItWouldPassItsBound) {
    const test::ScratchDirectory scratch;
    // Each letter string makes a 40-byte line with its newline, so two fit into the bound of 100
    // and a third would make 120. The big line is 151 bytes and can never fit.
    const std::string a(39, 'a'), b(39, 'b'), c(39, 'c'), d(39, 'd'), e(39, 'e'), big(150, 'x');
    NdjsonFile file(scratch.path() / "analytics.ndjson", 100);
    const fs::path older = NdjsonFile::rotatedPath(file.path());
    EXPECT_EQ(older.filename(), "analytics.1.ndjson");

    // Each step appends one batch and gives both files as they stand afterwards. Rotation comes
    // before the write and a batch is never split: with c's 40 bytes in the file, the 80 of d and
    // e would make 120, so c moves to the older copy and both lines open a new file.
    const struct {
        std::string batch;
        std::string current;
        std::string rotated;  // empty: no older copy yet
    } steps[] = {
        {a + "\n", a + "\n", ""},
        {b + "\n", a + "\n" + b + "\n", ""},  // 80 bytes: still within 100
        {c + "\n", c + "\n", a + "\n" + b + "\n"},
        {d + "\n" + e + "\n", d + "\n" + e + "\n", c + "\n"},  // the older copy is replaced
        {big + "\n", big + "\n", d + "\n" + e + "\n"},         // larger than the bound: kept whole
        {a + "\n", a + "\n", big + "\n"},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(file.append(step.batch));
        EXPECT_EQ(test::readBytes(file.path()), step.current);
        // The older copy is read only if it exists, so an empty string stands for no file.
        EXPECT_EQ(fs::exists(older) ? test::readBytes(older) : "", step.rotated);
    }
}

TEST(NdjsonFile, RefusesABatchItCannotKeepAndKeepsTheNextOnceItCan) {
    const test::ScratchDirectory scratch;
    // A plain file sits where the folder has to go, so the folder cannot be made until it is
    // removed.
    test::writeBytes(scratch.path() / "state", "a file where the folder should be");
    NdjsonFile file(scratch.path() / "state" / "analytics.ndjson");
    EXPECT_FALSE(file.append("{}\n"));
    fs::remove(scratch.path() / "state");
    EXPECT_TRUE(file.append("{}\n"));
    // One line and not two: the refused batch was dropped, not kept back and written with the next
    // one.
    EXPECT_EQ(test::readBytes(file.path()), "{}\n");
}

/// A sink that holds the writer inside its first append until the test lets go.
class StalledSink final : public EventSink {
public:
    // Announces its arrival, then waits. The wait gives up the mutex, so the test can call kept()
    // and release() while the writer's thread is parked here. released_ stays true, so later
    // appends pass straight through.
    bool append(std::string_view lines) override {
        std::unique_lock lock(mutex_);
        entered_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return released_; });
        kept_ += lines;
        return true;
    }
    // The predicate makes this return at once if the writer got there first, so the notification
    // cannot be missed.
    void waitUntilEntered() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entered_; });
    }
    void release() {
        const std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    std::string kept() {
        const std::lock_guard lock(mutex_);
        return kept_;
    }

private:
    std::mutex mutex_;
    // Serves both directions, arrival and release, which is why each waiter checks its own flag.
    std::condition_variable changed_;
    bool entered_ = false;
    bool released_ = false;
    std::string kept_;
};

TEST(EventWriter, AStalledSinkNeverHoldsUpTheFrameAndLosesNothing) {
    // Declared before the writer, so it outlives the writer's last append.
    StalledSink sink;
    std::string expected;
    {
        EventWriter writer(sink);
        writer.enqueue("first\n");
        sink.waitUntilEntered();
        // The writer's thread is stuck in the sink: every enqueue must still come back.
        for (int i = 0; i < 1000; ++i)
            writer.enqueue(std::to_string(i) + "\n");
        // The first append is still parked before the line that stores its text, so nothing can
        // have been kept.
        EXPECT_EQ(sink.kept(), "");
        // This must come before the scope ends: the writer's destructor flushes, and with the sink
        // still parked it would wait forever.
        sink.release();
        expected = "first\n";
        for (int i = 0; i < 1000; ++i)
            expected += std::to_string(i) + "\n";
    }  // destroying the writer flushes what it still holds
    // The sink joins its batches, so the test checks order and completeness, however many lines
    // the writer hands over at a time.
    EXPECT_EQ(sink.kept(), expected);
}

TEST(EventWriter, FlushWaitsForEverythingQueuedAndDestructionWritesTheRest) {
    MemorySink sink;
    EventWriter writer(sink);
    writer.enqueue("a\n");
    writer.enqueue("b\n");
    writer.flush();
    EXPECT_EQ(sink.lines(), (std::vector<std::string>{"a", "b"}));
    {
        // The sink lies outside the inner scope, so it can be read after the writer is destroyed.
        // No flush is called: the line must arrive through the destructor alone.
        MemorySink last;
        {
            EventWriter closing(last);
            closing.enqueue("bye\n");
        }
        EXPECT_EQ(last.lines(), std::vector<std::string>{"bye"});
    }
}

/// A sink that keeps nothing, as a full disk does.
class RefusingSink final : public EventSink {
public:
    bool append(std::string_view) override { return false; }
};

TEST(Analytics, StampsEveryEventWithItsKindTheLocalTimeAndOneSession) {
    MemorySink sink;
    Analytics analytics(sink);
    analytics.levelStart("Campaign1");
    analytics.levelComplete("Campaign1");
    analytics.customEvent("GW0");
    // Events reach the sink on the writer's thread, so without the flush the lines might not be
    // there yet.
    analytics.flush();
    const std::vector<std::string> lines = sink.lines();
    ASSERT_EQ(lines.size(), 3u);
    const char* kinds[] = {"level_start", "level_complete", "custom"};
    // Date, time with exactly three digits of milliseconds, and a signed offset. regex_match has
    // to cover the whole string, so anything extra before or after fails.
    const std::regex stamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}([+-]\d\d:\d\d))");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json j = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(j.at("kind"), kinds[i]);
        EXPECT_TRUE(std::regex_match(j.at("time").get<std::string>(), stamp)) << j.at("time");
        EXPECT_EQ(j.at("session"), analytics.session());
    }
    EXPECT_TRUE(std::regex_match(analytics.session(), std::regex("[0-9a-f]{16}")));
    MemorySink otherSink;
    EXPECT_NE(Analytics(otherSink).session(), analytics.session()) << "each run has a session of its own";
}

TEST(Analytics, TellsOnTheMainLoopWhenItsEventsCouldNotBeKept) {
    RefusingSink sink;
    Analytics analytics(sink);
    analytics.customEvent("lost");
    // Ensures that the sink has refused the first batch before the next event is sent.
    analytics.flush();
    // Opened after the loss, so the message must come from the second customEvent call, not from
    // the writer's thread at the moment of the failure.
    LogCapture log;
    analytics.customEvent("next");
    EXPECT_TRUE(log.contains("Analytics: 1 batch(es) of events could not be written"));
}

}  // namespace
}  // namespace sl
