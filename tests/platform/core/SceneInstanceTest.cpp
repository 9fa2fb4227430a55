/*
 * Checks which object a cached instance lookup answers on its second access, after the first
 * instance was left alone, deactivated or destroyed. One table drives the loop: each row makes two
 * targets, fills a cache held by the caller, applies its change and asks again. The rows share one
 * engine, so each clears away its objects before the next begins.
 */
#include "platform/core/SceneInstance.hpp"

#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"

namespace sl {
namespace {

using test::Target;

class SceneInstanceTest : public test::EngineTest {};

enum class Change { None, DeactivateFirst, DestroyFirst };

struct LookupCase {
    const char* what;
    InstanceLookup lookup;
    Change between;        ///< what happens to the first instance between two accesses
    const char* expected;  ///< the object the second access answers; empty for none
};

TEST_F(SceneInstanceTest, EachLookupAnswersAfterTheFirstInstanceChanges) {
    const LookupCase cases[] = {
        {"a scan at every access follows the change", InstanceLookup::EveryAccess, Change::DeactivateFirst, "Second"},
        {"a held instance is kept while its object lives", InstanceLookup::WhenMissing, Change::DeactivateFirst,
         "First"},
        {"a destroyed instance is looked up again", InstanceLookup::WhenMissing, Change::DestroyFirst, "Second"},
        {"an instance set when created is never looked up", InstanceLookup::SetWhenCreated, Change::None, ""},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        Target& first = target("First");
        Target& second = target("Second");
        BehaviourRef<Target> cache;
        // The answer is dropped here: this access only fills the cache, so that a held instance
        // has something to keep.
        sceneInstance(cache, c.lookup);
        if (c.between == Change::DeactivateFirst) first.gameObject().setActive(false);
        if (c.between == Change::DestroyFirst) {
            // The frame carries the destruction out, so the second access meets an empty
            // reference.
            engine_.destroy(first.gameObject());
            frames(1);
        }
        const Target* found = sceneInstance(cache, c.lookup);
        EXPECT_EQ(found ? found->gameObject().name() : "", c.expected);

        // Clear the stage for the next case.
        if (GameObject* o = engine_.find("First")) engine_.destroy(*o);
        engine_.destroy(second.gameObject());
        frames(1);
    }
}

}  // namespace
}  // namespace sl
