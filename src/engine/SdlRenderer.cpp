#include "engine/SdlRenderer.h"

#include "engine/Fonts.h"
#include "engine/Log.h"
#include "engine/Picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {
SDL_Color toSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// A picture kept among `kept` (at most `most`; beyond, the one used longest ago gives way) whose
// texture, w x h, is made the render target and cleared to `background`; null when no target
// can be had (the slot is then dropped).
template <class Picture>
Picture* targetPicture(SDL_Renderer* r, std::vector<Picture>& kept, size_t most, int w, int h,
                       Color background) {
    auto slot = kept.end();
    if (kept.size() < most) {
        kept.emplace_back();
        slot = kept.end() - 1;
    } else {
        slot = std::min_element(kept.begin(), kept.end(),
                                [](auto& a, auto& b) { return a.lastUsed < b.lastUsed; });
    }
    if (!slot->tex || slot->w != w || slot->h != h) {
        if (slot->tex) SDL_DestroyTexture(slot->tex);
        slot->tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        slot->w = w;
        slot->h = h;
    }
    if (!slot->tex || SDL_SetRenderTarget(r, slot->tex) != 0) {
        if (slot->tex) SDL_DestroyTexture(slot->tex);
        kept.erase(slot);
        return nullptr;
    }
    const SDL_Color bg = toSdl(background);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(r);
    return &*slot;
}

// Drops the pictures not used this frame nor in the last second.
template <class Picture> void dropUnused(std::vector<Picture>& kept, uint64_t frame, Uint64 now) {
    for (size_t i = kept.size(); i-- > 0;)
        if (kept[i].lastUsed != frame && now - kept[i].usedAt > 1000) {
            SDL_DestroyTexture(kept[i].tex);
            kept.erase(kept.begin() + static_cast<long>(i));
        }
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

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool batched) : r_(renderer) {
    initFonts();
    SDL_RendererInfo info;
    software_ = !batched && SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    targets_ = SDL_RenderTargetSupported(r_) == SDL_TRUE;
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [k, t] : texts_)
        if (t.page < 0) SDL_DestroyTexture(t.tex);
    for (auto& p : pages_)
        if (p.tex) SDL_DestroyTexture(p.tex);
    for (auto& [k, p] : pictures_)
        SDL_DestroyTexture(p.first);
    for (auto& [k, n] : slices_)
        SDL_DestroyTexture(n.tex);
    for (auto& p : screens_)
        SDL_DestroyTexture(p.tex);
    for (auto& p : lists_)
        SDL_DestroyTexture(p.tex);
    if (white_) SDL_DestroyTexture(white_);
}

SDL_Rect SdlRenderer::toOutput(const Rect& r, const Viewport& vp) {
    int x0 = static_cast<int>(std::floor(vp.ox + r.x * vp.scale));
    int y0 = static_cast<int>(std::floor(vp.oy + r.y * vp.scale));
    int x1 = static_cast<int>(std::floor(vp.ox + (r.x + r.w) * vp.scale));
    int y1 = static_cast<int>(std::floor(vp.oy + (r.y + r.h) * vp.scale));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Vec2 SdlRenderer::toReference(Vec2 p) const {
    return {(p.x - vp_.ox) / vp_.scale, (p.y - vp_.oy) / vp_.scale};
}

Vec2 SdlRenderer::fromReference(Vec2 p) const {
    return {vp_.ox + p.x * vp_.scale, vp_.oy + p.y * vp_.scale};
}

SdlRenderer::Viewport SdlRenderer::viewportFor(int outputW, int outputH) {
    // The canvas at the largest scale that fits, centred: black bars beside a window wider than
    // 9:16, above and below one taller than 9:21.
    const auto w = static_cast<float>(outputW), h = static_cast<float>(outputH);
    const float canvasH = canvasHeight();
    Viewport vp;
    vp.scale = std::min(w / kRefWidth, h / canvasH);
    vp.ox = (w - kRefWidth * vp.scale) / 2;
    vp.oy = (h - canvasH * vp.scale) / 2;
    return vp;
}

SdlRenderer::TextsAhead SdlRenderer::makeTextsAhead(const DrawList& list, int outputW, int outputH) {
    TextsAhead ahead;
    const Viewport vp = viewportFor(outputW, outputH);
    for (const DrawCmd& c : list.cmds) {
        TextAsk t;
        if (!ask(c, vp, t) || ahead.made.count(t.key)) continue;
        if (SDL_Surface* s = rasterText(c, t.px, t.wrap)) ahead.made[std::move(t.key)].reset(s);
    }
    return ahead;
}

// The texts a frame shows, found in the cache, made ahead or made (the same text twice is made
// once).
void SdlRenderer::findTexts(const DrawList& list, std::vector<TextTexture*>& textures) {
    textures.assign(list.cmds.size(), nullptr);
    for (size_t i = 0; i < list.cmds.size(); ++i) {
        const DrawCmd& c = list.cmds[i];
        TextAsk t;
        if (!ask(c, vp_, t)) continue;
        if (auto it = texts_.find(t.key); it != texts_.end()) {
            it->second.lastUsed = frame_;
            textures[i] = &it->second;
        } else if (auto made = ahead_.made.find(t.key); made != ahead_.made.end()) {
            textures[i] = keepText(made->second.release(), t.key);
            ++takenAhead_;
        } else {
            textures[i] = makeText(c, t.px, t.wrap, t.key);
        }
    }
    ahead_.made.clear();
}

bool SdlRenderer::prepareTexts(const DrawList& list, double budgetMs) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    vp_ = viewportFor(w, h);
    return makeMissingTexts(list.cmds, budgetMs);
}

