#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/data/AssetLibrary.hpp"
#include "platform/data/ObjectDef.hpp"

namespace sl {

class JsonTemplate;

/// The game's content folder: the build list of scenes, object templates, and the asset libraries
/// that scenes and templates name assets in (filled by each asset type's loader). Every file is
/// checked as it is read; a fault throws `ContentError` naming the file and the JSON path.
/// Layout: scenes/build.json and scenes/NAME.json, scene parts in scenes/parts/NAME.json (an object
/// a scene file includes), templates/NAME.json. Template prototypes live
/// in the engine that built them and go with it; the library frees those of a running engine.
class ContentLibrary final : public SceneSource {
public:
    /// Reads the build list at once (a fault there throws); everything else is read when needed.
    ContentLibrary(std::filesystem::path root, const ClassRegistry& classes);
    ~ContentLibrary() override;

    int sceneCount() const override { return static_cast<int>(sceneNames_.size()); }
    std::string sceneName(int buildIndex) const override;
    std::unique_ptr<SceneBuild> beginBuild(int buildIndex, Engine& engine, Scene& scene) override;

    /// The template called `name`, read and built into its prototype on first use (the file is not
    /// read again); nullptr when there is no such file. A faulty file throws `ContentError`.
    std::shared_ptr<const ObjectTemplate> objectTemplate(const std::string& name, Engine& engine);
    /// The same for data read before any engine runs (records that name templates): the file is
    /// read and its objects and classes checked now, its field values when its prototype is built
    /// on the first copy or by `checkAll`.
    std::shared_ptr<const ObjectTemplate> objectTemplate(const std::string& name);
    /// The asset libraries that content names assets in; loaders fill them before scenes load.
    AssetShelf& assets() { return assets_; }
    const AssetShelf& assets() const { return assets_; }
    const ClassRegistry& classes() const { return classes_; }
    const std::filesystem::path& root() const { return root_; }

    /// Builds every scene of the build list once and throws it away, and builds the prototype of
    /// every template: the whole content is checked without starting anything.
    void checkAll(Engine& engine);

    /// The name a file is shown under in messages ("content/scenes/menu.json").
    std::string displayName(const std::filesystem::path& relative) const;

private:
    /// Reads and caches the template file `name`; nullptr when there is none.
    std::shared_ptr<const JsonTemplate> readTemplate(const std::string& name);

    std::filesystem::path root_;
    const ClassRegistry& classes_;
    std::vector<std::string> sceneNames_;
    std::map<std::string, std::shared_ptr<const JsonTemplate>> templates_;
    AssetShelf assets_;
};

}  // namespace sl
