/*
 * Hands out the entries of a {key: {name: entry}} list one by one, moving the reader's path to
 * each entry before the callback so that faults raised there name it.
 */
#include "platform/data/NamedList.hpp"

#include "platform/core/ClassInfo.hpp"
#include "platform/data/PlainReader.hpp"

namespace sl {

void readNamedList(const std::filesystem::path& file, const std::string& displayName, const std::string& key,
                   const AssetShelf* assets,
                   const std::function<void(const std::string& name, const Json& entry, FieldReader& r)>& readEntry) {
    if (!std::filesystem::exists(file)) return;
    // Declared before the reader, which keeps a reference to it.
    const ClassRegistry noClasses;
    PlainReader r(displayName, noClasses, assets);
    readNamedEntries(readJsonFile(file, displayName), key, r, readEntry);
}

void readNamedEntries(
    const Json& j, const std::string& key, FieldReader& r,
    const std::function<void(const std::string& name, const Json& entry, FieldReader& r)>& readEntry) {
    // Other top-level keys beside `key` are ignored.
    if (!j.is_object() || !j.contains(key) || !j[key].is_object())
        r.fail(Fault::WrongType, "the list is {\"" + key + "\": {name: entry}}");
    FieldReader::Scope at(r, key);
    for (const auto& [name, entry] : j[key].items()) {
        FieldReader::Scope item(r, name);
        readEntry(name, entry, r);
    }
}

}  // namespace sl