bool SdlRenderer::makeMissingTexts(const std::vector<DrawCmd>& cmds, double budgetMs) {
    const Uint64 start = SDL_GetPerformanceCounter();
    bool madeOne = false;
    for (const DrawCmd& c : cmds) {
        TextAsk t;
        if (!ask(c, vp_, t) || texts_.count(t.key)) continue;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        if (madeOne && spent >= budgetMs) return false;
        // A text that cannot be made draws nothing, in a picture as command by command.
        makeText(c, t.px, t.wrap, t.key);
        madeOne = true;
    }
    return true;
}

void SdlRenderer::render(const DrawList& list) {
    ++frame_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    vp_ = viewportFor(w, h);
    const float canvasH = canvasHeight();
    std::vector<TextTexture*> textures;
    findTexts(list, textures);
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
        plainRect(view, {bg.r, bg.g, bg.b, 255});
    }
    findOccluders(list);
    occludersEnd_ = list.cmds.size();
    size_t at = 0;
    for (const FadedScreen& s : list.screens) {
        if (!targets_ || (!s.fading && screens_.empty()) || s.first < at || s.end > list.cmds.size() ||
            s.end <= s.first)
            continue;
        drawCmds(list, at, s.first, textures);
        drawScreen(list, s, textures, view);
        at = s.end;
    }
    drawCmds(list, at, list.cmds.size(), textures);
    flushTexts();
    flushPanels();
    SDL_RenderSetClipRect(r_, nullptr);
    evictOldTexts();
    // Screen pictures serve fades (going back and forth between two screens finds them made),
    // list pictures drags; a second after their last use they go.
    const Uint64 now = SDL_GetTicks64();
    dropUnused(screens_, frame_, now);
    dropUnused(lists_, frame_, now);
}

void SdlRenderer::forgetPictures() {
    for (auto& p : screens_)
        SDL_DestroyTexture(p.tex);
    screens_.clear();
    for (auto& p : lists_)
        SDL_DestroyTexture(p.tex);
    lists_.clear();
}

void SdlRenderer::drawCmds(const DrawList& list, size_t from, size_t to,
                           const std::vector<TextTexture*>& textures) {
    auto scrolled = std::lower_bound(list.scrolled.begin(), list.scrolled.end(), from,
                                     [](const ScrolledContent& s, size_t i) { return s.first < i; });
    for (size_t i = from; i < to; ++i) {
        if (scrolled != list.scrolled.end() && scrolled->first == i) {
            const ScrolledContent& s = *scrolled++;
            if (s.end <= to && s.end <= list.cmds.size() && drawScrolled(s)) {
                i = s.end - 1;
                continue;
            }
        }
        const DrawCmd& c = list.cmds[i];
        SDL_Rect clip = toOutput(c.clip);
        cmd_ = i;
        if (c.kind == DrawCmd::Fill) {
            fill(c, clip);
        } else if (textures[i]) {
            text(c, textures[i], clip);
        }
    }
}

