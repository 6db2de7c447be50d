/*
 * Reads byte strings one UTF-8 character at a time. decode judges the bytes at one index and
 * yields a length or the size of the ill-formed part; valid and repaired both loop on it and step
 * by what it returns, so they agree on what is well-formed.
 */
#include "engine/Utf8.h"

namespace utf8 {

// i must be below s.size(): the first byte is read unchecked, the later ones are bounds-checked.
std::size_t decode(std::string_view s, std::size_t i, char32_t* cp, std::size_t* bad) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    if (c < 0x80) {
        if (cp) *cp = c;
        return 1;
    }
    std::size_t len;
    char32_t v;
    // The second byte's range depends on the first: that is what rules out overlong forms,
    // surrogates and code points past U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2, v = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3, v = c & 0x0F;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4, v = c & 0x07;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        if (bad) *bad = 1;
        return 0;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const bool inRange =
            i + k < s.size() && at(i + k) >= (k == 1 ? lo : 0x80) && at(i + k) <= (k == 1 ? hi : 0xBF);
        if (!inRange) {
            // The lead byte and the continuation bytes that fitted: one ill-formed part.
            if (bad) *bad = k;
            return 0;
        }
        // Six bits join per byte: for E2 82 AC, v goes 0x2, 0x82, 0x20AC.
        v = (v << 6) | (at(i + k) & 0x3F);
    }
    if (cp) *cp = v;
    return len;
}

bool valid(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = decode(s, i);
        if (!n) return false;
        i += n;
    }
    return true;
}

std::string repaired(std::string_view s, std::string_view replacement) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t bad = 0;
        std::size_t n = decode(s, i, nullptr, &bad);
        if (n) {
            out.append(s, i, n);
            i += n;
        } else {
            out += replacement;
            // bad is at least 1, so the loop moves on. E2 82 41 gives one replacement for two
            // bytes, then "A".
            i += bad;
        }
    }
    return out;
}

} // namespace utf8
