/*
 * Holds what is known of the script classes: finds their fields and operations by name, fits
 * operation arguments to the declared type, and registers each class under both its name and its
 * C++ type. The by-name map owns the ClassInfo objects, while the by-type map only points at them.
 * A lookup that finds nothing returns null.
 */
#include "platform/core/ClassInfo.hpp"

#include <stdexcept>

namespace sl {

const char* argTypeName(ArgType type) {
    switch (type) {
        case ArgType::None: return "none";
        case ArgType::Bool: return "bool";
        case ArgType::Int: return "int";
        case ArgType::Float: return "float";
        case ArgType::String: return "string";
        case ArgType::Object: return "object";
    }
    return "?";
}

ArgType argTypeOf(const OpArg& arg) {
    // Relies on the alternatives of OpArg standing in the same order as the values of ArgType, so
    // a change to one must be matched in the other.
    return static_cast<ArgType>(arg.index());
}

std::optional<OpArg> fitArgument(const OpArg& arg, ArgType wanted) {
    const ArgType have = argTypeOf(arg);
    if (have == wanted) return arg;
    if (wanted == ArgType::Float && have == ArgType::Int) return OpArg(static_cast<float>(std::get<int>(arg)));
    if (wanted == ArgType::Int && have == ArgType::Float) {
        const float f = std::get<float>(arg);
        // Passes only when nothing is lost: 3.0 becomes 3, while 2.5 truncates to 2, differs and
        // is refused.
        if (f == static_cast<float>(static_cast<int>(f))) return OpArg(static_cast<int>(f));
    }
    return std::nullopt;
}

const FieldInfo* ClassInfo::field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::operation(std::string_view opName) const {
    auto it = operations.find(opName);
    return it == operations.end() ? nullptr : &it->second;
}

ClassInfo& ClassRegistry::add(ClassInfo info) {
    // Both keys are checked before either map changes, so a refused class leaves the registry as
    // it was.
    if (byName_.contains(info.name) || byType_.contains(info.type))
        throw std::logic_error("ClassRegistry::add: class " + info.name + " is registered twice");
    auto owned = std::make_unique<ClassInfo>(std::move(info));
    // Taken before ownership moves into byName_; it stays valid because moving a unique_ptr leaves
    // the object where it is.
    ClassInfo& ref = *owned;
    byType_.emplace(ref.type, &ref);
    byName_.emplace(ref.name, std::move(owned));
    return ref;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::all() const {
    std::vector<const ClassInfo*> out;
    for (const auto& [name, info] : byName_)
        out.push_back(info.get());
    return out;
}

}  // namespace sl
