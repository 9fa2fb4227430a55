/*
 * Resolves the template, asset and class names met in a data file by passing the lookups to the
 * ContentLibrary the reader refers to, so that library must outlive the reader. readContentList
 * parses one JSON file and walks its entries with a single such reader.
 */
#include "platform/data/ContentReader.hpp"

#include "platform/data/ContentLibrary.hpp"
#include "platform/data/NamedList.hpp"

namespace sl {

ContentReader::ContentReader(std::string file, ContentLibrary& content)
    : FieldReader(std::move(file), ""), content_(content) {}

std::shared_ptr<const ObjectTemplate> ContentReader::objectTemplate(const std::string& name) {
    // The overload without an engine is the one to use here: it leaves field values unread until
    // the prototype is built.
    return content_.objectTemplate(name);
}

const AssetShelf* ContentReader::assets() const {
    return &content_.assets();
}

const ClassRegistry& ContentReader::classes() const {
    return content_.classes();
}

void readContentList(ContentLibrary& content, const std::filesystem::path& relative, const std::string& key,
                     const std::function<void(const std::string& name, const Json& entry, FieldReader& r)>& readEntry) {
    const std::filesystem::path file = content.root() / relative;
    if (!std::filesystem::exists(file)) return;
    const std::string displayName = content.displayName(relative);
    ContentReader r(displayName, content);
    readNamedEntries(readJsonFile(file, displayName), key, r, readEntry);
}

}  // namespace sl
