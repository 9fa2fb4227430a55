#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace sl {

using Json = nlohmann::json;

/// Reads and parses the JSON file at `path`; throws `ContentError` (unreadable file, or bad JSON
/// with the line and column) naming `displayName`.
Json readJsonFile(const std::filesystem::path& path, const std::string& displayName);
/// Parses `text`; throws `ContentError` naming `displayName` when it is not JSON.
Json parseJson(const std::string& text, const std::string& displayName);
/// Reads a whole file; throws `ContentError` (unreadable file) naming `displayName`.
std::string readTextFile(const std::filesystem::path& path, const std::string& displayName);
/// "/a/0/b": the JSON pointer of `key` under `parent`.
std::string jsonPathJoin(const std::string& parent, const std::string& key);
std::string jsonPathJoin(const std::string& parent, std::size_t index);

}  // namespace sl
