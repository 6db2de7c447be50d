#include "engine/Fonts.h"

#include "engine/Log.h"
#include "engine/UI.h"

#ifdef PITCHLIFE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

struct Face {
    std::string path;
    int index = 0; // the face inside a collection file
};

struct State {
    std::string regular, bold;
    std::map<std::pair<int, bool>, TTF_Font*> open;
    // A font already open of each face (regular, bold), asked which letters the face has: that
    // does not depend on the size.
    TTF_Font* coverage[2] = {nullptr, nullptr};
    // The shipped files, read once: every size opens from memory, and FreeType's many small
    // reads of a glyph or a table are copies, not a seek and a read of the file each.
    std::map<std::string, std::vector<char>> files;
    bool ready = false;
    bool triedInit = false;
    bool systemFallback = true;
    // Fallback faces in the order they were found, and the fonts opened from them.
    std::vector<Face> fallbacks;
    std::map<std::tuple<size_t, int, bool>, TTF_Font*> fallbackOpen;
    // Code point -> fallback index, or -1 when no face has it.
    std::unordered_map<uint32_t, int> fallbackOf;
    bool fontconfigUp = false;
};

State& st() {
    static State s;
    return s;
}

std::string findFont(const char* file) {
    const char* dirs[] = {"assets/fonts/", "../assets/fonts/", PITCHLIFE_ASSET_DIR "/fonts/",
                          "/usr/share/fonts/truetype/dejavu/"};
    for (const char* d : dirs) {
        std::string p = std::string(d) + file;
        if (SDL_RWops* rw = SDL_RWFromFile(p.c_str(), "rb")) {
            SDL_RWclose(rw);
            return p;
        }
    }
    return {};
}

// Decodes one UTF-8 character at s[i]; advances i. Invalid bytes read as U+FFFD, one byte each.
uint32_t next(const std::string& s, size_t& i) {
    unsigned char c = s[i];
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < len; ++k) {
        unsigned char cc = s[i + k];
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

bool mainHas(uint32_t cp, bool bold) {
    // A size already open answers, rather than a face opened at one more size only to ask.
    TTF_Font* f = st().coverage[bold ? 1 : 0];
    if (!f) f = Fonts::get(32, bold);
    return f && TTF_GlyphIsProvided32(f, cp);
}

TTF_Font* openFallback(size_t index, int px, bool bold) {
    auto& s = st();
    px = std::clamp(px, 4, 400);
    auto key = std::make_tuple(index, px, bold);
    if (auto it = s.fallbackOpen.find(key); it != s.fallbackOpen.end()) return it->second;
    const Face& face = s.fallbacks[index];
    TTF_Font* f = TTF_OpenFontIndex(face.path.c_str(), px, face.index);
    if (f && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    s.fallbackOpen[key] = f;
    return f;
}

#ifdef PITCHLIFE_HAVE_FONTCONFIG
// Asks fontconfig for a scalable face that has the code point.
bool systemFaceFor(uint32_t cp, Face& out) {
    if (!FcInit()) return false;
    st().fontconfigUp = true;
    FcPattern* pat = FcPatternCreate();
    FcCharSet* want = FcCharSetCreate();
    FcCharSetAddChar(want, cp);
    FcPatternAddCharSet(pat, FC_CHARSET, want);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    bool found = false;
    if (match) {
        // The best match is answered even when it lacks the letter: check that it has it.
        FcCharSet* has = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, cp) &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            out = {reinterpret_cast<const char*>(file), index};
            found = true;
        }
        FcPatternDestroy(match);
    }
    FcCharSetDestroy(want);
    FcPatternDestroy(pat);
    return found;
}
#else
bool systemFaceFor(uint32_t, Face&) {
    return false;
}
#endif

// The fallback that draws the code point, or -1.
int fallbackFor(uint32_t cp) {
    auto& s = st();
    if (!s.systemFallback) return -1;
    if (auto it = s.fallbackOf.find(cp); it != s.fallbackOf.end()) return it->second;
    int found = -1;
    // A face found for another letter often has this one too (a whole script).
    for (size_t i = 0; i < s.fallbacks.size() && found < 0; ++i)
        if (TTF_Font* f = openFallback(i, 32, false); f && TTF_GlyphIsProvided32(f, cp))
            found = static_cast<int>(i);
    Face face;
    if (found < 0 && systemFaceFor(cp, face)) {
        auto it = std::find_if(s.fallbacks.begin(), s.fallbacks.end(),
                               [&](const Face& f) { return f.path == face.path && f.index == face.index; });
        size_t i = static_cast<size_t>(it - s.fallbacks.begin());
        if (it == s.fallbacks.end()) {
            s.fallbacks.push_back(face);
            Log::write("Fallback font " + face.path);
        }
        if (TTF_Font* f = openFallback(i, 32, false); f && TTF_GlyphIsProvided32(f, cp))
            found = static_cast<int>(i);
    }
    s.fallbackOf[cp] = found;
    return found;
}

