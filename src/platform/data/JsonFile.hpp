#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace sl {

using Json = nlohmann::json;

/// The deepest nesting of arrays and objects a file may hold: far beyond any content, and shallow
/// enough that everything walking a value by recursion stays well inside the stack.
inline constexpr std::size_t kMaxJsonDepth = 64;

/// Reads and parses the JSON file at `path`; throws `ContentError` (unreadable file, or bad JSON
/// with the line and column) naming `displayName`.
Json readJsonFile(const std::filesystem::path& path, const std::string& displayName);
/// Parses `text`; throws `ContentError` naming `displayName` when it is not JSON or nests deeper
/// than `kMaxJsonDepth` (at the JSON path of the value that goes too deep).
Json parseJson(const std::string& text, const std::string& displayName);
/// Reads a whole regular file; throws `ContentError` (unreadable file) naming `displayName` for
/// anything else, so a pipe or a device never blocks the reader.
std::string readTextFile(const std::filesystem::path& path, const std::string& displayName);
/// "/a/0/b": the JSON pointer of `key` under `parent`.
std::string jsonPathJoin(const std::string& parent, const std::string& key);
std::string jsonPathJoin(const std::string& parent, std::size_t index);
/// `value` as JSON text for a message, cut short with "..." past a few dozen characters so a
/// huge value cannot flood it.
std::string jsonExcerpt(const Json& value);

}  // namespace sl
