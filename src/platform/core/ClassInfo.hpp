#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Ref.hpp"

namespace sl {

class Behaviour;
class CloneMap;
class FieldReader;

/// The argument an operation takes: none, bool, int, float, string or an object reference.
using OpArg = std::variant<std::monostate, bool, int, float, std::string, ObjectRef>;
enum class ArgType { None, Bool, Int, Float, String, Object };

/// The name of an argument type as scene files and messages spell it.
const char* argTypeName(ArgType type);
/// The type that `arg` holds.
ArgType argTypeOf(const OpArg& arg);
/// `arg` converted to `wanted` (ints widen to floats, whole floats narrow to ints), or nothing.
std::optional<OpArg> fitArgument(const OpArg& arg, ArgType wanted);

/// An operation that buttons, scene events, messages and scripts may call by name.
struct OperationInfo {
    std::string name;
    ArgType argType = ArgType::None;
    std::function<void(Behaviour&, const OpArg&)> call;  ///< the argument already has `argType`
};

/// One described field of a behaviour class: loaded from scene data and shown by the inspector.
struct FieldInfo {
    std::string name;
    bool designerSet = true;  ///< false: runtime state, shown but never loaded
    std::function<void(Behaviour&, const nlohmann::json&, FieldReader&)> read;
    std::function<nlohmann::json(const Behaviour&)> write;
    /// Copies a designer-set field from `from` to `to` (of this class) when a tree is copied;
    /// references into the copied tree follow `map`. Empty for runtime state.
    std::function<void(Behaviour& to, const Behaviour& from, const CloneMap& map)> copy;
    /// Checks the value a designer-set field keeps when content leaves it out (the class's own)
    /// against the field's rules, throwing through the reader; empty when any value will do.
    std::function<void(const Behaviour&, FieldReader&)> checkLeftOut;
};

/// A class-wide field, shown by the inspector with every instance.
struct StaticFieldInfo {
    std::string name;
    std::function<nlohmann::json()> write;
};

/// What the engine knows of one behaviour class.
struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Behaviour>()> create;
    std::vector<FieldInfo> fields;
    std::vector<StaticFieldInfo> staticFields;
    std::map<std::string, OperationInfo, std::less<>> operations;

    /// The field called `name`, or nullptr.
    const FieldInfo* field(std::string_view fieldName) const;
    /// The operation called `name`, or nullptr.
    const OperationInfo* operation(std::string_view opName) const;
};

/// Every behaviour class the running program can create, by name and by C++ type.
class ClassRegistry {
public:
    /// Adds `info`; a second class of the same name or type replaces nothing and throws.
    ClassInfo& add(ClassInfo info);
    /// The class called `name`, or nullptr.
    const ClassInfo* find(std::string_view name) const;
    /// The class of C++ type `type`, or nullptr.
    const ClassInfo* find(std::type_index type) const;
    template <class T>
    const ClassInfo* find() const {
        return find(std::type_index(typeid(T)));
    }
    /// Every class, sorted by name.
    std::vector<const ClassInfo*> all() const;

private:
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
    std::map<std::type_index, ClassInfo*> byType_;
};

}  // namespace sl
