/*
 * Pins down what callers may expect of a PrefStore, exercised through the in-memory store. The
 * tests cover absent keys, overwriting, reads of the wrong type and unusual texts. LogCapture
 * shows whether a read warned, which separates an absent key (silent) from a mistyped one (one
 * line).
 */
#include "platform/prefs/PrefStore.hpp"

#include "PrefsTestSupport.hpp"
#include "platform/core/Log.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace sl {
namespace {

TEST(PrefStore, AbsentKeysReadAsTheCallersDefaultWithoutWarning) {
    LogCapture log;
    MemoryPrefStore store;
    EXPECT_FALSE(store.hasKey("volume"));
    EXPECT_EQ(store.getInt("volume", -7), -7);
    EXPECT_EQ(store.getFloat("volume", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("volume", "loud"), "loud");
    EXPECT_EQ(store.getInt("volume"), 0);
    EXPECT_EQ(store.getString("volume"), "");
    EXPECT_TRUE(log.lines().empty());
}

TEST(PrefStore, AWriteReplacesTheValueWhateverItsType) {
    MemoryPrefStore store;
    store.setInt("slot", 1);
    store.setInt("slot", 2);
    EXPECT_EQ(store.getInt("slot"), 2);
    store.setFloat("slot", 0.25f);
    EXPECT_EQ(store.getFloat("slot"), 0.25f);
    store.setString("slot", "named");
    EXPECT_EQ(store.getString("slot"), "named");
    // Three types went through the same key, so a store keeping one slot per type would hold more
    // than one entry.
    EXPECT_EQ(store.entries().size(), 1u);
}

TEST(PrefStore, ReadingAnotherTypeReturnsTheDefaultAndWarnsOnce) {
    // Defaults differ from what a conversion would give: a stored int 3 read as float must return
    // 9.5, not 3.0, and the text "3" read as int must return 9, not 3.
    struct Case {
        PrefValue stored;
        const char* storedName;
        const char* askedName;
        std::function<bool(const PrefStore&)> readsDefault;
    };
    const Case cases[] = {
        {3, "int", "float", [](const PrefStore& s) { return s.getFloat("k", 9.5f) == 9.5f; }},
        {3.0f, "float", "string", [](const PrefStore& s) { return s.getString("k", "d") == "d"; }},
        {"3", "string", "int", [](const PrefStore& s) { return s.getInt("k", 9) == 9; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.storedName) + " read as " + c.askedName);
        MemoryPrefStore store;
        test::setValue(store, "k", c.stored);
        // Starts after the value is stored, so the single expected line can come from nothing but
        // the read.
        LogCapture log;
        EXPECT_TRUE(c.readsDefault(store));
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines().front();
        EXPECT_NE(line.find("'k'"), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("stored as ") + c.storedName), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("read as ") + c.askedName), std::string::npos) << line;
        EXPECT_TRUE(store.hasKey("k"));
    }
}

TEST(PrefStore, AnyTextIsAKeyAndAValue) {
    MemoryPrefStore store;
    for (const std::string& text : test::awkwardTexts())
        store.setString(text, text);
    // Reads begin once every text is stored. Each text is its own value, so two keys merged into
    // one would return the later text for the earlier key.
    for (const std::string& text : test::awkwardTexts()) {
        EXPECT_TRUE(store.hasKey(text)) << text;
        EXPECT_EQ(store.getString(text, "absent"), text);
    }
}

}  // namespace
}  // namespace sl
