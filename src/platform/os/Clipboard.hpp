#pragma once

#include <functional>
#include <string>

namespace sl {

/// The desktop's clipboard, for text the player takes elsewhere (a link to share).
class Clipboard {
public:
    using Writer = std::function<bool(const std::string&)>;

    /// Puts `text` on the clipboard; returns whether it got there. Without a writer (headless
    /// runs, tests) nothing is copied and the call returns false.
    static bool copy(const std::string& text);
    /// Where copied text goes (the window's clipboard); an empty writer takes it away again.
    static void setWriter(Writer writer);
};

}  // namespace sl
