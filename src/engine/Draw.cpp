#include "engine/Draw.h"

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace {
Color tinted(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

struct Walker {
    DrawList& out;
    // The walk of a scroll view's whole content: that object is placed as at no scroll.
    const GameObject* unscrolled = nullptr;
    // Whether a scroll view met is listed with its content: not inside one already listed, nor in
    // a walk of a whole content (those inside are drawn as they stand).
    bool listing = true;

    // `button` is the nearest enabled button at or above o: its state shows on what it holds.
    void walk(const GameObject& o, Rect parent, Rect clip, bool isLayerRoot, const Button* button) {
        if (!o.activeSelf() || o.pendingDestroy()) return;
        if (!isLayerRoot && o.getComponent<Layer>()) return; // drawn in its own turn
        if (auto* b = o.getComponent<Button>(); b && b->enabled()) button = b;
        Rect r = UISystem::rectIn(o, parent, &o != unscrolled);
        bool inside = r.intersect(clip).w > 0 && r.intersect(clip).h > 0;
        if (inside) emit(o, r, clip, button);
        const auto* sv = o.getComponent<ScrollView>();
        if (sv) clip = clip.intersect(r);
        if (clip.w <= 0 || clip.h <= 0) return;
        for (size_t i = 0; i < o.children().size(); ++i) {
            if (sv && i == 0 && listing)
                content(*sv, *o.children()[0], r, clip, button);
            else
                walk(*o.children()[i], r, clip, false, button);
        }
    }

    // A scroll view's content: what shows of it, and all of it as at no scroll.
    void content(const ScrollView& sv, const GameObject& c, Rect parent, Rect view, const Button* button) {
        ScrolledContent s;
        s.first = out.cmds.size();
        listing = false;
        walk(c, parent, view, false, button);
        listing = true;
        s.end = out.cmds.size();
        if (s.end == s.first) return;
        s.view = view;
        s.scroll = sv.scrollY;
        s.maxScroll = sv.maxScroll();
        DrawList whole;
        Walker all{whole, &c, false};
        all.walk(c, parent, {view.x, view.y, view.w, view.h + s.maxScroll}, false, button);
        s.whole = std::move(whole.cmds);
        out.scrolled.push_back(std::move(s));
    }

    void emit(const GameObject& o, Rect r, Rect clip, const Button* b) {
        if (auto* img = o.getComponent<Image>();
            img && img->enabled() && (img->color.a > 0 || img->disabledColor.a > 0)) {
            DrawCmd c;
            c.rect = r;
            c.clip = clip;
            c.color = img->color;
            if (b) {
                const bool own = b->gameObject() == &o;
                if (!b->interactable)
                    c.color = img->disabledColor.a > 0 ? img->disabledColor
                              : own                    ? tinted(c.color, b->disabledTint)
                                                       : c.color;
                else if (b->pressed())
                    c.color = tinted(c.color, b->pressedTint);
            }
            c.picture = img->picture;
            c.fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
            c.radius = img->cornerRadius;
            if (c.fill > 0 && c.color.a > 0) out.cmds.push_back(std::move(c));
        }
        if (auto* lab = o.getComponent<Label>(); lab && lab->enabled() && !lab->text.empty()) {
            DrawCmd c;
            c.kind = DrawCmd::Text;
            c.rect = r;
            c.clip = clip;
            c.color = lab->color;
            c.text = lab->displayText();
            c.fontSize = lab->fontSize;
            c.bold = lab->bold;
            c.align = lab->align;
            c.wrap = lab->wrap;
            c.rich = lab->richText;
            if (b && !b->interactable) {
                if (lab->disabledColor.a > 0)
                    c.color = lab->disabledColor;
                else
                    c.color.a *= 0.6f;
            }
            out.cmds.push_back(std::move(c));
        }
        if (auto* f = o.getComponent<InputField>(); f && f->enabled()) {
            DrawCmd c;
            c.kind = DrawCmd::Text;
            c.rect = {r.x + 24, r.y, r.w - 48, r.h};
            c.clip = clip;
            bool empty = f->text.empty();
            c.text = empty ? f->placeholder : f->text;
            if (f->focused()) c.text += "|";
            c.color = empty ? f->placeholderColor : f->textColor;
            c.fontSize = f->fontSize;
            c.align = TextAlign::Left;
            c.rich = false; // typed text is shown as typed
            if (!c.text.empty()) out.cmds.push_back(std::move(c));
        }
    }
};

// World objects with a sprite, in tree order; UI layers and inactive subtrees are skipped whole.
template <class F> void visitWorld(GameObject& o, F& fn) {
    if (!o.activeSelf() || o.pendingDestroy() || o.getComponent<Layer>()) return;
    fn(o);
    for (auto& ch : o.children())
        visitWorld(*ch, fn);
}

void drawWorld(Scene& scene, DrawList& out) {
    Camera* cam = Camera::main();
    if (!cam || cam->scene() != &scene) return;
    struct Item {
        int order;
        size_t seq;
        DrawCmd cmd;
    };
    std::vector<Item> items;
    size_t seq = 0;
    auto sprite = [&](GameObject& o) {
        auto* s = o.getComponent<SpriteRenderer>();
        if (!s || !s->enabled()) return;
        Vec2 p = o.worldPosition();
        Vec2 half = s->size * (0.5f * o.worldScale());
        Vec2 a = cam->worldToScreen({p.x - half.x, p.y + half.y});
        Vec2 b = cam->worldToScreen({p.x + half.x, p.y - half.y});
        DrawCmd c;
        c.rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        c.clip = {0, 0, kRefWidth, canvasHeight()};
        c.color = s->color;
        c.picture = s->picture;
        c.circle = s->shape == SpriteRenderer::Circle;
        // World rotations run counter-clockwise, the screen's clockwise; the picture's own
        // facing is taken off so that it points where the object points.
        c.angle = -(o.worldRotation() - s->facing);
        items.push_back({s->order, seq++, std::move(c)});
    };
    for (auto& top : scene.root().children())
        visitWorld(*top, sprite);
    std::stable_sort(items.begin(), items.end(), [](auto& x, auto& y) { return x.order < y.order; });
    for (auto& i : items)
        out.cmds.push_back(std::move(i.cmd));
}

// Whether a command paints every pixel of the screen with one opaque colour.
bool coversScreen(const DrawCmd& c) {
    const Rect screen{0, 0, kRefWidth, canvasHeight()};
    return c.kind == DrawCmd::Fill && c.picture.empty() && c.color.a >= 1 && c.opacity >= 1 && c.fill >= 1 &&
           c.radius <= 0 && !c.circle && c.angle == 0 && c.clip == screen && c.rect.x <= 0 && c.rect.y <= 0 &&
           c.rect.x + c.rect.w >= kRefWidth && c.rect.y + c.rect.h >= screen.h;
}
// Whether a command paints all of `area` with one opaque colour.
bool paintsPlain(const DrawCmd& c, const Rect& area) {
    if (c.kind != DrawCmd::Fill || !c.picture.empty() || c.color.a < 1 || c.opacity < 1 || c.fill < 1 ||
        c.circle || c.angle != 0)
        return false;
    auto holds = [&](Rect r) {
        r = r.intersect(c.clip);
        return area.x >= r.x && area.y >= r.y && area.x + area.w <= r.x + r.w && area.y + area.h <= r.y + r.h;
    };
    const Rect& r = c.rect;
    const float k = std::min({c.radius, r.w / 2, r.h / 2});
    return k <= 0 || holds({r.x, r.y + k, r.w, r.h - 2 * k}) || holds({r.x + k, r.y, r.w - 2 * k, r.h});
}

// The scroll views' content after the first `erased` commands were taken away, kept where a
// plain colour lies under its view: the last command under it that paints it all, or the
// frame's clear colour.
void listScrolled(DrawList& out, size_t erased) {
    std::vector<ScrolledContent> kept;
    for (ScrolledContent& s : out.scrolled) {
        if (s.first < erased) continue;
        s.first -= erased;
        s.end -= erased;
        bool plain = true;
        s.background = out.clear;
        for (size_t i = s.first; i-- > 0;) {
            const DrawCmd& c = out.cmds[i];
            const Rect shown = c.rect.intersect(c.clip).intersect(s.view);
            if (shown.w <= 0 || shown.h <= 0) continue;
            plain = paintsPlain(c, s.view);
            if (plain) s.background = c.color;
            break;
        }
        if (plain) kept.push_back(std::move(s));
    }
    out.scrolled = std::move(kept);
}
} // namespace

DrawList buildDrawList(Scene& scene, bool settled) {
    DrawList out;
    out.clear = Color::hex(0x0B3D1E);
    drawWorld(scene, out);
    // A screen that was just hidden still draws while it fades out.
    const float now = scene.time();
    auto opacity = [&](const Layer& l) { return settled ? (l.drawn ? 1.0f : 0.0f) : l.opacityAt(now); };
    std::vector<std::pair<Layer*, GameObject*>> layers;
    scene.root().visitActive([&](GameObject& o) {
        if (auto* l = o.getComponent<Layer>(); l && l->enabled() && opacity(*l) > 0)
            layers.emplace_back(l, &o);
    });
    std::stable_sort(layers.begin(), layers.end(),
                     [](auto& a, auto& b) { return a.first->sortOrder < b.first->sortOrder; });
    Walker w{out};
    const Rect screen{0, 0, kRefWidth, canvasHeight()};
    struct Drawn {
        size_t first, end;
        float opacity;
        bool fadingIn;
        long cover; // the last command that covers the screen, or -1
    };
    std::vector<Drawn> drawn;
    for (auto& [l, o] : layers) {
        size_t first = out.cmds.size();
        w.walk(*o, screen, screen, true, nullptr);
        long cover = -1;
        for (size_t i = first; i < out.cmds.size(); ++i)
            if (coversScreen(out.cmds[i])) cover = static_cast<long>(i);
        drawn.push_back({first, out.cmds.size(), opacity(*l), l->fadingIn, cover});
    }
    // Two screens trading places cross-fade: the lower one is drawn whole and only the opaque
    // screen over it fades (in, or out to uncover it). The lower screen's background and opaque
    // panels are drawn once, without blending, and there is no dip to the clear colour between.
    std::vector<std::pair<const Drawn*, const Drawn*>> swaps; // lower, upper
    for (size_t i = 0; i < drawn.size(); ++i) {
        Drawn& d = drawn[i];
        if (d.opacity >= 1) continue;
        auto upper = std::find_if(drawn.begin() + static_cast<long>(i) + 1, drawn.end(), [&](const Drawn& u) {
            return u.cover >= 0 && u.opacity < 1 && u.fadingIn != d.fadingIn;
        });
        if (upper != drawn.end()) {
            swaps.emplace_back(&d, &*upper);
            continue;
        }
        for (size_t k = d.first; k < d.end; ++k)
            out.cmds[k].opacity = d.opacity;
    }
    // What lies under an opaque full-screen fill (a screen's background) never shows: start the
    // frame with that colour instead.
    size_t erased = 0;
    for (size_t i = out.cmds.size(); i-- > 0;)
        if (coversScreen(out.cmds[i])) {
            out.clear = out.cmds[i].color;
            erased = i + 1;
            out.cmds.erase(out.cmds.begin(), out.cmds.begin() + static_cast<long>(erased));
            break;
        }
    // Each screen of a swap as one picture: the lower one over the clear colour (when its
    // background is the last full-screen fill under the upper one), the upper one over its own.
    for (auto [lower, upper] : swaps) {
        const auto cover = static_cast<size_t>(upper->cover);
        if (lower->cover >= 0 && static_cast<size_t>(lower->cover) + 1 == erased && lower->end <= cover &&
            lower->end > erased)
            out.screens.push_back({0, lower->end - erased, 1, out.clear, true});
        if (cover >= erased)
            out.screens.push_back(
                {cover - erased, upper->end - erased, upper->opacity, out.cmds[cover - erased].color, true});
    }
    // The screen on top, when its picture from a fade just over is still the same.
    if (out.screens.empty() && erased > 0)
        for (const Drawn& d : drawn)
            if (d.cover >= 0 && static_cast<size_t>(d.cover) + 1 == erased && d.end > erased)
                out.screens.push_back({0, d.end - erased, 1, out.clear, false});
    listScrolled(out, erased);
    std::sort(out.screens.begin(), out.screens.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t i = 1; i < out.screens.size();)
        if (out.screens[i].first < out.screens[i - 1].end)
            out.screens.erase(out.screens.begin() + static_cast<long>(i));
        else
            ++i;
    return out;
}
