#pragma once

#include <string>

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
/// `state` as one line of JSON text. Bytes that are not UTF-8 (a profile written by anything, a
/// name the player typed, a log line) become U+FFFD, so they never stop a dump.
std::string jsonText(const nlohmann::json& state);

}  // namespace sl
