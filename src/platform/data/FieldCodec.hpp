/*
 * Converts JSON values to typed C++ fields and back, with the conversion picked at compile time by
 * the field's type; a type without a specialisation does not compile. A read checks the kind of
 * JSON value first, then its range or name. Faults leave through FieldReader::fail, which throws,
 * so code after a failed check does not run. Names resolve through the reader, which lets one
 * codec serve different kinds of content. Written forms need not read back: an object reference is
 * read from a path string but written as an object.
 */
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/OperationCall.hpp"
#include "platform/data/AssetLibrary.hpp"
#include "platform/data/FieldReader.hpp"
#include "platform/data/JsonFile.hpp"

namespace sl {

/// Names of the values of an enumeration, for scene files and the inspector. Specialise it next to
/// the enumeration: `template <> struct EnumNames<GameTypes> { static constexpr std::array names{...}; };`
template <class E>
struct EnumNames;

/// How a field of type T is read from content and written for the inspector. `read` checks the
/// value and throws through the reader on a fault.
template <class T, class = void>
struct FieldCodec;

/// The reference form the inspector shows: {"path", "active"}, or null for a missing object.
Json describeObject(const GameObject* object);
/// The number `j` as a float; throws through `reader` when it is beyond the float range (it would
/// turn into infinity).
float checkedFloat(const Json& j, FieldReader& reader);
/// Reads a JSON value as an argument of type `type` (object arguments are paths); throws through
/// `reader` when it does not fit.
OpArg readOpArg(const Json& value, ArgType type, FieldReader& reader);
/// The JSON form of an operation argument.
Json writeOpArg(const OpArg& arg);

template <>
struct FieldCodec<bool> {
    static void read(const Json& j, bool& out, FieldReader& r) {
        // Nothing is converted to a truth value: 1 and "true" both throw WrongType.
        if (!j.is_boolean()) r.fail(Fault::WrongType, "expected true or false, found " + jsonExcerpt(j));
        out = j.get<bool>();
    }
    static Json write(bool v) { return v; }
};

template <>
struct FieldCodec<int> {
    static void read(const Json& j, int& out, FieldReader& r) {
        // Goes by how the number is stored, so 2.0 is refused although its value is whole.
        if (!j.is_number_integer()) r.fail(Fault::WrongType, "expected a whole number, found " + jsonExcerpt(j));
        // Beyond 63 bits the value is unsigned: read as signed it would wrap to a small number.
        const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                                 : j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                       j.get<std::int64_t>() <= std::numeric_limits<int>::max();
        // Tested before the narrowing get: 3000000000 fits in 64 bits but is above 2147483647, so
        // it throws here. Likewise 18446744073709551615 takes the unsigned branch above, where it
        // is too large; read as signed it would be -1 and pass.
        if (!fits) r.fail(Fault::OutOfRange, jsonExcerpt(j) + " is beyond a 32-bit whole number");
        out = j.get<int>();
    }
    static Json write(int v) { return v; }
};

template <>
struct FieldCodec<float> {
    static void read(const Json& j, float& out, FieldReader& r) {
        // Whole numbers count as numbers too, so 3 reads as 3.0f.
        if (!j.is_number()) r.fail(Fault::WrongType, "expected a number, found " + jsonExcerpt(j));
        out = checkedFloat(j, r);
    }
    static Json write(float v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void read(const Json& j, std::string& out, FieldReader& r) {
        if (!j.is_string()) r.fail(Fault::WrongType, "expected a string, found " + jsonExcerpt(j));
        out = j.get<std::string>();
    }
    static Json write(const std::string& v) { return v; }
};

// The array length must equal N exactly; missing components are not filled in. Components are
// stored one by one, so when a later one throws, `out` already holds the earlier ones.
template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void read(const Json& j, V& out, FieldReader& r) {
        if (!j.is_array() || j.size() != N)
            r.fail(Fault::WrongType, "expected an array of " + std::to_string(N) + " numbers, found " + jsonExcerpt(j));
        for (int i = 0; i < N; ++i) {
            // Checked before the index scope opens, so a wrong type is reported at the array with
            // the whole array quoted, while a value such as 1e39 is reported at its own index.
            if (!j[i].is_number()) r.fail(Fault::WrongType, "expected numbers, found " + jsonExcerpt(j));
            FieldReader::Scope at(r, static_cast<std::size_t>(i));
            out[i] = checkedFloat(j[i], r);
        }
    }
    static Json write(const V& v) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i)
            a.push_back(v[i]);
        return a;
    }
};

