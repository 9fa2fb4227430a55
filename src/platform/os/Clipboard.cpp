/*
 * Copying goes through one process-wide writer, held in a function-local static that `setWriter`
 * replaces.
 */
#include "platform/os/Clipboard.hpp"

namespace sl {
namespace {

Clipboard::Writer& writer() {
    static Clipboard::Writer w;
    return w;
}

}  // namespace

bool Clipboard::copy(const std::string& text) {
    return writer() ? writer()(text) : false;
}

void Clipboard::setWriter(Writer w) {
    writer() = std::move(w);
}

}  // namespace sl
