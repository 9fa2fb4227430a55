#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/ClassBuilder.hpp"
#include "platform/data/FieldCodec.hpp"

namespace sl {

/// The field descriptions of a plain data record T (a weapon record, a level record): each field's
/// name and member, read through the same codecs as behaviour fields, so a record file is checked
/// the way a scene is. Describe a record once, as a behaviour class does in its `describe`.
template <class T>
class RecordFields {
public:
    /// A field content may set; `rules` as for behaviour fields.
    template <class M>
    RecordFields& field(std::string name, M T::*member, FieldRules rules = {}) {
        fields_.push_back({name,
                           [member, rules, name](T& record, const Json& j, FieldReader& r) {
                               record.*member = readField<M>(j, r, name, rules);
                           },
                           writer(member)});
        return *this;
    }
    /// Live state the record carries while the game runs: written for the inspector, refused in
    /// content.
    template <class M>
    RecordFields& runtime(std::string name, M T::*member) {
        fields_.push_back({name,
                           [name](T&, const Json&, FieldReader& r) {
                               r.fail(Fault::UnknownField, name + " is runtime state, not set in content");
                           },
                           writer(member)});
        return *this;
    }

    /// The record as a JSON object of every field, for the inspector.
    Json write(const T& record) const {
        Json j = Json::object();
        for (const Field& f : fields_)
            j[f.name] = f.write(record);
        return j;
    }

    /// Reads the JSON object `j` into `record`: each key through its field, the fields it leaves
    /// out keeping their values. Throws through `r` on a value that is not an object, an unknown
    /// key or a faulty value, at the JSON path of the fault.
    void read(const Json& j, T& record, FieldReader& r) const {
        if (!j.is_object()) r.fail(Fault::WrongType, "a record is an object of fields, found " + jsonExcerpt(j));
        for (const auto& [key, value] : j.items()) {
            FieldReader::Scope at(r, key);
            const Field* f = find(key);
            if (!f) r.fail(Fault::UnknownField, "no field called " + key);
            f->read(record, value, r);
        }
    }

private:
    struct Field {
        std::string name;
        std::function<void(T&, const Json&, FieldReader&)> read;
        std::function<Json(const T&)> write;
    };
    template <class M>
    static std::function<Json(const T&)> writer(M T::*member) {
        return [member](const T& record) { return FieldCodec<M>::write(record.*member); };
    }
    const Field* find(const std::string& name) const {
        for (const Field& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }

    std::vector<Field> fields_;
};

}  // namespace sl
