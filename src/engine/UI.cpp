#include "engine/UI.h"

#include "engine/Audio.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cmath>

// --- Label mark-up ---------------------------------------------------------

namespace {
bool parseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        unsigned byte = 0;
        for (size_t k = i; k < i + 2; ++k) {
            char c = hex[k];
            unsigned d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return false;
            byte = byte * 16 + d;
        }
        v[i / 2] = byte;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}
} // namespace

std::vector<Label::Run> Label::parseMarkup(const std::string& text, Color base) {
    // Find the tags that pair up; anything else is text. An opening tag without its closing
    // tag, or a closing tag without an opening one, is shown as written.
    struct Tag {
        size_t pos, len;
        bool open;
        Color color;
    };
    std::vector<Tag> tags;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        if (text.compare(i, 8, "</color>") == 0) {
            tags.push_back({i, 8, false, {}});
            i += 7;
        } else if (text.compare(i, 8, "<color=#") == 0) {
            size_t close = text.find('>', i);
            Color c;
            if (close != std::string::npos &&
                parseHexColor(std::string_view(text).substr(i + 8, close - i - 8), c)) {
                tags.push_back({i, close - i + 1, true, c});
                i = close;
            }
        }
    }
    // Pair them like brackets; unpaired ones become text.
    std::vector<int> partner(tags.size(), -1), stack;
    for (size_t k = 0; k < tags.size(); ++k) {
        if (tags[k].open)
            stack.push_back(static_cast<int>(k));
        else if (!stack.empty()) {
            partner[k] = stack.back();
            partner[stack.back()] = static_cast<int>(k);
            stack.pop_back();
        }
    }
    std::vector<Run> runs;
    std::vector<Color> colors{base};
    auto emit = [&](std::string_view s) {
        if (s.empty()) return;
        if (!runs.empty() && runs.back().color == colors.back())
            runs.back().text += s;
        else
            runs.push_back({std::string(s), colors.back()});
    };
    size_t at = 0;
    for (size_t k = 0; k < tags.size(); ++k) {
        if (partner[k] < 0) continue;
        emit(std::string_view(text).substr(at, tags[k].pos - at));
        if (tags[k].open)
            colors.push_back(tags[k].color);
        else
            colors.pop_back();
        at = tags[k].pos + tags[k].len;
    }
    emit(std::string_view(text).substr(at));
    return runs;
}

std::string Label::displayText() const {
    if (!upperCase) return text;
    // Capitals outside the mark-up tags, so "<color=#..>" still parses.
    std::string out = text;
    bool inTag = false;
    for (size_t i = 0; i < out.size(); ++i) {
        char c = out[i];
        if (richText && c == '<' &&
            (out.compare(i, 8, "<color=#") == 0 || out.compare(i, 8, "</color>") == 0))
            inTag = true;
        else if (inTag && c == '>')
            inTag = false;
        else if (!inTag && c >= 'a' && c <= 'z')
            out[i] = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

float Layer::opacityAt(float now) const {
    float t = (now - fadeStart) / kFadeSeconds;
    if (t >= 1 || t < 0) return drawn ? 1.0f : 0.0f;
    // The frame of the switch already shows a quarter of the change, so a tap answers at once.
    float shown = std::clamp(t + 0.25f, 0.0f, 1.0f);
    return fadingIn ? shown : 1 - shown;
}

// --- Button, InputField, ScrollView -----------------------------------------

void Button::click() {
    ++clicks_;
    Audio::play(Sound::tap);
    // A handler may rebuild the list this button sits in; run from a copy.
    auto handlers = handlers_;
    for (auto& h : handlers)
        h();
}

size_t InputField::codePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The longest prefix of `s` holding at most characterLimit whole characters that the field
// accepts. What is not well-formed UTF-8 is dropped, and so are control characters (newlines,
// tabs, C1 controls): they have no place in a one-line field. Refused characters are noted.
std::string InputField::clean(const std::string& s) {
    std::string out, refused;
    size_t count = 0, limit = characterLimit > 0 ? static_cast<size_t>(characterLimit) : 0;
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        size_t bad = 0;
        size_t len = utf8::decode(s, i, &cp, &bad);
        if (!len) {
            i += bad;
            continue;
        }
        if (!(cp < 0x20 || (cp >= 0x7F && cp < 0xA0))) {
            if (accepts && !accepts(static_cast<uint32_t>(cp))) {
                if (refused.find(s.substr(i, len)) == std::string::npos) refused.append(s, i, len);
            } else {
                if (limit && count >= limit) break;
                out.append(s, i, len);
                ++count;
            }
        }
        i += len;
    }
    if (!refused.empty()) {
        ++refusals_;
        lastRefused_ = refused;
    }
    return out;
}

void InputField::insert(const std::string& typed) {
    text = clean(text + typed);
}

void InputField::setText(const std::string& t) {
    text = clean(t);
}

void InputField::backspace() {
    if (text.empty()) return;
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        --i;
    text.erase(i);
}

void ScrollView::scrollTo(float y) {
    scrollY = std::clamp(y, 0.0f, maxScroll_);
}

// --- geometry ---------------------------------------------------------------

Layer* UISystem::layerOf(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->parent())
        if (auto* l = o->getComponent<Layer>()) return l;
    return nullptr;
}

