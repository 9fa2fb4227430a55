#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sl::utf8 {

/// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValid(std::string_view text);
/// The number of code points in well-formed `text`.
std::size_t codePointCount(std::string_view text);
/// Decodes the code point that starts at `pos` and moves `pos` past it; nullopt (and `pos` moved one
/// byte on) when the bytes there are not well-formed.
std::optional<char32_t> next(std::string_view text, std::size_t& pos);
/// The first `count` code points of well-formed `text`.
std::string_view prefix(std::string_view text, std::size_t count);
/// Removes the last code point of well-formed `text`; false when it was empty.
bool popBack(std::string& text);

}  // namespace sl::utf8
