#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sl {

/// Opens web and store links in the system's browser.
class Links {
public:
    using Opener = std::function<bool(const std::string&)>;

    /// Opens `url` when it is an http or https address; anything else (a file, a command, a
    /// custom scheme) is refused with a logged warning. Returns whether it was handed on.
    static bool open(std::string_view url);
    /// True for an http or https address free of spaces and control characters: what `open` takes.
    static bool isWebAddress(std::string_view url);
    /// Where links go; without one (headless runs) a link is only logged.
    static void setOpener(Opener opener);
};

}  // namespace sl
