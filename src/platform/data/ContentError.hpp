#pragma once

#include <stdexcept>
#include <string>

namespace sl {

/// What is wrong with a content file.
enum class Fault {
    Unreadable,
    BadJson,
    UnknownBehaviour,
    UnknownField,
    WrongType,
    MissingReference,
    IndexOutOfRange,
    OutOfRange
};

/// The name of `fault` as messages spell it ("bad JSON", "unknown field", ...).
const char* faultName(Fault fault);

/// A fault in a content file (scene, template, scenario, recipe list), naming the file and the
/// JSON path of the faulty value. The program reports it and exits instead of running the content.
class ContentError : public std::runtime_error {
public:
    ContentError(Fault fault, std::string file, std::string jsonPath, const std::string& detail);

    Fault fault() const { return fault_; }
    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return jsonPath_; }

private:
    Fault fault_;
    std::string file_;
    std::string jsonPath_;
};

}  // namespace sl
