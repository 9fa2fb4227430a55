#pragma once

#include "menus/MenuNotice.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// The lock of a level button: `lock` (a padlock that a tap goes to) shows while the Button on
/// this object cannot be used, and `ShowLockHint`, wired to that tap, tells on `notice` which
/// level to clear first: the one after the levels already cleared ("Unlock").
class LevelLock final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "LevelLock";
    static void describe(ClassBuilder<LevelLock>& c);

    /// Shows "clear level N first" on `notice`, N the next level to clear.
    void ShowLockHint();

protected:
    void onEnable() override { followButton(); }
    void update() override { followButton(); }

private:
    /// The menu opens a level by making its button usable; the lock follows that.
    void followButton();

    ObjectRef lock;
    BehaviourRef<MenuNotice> notice;
};

}  // namespace sl