// A name's position in EnumNames is taken as the enumerator's value, so the enumeration must run
// from 0 without gaps and in the order of the names. Content may give either the name or the
// number; if a name is listed twice, the first position wins.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(const Json& j, E& out, FieldReader& r) {
        const auto& names = EnumNames<E>::names;
        if (j.is_string()) {
            for (std::size_t i = 0; i < names.size(); ++i)
                if (j.get<std::string>() == names[i]) {
                    out = static_cast<E>(i);
                    return;
                }
            r.fail(Fault::MissingReference, "no value called " + jsonExcerpt(j) + " in " + list(names));
        }
        if (!j.is_number_integer())
            r.fail(Fault::WrongType, "expected a name from " + list(names) + ", found " + jsonExcerpt(j));
        // With three names, 0 to 2 pass and 3 throws. An unsigned number too large for 64 signed
        // bits turns negative here, so the lower bound refuses it.
        const auto v = j.get<std::int64_t>();
        if (v < 0 || v >= static_cast<std::int64_t>(names.size()))
            r.fail(Fault::IndexOutOfRange,
                   "value " + jsonExcerpt(j) + " is outside 0 to " + std::to_string(names.size() - 1));
        out = static_cast<E>(v);
    }
    static Json write(E v) {
        // A negative value becomes a huge index, fails the bound test and is written as its plain
        // number, so a value without a name can still be shown.
        const auto i = static_cast<std::size_t>(v);
        const auto& names = EnumNames<E>::names;
        return i < names.size() ? Json(names[i]) : Json(static_cast<int>(v));
    }

private:
    template <class Names>
    static std::string list(const Names& names) {
        std::string out;
        for (const auto& n : names)
            out += (out.empty() ? "" : ", ") + std::string(n);
        return out;
    }
};

// Null clears the reference, while a path that finds nothing is a fault, so a misspelt path is not
// mistaken for an empty field. With a ContentReader, whose object lookup gives nullptr, null is
// the only value that passes.
template <>
struct FieldCodec<ObjectRef> {
    static void read(const Json& j, ObjectRef& out, FieldReader& r) {
        if (j.is_null()) {
            out = {};
            return;
        }
        if (!j.is_string()) r.fail(Fault::WrongType, "expected an object path, found " + jsonExcerpt(j));
        GameObject* o = r.object(j.get<std::string>());
        if (!o) r.fail(Fault::MissingReference, "no object at path " + jsonExcerpt(j));
        out = ObjectRef(o);
    }
    static Json write(const ObjectRef& v) { return describeObject(v.get()); }
};

// The content names only the object; T then picks the behaviour on it. Both steps can fail, and
// each has its own message.
template <class T>
struct FieldCodec<BehaviourRef<T>> {
    static void read(const Json& j, BehaviourRef<T>& out, FieldReader& r) {
        if (j.is_null()) {
            out = {};
            return;
        }
        if (!j.is_string()) r.fail(Fault::WrongType, "expected an object path, found " + jsonExcerpt(j));
        GameObject* o = r.object(j.get<std::string>());
        if (!o) r.fail(Fault::MissingReference, "no object at path " + jsonExcerpt(j));
        T* b = o->getComponent<T>();
        if (!b) {
            // The registry is asked only for the name to show. A T that is not registered gives a
            // null info, and the message then says "such".
            const ClassInfo* info = r.classes().find<T>();
            r.fail(Fault::MissingReference,
                   "object " + jsonExcerpt(j) + " has no " + (info ? info->name : "such") + " behaviour");
        }
        out = BehaviourRef<T>(b);
    }
    static Json write(const BehaviourRef<T>& v) {
        // The object that carries the behaviour is written, so references to two behaviours of the
        // same object look alike.
        const T* b = v.get();
        return describeObject(b ? &static_cast<const Behaviour*>(b)->gameObject() : nullptr);
    }
};