float canvasHeightFor(int w, int h) {
    if (w <= 0 || h <= 0) return kRefHeight;
    return std::clamp(std::round(kRefWidth * static_cast<float>(h) / static_cast<float>(w)), kRefHeight,
                      kMaxRefHeight);
}

float canvasHeight() {
    return canvasHeightFor(Platform::screenWidth(), Platform::screenHeight());
}

Rect UISystem::rectOf(const GameObject& obj) {
    Rect parent{0, 0, kRefWidth, canvasHeight()};
    // A layer's object spans the reference screen; objects outside any layer too.
    if (!obj.getComponent<Layer>() && obj.parent() && obj.parent()->parent()) parent = rectOf(*obj.parent());
    return rectIn(obj, parent);
}

Rect UISystem::rectIn(const GameObject& obj, const Rect& parent, bool scrolled) {
    if (obj.getComponent<Layer>()) return {0, 0, kRefWidth, canvasHeight()};
    const auto& r = obj.rect;
    float x0 = parent.x + parent.w * r.anchorMin.x + r.offsetMin.x;
    float y0 = parent.y + parent.h * r.anchorMin.y + r.offsetMin.y;
    float x1 = parent.x + parent.w * r.anchorMax.x + r.offsetMax.x;
    float y1 = parent.y + parent.h * r.anchorMax.y + r.offsetMax.y;
    Rect out{x0, y0, x1 - x0, y1 - y0};
    // The content of a scroll view moves up by its scroll.
    if (scrolled && obj.parent()) {
        if (auto* sv = obj.parent()->getComponent<ScrollView>();
            sv && !obj.parent()->children().empty() && obj.parent()->children()[0].get() == &obj)
            out.y -= sv->scrollY;
    }
    return out;
}

bool UISystem::visible(const GameObject& obj) {
    if (!obj.activeInHierarchy() || obj.pendingDestroy()) return false;
    Layer* l = layerOf(obj);
    return !l || (l->drawn && l->isActiveAndEnabled());
}

bool UISystem::touchable(const GameObject& obj) {
    if (!visible(obj)) return false;
    Layer* l = layerOf(obj);
    if (l && !l->touchable) return false;
    // Inside a scroll view, only what shows through the viewport can be touched.
    Rect r = rectOf(obj);
    for (const GameObject* o = obj.parent(); o; o = o->parent()) {
        if (o->getComponent<ScrollView>()) {
            Rect clip = rectOf(*o).intersect(r);
            if (clip.w <= 0 || clip.h <= 0) return false;
        }
    }
    return true;
}

void UISystem::layoutTree(GameObject& o) {
    // Inactive subtrees wait; so does a screen that is not drawn, until the frame it is shown,
    // whose layout comes before its drawing and its first touch.
    if (!o.activeSelf() || o.pendingDestroy()) return;
    if (auto* l = o.getComponent<Layer>(); l && !(l->drawn && l->enabled())) return;
    if (auto* list = o.getComponent<VerticalList>()) {
        float y = list->paddingTop;
        bool first = true;
        for (auto& ch : o.children()) {
            if (!ch->activeSelf() || ch->pendingDestroy()) continue;
            auto& r = ch->rect;
            float h = r.offsetMax.y - r.offsetMin.y;
            if (!first) y += list->spacing;
            first = false;
            r.anchorMin.y = r.anchorMax.y = 0;
            r.offsetMin.y = y;
            r.offsetMax.y = y + h;
            y += h;
        }
        y += list->paddingBottom;
        list->contentHeight_ = y;
        if (list->fitContent) {
            auto& r = o.rect;
            r.anchorMax.y = r.anchorMin.y;
            r.offsetMax.y = r.offsetMin.y + y;
        }
    }
    for (auto& ch : o.children())
        layoutTree(*ch);
    if (auto* sv = o.getComponent<ScrollView>(); sv && !o.children().empty()) {
        float view = UISystem::rectOf(o).h;
        const auto& cr = o.children()[0]->rect;
        float content = cr.offsetMax.y - cr.offsetMin.y;
        sv->maxScroll_ = std::max(0.0f, content - view);
        sv->scrollY = std::clamp(sv->scrollY, 0.0f, sv->maxScroll_);
    }
}

void UISystem::layout(Scene& scene) {
    for (auto& top : scene.root().children())
        layoutTree(*top);
}
