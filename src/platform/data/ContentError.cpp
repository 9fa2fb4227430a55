/*
 * Joins a fault's kind, file, JSON path and detail into the message that what() returns, keeping
 * the first three for separate queries.
 */
#include "platform/data/ContentError.hpp"

namespace sl {

const char* faultName(Fault fault) {
    switch (fault) {
        case Fault::Unreadable: return "unreadable file";
        case Fault::BadJson: return "bad JSON";
        case Fault::UnknownBehaviour: return "unknown behaviour";
        case Fault::UnknownField: return "unknown field";
        case Fault::WrongType: return "wrong type";
        case Fault::MissingReference: return "missing reference";
        case Fault::IndexOutOfRange: return "index out of range";
        case Fault::OutOfRange: return "value out of range";
    }
    // Reached only by a value that matches no enumerator.
    return "fault";
}

// The base is initialised before the members, so the message copies both strings before they are
// moved from. An empty path prints as "/", but jsonPath() still returns it empty.
ContentError::ContentError(Fault fault, std::string file, std::string jsonPath, const std::string& detail)
    : std::runtime_error(file + " at " + (jsonPath.empty() ? std::string("/") : jsonPath) + ": " + faultName(fault) +
                         ": " + detail),
      fault_(fault),
      file_(std::move(file)),
      jsonPath_(std::move(jsonPath)) {}

}  // namespace sl
