#pragma once

#include <memory>
#include <string>

#include "platform/data/ContentError.hpp"
#include "platform/data/JsonFile.hpp"

namespace sl {

class ClassRegistry;
class GameObject;
class ObjectTemplate;
class AssetShelf;

/// What a field codec needs while it reads a value from a content file: where it is (for the
/// message of a fault) and how names of objects, templates and assets resolve.
class FieldReader {
public:
    FieldReader(std::string file, std::string jsonPath) : file_(std::move(file)), jsonPath_(std::move(jsonPath)) {}
    virtual ~FieldReader() = default;

    /// Throws the `ContentError` of `fault` at the current JSON path.
    [[noreturn]] void fail(Fault fault, const std::string& detail) const {
        throw ContentError(fault, file_, jsonPath_, detail);
    }
    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return jsonPath_; }

    /// While it lives, the current JSON path is one level deeper.
    class Scope {
    public:
        Scope(FieldReader& reader, const std::string& key);
        Scope(FieldReader& reader, std::size_t index);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { reader_.jsonPath_.resize(previousLength_); }

    private:
        FieldReader& reader_;
        std::size_t previousLength_;
    };

    /// The object at `path` ("Root/Child") of the content being built, or nullptr.
    virtual GameObject* object(const std::string& path) = 0;
    /// The template called `name`, or nullptr. May throw the template's own `ContentError`.
    virtual std::shared_ptr<const ObjectTemplate> objectTemplate(const std::string& name) = 0;
    /// The asset libraries that asset names resolve in; null when the content names no assets.
    virtual const AssetShelf* assets() const = 0;
    virtual const ClassRegistry& classes() const = 0;
    /// The JSON of scene part `name` ({"include": name} in a scene file) and, in `file`, the name
    /// its faults are reported under. Parts belong to scene files: elsewhere this fails.
    virtual Json scenePart(const std::string& name, std::string& file);

    /// While it lives, faults are reported in `file` from its root (a part read into a scene).
    class FileScope {
    public:
        FileScope(FieldReader& reader, std::string file);
        FileScope(const FileScope&) = delete;
        FileScope& operator=(const FileScope&) = delete;
        ~FileScope();

    private:
        FieldReader& reader_;
        std::string file_;
        std::string jsonPath_;
    };

protected:
    void setJsonPath(std::string path) { jsonPath_ = std::move(path); }
    void setFile(std::string file) { file_ = std::move(file); }

private:
    std::string file_;
    std::string jsonPath_;
};

}  // namespace sl