// Runs of one font each: -1 for the shipped font, else the fallback index. A letter no font has
// (a saved name from another device, say) is drawn as the replacement mark, never as a box.
struct Segment {
    int font;
    std::string text;
};

// U+FFFD where the shipped font has it, else a question mark.
const char* replacementMark(bool bold) {
    return mainHas(0xFFFD, bold) ? "\xEF\xBF\xBD" : "?";
}

std::vector<Segment> segments(const std::string& utf8, bool bold) {
    std::vector<Segment> out;
    for (size_t i = 0; i < utf8.size();) {
        size_t start = i;
        uint32_t cp = next(utf8, i);
        int f = -1;
        bool replaced = false;
        if (cp != '\n' && !mainHas(cp, bold)) {
            int fb = fallbackFor(cp);
            if (fb >= 0)
                f = fb;
            else
                replaced = true;
        }
        if (out.empty() || out.back().font != f) out.push_back({f, {}});
        if (replaced)
            out.back().text += replacementMark(bold);
        else
            out.back().text.append(utf8, start, i - start);
    }
    return out;
}

TTF_Font* fontOf(int segFont, int px, bool bold) {
    return segFont < 0 ? Fonts::get(px, bold) : openFallback(static_cast<size_t>(segFont), px, bold);
}

} // namespace

namespace Fonts {

bool init() {
    auto& s = st();
    if (s.ready) return true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::write(std::string("TTF_Init failed: ") + TTF_GetError());
        return false;
    }
    s.triedInit = true;
    s.regular = findFont("DejaVuSans.ttf");
    s.bold = findFont("DejaVuSans-Bold.ttf");
    if (s.bold.empty()) s.bold = s.regular;
    if (s.regular.empty()) {
        Log::write("Font DejaVuSans.ttf not found; text is not drawn");
        return false;
    }
    s.ready = true;
    // Whoever opened them, the fonts are closed when the program ends, so nothing of
    // FreeType's is left behind for a leak checker to find.
    static const bool closesAtExit = std::atexit([] { Fonts::close(); }) == 0;
    (void)closesAtExit;
    return true;
}

void close() {
    auto& s = st();
    for (auto& [k, font] : s.open)
        if (font) TTF_CloseFont(font);
    for (auto& [k, font] : s.fallbackOpen)
        if (font) TTF_CloseFont(font);
    s.open.clear();
    s.coverage[0] = s.coverage[1] = nullptr;
    s.files.clear();
    s.fallbackOpen.clear();
    s.fallbacks.clear();
    s.fallbackOf.clear();
    s.ready = false;
    s.triedInit = false;
    if (TTF_WasInit()) TTF_Quit();
#ifdef PITCHLIFE_HAVE_FONTCONFIG
    if (s.fontconfigUp) FcFini();
#endif
    s.fontconfigUp = false;
}

bool ready() {
    return st().ready;
}

TTF_Font* get(int px, bool bold) {
    auto& s = st();
    if (!s.ready && !init()) return nullptr;
    px = std::clamp(px, 4, 400);
    auto key = std::make_pair(px, bold);
    if (auto it = s.open.find(key); it != s.open.end()) return it->second;
    const std::string& path = bold ? s.bold : s.regular;
    std::vector<char>& bytes = s.files[path];
    if (bytes.empty()) {
        size_t n = 0;
        if (void* d = SDL_LoadFile(path.c_str(), &n)) {
            bytes.assign(static_cast<const char*>(d), static_cast<const char*>(d) + n);
            SDL_free(d);
        }
    }
    SDL_RWops* rw =
        bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, px) : TTF_OpenFont(path.c_str(), px);
    // Where only the regular face is shipped (the web build), bold is drawn emboldened.
    if (font && bold && s.bold == s.regular) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
#ifdef __EMSCRIPTEN__
    // The page makes the first screen's texts on its one thread before it can show anything;
    // without the font's hinting program they take about half the time, and at a phone's pixel
    // density hinting changes nothing the eye sees (the letters are a little narrower).
    if (font) TTF_SetFontHinting(font, TTF_HINTING_NONE);
