#include "engine/SdlRenderer.h"

#include "engine/Fonts.h"
#include "engine/Log.h"
#include "engine/Picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>
#include <vector>

namespace {
SDL_Color toSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Words (with the spaces after them) in their run colours, laid out into lines.
struct Piece {
    std::string text;
    SDL_Color color;
    bool lineBreak = false;
};

std::vector<Piece> splitWords(const std::vector<Label::Run>& runs) {
    std::vector<Piece> out;
    for (auto& run : runs) {
        SDL_Color c = toSdl(run.color);
        std::string cur;
        for (char ch : run.text) {
            if (ch == '\n') {
                if (!cur.empty()) out.push_back({cur, c});
                cur.clear();
                out.push_back({"", c, true});
                continue;
            }
            cur += ch;
            if (ch == ' ') {
                out.push_back({cur, c});
                cur.clear();
            }
        }
        if (!cur.empty()) out.push_back({cur, c});
    }
    return out;
}
} // namespace

bool SdlRenderer::initFonts() {
    return Fonts::init();
}

void SdlRenderer::closeFonts() {
    Fonts::close();
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : r_(renderer) {
    initFonts();
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [k, t] : texts_)
        SDL_DestroyTexture(t.tex);
    for (auto& [k, p] : pictures_)
        SDL_DestroyTexture(p.first);
    for (auto& [k, c] : corners_)
        SDL_DestroyTexture(c.tex);
}