void SdlRenderer::drawScreen(const DrawList& list, const FadedScreen& s,
                             const std::vector<TextTexture*>& textures, const SDL_Rect& view) {
    flushTexts();
    flushPanels();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    // The screen as it stands: its commands at full opacity, less its background fill, which
    // is the picture's clear colour (the same screen on top has it as the frame's).
    const DrawCmd& head = list.cmds[s.first];
    const bool ownBackground = head.kind == DrawCmd::Fill && head.picture.empty() &&
                               head.color == s.background && head.radius <= 0 && head.rect.x <= 0 &&
                               head.rect.y <= 0 && head.rect.w >= kRefWidth && head.rect.h >= canvasHeight();
    const size_t from = s.first + (ownBackground ? 1 : 0);
    DrawList whole;
    whole.cmds.assign(list.cmds.begin() + static_cast<long>(from),
                      list.cmds.begin() + static_cast<long>(s.end));
    for (DrawCmd& c : whole.cmds)
        c.opacity = 1;
    auto kept = std::find_if(screens_.begin(), screens_.end(), [&](const ScreenPicture& p) {
        return p.w == w && p.h == h && p.background == s.background && p.cmds == whole.cmds;
    });
    if (kept == screens_.end() && !s.fading) {
        drawCmds(list, s.first, s.end, textures);
        return;
    }
    ScreenPicture* picture = kept == screens_.end() ? nullptr : &*kept;
    if (!picture) {
        // Two pictures serve a swap; a third replaces the one used longest ago.
        picture = targetPicture(r_, screens_, 3, w, h, s.background);
        if (!picture) {
            // No picture to be had: the screen's commands, each faded.
            drawCmds(list, s.first, s.end, textures);
            return;
        }
        ++screenDraws_;
        // Later commands are drawn over the picture, not into it: they hide none of it.
        const size_t end = occludersEnd_;
        occludersEnd_ = s.end;
        for (size_t i = 0; i < whole.cmds.size(); ++i) {
            const DrawCmd& c = whole.cmds[i];
            SDL_Rect clip = toOutput(c.clip);
            cmd_ = from + i;
            if (c.kind == DrawCmd::Fill) {
                fill(c, clip);
            } else if (TextTexture* t = textures[from + i]) {
                text(c, t, clip);
            }
        }
        flushTexts();
        flushPanels();
        occludersEnd_ = end;
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_SetRenderTarget(r_, nullptr);
        picture->background = s.background;
        picture->cmds = std::move(whole.cmds);
    }
    picture->lastUsed = frame_;
    picture->usedAt = SDL_GetTicks64();
    SDL_RenderSetClipRect(r_, nullptr);
    const bool opaque = s.opacity >= 1;
    SDL_SetTextureBlendMode(picture->tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(picture->tex,
                           static_cast<Uint8>(std::lround(std::clamp(s.opacity, 0.0f, 1.0f) * 255)));
    SDL_RenderCopy(r_, picture->tex, &view, &view);
}

bool SdlRenderer::drawScrolled(const ScrolledContent& s) {
    if (!targets_ || SDL_GetRenderTarget(r_) || s.background.a < 1) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    const SDL_Rect view = toOutput(s.view);
    const SDL_Rect band = toOutput({s.view.x, s.view.y, s.view.w, s.view.h + s.maxScroll});
    // Taller than two screens, the picture would hold more memory than it is worth.
    if (view.w <= 0 || view.h <= 0 || band.h > 2 * h || band.h < view.h) return false;
    for (const DrawCmd& c : s.whole)
        if (c.opacity < 1) return false;
    flushTexts();
    flushPanels();
    auto kept = std::find_if(lists_.begin(), lists_.end(), [&](const ListPicture& p) {
        return p.w == view.w && p.h == band.h && p.scale == vp_.scale && p.background == s.background &&
               p.whole == s.whole;
    });
    ListPicture* picture = kept == lists_.end() ? nullptr : &*kept;
    if (!picture) {
        // A few milliseconds a frame: a long list's texts are made over the first frames of its
        // drag, which draw it command by command meanwhile.
        if (!makeMissingTexts(s.whole, 3)) return false;
        // Two pictures serve two lists on the screen at once; a third replaces the one used
        // longest ago.
        picture = targetPicture(r_, lists_, 2, view.w, band.h, s.background);
        if (!picture) return false;
        ++listDraws_;
        // The picture's corner is the view's: the content is drawn as at no scroll, shifted by
        // whole pixels, and nothing outside it hides any of it.
        const Viewport screen = vp_;
        const size_t occluding = occludersEnd_;
        vp_.ox -= static_cast<float>(view.x);
        vp_.oy -= static_cast<float>(view.y);
        occludersEnd_ = 0;
        for (const DrawCmd& c : s.whole) {
            const SDL_Rect clip = toOutput(c.clip);
            if (c.kind == DrawCmd::Fill) {
                fill(c, clip);
                continue;
            }
            TextAsk t;
            if (!ask(c, screen, t)) continue;
            if (auto it = texts_.find(t.key); it != texts_.end()) {
                it->second.lastUsed = frame_;
                text(c, &it->second, clip);
            }
        }
        flushTexts();
        flushPanels();
        vp_ = screen;
        occludersEnd_ = occluding;
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_SetRenderTarget(r_, nullptr);
        picture->scale = vp_.scale;
        picture->background = s.background;
        picture->whole = s.whole;
    }
    picture->lastUsed = frame_;
    picture->usedAt = SDL_GetTicks64();
    const int top = std::clamp(static_cast<int>(std::lround(s.scroll * vp_.scale)), 0, picture->h - view.h);
    const SDL_Rect from{0, top, view.w, view.h};
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetTextureBlendMode(picture->tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(picture->tex, 255);
    SDL_RenderCopy(r_, picture->tex, &from, &view);
    return true;
}

void SdlRenderer::findOccluders(const DrawList& list) {
    occluders_.clear();
    for (size_t i = 0; i < list.cmds.size(); ++i) {
        const DrawCmd& c = list.cmds[i];
        if (c.kind != DrawCmd::Fill || !c.picture.empty() || c.fill < 1 || c.angle != 0 || c.circle ||
            toSdl({0, 0, 0, c.color.a * c.opacity}).a != 255)
            continue;
        // A rounded panel is solid in two bands: its full width between the corners' rows and its
        // full height between their columns (as roundedRect cuts it, in whole pixels).
        SDL_Rect r = toOutput(c.rect), clip = toOutput(c.clip);
        const float radius = std::min({c.radius * vp_.scale, r.w / 2.0f, r.h / 2.0f});
        const int k = radius >= 1 ? static_cast<int>(std::ceil(radius)) : 0;
        const int cw = std::min(k, r.w / 2), ch = std::min(k, r.h / 2);
        for (SDL_Rect band :
             {SDL_Rect{r.x, r.y + ch, r.w, r.h - 2 * ch}, SDL_Rect{r.x + cw, r.y, r.w - 2 * cw, r.h}}) {
            SDL_Rect area;
            // Small ones hide too little to be worth the cutting.
            if (SDL_IntersectRect(&band, &clip, &area) && area.w * area.h >= 4096)
                occluders_.push_back({i,
                                      {static_cast<float>(area.x), static_cast<float>(area.y),
                                       static_cast<float>(area.w), static_cast<float>(area.h)}});
            if (cw == 0 && ch == 0) break;
        }
    }
}

bool SdlRenderer::hidden(const SDL_FRect& r) const {
    for (const Occluder& o : occluders_)
        if (o.cmd > cmd_ && o.cmd < occludersEnd_ && r.x >= o.area.x && r.y >= o.area.y &&
            r.x + r.w <= o.area.x + o.area.w && r.y + r.h <= o.area.y + o.area.h)
            return true;
    return false;
}

void SdlRenderer::pushVisible(const PanelQuad& q, size_t k) {
    for (; k < occluders_.size(); ++k) {
        const Occluder& o = occluders_[k];
        if (o.cmd <= cmd_ || o.cmd >= occludersEnd_) continue;
        const float x0 = q.to.x, y0 = q.to.y, x1 = q.to.x + q.to.w, y1 = q.to.y + q.to.h;
        const float ox0 = std::max(x0, o.area.x), oy0 = std::max(y0, o.area.y);
        const float ox1 = std::min(x1, o.area.x + o.area.w), oy1 = std::min(y1, o.area.y + o.area.h);
        if (ox1 <= ox0 || oy1 <= oy0) continue;
        // What lies outside the occluder: the rows above and below it, the columns beside it.
        auto part = [&](float ax, float ay, float bx, float by) {
            if (bx > ax && by > ay) {
                PanelQuad p = q;
                p.to = {ax, ay, bx - ax, by - ay};
                pushVisible(p, k + 1);
            }
        };
        part(x0, y0, x1, oy0);
        part(x0, oy1, x1, y1);
        part(x0, oy0, ox0, oy1);
        part(ox1, oy0, x1, oy1);
        return;
    }
    batch_.quads.push_back(q);
}

namespace {
// The four corners of the source square's nine slices, and of the panel's, along one axis.
std::array<float, 4> sliceStops(float from, float size, float corner) {
    return {from, from + corner, from + size - corner, from + size};
}
} // namespace

const SdlRenderer::NineSlice* SdlRenderer::slices(float radius) {
    if (slicesScale_ != vp_.scale) {
        // Another window size brings other radii.
        for (auto& [k, n] : slices_)
            SDL_DestroyTexture(n.tex);
        slices_.clear();
        slicesScale_ = vp_.scale;
    }
    long key = std::lround(radius * 16);
    if (auto it = slices_.find(key); it != slices_.end()) return it->second.tex ? &it->second : nullptr;
    NineSlice& n = slices_[key];
    // A white rounded square of side 2k + 1 whose middle row and column are whole: the corners
    // are its k x k quarters, the edges and the middle stretch its middle row, column and texel.
    // The arcs are smoothed by the share of each pixel inside them.
    const int k = std::max(1, static_cast<int>(std::ceil(radius)));
    const int side = 2 * k + 1;
    n.corner = k;
    n.side = side;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < side; ++x) {
            // Distance past the arc's centre towards the nearest corner, in each axis.
            float dx = std::max(0.0f, radius - (static_cast<float>(std::min(x, side - 1 - x)) + 0.5f));
            float dy = std::max(0.0f, radius - (static_cast<float>(std::min(y, side - 1 - y)) + 0.5f));
            float inside = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            auto a = static_cast<Uint32>(std::lround(inside * 255));
            row[x] = (a << 24) | 0xFFFFFFu;
        }
    }
    n.tex = SDL_CreateTextureFromSurface(r_, s);
    SDL_FreeSurface(s);
    if (n.tex) SDL_SetTextureBlendMode(n.tex, SDL_BLENDMODE_BLEND);
    return n.tex ? &n : nullptr;
}

