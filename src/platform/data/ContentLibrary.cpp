#include "platform/data/ContentLibrary.hpp"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <utility>

#include "platform/data/ClassBuilder.hpp"
#include "platform/data/ObjectCopy.hpp"
#include "platform/data/PlainReader.hpp"

namespace sl {
namespace {

// Template names become file names: keep them plain so data cannot reach outside the folder.
// Well below any file system's longest file name, with ".json" added.
constexpr std::size_t kLongestName = 200;

bool isPlainName(const std::string& name) {
    if (name.empty() || name.size() > kLongestName || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ' '; });
}

// A file that cannot be looked at (no permission, a broken name) is as good as missing.
bool isFile(const std::filesystem::path& path) {
    std::error_code unreadable;
    return std::filesystem::exists(path, unreadable);
}

/// Builds authored objects as held objects, then reads their fields once all exist, so that
/// references may point forwards.
class ObjectBuilder final : public FieldReader {
public:
    ObjectBuilder(Engine& engine, ContentLibrary& library, std::string file)
        : FieldReader(file, ""), engine_(engine), library_(library), file_(std::move(file)) {}

    GameObject& create(const ObjectDef& def, GameObject* parent, Scene& scene) {
        GameObject& o = engine_.createHeldObject(def.name, parent, scene);
        o.setTag(def.tag);
        o.setLayer(def.layer);
        o.setActive(def.active);
        o.setLocalPosition(def.position);
        o.setLocalRotation(quatFromEuler(def.rotation));
        o.setLocalScale(def.scale);
        for (const BehaviourDef& b : def.behaviours)
            pending_.push_back({&engine_.addBehaviour(o, *b.info), &b});
        for (const ObjectDef& child : def.children)
            create(child, &o, scene);
        if (!parent) roots_[def.name].push_back(&o);
        return o;
    }

    void readFields() {
        for (const auto& [behaviour, def] : pending_) {
            // Field paths start where their behaviour stands in its file.
            setFile(def->file);
            setJsonPath(def->jsonPath);
            for (const auto& [key, value] : def->fields.items()) {
                FieldReader::Scope at(*this, key);
                def->info->field(key)->read(*behaviour, value, *this);
            }
            for (const FieldInfo& field : def->info->fields)
                if (field.checkLeftOut && !def->fields.contains(field.name)) field.checkLeftOut(*behaviour, *this);
        }
        setFile(file_);
        setJsonPath("");
        pending_.clear();
    }

    GameObject* object(const std::string& path) override {
        const auto slash = path.find('/');
        const auto named = roots_.find(path.substr(0, slash));
        if (named == roots_.end()) return nullptr;
        for (GameObject* root : named->second) {
            if (slash == std::string::npos) return root;
            if (GameObject* found = root->findChild(path.substr(slash + 1))) return found;
        }
        return nullptr;
    }
    std::shared_ptr<const ObjectTemplate> objectTemplate(const std::string& name) override {
        return library_.objectTemplate(name, engine_);
    }
    const AssetShelf* assets() const override { return &library_.assets(); }
    const ClassRegistry& classes() const override { return library_.classes(); }
    Json scenePart(const std::string& name, std::string& file) override {
        if (!isPlainName(name)) fail(Fault::WrongType, "a part name is a plain file name, found \"" + name + "\"");
        const std::filesystem::path relative = std::filesystem::path("scenes") / "parts" / (name + ".json");
        file = library_.displayName(relative);
        if (!isFile(library_.root() / relative))
            fail(Fault::MissingReference, "no scene part called \"" + name + "\" (" + file + ")");
        return readJsonFile(library_.root() / relative, file);
    }

private:
    Engine& engine_;
    ContentLibrary& library_;
    std::string file_;
    // By name, so that a scene of many roots resolves each reference without a walk over all.
    std::unordered_map<std::string, std::vector<GameObject*>> roots_;
    std::vector<std::pair<Behaviour*, const BehaviourDef*>> pending_;
};

/// A scene built in steps, one a frame when loaded asynchronously.
class JsonSceneBuild final : public SceneBuild {
public:
    JsonSceneBuild(std::filesystem::path file, std::string displayName, Engine& engine, ContentLibrary& library,
                   Scene& scene)
        : file_(std::move(file)), builder_(engine, library, displayName), scene_(scene) {}

    float advance() override {
        switch (step_++) {
            case 0: text_ = readTextFile(file_, builder_.file()); return 0.2f;
            // Each stage's input goes once the next holds its own copy, so the text, the parsed
            // tree and the compiled objects of a large scene are never all held at the peak.
            case 1: json_ = parseJson(std::exchange(text_, {}), builder_.file()); return 0.4f;
            case 2: roots_ = compileScene(std::exchange(json_, {}), builder_); return 0.6f;
            case 3:
                for (const ObjectDef& root : roots_)
                    builder_.create(root, nullptr, scene_);
                return 0.8f;
            default: builder_.readFields(); return 1.0f;
        }
    }

private:
    std::filesystem::path file_;
    ObjectBuilder builder_;
    Scene& scene_;
    int step_ = 0;
    std::string text_;
    Json json_;
    std::vector<ObjectDef> roots_;
};

}  // namespace

