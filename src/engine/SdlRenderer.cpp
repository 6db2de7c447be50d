#include "engine/SdlRenderer.h"

#include "engine/Fonts.h"
#include "engine/Log.h"
#include "engine/Picture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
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
    vp_.scale = std::min(w / kRefWidth, h / kRefHeight);
    vp_.ox = (w - kRefWidth * vp_.scale) / 2;
    vp_.oy = (h - kRefHeight * vp_.scale) / 2;

    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    SDL_Rect view = toOutput({0, 0, kRefWidth, kRefHeight});
    SDL_Color bg = toSdl(list.clear);
    SDL_SetRenderDrawColor(r_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(r_, &view);
    for (auto& c : list.cmds) {
        SDL_Rect clip = toOutput(c.clip);
        SDL_RenderSetClipRect(r_, &clip);
        if (c.kind == DrawCmd::Fill)
            fill(c);
        else
            text(c);
    }
    SDL_RenderSetClipRect(r_, nullptr);
    evictOldTexts();
}

void SdlRenderer::roundedRect(SDL_FRect r, float radius, SDL_Color col, bool circle) {
    if (circle) radius = std::min(r.w, r.h) / 2;
    radius = std::min({radius, r.w / 2, r.h / 2});
    if (radius < 1) {
        SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(r_, &r);
        return;
    }
    // A fan around the centre through the four corner arcs.
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    SDL_FPoint centre{r.x + r.w / 2, r.y + r.h / 2};
    v.push_back({centre, col, {0, 0}});
    const int steps = 8;
    const float cx[4] = {r.x + r.w - radius, r.x + radius, r.x + radius, r.x + r.w - radius};
    const float cy[4] = {r.y + radius, r.y + radius, r.y + r.h - radius, r.y + r.h - radius};
    for (int q = 0; q < 4; ++q)
        for (int s = 0; s <= steps; ++s) {
            float a = (q * 90.0f + s * 90.0f / steps) * 3.14159265f / 180.0f;
            v.push_back({{cx[q] + std::cos(a) * radius, cy[q] - std::sin(a) * radius}, col, {0, 0}});
        }
    int n = static_cast<int>(v.size()) - 1;
    for (int i = 1; i <= n; ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i == n ? 1 : i + 1);
    }
    SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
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

SdlRenderer::TextTexture* SdlRenderer::textTexture(const DrawCmd& c, int px, int wrapWidth) {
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
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = Fonts::ready() ? Fonts::get(px, c.bold) : nullptr;
    if (!f) return nullptr;
    ++textRenders_;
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
    return &(texts_[key] = t);
}

void SdlRenderer::text(const DrawCmd& c) {
    SDL_Rect out = toOutput(c.rect);
    int px = static_cast<int>(std::lround(c.fontSize * vp_.scale));
    if (px < 4 || out.w <= 0) return;
    TextTexture* t = textTexture(c, px, c.wrap ? out.w : 0);
    if (!t) return;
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
    // Labels whose text changed leave textures behind; drop those unused for a while.
    if (texts_.size() < 512) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > 2) {
            SDL_DestroyTexture(it->second.tex);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlRenderer::savePng(const DrawList& list, const std::string& path, int width, int height,
                          std::string* error) {
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surf) {
        if (error) *error = SDL_GetError();
        return false;
    }
    SDL_Renderer* soft = SDL_CreateSoftwareRenderer(surf);
    bool ok = soft != nullptr;
    if (ok) {
        {
            SdlRenderer r(soft);
            r.render(list);
        }
        SDL_RenderFlush(soft);
        ok = IMG_SavePNG(surf, path.c_str()) == 0;
        SDL_DestroyRenderer(soft);
    }
    if (!ok && error) *error = SDL_GetError();
    SDL_FreeSurface(surf);
    return ok;
}
