#include "platform/os/Links.hpp"

#include "platform/core/Log.hpp"

namespace sl {
namespace {

Links::Opener& opener() {
    static Links::Opener o;
    return o;
}

}  // namespace

bool Links::isWebAddress(std::string_view url) {
    const auto startsWith = [&](std::string_view p) { return url.substr(0, p.size()) == p; };
    if (!startsWith("https://") && !startsWith("http://")) return false;
    // Control characters and spaces have no place in a link and could confuse the opener.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

bool Links::open(std::string_view url) {
    if (!isWebAddress(url)) {
        Log::warning("Links: refused to open \"" + std::string(url) + "\": only http and https links open");
        return false;
    }
    Log::info("Open link " + std::string(url));
    return opener() ? opener()(std::string(url)) : true;
}

void Links::setOpener(Opener o) {
    opener() = std::move(o);
}

}  // namespace sl
