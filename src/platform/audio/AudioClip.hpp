#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace sl {

/// A sound made by code from a small recipe in the content folder.
struct AudioClip {
    std::string name;
    double length = 0.0;    ///< seconds
    nlohmann::json recipe;  ///< how to synthesize it
};

}  // namespace sl