void SdlRenderer::warmUp() {
    if (warm_) return;
    warm_ = true;
    if (software_ || !targets_) return;
    SDL_Texture* target = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 2, 2);
    if (!target) return;
    SDL_Texture* before = SDL_GetRenderTarget(r_);
    if (SDL_SetRenderTarget(r_, target) == 0) {
        const SDL_Rect px{0, 0, 1, 1};
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(r_, &px);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        SDL_RenderFillRect(r_, &px);
        if (white_) SDL_RenderCopy(r_, white_, nullptr, &px);
        // The draws go to the driver now, not with the next frame.
        SDL_RenderFlush(r_);
        SDL_SetRenderTarget(r_, before);
    }
    SDL_DestroyTexture(target);
}

SDL_Texture* SdlRenderer::white() {
    if (software_ || warm_) return nullptr;
    if (white_) return white_;
    white_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 texel = 0xFFFFFFFFu;
    if (white_ && SDL_UpdateTexture(white_, nullptr, &texel, 4) != 0) {
        SDL_DestroyTexture(white_);
        white_ = nullptr;
    }
    if (white_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    return white_;
}

void SdlRenderer::plainRect(const SDL_Rect& r, SDL_Color col) {
    SDL_SetRenderDrawBlendMode(r_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (SDL_Texture* t = white()) {
        SDL_SetTextureBlendMode(t, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const auto x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
        const auto x1 = static_cast<float>(r.x + r.w), y1 = static_cast<float>(r.y + r.h);
        const SDL_Vertex v[4] = {{{x0, y0}, col, {0.5f, 0.5f}},
                                 {{x1, y0}, col, {0.5f, 0.5f}},
                                 {{x1, y1}, col, {0.5f, 0.5f}},
                                 {{x0, y1}, col, {0.5f, 0.5f}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r_, t, v, 4, idx, 6);
    } else {
        SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRect(r_, &r);
    }
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::drawQuads(SDL_Texture* tex, float side, bool corners) {
    auto& v = batch_.v;
    auto& idx = batch_.idx;
    v.clear();
    idx.clear();
    // Plain fills sample the middle of their one white texel.
    const bool plain = !corners && tex;
    for (const PanelQuad& q : batch_.quads) {
        if (corners != (q.slices != nullptr) || (corners && q.slices->tex != tex)) continue;
        const float u0 = plain ? 0.5f : q.texels.x / side, v0 = plain ? 0.5f : q.texels.y / side;
        const float u1 = plain ? 0.5f : (q.texels.x + q.texels.w) / side;
        const float v1 = plain ? 0.5f : (q.texels.y + q.texels.h) / side;
        const int base = static_cast<int>(v.size());
        v.push_back({{q.to.x, q.to.y}, q.color, {u0, v0}});
        v.push_back({{q.to.x + q.to.w, q.to.y}, q.color, {u1, v0}});
        v.push_back({{q.to.x + q.to.w, q.to.y + q.to.h}, q.color, {u1, v1}});
        v.push_back({{q.to.x, q.to.y + q.to.h}, q.color, {u0, v1}});
        for (int i : {0, 1, 2, 0, 2, 3})
            idx.push_back(base + i);
    }
    if (idx.empty()) return;
    SDL_RenderGeometry(r_, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
    ++panelDraws_;
}

void SdlRenderer::flushPanels() {
    if (batch_.quads.empty()) return;
    // The panels are cut to their clips as quads: no clip rectangle, which would also cut the
    // one-texel slices a panel's corners are made of to nothing on the software renderer.
    SDL_RenderSetClipRect(r_, nullptr);
    if (!software_) {
        // The fills first, opaque ones without blending (nothing to read below), then the
        // corners, one draw per radius.
        const SDL_BlendMode fills = batch_.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        SDL_SetRenderDrawBlendMode(r_, fills);
        SDL_Texture* plain = white();
        if (plain) SDL_SetTextureBlendMode(plain, fills);
        drawQuads(plain, 1, false);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        std::vector<const NineSlice*> done;
        for (const PanelQuad& q : batch_.quads)
            if (q.slices && std::find(done.begin(), done.end(), q.slices) == done.end()) {
                done.push_back(q.slices);
                drawQuads(q.slices->tex, static_cast<float>(q.slices->side), true);
            }
    } else {
        // In order, one call a quad: SDL's software renderer copies each quad of a geometry call
        // anyway, and blends a stretched texel far slower than it fills.
        for (const PanelQuad& q : batch_.quads) {
            if (!q.slices) {
                SDL_SetRenderDrawColor(r_, q.color.r, q.color.g, q.color.b, q.color.a);
                SDL_SetRenderDrawBlendMode(r_, q.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_RenderFillRectF(r_, &q.to);
            } else {
                auto texel = [](float u) { return static_cast<int>(std::lround(u)); };
                SDL_Rect from{texel(q.texels.x), texel(q.texels.y),
                              texel(q.texels.x + q.texels.w) - texel(q.texels.x),
                              texel(q.texels.y + q.texels.h) - texel(q.texels.y)};
                SDL_SetTextureColorMod(q.slices->tex, q.color.r, q.color.g, q.color.b);
                SDL_SetTextureAlphaMod(q.slices->tex, q.color.a);
                SDL_RenderCopyF(r_, q.slices->tex, &from, &q.to);
            }
            ++panelDraws_;
        }
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    }
    batch_.quads.clear();
    batch_.areas.clear();
}

void SdlRenderer::quad(SDL_FRect to, SDL_FRect from, const NineSlice* n, bool stretchX, bool stretchY,
                       SDL_Color col, const SDL_Rect& clip) {
    // Cut to the clip; a corner's texels are cut with it, a stretched slice is a plain fill.
    const float cx0 = static_cast<float>(clip.x), cy0 = static_cast<float>(clip.y);
    const float cx1 = cx0 + static_cast<float>(clip.w), cy1 = cy0 + static_cast<float>(clip.h);
    float x0 = std::max(to.x, cx0), y0 = std::max(to.y, cy0);
    float x1 = std::min(to.x + to.w, cx1), y1 = std::min(to.y + to.h, cy1);
    if (x1 <= x0 || y1 <= y0) return;
    PanelQuad q{{x0, y0, x1 - x0, y1 - y0}, {}, nullptr, col};
    if (n && !stretchX && !stretchY) {
        float u0 = from.x + (x0 - to.x) / to.w * from.w, u1 = from.x + (x1 - to.x) / to.w * from.w;
        float v0 = from.y + (y0 - to.y) / to.h * from.h, v1 = from.y + (y1 - to.y) / to.h * from.h;
        q.texels = {u0, v0, u1 - u0, v1 - v0};
        q.slices = n;
        if (!hidden(q.to)) batch_.quads.push_back(q);
        return;
    }
    pushVisible(q, 0);
}

void SdlRenderer::roundedRect(const SDL_Rect& r, float radius, SDL_Color col, bool circle,
                              const SDL_Rect& clip) {
    if (circle) radius = std::min(r.w, r.h) / 2.0f;
    radius = std::min({radius, r.w / 2.0f, r.h / 2.0f});
    const NineSlice* n = radius >= 1 ? slices(radius) : nullptr;
    if (!software_) {
        // A panel over one already waiting, or of the other kind of fill, starts a new batch.
        const bool opaque = col.a == 255;
        SDL_Rect area;
        if (!SDL_IntersectRect(&r, &clip, &area)) return;
        bool overlaps = std::any_of(batch_.areas.begin(), batch_.areas.end(),
                                    [&](const SDL_Rect& a) { return SDL_HasIntersection(&a, &area); });
        if (!batch_.quads.empty() && (overlaps || opaque != batch_.opaque)) flushPanels();
        batch_.opaque = opaque;
        batch_.areas.push_back(area);
    }
    const auto px = [](int v) { return static_cast<float>(v); };
    if (!n) {
        quad({px(r.x), px(r.y), px(r.w), px(r.h)}, {}, nullptr, true, true, col, clip);
        return;
    }
    // Nine slices: corners of k pixels (less where the panel is narrower), stretched edges and
    // middle.
    const float side = static_cast<float>(n->side), k = static_cast<float>(n->corner);
    const float cw = std::min(k, std::floor(r.w / 2.0f)), ch = std::min(k, std::floor(r.h / 2.0f));
    const auto xs = sliceStops(px(r.x), px(r.w), cw), ys = sliceStops(px(r.y), px(r.h), ch);
    const auto us = sliceStops(0, side, k);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                 {us[i], us[j], us[i + 1] - us[i], us[j + 1] - us[j]}, n, i == 1, j == 1, col, clip);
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

void SdlRenderer::fill(const DrawCmd& c, SDL_Rect clip) {
    // Texts waiting for their draw lie under this fill.
    flushTexts();
    SDL_Rect out = toOutput(c.rect);
    if (out.w <= 0 || out.h <= 0) return;
    SDL_Color col = toSdl({c.color.r, c.color.g, c.color.b, c.color.a * c.opacity});
    int pw = 0, ph = 0;
    SDL_Texture* tex = c.picture.empty() ? nullptr : picture(c.picture, &pw, &ph);
    if (c.fill < 1) {
        // A horizontal fill from the left: cut the rectangle (and the picture) to the amount.
        int fw = static_cast<int>(std::lround(out.w * c.fill));
        SDL_Rect cut{out.x, out.y, fw, out.h};
        SDL_Rect whole = clip;
        if (!SDL_IntersectRect(&cut, &whole, &clip)) return;
    }
    if (tex) {
        flushPanels();
        SDL_RenderSetClipRect(r_, &clip);
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        SDL_RenderCopyEx(r_, tex, nullptr, &out, c.angle, nullptr, SDL_FLIP_NONE);
    } else {
        roundedRect(out, c.radius * vp_.scale, col, c.circle, clip);
    }
}

bool SdlRenderer::ask(const DrawCmd& c, const Viewport& vp, TextAsk& t) {
    if (c.kind != DrawCmd::Text) return false;
    t.px = static_cast<int>(std::lround(c.fontSize * vp.scale));
    const int width = toOutput(c.rect, vp).w;
    if (t.px < 4 || width <= 0) return false;
    t.wrap = c.wrap ? width : 0;
    t.key = textKey(c, t.px, t.wrap);
    return true;
}

std::string SdlRenderer::textKey(const DrawCmd& c, int px, int wrapWidth) {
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
    SDL_Surface* surf = rasterText(c, px, wrapWidth);
    if (!surf) return nullptr;
    ++textRenders_;
    return keepText(surf, key);
}

SDL_Surface* SdlRenderer::rasterText(const DrawCmd& c, int px, int wrapWidth) {
    TTF_Font* f = Fonts::ready() ? Fonts::get(px, c.bold) : nullptr;
    if (!f) return nullptr;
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
    // The format of SDL_ttf's pieces and of the renderer's textures: no conversion on the way.
    // A clear column and row past the text keep it apart from its neighbours on a page.
    SDL_Surface* surf =
        SDL_CreateRGBSurfaceWithFormat(0, total + 1, height + 1, 32, SDL_PIXELFORMAT_ARGB8888);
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
    return surf;
}

SdlRenderer::TextTexture* SdlRenderer::keepText(SDL_Surface* surf, const std::string& key) {
    TextTexture t;
    t.w = surf->w - 1;
    t.h = surf->h - 1;
    t.lastUsed = frame_;
    if (!placeOnPage(surf, t)) {
        t.tex = SDL_CreateTextureFromSurface(r_, surf);
        if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(surf);
    if (!t.tex) return nullptr;
    textBytes_ += static_cast<size_t>(t.w) * t.h * 4;
    return &(texts_[key] = t);
}

bool SdlRenderer::placeOnPage(SDL_Surface* surf, TextTexture& t) {
    // A long paragraph keeps a texture of its own.
    if (surf->w > kPageW || surf->h > kPageH / 4) return false;
    const int w = surf->w, h = surf->h; // the text and its clear column and row
    // Texts go on the newest page, shelf by shelf; the older ones only lose texts.
    TextPage* page = !pages_.empty() && pages_.back().tex ? &pages_.back() : nullptr;
    if (page && page->x + w > kPageW) {
        page->y += page->shelf;
        page->x = page->shelf = 0;
    }
    if (!page || page->y + h > kPageH) {
        TextPage p;
        p.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageW, kPageH);
        if (!p.tex) return false;
        // Left uncleared: only the texts' own texels (and the clear ones beside) are ever read.
        SDL_SetTextureBlendMode(p.tex, SDL_BLENDMODE_BLEND);
        pages_.push_back(p);
        page = &pages_.back();
    }
    const SDL_Rect region{page->x, page->y, w, h};
    if (SDL_UpdateTexture(page->tex, &region, surf->pixels, surf->pitch) != 0) return false;
    t.at = {page->x, page->y, t.w, t.h};
    t.tex = page->tex;
    t.page = static_cast<int>(page - pages_.data());
    ++page->texts;
    page->x += w;
    page->shelf = std::max(page->shelf, h);
    return true;
}

void SdlRenderer::text(const DrawCmd& c, TextTexture* t, const SDL_Rect& clip) {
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
    const auto alpha = static_cast<Uint8>(std::lround(std::clamp(c.opacity, 0.0f, 1.0f) * 255));
    flushPanels();
    if (t->page < 0 || software_) {
        // One copy a text: the software renderer copies a rectangle faster than it draws
        // textured triangles.
        flushTexts();
        SDL_RenderSetClipRect(r_, &clip);
        SDL_SetTextureAlphaMod(t->tex, alpha);
        const SDL_Rect from = t->page < 0 ? SDL_Rect{0, 0, t->w, t->h} : t->at;
        SDL_RenderCopy(r_, t->tex, &from, &dst);
        ++textDraws_;
        return;
    }
    // On a page: a quad cut to the clip, its texels with it, waiting with the run it belongs to.
    SDL_Rect cut;
    if (w <= 0 || h <= 0 || !SDL_IntersectRect(&dst, &clip, &cut)) return;
    if (textPage_ != t->page) flushTexts();
    textPage_ = t->page;
    const float fx = static_cast<float>(t->w) / static_cast<float>(w);
    const float fy = static_cast<float>(t->h) / static_cast<float>(h);
    const float u0 = (static_cast<float>(t->at.x) + static_cast<float>(cut.x - dst.x) * fx) / kPageW;
    const float u1 = (static_cast<float>(t->at.x) + static_cast<float>(cut.x + cut.w - dst.x) * fx) / kPageW;
    const float v0 = (static_cast<float>(t->at.y) + static_cast<float>(cut.y - dst.y) * fy) / kPageH;
    const float v1 = (static_cast<float>(t->at.y) + static_cast<float>(cut.y + cut.h - dst.y) * fy) / kPageH;
    const float x0 = static_cast<float>(cut.x), y0 = static_cast<float>(cut.y);
    const float x1 = static_cast<float>(cut.x + cut.w), y1 = static_cast<float>(cut.y + cut.h);
    const SDL_Color col{255, 255, 255, alpha};
    const int base = static_cast<int>(textV_.size());
    textV_.push_back({{x0, y0}, col, {u0, v0}});
    textV_.push_back({{x1, y0}, col, {u1, v0}});
    textV_.push_back({{x1, y1}, col, {u1, v1}});
    textV_.push_back({{x0, y1}, col, {u0, v1}});
    for (int i : {0, 1, 2, 0, 2, 3})
        textIdx_.push_back(base + i);
}

void SdlRenderer::flushTexts() {
    if (textIdx_.empty() || textPage_ < 0) return;
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_Texture* tex = pages_[static_cast<size_t>(textPage_)].tex;
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(r_, tex, textV_.data(), static_cast<int>(textV_.size()), textIdx_.data(),
                       static_cast<int>(textIdx_.size()));
    ++textDraws_;
    textV_.clear();
    textIdx_.clear();
    textPage_ = -1;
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
        if (int p = it->second.page; p < 0) {
            SDL_DestroyTexture(it->second.tex);
        } else if (--pages_[static_cast<size_t>(p)].texts == 0 &&
                   static_cast<size_t>(p) + 1 != pages_.size()) {
            // An older page no text is left on goes (the newest still takes new ones).
            SDL_DestroyTexture(pages_[static_cast<size_t>(p)].tex);
            pages_[static_cast<size_t>(p)] = TextPage{};
        }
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
