#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/Message.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/ObjectCopy.hpp"

namespace sl {

/// Rules a designer-set field must keep beyond its type.
struct FieldRules {
    /// The code reads entries up to this count minus one, so an array must hold at least this many.
    std::size_t minCount = 0;
};

/// Throws through `r` when `value` of field `name` breaks `rules`.
template <class M>
void checkField(const M& value, FieldReader& r, const std::string& name, const FieldRules& rules) {
    if constexpr (requires { value.size(); }) {
        if (value.size() < rules.minCount)
            r.fail(Fault::IndexOutOfRange, "the code uses entry " + std::to_string(rules.minCount - 1) + " of " + name +
                                               ", which holds " + std::to_string(value.size()));
    }
}

/// The value `j` gives field `name` of type M, checked against `rules`; throws through `r` on a
/// fault.
template <class M>
M readField(const Json& j, FieldReader& r, const std::string& name, const FieldRules& rules) {
    M value{};
    FieldCodec<M>::read(j, value, r);
    checkField(value, r, name, rules);
    return value;
}

namespace detail {

template <class A>
struct ArgTraits;
template <>
struct ArgTraits<bool> {
    static constexpr ArgType type = ArgType::Bool;
    static bool get(const OpArg& a) { return std::get<bool>(a); }
};
template <>
struct ArgTraits<int> {
    static constexpr ArgType type = ArgType::Int;
    static int get(const OpArg& a) { return std::get<int>(a); }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgType type = ArgType::Float;
    static float get(const OpArg& a) { return std::get<float>(a); }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgType type = ArgType::String;
    static const std::string& get(const OpArg& a) { return std::get<std::string>(a); }
};
template <>
struct ArgTraits<ObjectRef> {
    static constexpr ArgType type = ArgType::Object;
    static ObjectRef get(const OpArg& a) { return std::get<ObjectRef>(a); }
};
// Enumerations travel as their number.
template <class E>
requires std::is_enum_v<E>
struct ArgTraits<E> {
    static constexpr ArgType type = ArgType::Int;
    static E get(const OpArg& a) { return static_cast<E>(std::get<int>(a)); }
};

}  // namespace detail

/// Describes behaviour class T once: its fields (for loading, validation and the inspector) and the
/// operations that buttons, messages and scripts may call by name. A class with fields or
/// operations supplies `static void describe(ClassBuilder<T>&)`.
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    /// A field that designers set in scene data (and the inspector shows).
    template <class M>
    void field(std::string name, M T::*member, FieldRules rules = {}) {
        FieldInfo f = shown(name, member);
        f.designerSet = true;
        f.read = [member, rules, name](Behaviour& b, const Json& j, FieldReader& r) {
            static_cast<T&>(b).*member = readField<M>(j, r, name, rules);
        };
        f.copy = [member](Behaviour& to, const Behaviour& from, const CloneMap& map) {
            FieldCopy<M>::copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, map);
        };
        // A count the class's own value may already meet, so the value is checked, not the key.
        if (rules.minCount > 0)
            f.checkLeftOut = [member, rules, name](const Behaviour& b, FieldReader& r) {
                checkField(static_cast<const T&>(b).*member, r, name + " (left out)", rules);
            };
        info_.fields.push_back(std::move(f));
    }

    /// Runtime state the inspector shows but scene data may not set.
    template <class M>
    void runtime(std::string name, M T::*member) {
        info_.fields.push_back(shown(std::move(name), member));
    }

    /// A class-wide value, shown with every instance.
    template <class M>
    void classField(std::string name, M* member) {
        info_.staticFields.push_back(
            {std::move(name), [member] { return FieldCodec<std::remove_cv_t<M>>::write(*member); }});
    }

    /// An operation callable by name; it takes no argument or one bool, int, float, string,
    /// enumeration or object reference. A result is dropped.
    template <class R>
    void op(std::string name, R (T::*fn)()) {
        add(std::move(name), ArgType::None, [fn](Behaviour& b, const OpArg&) { (static_cast<T&>(b).*fn)(); });
    }
    template <class R, class A>
    void op(std::string name, R (T::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        add(std::move(name), detail::ArgTraits<Plain>::type,
            [fn](Behaviour& b, const OpArg& a) { (static_cast<T&>(b).*fn)(detail::ArgTraits<Plain>::get(a)); });
    }
    /// The same under the name of `message`, which senders share; its argument type must be the
    /// operation's, so sender and receiver cannot drift apart.
    template <class R>
    void op(Message<> message, R (T::*fn)()) {
        op(std::string(message.name), fn);
    }
    template <class M, class R, class A>
    void op(Message<M> message, R (T::*fn)(A)) {
        static_assert(std::is_same_v<M, std::remove_cvref_t<A>>, "the message and the operation take different types");
        op(std::string(message.name), fn);
    }

private:
    template <class M>
    static FieldInfo shown(std::string name, M T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.designerSet = false;
        f.write = [member](const Behaviour& b) { return FieldCodec<M>::write(static_cast<const T&>(b).*member); };
        return f;
    }
    void add(std::string name, ArgType type, std::function<void(Behaviour&, const OpArg&)> call) {
        OperationInfo info{name, type, std::move(call)};
        info_.operations.emplace(std::move(name), std::move(info));
    }

    ClassInfo& info_;
};

/// A behaviour class declares the one name that scene files, calls and the inspector use for it,
/// as `static constexpr std::string_view kClassName`.
template <class T>
concept NamedBehaviour = requires {
    { T::kClassName } -> std::convertible_to<std::string_view>;
};

/// Registers behaviour class T under its `kClassName`, with what its `describe` declares when it has
/// one. Throws std::logic_error when the name or the type is registered already.
template <NamedBehaviour T>
const ClassInfo& registerClass(ClassRegistry& registry) {
    ClassInfo info;
    info.name = std::string(T::kClassName);
    info.type = std::type_index(typeid(T));
    info.create = [] { return std::unique_ptr<Behaviour>(new T()); };
    if constexpr (requires(ClassBuilder<T> & builder) { T::describe(builder); }) {
        ClassBuilder<T> builder(info);
        T::describe(builder);
    }
    return registry.add(std::move(info));
}

}  // namespace sl
