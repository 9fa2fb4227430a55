#pragma once

#include <string>
#include <vector>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/Math.hpp"
#include "platform/data/JsonFile.hpp"

namespace sl {

class FieldReader;

/// One behaviour of an authored object: its class and its field values, not yet read.
struct BehaviourDef {
    const ClassInfo* info = nullptr;
    Json fields;           ///< field name to JSON value; names already checked against the class
    std::string jsonPath;  ///< where the behaviour stands in its file
    std::string file;      ///< the file it stands in (a scene part's own file)
};

/// An authored object of a scene or template file, checked for shape, names and classes.
struct ObjectDef {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0.0f};
    Vec3 rotation{0.0f};  ///< Euler angles in degrees
    Vec3 scale{1.0f};
    std::vector<BehaviourDef> behaviours;
    std::vector<ObjectDef> children;
    std::string jsonPath;
};

/// Checks the object at the reader's current path and everything under it: known keys, value
/// types, known behaviour classes and designer-set fields. An entry {"include": name} stands for
/// the object of scene part `name`, read through the reader and checked the same way (faults name
/// the part's file). Throws `ContentError` on a fault.
ObjectDef compileObject(const Json& j, FieldReader& reader);
/// The root objects of a scene file ({"objects": [...]}).
std::vector<ObjectDef> compileScene(const Json& j, FieldReader& reader);

}  // namespace sl
