#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/data/FieldReader.hpp"
#include "platform/data/JsonFile.hpp"

namespace sl {

class ContentLibrary;

/// A reader for data files of the content folder read before any engine runs (weapon records,
/// level records): asset and template names resolve in `content`, object paths read as missing
/// (records name scene objects by path strings that their users resolve).
class ContentReader final : public FieldReader {
public:
    ContentReader(std::string file, ContentLibrary& content);
    GameObject* object(const std::string&) override { return nullptr; }
    std::shared_ptr<const ObjectTemplate> objectTemplate(const std::string& name) override;
    const AssetShelf* assets() const override;
    const ClassRegistry& classes() const override;

private:
    ContentLibrary& content_;
};

/// Reads the list `relative` of `content` ({key: {name: entry}}) and hands each entry to
/// `readEntry` with a `ContentReader` standing at it. A missing file reads nothing; a faulty one
/// throws `ContentError` naming the file and the JSON path.
void readContentList(ContentLibrary& content, const std::filesystem::path& relative, const std::string& key,
                     const std::function<void(const std::string& name, const Json& entry, FieldReader& r)>& readEntry);

}  // namespace sl
