/*
 * Tracks where in a file the reader stands and holds the codec code that needs no template. The
 * scopes change the reader's file and path on entry and put them back on exit, also when a fault
 * unwinds the stack. Reading an operation call first settles which operation is meant, by the
 * target object or by the class name, and then reads the argument as the type that operation
 * declares. The write side gives the form the inspector shows.
 */
#include "platform/data/FieldCodec.hpp"

#include <cmath>

namespace sl {

// The length is stored before the key is joined on, and the destructor cuts the path back to it.
// That works only while jsonPathJoin adds to the end of the path and scopes close in the reverse
// order of opening, as nested locals do.
FieldReader::Scope::Scope(FieldReader& reader, const std::string& key)
    : reader_(reader), previousLength_(reader.jsonPath_.size()) {
    reader_.jsonPath_ = jsonPathJoin(reader_.jsonPath_, key);
}

FieldReader::Scope::Scope(FieldReader& reader, std::size_t index)
    : reader_(reader), previousLength_(reader.jsonPath_.size()) {
    reader_.jsonPath_ = jsonPathJoin(reader_.jsonPath_, index);
}

// Keeps full copies of the file name and path, since a cleared path cannot be restored from a
// length. A Scope opened before this one can then still cut the path correctly when it closes
// later.
FieldReader::FileScope::FileScope(FieldReader& reader, std::string file)
    : reader_(reader), file_(reader.file_), jsonPath_(reader.jsonPath_) {
    reader_.file_ = std::move(file);
    reader_.jsonPath_.clear();
}

FieldReader::FileScope::~FileScope() {
    reader_.file_ = std::move(file_);
    reader_.jsonPath_ = std::move(jsonPath_);
}

Json FieldReader::scenePart(const std::string& name, std::string& /*file*/) {
    fail(Fault::UnknownField, "only a scene file includes parts, not here (\"" + name + "\")");
}

Json describeObject(const GameObject* object) {
    if (!object) return nullptr;
    return {{"path", object->path()}, {"active", object->activeSelf()}};
}

// The range is tested as a double, before the cast: 1e39 is a finite double but above the float
// limit of about 3.4e38, so it throws. Tiny values are let through and may round to 0. Callers
// check is_number first, so a wrong type is reported with its path.
float checkedFloat(const Json& j, FieldReader& reader) {
    const double value = j.get<double>();
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max())
        reader.fail(Fault::OutOfRange, jsonExcerpt(j) + " is beyond the range of a float");
    return static_cast<float>(value);
}

OpArg readOpArg(const Json& value, ArgType type, FieldReader& reader) {
    switch (type) {
        case ArgType::None:
            // Even a null argument is refused here. fail does not return, so control cannot fall
            // into the Bool case.
            reader.fail(Fault::WrongType, "the operation takes no argument, found " + jsonExcerpt(value));
        case ArgType::Bool: {
            bool b = false;
            FieldCodec<bool>::read(value, b, reader);
            return b;
        }
        case ArgType::Int: {
            int i = 0;
            FieldCodec<int>::read(value, i, reader);
            return i;
        }
        case ArgType::Float: {
            float f = 0;
            FieldCodec<float>::read(value, f, reader);
            return f;
        }
        case ArgType::String: {
            std::string s;
            FieldCodec<std::string>::read(value, s, reader);
            return s;
        }
        case ArgType::Object: {
            // JSON null passes as an empty reference; a path that finds no object throws.
            ObjectRef o;
            FieldCodec<ObjectRef>::read(value, o, reader);
            return o;
        }
    }
    return {};
}

Json writeOpArg(const OpArg& arg) {
    return std::visit(
        [](const auto& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            // The types are told apart at compile time because std::monostate and ObjectRef need
            // their own JSON forms, while the other alternatives convert directly.
            if constexpr (std::is_same_v<V, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<V, ObjectRef>)
                return describeObject(v.get());
            else
                return v;
        },
        arg);
}

void FieldCodec<OperationCall>::read(const Json& j, OperationCall& out, FieldReader& r) {
    if (!j.is_object()) r.fail(Fault::WrongType, "expected {\"target\", \"op\", \"arg\"}, found " + jsonExcerpt(j));
    for (const auto& [key, value] : j.items())
        if (key != "target" && key != "op" && key != "arg" && key != "behaviour") {
            // Opened before failing so that the reported path ends in the unknown key.
            FieldReader::Scope at(r, key);
            r.fail(Fault::UnknownField, "a call has target, op, behaviour and arg, not " + key);
        }
    // Filled in locally and moved to `out` at the very end, so a fault leaves the caller's call
    // unchanged.
    OperationCall call;
    {
        // The operation and class names are read before the target, whatever their order in the
        // file, because finding the receiver needs both.
        FieldReader::Scope at(r, "op");
        if (!j.contains("op")) r.fail(Fault::MissingReference, "the call names no operation");
        FieldCodec<std::string>::read(j["op"], call.op, r);
    }
    if (j.contains("behaviour")) {
        FieldReader::Scope at(r, "behaviour");
        FieldCodec<std::string>::read(j["behaviour"], call.className, r);
    }
    if (!j.contains("target") && call.className.empty())
        r.fail(Fault::MissingReference, "the call names neither a target object nor a behaviour class");
    const OperationInfo* op = nullptr;
    if (j.contains("target")) {
        FieldReader::Scope at(r, "target");
        // Null is no object to call: a call for the live instance of a class leaves the target out.
        if (j["target"].is_null())
            r.fail(Fault::MissingReference,
                   "a call's target is an object path; leave it out to call the live "
                   "instance of the behaviour class");
        FieldCodec<ObjectRef>::read(j["target"], call.target, r);
        // The receiver serves only to prove that the operation exists and to supply its argument
        // type; the call keeps the object and the names, not this pointer.
        const Behaviour* receiver = firstWithOperation(*call.target.get(), call.op, call.className);
        if (!receiver)
            r.fail(Fault::MissingReference, "no behaviour of " + call.target->path() + " has operation " + call.op);
        op = receiver->classInfo().operation(call.op);
    } else {
        // No target: the call goes to the live instance of the class when it runs (a singleton
        // that survives loads may not be the copy this scene carries).
        FieldReader::Scope at(r, "behaviour");
        const ClassInfo* info = r.classes().find(call.className);
        if (!info) r.fail(Fault::UnknownBehaviour, "no behaviour class called \"" + call.className + "\"");
        op = info->operation(call.op);
        if (!op) r.fail(Fault::MissingReference, call.className + " has no operation " + call.op);
    }
    if (j.contains("arg")) {
        FieldReader::Scope at(r, "arg");
        // `op` is set on both branches above, or a fault was thrown, so it is not null here.
        call.arg = readOpArg(j["arg"], op->argType, r);
    }
    out = std::move(call);
}

Json FieldCodec<OperationCall>::write(const OperationCall& v) {
    Json j = {{"op", v.op}};
    // Tests the id and not the object: a target that was set but whose object is gone appears as
    // null, whereas a call without a target has no such key.
    if (v.target.id().generation != 0) j["target"] = describeObject(v.target.get());
    if (!v.className.empty()) j["behaviour"] = v.className;
    if (!std::holds_alternative<std::monostate>(v.arg)) j["arg"] = writeOpArg(v.arg);
    return j;
}

}  // namespace sl