SDL_Rect SdlRenderer::toOutput(const Rect& r) const {
    int x0 = static_cast<int>(std::floor(vp_.ox + r.x * vp_.scale));
    int y0 = static_cast<int>(std::floor(vp_.oy + r.y * vp_.scale));
    int x1 = static_cast<int>(std::floor(vp_.ox + (r.x + r.w) * vp_.scale));
    int y1 = static_cast<int>(std::floor(vp_.oy + (r.y + r.h) * vp_.scale));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Vec2 SdlRenderer::toReference(Vec2 p) const {
    return {(p.x - vp_.ox) / vp_.scale, (p.y - vp_.oy) / vp_.scale};
}

Vec2 SdlRenderer::fromReference(Vec2 p) const {
    return {vp_.ox + p.x * vp_.scale, vp_.oy + p.y * vp_.scale};
}

void SdlRenderer::render(const DrawList& list) {
    ++frame_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    // The canvas at the largest scale that fits, centred: black bars beside a window wider than
    // 9:16, above and below one taller than 9:21.
    const float canvasH = canvasHeight();
    vp_.scale = std::min(w / kRefWidth, h / canvasH);
    vp_.ox = (w - kRefWidth * vp_.scale) / 2;
    vp_.oy = (h - canvasH * vp_.scale) / 2;

    // The texts this frame shows, found in the cache or made (the same text twice is made once).
    std::vector<TextTexture*> textures(list.cmds.size(), nullptr);
    for (size_t i = 0; i < list.cmds.size(); ++i) {
        const DrawCmd& c = list.cmds[i];
        if (c.kind != DrawCmd::Text) continue;
        int px = textPixels(c);
        if (px < 4 || toOutput(c.rect).w <= 0) continue;
        int wrap = wrapWidth(c);
        std::string key = textKey(c, px, wrap);
        if (auto it = texts_.find(key); it != texts_.end()) {
            it->second.lastUsed = frame_;
            textures[i] = &it->second;
        } else {
            textures[i] = makeText(c, px, wrap, key);
        }
    }

    SDL_RenderSetClipRect(r_, nullptr);
    SDL_Rect view = toOutput({0, 0, kRefWidth, canvasH});
    SDL_Color bg = toSdl(list.clear);
    if (view.x <= 0 && view.y <= 0 && view.x + view.w >= w && view.y + view.h >= h) {
        SDL_SetRenderDrawColor(r_, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(r_);
    } else {
        // Black bars beside the canvas.
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
        SDL_SetRenderDrawColor(r_, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(r_, &view);
    }
    for (size_t i = 0; i < list.cmds.size(); ++i) {
        const DrawCmd& c = list.cmds[i];
        SDL_Rect clip = toOutput(c.clip);
        SDL_RenderSetClipRect(r_, &clip);
        if (c.kind == DrawCmd::Fill)
            fill(c);
        else if (textures[i])
            text(c, textures[i]);
    }
    SDL_RenderSetClipRect(r_, nullptr);
    evictOldTexts();
}

namespace {
constexpr int kSteps = 8;
// Around each corner's square, room for arc points that land on its edge.
constexpr int kCornerPad = 1;

// The points of the four corner arcs of a rounded rectangle, as the fan runs through them.
std::array<SDL_FPoint, 4 * (kSteps + 1)> arcPoints(SDL_FRect r, float radius) {
    struct Unit {
        float c[4 * (kSteps + 1)], s[4 * (kSteps + 1)];
    };
    static const Unit unit = [] {
        Unit u{};
        for (int q = 0; q < 4; ++q)
            for (int i = 0; i <= kSteps; ++i) {
                float a = (q * 90.0f + i * 90.0f / kSteps) * 3.14159265f / 180.0f;
                u.c[q * (kSteps + 1) + i] = std::cos(a);
                u.s[q * (kSteps + 1) + i] = std::sin(a);
            }
        return u;
    }();
    const float cx[4] = {r.x + r.w - radius, r.x + radius, r.x + radius, r.x + r.w - radius};
    const float cy[4] = {r.y + radius, r.y + radius, r.y + r.h - radius, r.y + r.h - radius};
    std::array<SDL_FPoint, 4 * (kSteps + 1)> out;
    for (int q = 0; q < 4; ++q)
        for (int i = 0; i <= kSteps; ++i) {
            int n = q * (kSteps + 1) + i;
            out[n] = {cx[q] + unit.c[n] * radius, cy[q] - unit.s[n] * radius};
        }
    return out;
}

// The corners' squares of side k of a whole-pixel rectangle: top right, top left, bottom left,
// bottom right, as the arcs come.
std::array<SDL_Point, 4> cornerOrigins(int x, int y, int w, int h, int k) {
    return {{{x + w - k, y}, {x, y}, {x, y + h - k}, {x + w - k, y + h - k}}};
}
} // namespace

void SdlRenderer::fan(SDL_FRect r, float radius, SDL_Color col) {
    // A fan around the centre through the four corner arcs.
    auto arcs = arcPoints(r, radius);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.push_back({{r.x + r.w / 2, r.y + r.h / 2}, col, {0, 0}});
    for (const SDL_FPoint& p : arcs)
        v.push_back({p, col, {0, 0}});
    int n = static_cast<int>(v.size()) - 1;
    for (int i = 1; i <= n; ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i == n ? 1 : i + 1);
    }
    SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

namespace {
using Shape = std::array<SDL_Point, 4 * (kSteps + 1)>;

// The software renderer truncates vertices to whole pixels: the shape of the corners a fan
// through r would draw, each point from its corner's square.
Shape cornerShape(int x, int y, int w, int h, float radius, int k) {
    auto arcs = arcPoints(
        {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)}, radius);
    auto origin = cornerOrigins(x, y, w, h, k);
    Shape shape;
    for (int n = 0; n < 4 * (kSteps + 1); ++n) {
        const SDL_Point& o = origin[n / (kSteps + 1)];
        shape[n] = {static_cast<int>(arcs[n].x) - o.x, static_cast<int>(arcs[n].y) - o.y};
    }
    return shape;
}

bool sameShape(const Shape& a, const Shape& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}
} // namespace

const SdlRenderer::Corners* SdlRenderer::corners(float radius) {
    static_assert(std::is_same_v<CornerShape, Shape>);
    if (cornersScale_ != vp_.scale) {
        // Another window size brings other radii.
        for (auto& [k, c] : corners_)
            SDL_DestroyTexture(c.tex);
        corners_.clear();
        cornersScale_ = vp_.scale;
    }
    long key = std::lround(radius * 16);
    if (auto it = corners_.find(key); it != corners_.end()) return it->second.tex ? &it->second : nullptr;
    Corners& c = corners_[key];
    const int k = static_cast<int>(std::ceil(radius));
    c.quarter = k;
    // The corners of a square panel where panels stand, so they are the pixels a fan draws
    // there; a panel whose corners come out otherwise is drawn as a fan.
    constexpr int kWhere = 512;
    c.shape = cornerShape(kWhere, kWhere, 2 * k, 2 * k, radius, k);
    // Drawn by SDL's software rasteriser, the one the screenshots and the software window use,
    // and uploaded once: no render target, which would stall a GPU renderer mid-frame.
    int side = 2 * k + 2 * kCornerPad;
    SDL_Surface* disc = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* soft = disc ? SDL_CreateSoftwareRenderer(disc) : nullptr;
    if (soft) {
        const SDL_Color white{255, 255, 255, 255};
        auto origin = cornerOrigins(kCornerPad, kCornerPad, 2 * k, 2 * k, k);
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        float mid = static_cast<float>(kCornerPad + k);
        v.push_back({{mid, mid}, white, {0, 0}});
        for (int n = 0; n < 4 * (kSteps + 1); ++n) {
            const SDL_Point& o = origin[n / (kSteps + 1)];
            v.push_back({{static_cast<float>(o.x + c.shape[n].x), static_cast<float>(o.y + c.shape[n].y)},
                         white,
                         {0, 0}});
        }
        int n = static_cast<int>(v.size()) - 1;
        for (int i = 1; i <= n; ++i) {
            idx.push_back(0);
            idx.push_back(i);
            idx.push_back(i == n ? 1 : i + 1);
        }
        SDL_SetRenderDrawBlendMode(soft, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(soft, 255, 255, 255, 0);
        SDL_RenderClear(soft);
        SDL_RenderGeometry(soft, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
        SDL_RenderFlush(soft);
        SDL_DestroyRenderer(soft);
        c.tex = SDL_CreateTextureFromSurface(r_, disc);
        if (c.tex) SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(disc);
    return c.tex ? &c : nullptr;
}

bool SdlRenderer::cornersFromCache(const SDL_Rect& r, float radius, SDL_Color col) {
    const int k = static_cast<int>(std::ceil(radius));
    if (2 * k > std::min(r.w, r.h)) return false;
    const Corners* c = corners(radius);
    if (!c || !sameShape(c->shape, cornerShape(r.x, r.y, r.w, r.h, radius, k))) return false;
    const int p = kCornerPad;
    auto dst = cornerOrigins(r.x, r.y, r.w, r.h, k);
    auto src = cornerOrigins(p, p, 2 * k, 2 * k, k);
    SDL_SetTextureColorMod(c->tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(c->tex, 255);
    for (int i = 0; i < 4; ++i) {
        SDL_Rect from{src[i].x, src[i].y, k, k}, to{dst[i].x, dst[i].y, k, k};
        SDL_RenderCopy(r_, c->tex, &from, &to);
    }
    // The rest is a cross of plain rectangles.
    const SDL_Rect cross[3] = {{r.x + k, r.y, r.w - 2 * k, r.h},
                               {r.x, r.y + k, k, r.h - 2 * k},
                               {r.x + r.w - k, r.y + k, k, r.h - 2 * k}};
    SDL_Rect parts[3];
    int n = 0;
    for (const SDL_Rect& part : cross)
        if (part.w > 0 && part.h > 0) parts[n++] = part;
    // Opaque: no need to read what lies below (one draw for the three).
    SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, 255);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRects(r_, parts, n);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlRenderer::roundedRect(SDL_FRect r, float radius, SDL_Color col, bool circle) {
    if (circle) radius = std::min(r.w, r.h) / 2;
    radius = std::min({radius, r.w / 2, r.h / 2});
    if (radius < 1) {
        SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
        if (col.a == 255) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(r_, &r);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        return;
    }
    // Opaque panels from the cached corners; see-through ones blend differently as a fan.
    SDL_Rect whole{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                   static_cast<int>(r.h)};
    if (col.a == 255 && cornersFromCache(whole, radius, col)) return;
    ++fans_;
    fan(r, radius, col);
}

SDL_Texture* SdlRenderer::picture(const std::string& name, int* w, int* h) {
    const Picture* p = Pictures::find(name);
    if (!p || p->w <= 0 || p->h <= 0 || p->pixels.size() < static_cast<size_t>(p->w) * p->h) return nullptr;
    auto& slot = pictures_[name];
    if (!slot.first || slot.second != Pictures::generation()) {
        if (slot.first) SDL_DestroyTexture(slot.first);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(p->pixels.data()), p->w,
                                                            p->h, 32, p->w * 4, SDL_PIXELFORMAT_RGBA8888);
        slot.first = s ? SDL_CreateTextureFromSurface(r_, s) : nullptr;
        if (slot.first) SDL_SetTextureBlendMode(slot.first, SDL_BLENDMODE_BLEND);
        slot.second = Pictures::generation();
        if (s) SDL_FreeSurface(s);
    }
    *w = p->w;
    *h = p->h;
    return slot.first;
}

void SdlRenderer::fill(const DrawCmd& c) {
    SDL_Rect out = toOutput(c.rect);
    if (out.w <= 0 || out.h <= 0) return;
    SDL_Color col = toSdl({c.color.r, c.color.g, c.color.b, c.color.a * c.opacity});
    int pw = 0, ph = 0;
    SDL_Texture* tex = c.picture.empty() ? nullptr : picture(c.picture, &pw, &ph);
    if (c.fill < 1) {
        // A horizontal fill from the left: cut the rectangle (and the picture) to the amount.
        int fw = static_cast<int>(std::lround(out.w * c.fill));
        SDL_Rect cut{out.x, out.y, fw, out.h};
        SDL_Rect prev;
        SDL_RenderGetClipRect(r_, &prev);
        SDL_Rect clip;
        if (!SDL_IntersectRect(&cut, &prev, &clip)) return;
        SDL_RenderSetClipRect(r_, &clip);
    }
    if (tex) {
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        SDL_RenderCopyEx(r_, tex, nullptr, &out, c.angle, nullptr, SDL_FLIP_NONE);
    } else {
        SDL_FRect fr{static_cast<float>(out.x), static_cast<float>(out.y), static_cast<float>(out.w),
                     static_cast<float>(out.h)};
        roundedRect(fr, c.radius * vp_.scale, col, c.circle);
    }
}

int SdlRenderer::textPixels(const DrawCmd& c) const {
    return static_cast<int>(std::lround(c.fontSize * vp_.scale));
}

int SdlRenderer::wrapWidth(const DrawCmd& c) const {
    return c.wrap ? toOutput(c.rect).w : 0;
}

std::string SdlRenderer::textKey(const DrawCmd& c, int px, int wrapWidth) const {
    std::string key = c.text;
    key += '\x1f';
    key += std::to_string(px) + (c.bold ? "b" : "r") + (c.rich ? "m" : "p") + std::to_string(wrapWidth);
    SDL_Color base = toSdl(c.color);
    key += '\x1f';
    key += std::to_string(base.r) + "," + std::to_string(base.g) + "," + std::to_string(base.b) + "," +
           std::to_string(base.a) +
           (c.align == TextAlign::Left    ? "L"
            : c.align == TextAlign::Right ? "R"
                                          : "C");
    return key;
}

SdlRenderer::TextTexture* SdlRenderer::makeText(const DrawCmd& c, int px, int wrapWidth,
                                                const std::string& key) {
    TTF_Font* f = Fonts::ready() ? Fonts::get(px, c.bold) : nullptr;
    if (!f) return nullptr;
    ++textRenders_;
    SDL_Color base = toSdl(c.color);
    auto runs = c.rich ? Label::parseMarkup(c.text, c.color) : std::vector<Label::Run>{{c.text, c.color}};
    auto pieces = splitWords(runs);
    // Lay the pieces out into lines.
    struct Placed {
        size_t piece;
        int x;
    };
    std::vector<std::vector<Placed>> lines(1);
    std::vector<int> widths(1, 0);
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].lineBreak) {
            lines.emplace_back();
            widths.push_back(0);
            continue;
        }
        int w = 0, h = 0;
        Fonts::sizeText(pieces[i].text, px, c.bold, &w, &h);
        if (wrapWidth > 0 && widths.back() > 0 && widths.back() + w > wrapWidth) {
            lines.emplace_back();
            widths.push_back(0);
        }
        lines.back().push_back({i, widths.back()});
        widths.back() += w;
    }
    int lineH = TTF_FontLineSkip(f);
    int total = std::max(1, *std::max_element(widths.begin(), widths.end()));
    int height = lineH * static_cast<int>(lines.size());
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, total, height, 32, SDL_PIXELFORMAT_RGBA8888);
    if (!surf) return nullptr;
    SDL_FillRect(surf, nullptr, SDL_MapRGBA(surf->format, base.r, base.g, base.b, 0));
    for (size_t l = 0; l < lines.size(); ++l) {
        int shift = c.align == TextAlign::Left    ? 0
                    : c.align == TextAlign::Right ? total - widths[l]
                                                  : (total - widths[l]) / 2;
        for (auto& pl : lines[l]) {
            auto& p = pieces[pl.piece];
            SDL_Surface* s = Fonts::renderText(p.text, px, c.bold, p.color);
            if (!s) continue;
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect dst{pl.x + shift, static_cast<int>(l) * lineH, s->w, s->h};
            SDL_BlitSurface(s, nullptr, surf, &dst);
            SDL_FreeSurface(s);
        }
    }
    TextTexture t;
    t.tex = SDL_CreateTextureFromSurface(r_, surf);
    t.w = surf->w;
    t.h = surf->h;
    t.lastUsed = frame_;
    SDL_FreeSurface(surf);
    if (!t.tex) return nullptr;
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    textBytes_ += static_cast<size_t>(t.w) * t.h * 4;
    return &(texts_[key] = t);
}

void SdlRenderer::text(const DrawCmd& c, TextTexture* t) {
    SDL_Rect out = toOutput(c.rect);
    // A line too long for its box is shrunk to fit rather than cut off, but never below the
    // smallest readable size; the layouts are checked to fit at it.
    float k = std::min(1.0f, static_cast<float>(out.w) / t->w);
    if (c.wrap) k = std::min(k, static_cast<float>(out.h) / t->h);
    k = std::max(k, std::min(1.0f, kMinTextSize / c.fontSize));
    int w = static_cast<int>(t->w * k), h = static_cast<int>(t->h * k);
    int x = c.align == TextAlign::Left    ? out.x
            : c.align == TextAlign::Right ? out.x + out.w - w
                                          : out.x + (out.w - w) / 2;
    int y = out.y + (out.h - h) / 2;
    SDL_Rect dst{x, y, w, h};
    SDL_SetTextureAlphaMod(t->tex, static_cast<Uint8>(std::lround(std::clamp(c.opacity, 0.0f, 1.0f) * 255)));
    SDL_RenderCopy(r_, t->tex, nullptr, &dst);
}

void SdlRenderer::evictOldTexts() {
    // Labels whose text changed leave textures behind; past the budget, drop the least recently
    // used, never one this frame shows, so going back to a screen finds its texts still made.
    if (textBytes_ <= kTextBudget) return;
    std::vector<std::pair<uint64_t, std::string>> old;
    for (auto& [key, t] : texts_)
        if (t.lastUsed != frame_) old.emplace_back(t.lastUsed, key);
    std::sort(old.begin(), old.end());
    for (auto& [used, key] : old) {
        if (textBytes_ <= kTextBudget * 3 / 4) break;
        auto it = texts_.find(key);
        textBytes_ -= static_cast<size_t>(it->second.w) * it->second.h * 4;
        SDL_DestroyTexture(it->second.tex);
        texts_.erase(it);
    }
}

SDL_Surface* SdlRenderer::renderToSurface(const DrawList& list, int width, int height, std::string* error) {
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* soft = surf ? SDL_CreateSoftwareRenderer(surf) : nullptr;
    if (!soft) {
        if (error) *error = SDL_GetError();
        SDL_FreeSurface(surf);
        return nullptr;
    }
    {
        SdlRenderer r(soft);
        r.render(list);
    }
    SDL_RenderFlush(soft);
    SDL_DestroyRenderer(soft);
    return surf;
}
