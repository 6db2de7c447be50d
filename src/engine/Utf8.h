#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Strict UTF-8, as Unicode defines it well-formed: no overlong forms, no surrogates
// (U+D800..U+DFFF), nothing past U+10FFFF. Text from the keyboard, the clipboard or a file
// goes through here before a label draws it or the JSON writer sees it.
namespace utf8 {

// The length of the well-formed character at s[i] (1 to 4), with its code point in *cp; 0
// when the bytes there are not one. *bad then holds how many bytes make up the ill-formed
// part (at least 1), so a caller can step over it as one unit.
std::size_t decode(std::string_view s, std::size_t i, char32_t* cp = nullptr, std::size_t* bad = nullptr);

bool valid(std::string_view s);

// `s` with every ill-formed part replaced by `replacement` (U+FFFD by default; empty drops it).
std::string repaired(std::string_view s, std::string_view replacement = "\xEF\xBF\xBD");

} // namespace utf8
