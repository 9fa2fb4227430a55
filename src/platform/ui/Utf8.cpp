/*
 * Decodes and edits UTF-8 text by code point. The strict decoder does the checking, and validation
 * and prefix cutting step through the text with it. Counting and removing the last character look
 * at continuation bytes alone, so they rely on text that is already well-formed.
 */
#include "platform/ui/Utf8.hpp"

namespace sl::utf8 {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

}  // namespace

// The caller keeps `pos` below the text's size, as the lead byte is read unchecked. The bytes E2
// 82 AC start with value 0x2, which grows to 0x82 and then 0x20AC.
std::optional<char32_t> next(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80u) return lead;
    int extra = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0u) == 0xC0u) {
        extra = 1, value = lead & 0x1Fu, smallest = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        extra = 2, value = lead & 0x0Fu, smallest = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        extra = 3, value = lead & 0x07u, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (pos + static_cast<std::size_t>(extra) > text.size()) return std::nullopt;
    for (int i = 0; i < extra; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        if (!isContinuation(byte)) return std::nullopt;
        value = (value << 6) | (byte & 0x3Fu);
    }
    // Overlong forms and surrogates would let one character hide as another.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    // Moving on after the checks leaves a failed sequence just one byte behind, so decoding can
    // pick up again at the next byte.
    pos += static_cast<std::size_t>(extra);
    return value;
}

bool isValid(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size())
        if (!next(text, pos)) return false;
    return true;
}

std::size_t codePointCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if (!isContinuation(static_cast<unsigned char>(c))) ++count;
    return count;
}

std::string_view prefix(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count && pos < text.size(); ++i)
        next(text, pos);
    return text.substr(0, pos);
}

bool popBack(std::string& text) {
    if (text.empty()) return false;
    std::size_t end = text.size() - 1;
    while (end > 0 && isContinuation(static_cast<unsigned char>(text[end])))
        --end;
    text.erase(end);
    return true;
}

}  // namespace sl::utf8
