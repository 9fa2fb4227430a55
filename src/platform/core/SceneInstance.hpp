#pragma once

#include "platform/core/Engine.hpp"
#include "platform/core/Ref.hpp"

namespace sl {

/// How a singleton's class-wide `Instance` finds the behaviour it returns.
enum class InstanceLookup {
    /// Scans the loaded scenes at every access; the cache keeps the last answer.
    EveryAccess,
    /// Scans only while the cache reads as missing (nothing held yet, or its object is gone).
    WhenMissing,
    /// Never scans: the behaviour puts itself in the cache when it is created.
    SetWhenCreated,
};

/// The behaviour behind a class-wide `Instance`: refreshes `cache` as `lookup` says, then returns
/// what it refers to. A scan takes the first active and enabled T of the loaded scenes
/// (`Engine::findFirst`), so it costs a walk of that class's list: not for per-frame use with
/// `EveryAccess`. Null when no engine is running, no T is active or the cached one is gone.
template <class T>
T* sceneInstance(BehaviourRef<T>& cache, InstanceLookup lookup) {
    const bool scan = lookup == InstanceLookup::EveryAccess || (lookup == InstanceLookup::WhenMissing && !cache);
    if (scan) cache = Engine::exists() ? Engine::current().findFirst<T>() : nullptr;
    return cache.get();
}

}  // namespace sl