// Unlike object and asset references, null is refused here: a template field that is present must
// name a template. An empty pointer is still written as null. The lookup may also throw a fault of
// the template file itself.
template <>
struct FieldCodec<std::shared_ptr<const ObjectTemplate>> {
    static void read(const Json& j, std::shared_ptr<const ObjectTemplate>& out, FieldReader& r) {
        if (!j.is_string()) r.fail(Fault::WrongType, "expected a template name, found " + jsonExcerpt(j));
        out = r.objectTemplate(j.get<std::string>());
        if (!out) r.fail(Fault::MissingReference, "no template called " + jsonExcerpt(j));
    }
    static Json write(const std::shared_ptr<const ObjectTemplate>& v) { return v ? Json(v->name()) : Json(); }
};

/// A field that names an asset of a declared kind (see `AssetKind`) holds the library's entry;
/// null leaves it empty.
template <class T>
requires Asset<std::remove_const_t<T>>
struct FieldCodec<std::shared_ptr<T>> {
    using Kind = AssetKind<std::remove_const_t<T>>;
    // Null is handled before the shelf is looked at, so an empty field reads even where no
    // libraries exist. A missing shelf and a missing library of this kind give the same fault; an
    // unknown name in a loaded library gives another.
    static void read(const Json& j, std::shared_ptr<T>& out, FieldReader& r) {
        if (j.is_null()) {
            out = {};
            return;
        }
        if (!j.is_string())
            r.fail(Fault::WrongType, std::string(Kind::name) + " names are strings, found " + jsonExcerpt(j));
        const AssetShelf* shelf = r.assets();
        const AssetLibrary<T>* library = shelf ? shelf->findLibrary<T>() : nullptr;
        if (!library)
            r.fail(Fault::MissingReference,
                   std::string("no ") + Kind::name + " library is loaded to find " + jsonExcerpt(j));
        out = library->find(j.get<std::string>());
        if (!out) r.fail(Fault::MissingReference, std::string("no ") + Kind::name + " called " + jsonExcerpt(j));
    }
    static Json write(const std::shared_ptr<T>& v) { return v ? Json(std::string(Kind::nameOf(*v))) : Json(); }
};

// Only declared here. The members of a full specialisation are ordinary functions, so their bodies
// can stand in FieldCodec.cpp.
template <>
struct FieldCodec<OperationCall> {
    static void read(const Json& j, OperationCall& out, FieldReader& r);
    static Json write(const OperationCall& v);
};

// Works for element types that have a codec and a default constructor, nested vectors included.
// std::vector<bool> does not fit, because its elements cannot bind to the bool& that the codec
// takes.
template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const Json& j, std::vector<T>& out, FieldReader& r) {
        if (!j.is_array()) r.fail(Fault::WrongType, "expected an array, found " + jsonExcerpt(j));
        // Elements are read into a separate vector, so a fault in one of them leaves `out` as it
        // was. On success the old contents are replaced, not added to; an empty array gives an
        // empty vector.
        std::vector<T> values(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // The scope lasts for one turn of the loop, so a fault in the third element is
            // reported at index 2 and the next element starts again from the array's path.
            FieldReader::Scope at(r, i);
            FieldCodec<T>::read(j[i], values[i], r);
        }
        out = std::move(values);
    }
    static Json write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const T& e : v)
            a.push_back(FieldCodec<T>::write(e));
        return a;
    }
};

}  // namespace sl