/// A template file, built once into a prototype: a held tree in a scene of its own, which no
/// lookup, renderer or physics world sees and which never starts. Each spawn copies it.
class JsonTemplate final : public ObjectTemplate {
public:
    JsonTemplate(std::string name, std::string file, ObjectDef root, ContentLibrary& library)
        : name_(std::move(name)), file_(std::move(file)), root_(std::move(root)), library_(library) {
        shelf_.name = "template " + name_;
    }

    const std::string& name() const override { return name_; }

    GameObject& copyHeld(Engine& engine, GameObject* parent) const override {
        return copyHeldTree(engine, prototype(engine), parent, engine.activeScene());
    }

    /// The prototype in `engine`, built now when that engine holds none yet (the first use, or a
    /// later engine after the first one went). Throws the file's `ContentError` on a fault.
    const GameObject& prototype(Engine& engine) const {
        if (const GameObject* built = prototype_.get()) return *built;
        // A root left by an engine that is gone names freed memory: forget it.
        shelf_.roots.clear();
        ObjectBuilder builder(engine, library_, file_);
        GameObject& root = builder.create(root_, nullptr, shelf_);
        try {
            builder.readFields();
        } catch (...) {
            engine.discard(root);
            throw;
        }
        prototype_ = root.ref();
        return root;
    }

    /// Frees the prototype while its engine still runs.
    void discardPrototype() const {
        if (GameObject* built = prototype_.get()) built->engine().discard(*built);
    }

private:
    std::string name_;
    std::string file_;
    ObjectDef root_;
    ContentLibrary& library_;
    mutable Scene shelf_;
    mutable ObjectRef prototype_;
};

ContentLibrary::ContentLibrary(std::filesystem::path root, const ClassRegistry& classes)
    : root_(std::move(root)), classes_(classes) {
    const std::string file = displayName("scenes/build.json");
    const Json j = readJsonFile(root_ / "scenes" / "build.json", file);
    PlainReader r(file, classes_);
    if (!j.is_object() || !j.contains("scenes")) r.fail(Fault::WrongType, "the build list is {\"scenes\": [names]}");
    FieldReader::Scope at(r, "scenes");
    // The game starts with the first scene of the list.
    sceneNames_ = readField<std::vector<std::string>>(j["scenes"], r, "scenes", {.minCount = 1});
    for (std::size_t i = 0; i < sceneNames_.size(); ++i) {
        if (isPlainName(sceneNames_[i])) continue;
        FieldReader::Scope item(r, i);
        r.fail(Fault::WrongType, "a scene name is a plain file name, found \"" + sceneNames_[i] + "\"");
    }
}

ContentLibrary::~ContentLibrary() {
    // Prototypes live in the engine; one that outlives this library would hold fields of its files.
    for (const auto& [name, objectTemplate] : templates_)
        objectTemplate->discardPrototype();
}

std::string ContentLibrary::displayName(const std::filesystem::path& relative) const {
    return (root_.filename() / relative).generic_string();
}

std::string ContentLibrary::sceneName(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCount()) return {};
    return sceneNames_[static_cast<std::size_t>(buildIndex)];
}

std::unique_ptr<SceneBuild> ContentLibrary::beginBuild(int buildIndex, Engine& engine, Scene& scene) {
    const std::filesystem::path relative = std::filesystem::path("scenes") / (sceneName(buildIndex) + ".json");
    return std::make_unique<JsonSceneBuild>(root_ / relative, displayName(relative), engine, *this, scene);
}

std::shared_ptr<const JsonTemplate> ContentLibrary::readTemplate(const std::string& name) {
    if (!isPlainName(name)) return nullptr;
    const std::filesystem::path relative = std::filesystem::path("templates") / (name + ".json");
    if (!isFile(root_ / relative)) return nullptr;
    const std::string file = displayName(relative);
    const Json j = readJsonFile(root_ / relative, file);
    PlainReader r(file, classes_);
    auto made = std::make_shared<JsonTemplate>(name, file, compileObject(j, r), *this);
    templates_[name] = made;
    return made;
}

std::shared_ptr<const ObjectTemplate> ContentLibrary::objectTemplate(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    return readTemplate(name);
}

std::shared_ptr<const ObjectTemplate> ContentLibrary::objectTemplate(const std::string& name, Engine& engine) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    // Cached before the prototype is built, so a template that refers to itself does not recurse.
    std::shared_ptr<const JsonTemplate> made = readTemplate(name);
    if (!made) return nullptr;
    try {
        made->prototype(engine);
    } catch (...) {
        templates_.erase(name);
        throw;
    }
    return made;
}

void ContentLibrary::checkAll(Engine& engine) {
    for (int i = 0; i < sceneCount(); ++i) {
        Scene scratch;
        std::unique_ptr<SceneBuild> build = beginBuild(i, engine, scratch);
        try {
            while (build->advance() < 1.0f) {
            }
        } catch (...) {
            engine.discardRoots(scratch);
            throw;
        }
        engine.discardRoots(scratch);
    }
    const std::filesystem::path folder = root_ / "templates";
    if (!std::filesystem::exists(folder)) return;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json") {
            // A template a record named was read without an engine: its prototype is built here.
            const std::string name = entry.path().stem().string();
            if (objectTemplate(name, engine)) templates_.at(name)->prototype(engine);
        }
}

}  // namespace sl
