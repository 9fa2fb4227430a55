#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/data/FieldReader.hpp"
#include "platform/data/JsonFile.hpp"

namespace sl {

/// Reads the asset list `file` ({key: {name: entry}}, shown in messages as `displayName`) and
/// hands each entry to `readEntry` with a reader standing at it, whose asset names resolve in
/// `assets` when one is given. A missing file reads nothing; a faulty one throws `ContentError`
/// naming the file and the JSON path.
void readNamedList(const std::filesystem::path& file, const std::string& displayName, const std::string& key,
                   const AssetShelf* assets,
                   const std::function<void(const std::string& name, const Json& entry, FieldReader& r)>& readEntry);

/// Hands each entry of the list `j` ({key: {name: entry}}) to `readEntry` with `r` standing at it;
/// throws through `r` when `j` is not such a list.
void readNamedEntries(const Json& j, const std::string& key, FieldReader& r,
                      const std::function<void(const std::string& name, const Json& entry, FieldReader& r)>& readEntry);

}  // namespace sl