#endif
    s.open[key] = font;
    if (font) {
        if (!s.coverage[bold ? 1 : 0]) s.coverage[bold ? 1 : 0] = font;
        // Where bold is the regular file emboldened, the one face answers for both.
        if (s.bold == s.regular && !s.coverage[bold ? 0 : 1]) s.coverage[bold ? 0 : 1] = font;
    }
    return font;
}

bool canDraw(uint32_t cp) {
    if (!get(32, false)) return true;
    if (cp == '\n' || mainHas(cp, false)) return true;
    return fallbackFor(cp) >= 0;
}

std::string firstUndrawable(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size();) {
        size_t start = i;
        if (!canDraw(next(utf8, i))) return utf8.substr(start, i - start);
    }
    return {};
}

bool sizeText(const std::string& utf8, int px, bool bold, int* w, int* h) {
    TTF_Font* main = get(px, bold);
    if (!main) return false;
    *w = 0;
    *h = TTF_FontHeight(main);
    for (const Segment& seg : segments(utf8, bold)) {
        TTF_Font* f = fontOf(seg.font, px, bold);
        int sw = 0, sh = 0;
        if (f && TTF_SizeUTF8(f, seg.text.c_str(), &sw, &sh) == 0) {
            *w += sw;
            *h = std::max(*h, sh);
        }
    }
    return true;
}

SDL_Surface* renderText(const std::string& utf8, int px, bool bold, SDL_Color color) {
    TTF_Font* main = get(px, bold);
    if (!main) return nullptr;
    auto segs = segments(utf8, bold);
    // The common case draws exactly as before: one run of the shipped font.
    if (segs.size() == 1 && segs[0].font < 0)
        return TTF_RenderUTF8_Blended(main, segs[0].text.c_str(), color);
    struct Piece {
        SDL_Surface* s;
        int ascent;
    };
    std::vector<Piece> pieces;
    int width = 0, ascent = TTF_FontAscent(main), below = TTF_FontHeight(main) - TTF_FontAscent(main);
    for (const Segment& seg : segs) {
        TTF_Font* f = fontOf(seg.font, px, bold);
        SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, seg.text.c_str(), color) : nullptr;
        if (!s) continue;
        int a = TTF_FontAscent(f);
        pieces.push_back({s, a});
        width += s->w;
        ascent = std::max(ascent, a);
        below = std::max(below, s->h - a);
    }
    if (pieces.empty()) return nullptr;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), ascent + below, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, color.r, color.g, color.b, 0));
        int x = 0;
        // Every run on the same baseline.
        for (const Piece& p : pieces) {
            SDL_SetSurfaceBlendMode(p.s, SDL_BLENDMODE_NONE);
            SDL_Rect dst{x, ascent - p.ascent, p.s->w, p.s->h};
            SDL_BlitSurface(p.s, nullptr, out, &dst);
            x += p.s->w;
        }
    }
    for (const Piece& p : pieces)
        SDL_FreeSurface(p.s);
    return out;
}

Extent measure(const std::string& text, bool rich, int px, bool bold, int wrapWidth) {
    Extent e;
    TTF_Font* main = get(px, bold);
    if (!main) return e;
    std::string plain;
    if (rich)
        for (const auto& run : Label::parseMarkup(text, Color::white()))
            plain += run.text;
    else
        plain = text;
    // Words with the spaces after them, as the renderer lays them out.
    std::vector<std::string> words;
    std::string cur;
    for (char ch : plain) {
        if (ch == '\n') {
            words.push_back(cur);
            words.push_back("\n");
            cur.clear();
            continue;
        }
        cur += ch;
        if (ch == ' ') {
            words.push_back(cur);
            cur.clear();
        }
    }
    if (!cur.empty()) words.push_back(cur);
    int line = 0;
    e.lines = 1;
    for (const std::string& wd : words) {
        if (wd == "\n") {
            e.w = std::max(e.w, line);
            line = 0;
            ++e.lines;
            continue;
        }
        int w = 0, h = 0;
        sizeText(wd, px, bold, &w, &h);
        if (wrapWidth > 0 && line > 0 && line + w > wrapWidth) {
            e.w = std::max(e.w, line);
            line = 0;
            ++e.lines;
        }
        line += w;
    }
    e.w = std::max(e.w, line);
    e.h = TTF_FontLineSkip(main) * e.lines;
    return e;
}

void useSystemFallback(bool on) {
    auto& s = st();
    s.systemFallback = on;
    s.fallbackOf.clear();
}

bool hasFontconfig() {
#ifdef PITCHLIFE_HAVE_FONTCONFIG
    return true;
#else
    return false;
#endif
}

} // namespace Fonts
