#pragma once

#include <nlohmann/json.hpp>

namespace sl {

class Engine;
class GameObject;
class PrefStore;

/// The inspector's view of one object: active flags, world position and rotation, and every
/// described field of every behaviour (class-wide fields included), by name.
nlohmann::json describeState(const GameObject& object);
/// Every stored key as {key: {"int"|"float"|"string": value}}.
nlohmann::json describePrefs(const PrefStore& prefs);

}  // namespace sl
