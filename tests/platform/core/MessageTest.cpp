#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"
#include "platform/core/Log.hpp"

namespace sl {
namespace {

using test::Calls;
using test::Target;
namespace ops = test::ops;

/// Answers Ping by switching `victim` off.
class Switcher final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Switcher";
    static void describe(ClassBuilder<Switcher>& c) { c.op(ops::Ping, &Switcher::Ping); }
    void Ping() { setActiveIfPresent(victim, false); }
    ObjectRef victim;
};

// A soldier's rig: the hit box sends its damage up to the body, and a weapon clip's notices go
// down to every part of the gun.
class MessageReach : public test::EngineTest {
protected:
    MessageReach() {
        soldier_ = &target("Soldier").gameObject();
        chest_ = &engine_.createObject("Chest", soldier_);
        hitBox_ = &target("HitBox", chest_).gameObject();
        gun_ = &target("Gun", soldier_).gameObject();
        bolt_ = &target("Bolt", gun_).gameObject();
        holster_ = &target("Holster", soldier_).gameObject();
        holster_->setActive(false);
        calls();
    }
    GameObject* soldier_;
    GameObject* chest_;
    GameObject* hitBox_;
    GameObject* gun_;
    GameObject* bolt_;
    GameObject* holster_;
};

TEST_F(MessageReach, UpwardsReachesTheObjectThenEachAncestorInTurn) {
    EXPECT_TRUE(engine_.sendMessageUpwards(*hitBox_, ops::TakeFloat, 25.0f));
    EXPECT_EQ(calls(), (Calls{"HitBox.TakeFloat(25)", "Soldier.TakeFloat(25)"}));  // the chest has no receiver
    EXPECT_TRUE(engine_.sendMessageUpwards(*bolt_, ops::Ping));
    EXPECT_EQ(calls(), (Calls{"Bolt.Ping()", "Gun.Ping()", "Soldier.Ping()"}));
}

TEST_F(MessageReach, BroadcastReachesEveryActiveDescendantInTreeOrder) {
    EXPECT_TRUE(engine_.broadcastMessage(*soldier_, ops::TakeText, "doRetract"));
    EXPECT_EQ(calls(), (Calls{"Soldier.TakeText(\"doRetract\")", "HitBox.TakeText(\"doRetract\")",
                              "Gun.TakeText(\"doRetract\")", "Bolt.TakeText(\"doRetract\")"}));  // not the holster
    EXPECT_TRUE(engine_.broadcastMessage(*gun_, ops::Ping));
    EXPECT_EQ(calls(), (Calls{"Gun.Ping()", "Bolt.Ping()"}));
}

TEST_F(MessageReach, AMissingReceiverIsAnErrorOnlyWhenOneIsRequired) {
    LogCapture log;
    EXPECT_FALSE(engine_.sendMessage(*chest_, ops::Ping));
    EXPECT_FALSE(engine_.sendMessage(*holster_, ops::Ping));  // inactive: its target does not hear it
    EXPECT_FALSE(engine_.broadcastMessage(*chest_, Message<>{"Explode"}, Receiver::Optional));
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("SendMessage Ping has no receiver on Soldier/Chest"));
    EXPECT_TRUE(log.contains("SendMessage Ping has no receiver on Soldier/Holster"));
    EXPECT_TRUE(calls().empty());
}

TEST_F(MessageReach, AReceiverThatSwitchesOffTheNextInLineSilencesIt) {
    // The gun's reaction to the broadcast holsters the bolt before the bolt's turn comes.
    registerClass<Switcher>(classes_);
    engine_.addBehaviour<Switcher>(*gun_).victim = bolt_->ref();
    EXPECT_TRUE(engine_.broadcastMessage(*soldier_, ops::Ping));
    EXPECT_EQ(calls(), (Calls{"Soldier.Ping()", "HitBox.Ping()", "Gun.Ping()"}));
}

}  // namespace
}  // namespace sl
