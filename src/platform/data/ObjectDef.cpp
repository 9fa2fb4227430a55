/*
 * Turns authored JSON into `ObjectDef` trees, checking shape, names and classes on the way down.
 * `compileScene` and `compileObject` lead into `compileObjectAt`, which recurses through children
 * and detours through `compileIncluded` when an entry stands for a scene part. The reader carries
 * the current file and JSON path, and the nested scopes keep that place in step with the recursion
 * so each fault is reported where it stands. Behaviour field values are only copied here, to be
 * read later.
 */
#include "platform/data/ObjectDef.hpp"

#include <algorithm>

#include "platform/data/FieldCodec.hpp"

namespace sl {
namespace {

// A missing key leaves `out` untouched, so the defaults in `ObjectDef` stand: an object without
// "scale" keeps 1 on each axis.
template <class T>
void readKey(const Json& j, const char* key, T& out, FieldReader& r) {
    if (!j.contains(key)) return;
    FieldReader::Scope at(r, key);
    FieldCodec<T>::read(j[key], out, r);
}

BehaviourDef compileBehaviour(const Json& j, FieldReader& r) {
    if (!j.is_object()) r.fail(Fault::WrongType, "a behaviour is an object with a \"class\", found " + jsonExcerpt(j));
    if (!j.contains("class") || !j["class"].is_string()) {
        FieldReader::Scope at(r, "class");
        r.fail(Fault::WrongType, "a behaviour names its class as a string");
    }
    const std::string className = j["class"].get<std::string>();
    BehaviourDef def;
    def.info = r.classes().find(className);
    // The place is stored because the reader will have moved on by the time the field values are
    // read.
    def.jsonPath = r.jsonPath();
    def.file = r.file();
    if (!def.info) {
        FieldReader::Scope at(r, "class");
        r.fail(Fault::UnknownBehaviour, "no behaviour class called \"" + className + "\"");
    }
    def.fields = Json::object();
    for (const auto& [key, value] : j.items()) {
        // "class" picks the `ClassInfo` and is not a field, so looking it up below would refuse
        // it.
        if (key == "class") continue;
        FieldReader::Scope at(r, key);
        const FieldInfo* field = def.info->field(key);
        if (!field) r.fail(Fault::UnknownField, className + " has no field called \"" + key + "\"");
        if (!field->designerSet)
            r.fail(Fault::UnknownField, className + "." + key + " is runtime state, not set in scene data");
        def.fields[key] = value;
    }
    return def;
}

// A part that includes itself, directly or not, would never end.
constexpr int kMaxPartDepth = 8;

ObjectDef compileObjectAt(const Json& j, FieldReader& r, int partDepth);

ObjectDef compileIncluded(const Json& j, FieldReader& r, int partDepth) {
    FieldReader::Scope at(r, "include");
    // An include cannot override anything of the part: {"include": "door", "position": ...} has
    // two keys and is refused.
    if (j.size() != 1) r.fail(Fault::UnknownField, "an included part stands alone: {\"include\": name}");
    if (!j["include"].is_string())
        r.fail(Fault::WrongType, "a part is named by a string, found " + jsonExcerpt(j["include"]));
    // Checked before the part is loaded, so a cycle ends here. An include in the scene itself has
    // depth 0 and its part compiles at depth 1; eight includes inside one another pass and the
    // ninth, at depth 8, fails.
    if (partDepth >= kMaxPartDepth)
        r.fail(Fault::WrongType,
               "parts nest more than " + std::to_string(kMaxPartDepth) + " deep (one includes itself?)");
    std::string file;
    const Json part = r.scenePart(j["include"].get<std::string>(), file);
    // `scenePart` has filled in `file` by now. Until this scope ends, faults and each
    // `BehaviourDef::file` name the part's file instead of the including one.
    FieldReader::FileScope in(r, file);
    return compileObjectAt(part, r, partDepth + 1);
}

ObjectDef compileObjectAt(const Json& j, FieldReader& r, int partDepth) {
    if (!j.is_object()) r.fail(Fault::WrongType, "an object is a JSON object with a \"name\", found " + jsonExcerpt(j));
    // Must come before the key check, which does not list "include" and would refuse it.
    if (j.contains("include")) return compileIncluded(j, r, partDepth);
    static const char* const kKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                        "rotation", "scale", "behaviours", "children"};
    // Runs before any value is read, so a misspelt key is a fault instead of a silently kept
    // default.
    for (const auto& [key, value] : j.items()) {
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
            FieldReader::Scope at(r, key);
            r.fail(Fault::UnknownField, "an object has no field called \"" + key + "\"");
        }
    }
    ObjectDef def;
    def.jsonPath = r.jsonPath();
    if (!j.contains("name")) r.fail(Fault::WrongType, "an object needs a \"name\"");
    readKey(j, "name", def.name, r);
    // Object paths such as "Player/MainCamera" use "/" between names, so a name holding one could
    // not be told from two levels.
    if (def.name.empty() || def.name.find('/') != std::string::npos) {
        FieldReader::Scope at(r, "name");
        r.fail(Fault::WrongType, "an object name is not empty and holds no \"/\"");
    }
    readKey(j, "tag", def.tag, r);
    readKey(j, "layer", def.layer, r);
    if (def.layer < 0 || def.layer > 31) {
        // `readKey` closed its own scope on return, so the path is extended again for this fault.
        FieldReader::Scope at(r, "layer");
        r.fail(Fault::IndexOutOfRange, "layer " + std::to_string(def.layer) + " is outside 0 to 31");
    }
    readKey(j, "active", def.active, r);
    readKey(j, "position", def.position, r);
    readKey(j, "rotation", def.rotation, r);
    readKey(j, "scale", def.scale, r);
    if (j.contains("behaviours")) {
        FieldReader::Scope at(r, "behaviours");
        const Json& list = j["behaviours"];
        if (!list.is_array()) r.fail(Fault::WrongType, "behaviours is an array");
        for (std::size_t i = 0; i < list.size(); ++i) {
            FieldReader::Scope item(r, i);
            def.behaviours.push_back(compileBehaviour(list[i], r));
        }
    }
    if (j.contains("children")) {
        FieldReader::Scope at(r, "children");
        const Json& list = j["children"];
        if (!list.is_array()) r.fail(Fault::WrongType, "children is an array");
        for (std::size_t i = 0; i < list.size(); ++i) {
            FieldReader::Scope item(r, i);
            // `partDepth` is passed on unchanged: it counts includes, not levels of children, and
            // sibling includes do not add up.
            def.children.push_back(compileObjectAt(list[i], r, partDepth));
        }
    }
    return def;
}

}  // namespace

ObjectDef compileObject(const Json& j, FieldReader& r) {
    return compileObjectAt(j, r, 0);
}

std::vector<ObjectDef> compileScene(const Json& j, FieldReader& r) {
    if (!j.is_object() || !j.contains("objects")) r.fail(Fault::WrongType, "a scene file is {\"objects\": [...]}");
    for (const auto& [key, value] : j.items())
        if (key != "objects") {
            FieldReader::Scope at(r, key);
            r.fail(Fault::UnknownField, "a scene file holds only \"objects\"");
        }
    // Opened after the key check, so a stray key is reported beside "objects" and not beneath it.
    FieldReader::Scope at(r, "objects");
    const Json& list = j["objects"];
    if (!list.is_array()) r.fail(Fault::WrongType, "objects is an array");
    std::vector<ObjectDef> roots;
    for (std::size_t i = 0; i < list.size(); ++i) {
        FieldReader::Scope item(r, i);
        roots.push_back(compileObject(list[i], r));
    }
    return roots;
}

}  // namespace sl
