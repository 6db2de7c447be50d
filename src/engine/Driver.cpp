/*
 * Steers a running engine from code: objects are found by slash-separated paths through the scene
 * tree, input is fed in as events, and what labels, fields and buttons show is read back. Taps,
 * waits and key events all go through frameWith, which runs one engine frame per call, so time
 * passes only when a method runs frames. Lookups go through findAllIn, which needs a loaded scene
 * and otherwise finds nothing; start() must therefore come before them. Actions return false on
 * failure and explain it in `why` when the caller passes one.
 */
#include "engine/Driver.h"

#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/UI.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {
struct Segment {
    std::string name; // "*" for any active direct child
    int index = -1;   // -1: no [k]
};

// Splits one path step into name and index: "Card[2]" gives "Card" and 2, plain "Card" gives -1.
// An empty name, empty or non-digit brackets, and "*" without an index are refused. A bracket that
// is not closed at the very end stays part of the name.
bool parseSegment(std::string_view s, Segment& out) {
    out = {};
    size_t br = s.rfind('[');
    if (br != std::string_view::npos && !s.empty() && s.back() == ']') {
        std::string_view num = s.substr(br + 1, s.size() - br - 2);
        if (num.empty()) return false;
        int k = 0;
        for (char c : num) {
            // The bound is tested before multiplying, so k ends at 1000009 at most and cannot
            // overflow an int.
            if (c < '0' || c > '9' || k > 100000) return false;
            k = k * 10 + (c - '0');
        }
        out.index = k;
        s = s.substr(0, br);
    }
    out.name = std::string(s);
    return !out.name.empty() && (out.name != "*" || out.index >= 0);
}

// Place of o among its live siblings of the same name, counted from 0. It reads o's parent, so it
// must not be called on the root.
int sameNameIndex(const GameObject& o) {
    int k = 0;
    for (auto& sib : o.parent()->children()) {
        if (sib.get() == &o) return k;
        if (sib->name == o.name && !sib->pendingDestroy()) ++k;
    }
    return k;
}

// "*[k]" looks only at direct children and counts just the active ones. A name matches at any
// depth, inactive objects included, and the index counts within each parent, so "Card[0]" can
// yield one object under every parent that holds a Card.
void collect(const GameObject& at, const Segment& seg, std::vector<GameObject*>& out) {
    if (seg.name == "*") {
        int k = 0;
        for (auto& ch : at.children()) {
            if (!ch->activeSelf() || ch->pendingDestroy()) continue;
            if (k++ == seg.index) out.push_back(ch.get());
        }
        return;
    }
    for (auto& ch : at.children()) {
        if (ch->pendingDestroy()) continue;
        if (ch->name == seg.name && (seg.index < 0 || sameNameIndex(*ch) == seg.index))
            out.push_back(ch.get());
        // The search also goes below an object that matched, so nested objects of the same name
        // are found too.
        collect(*ch, seg, out);
    }
}
} // namespace

Driver::Driver(const std::string& dataDir, uint64_t seed, std::string startScene)
    : engine_(std::make_unique<Engine>()), startScene_(std::move(startScene)) {
    // The data directory, prefs and random seed are set process-wide, not per Driver. The
    // directory is set before the prefs are reloaded, and no scene is loaded here.
    Platform::setDataDir(dataDir);
    Platform::setBrowserEnabled(false);
    Prefs::reload();
    Random::seed(seed);
}

Driver::~Driver() = default;

void Driver::start() {
    engine_->loadSceneNow(startScene_);
    // One frame, as the window's first: a start-up scene hands over at its end and the next
    // scene starts in it, so the first command meets the screen a user sees first.
    frames(1);
}

namespace {
// A function-local static exists from its first use, so hooks can be registered even during static
// initialisation. All Drivers share the list, and nothing here removes a hook.
std::vector<std::function<void()>>& restartHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
} // namespace

void Driver::onRestart(std::function<void()> fn) {
    restartHooks().push_back(std::move(fn));
}

// Hooks run in the order they were registered, after the unload and before the start scene is
// loaded again. The random generator is not reseeded here.
void Driver::restart() {
    engine_->unload();
    Prefs::reload();
    for (auto& h : restartHooks())
        h();
    start();
}

void Driver::frameWith(const std::vector<InputEvent>& events) {
    // The autopilot supplies input only for frames that have none of their own, so explicit taps
    // are passed on unchanged. It must not run empty frames on this driver, since those would call
    // it again without end.
    if (events.empty() && autopilot_) {
        engine_->frame(autopilot_(*this));
        return;
    }
    engine_->frame(events);
}

void Driver::frames(int n) {
    for (int i = 0; i < n; ++i)
        frameWith({});
}

void Driver::wait(float seconds) {
    // Counts 30 frames to a second and rounds to the nearest: 0.5 s runs 15 frames, 0.01 s runs
    // none.
    frames(static_cast<int>(std::lround(seconds * 30.0f)));
}

std::vector<GameObject*> Driver::findAll(const std::string& path) {
    return findAllIn(scene(), path);
}

std::vector<GameObject*> Driver::findAllIn(Scene* s, const std::string& path) {
    std::vector<GameObject*> at;
    if (!s || path.empty()) return at;
    at.push_back(&s->root());
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view part = std::string_view(path).substr(
            start, slash == std::string::npos ? std::string::npos : slash - start);
        Segment seg;
        // An empty step makes the whole path match nothing, as with a leading slash or "a//b".
        if (!parseSegment(part, seg)) return {};
        std::vector<GameObject*> next;
        for (GameObject* o : at)
            collect(*o, seg, next);
        // Keep tree order and drop repeats (a node can be reached from two ancestors).
        std::vector<GameObject*> uniq;
        for (GameObject* o : next)
            if (std::find(uniq.begin(), uniq.end(), o) == uniq.end()) uniq.push_back(o);
        at = std::move(uniq);
        if (at.empty() || slash == std::string::npos) break;
        start = slash + 1;
    }
    if (at.size() == 1 && at[0] == &s->root()) return {};
    return at;
}

GameObject* Driver::find(const std::string& path) {
    return findIn(scene(), path);
}

// Prefers the first visible match but falls back to a hidden one, so a non-null result does not
// mean the object is on screen.
GameObject* Driver::findIn(Scene* scene, const std::string& path) {
    auto all = findAllIn(scene, path);
    for (GameObject* o : all)
        if (UISystem::visible(*o)) return o;
    return all.empty() ? nullptr : all.front();
}

std::string Driver::pathOf(const GameObject& obj) {
    std::vector<std::string> parts;
    for (const GameObject* o = &obj; o && o->parent(); o = o->parent()) {
        int same = 0;
        for (auto& sib : o->parent()->children())
            if (sib->name == o->name && !sib->pendingDestroy()) ++same;
        // The index is added only when live siblings share the name, and it is counted as
        // collect() counts it. The root has no parent and is left out of the path.
        parts.push_back(same > 1 ? o->name + "[" + std::to_string(sameNameIndex(*o)) + "]" : o->name);
    }
    std::string out;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += *it;
    }
    return out;
}

bool Driver::visible(const std::string& path) {
    GameObject* o = find(path);
    return o && UISystem::visible(*o);
}

std::string Driver::text(const std::string& path) {
    GameObject* o = find(path);
    if (!o) return {};
    if (auto* l = o->getComponent<Label>()) return l->text;
    if (auto* f = o->getComponent<InputField>()) return f->text;
    return {};
}

bool Driver::tap(const std::string& path, std::string* why) {
    Button* button = nullptr;
    // Goes through all matches, so a hidden or disabled button does not keep a later usable one
    // from being tapped.
    for (GameObject* o : findAll(path)) {
        auto* b = o->getComponent<Button>();
        if (!b && o->getComponent<InputField>()) {
            // Tapping a text field focuses it.
            Vec2 c = UISystem::rectOf(*o).center();
            if (!UISystem::touchable(*o)) continue;
            frameWith({{InputEvent::PointerDown, c, {}}});
            frameWith({{InputEvent::PointerUp, c, {}}});
            return true;
        }
        if (b && b->interactable && b->enabled() && UISystem::touchable(*o)) {
            button = b;
            break;
        }
    }
    if (!button) {
        if (why) *why = "no visible, touchable, interactable button at " + path;
        return false;
    }
    return tapButton(*button, why);
}

bool Driver::tapButton(Button& b, std::string* why) {
    Button* button = &b;
    GameObject* obj = button->gameObject();
    Vec2 c = tapRect(*obj).center();
    // The tap may destroy the button, so it is held through a Ref. A button that is gone
    // afterwards counts as tapped; one still there must show a changed click count.
    Ref<Button> ref = button;
    int before = button->clicks();
    frameWith({{InputEvent::PointerDown, c, {}}});
    frameWith({{InputEvent::PointerUp, c, {}}});
    if (ref && ref->clicks() == before) {
        if (why) *why = "the tap on " + pathOf(*obj) + " was taken by something above it";
        return false;
    }
    return true;
}

// Cuts the object down to what its enclosing scroll views show, so the tap lands on the visible
// part. A button from y 900 to 1100 in a view ending at 1000 is tapped at 950, not at 1000 on the
// edge.
Rect Driver::tapRect(const GameObject& obj) {
    Rect r = UISystem::rectOf(obj);
    for (const GameObject* o = obj.parent(); o; o = o->parent())
        if (o->getComponent<ScrollView>()) r = r.intersect(UISystem::rectOf(*o));
    return r;
}

bool Driver::type(const std::string& path, const std::string& text, std::string* why) {
    for (GameObject* o : findAll(path))
        if (auto* f = o->getComponent<InputField>(); f && UISystem::visible(*o)) {
            // The text is set directly, without focusing the field or sending key events; the
            // frame after it lets the scene react.
            f->setText(text);
            frames(1);
            return true;
        }
    if (why) *why = "no visible input field at " + path;
    return false;
}

bool Driver::expect(const std::string& path, const std::string& want, std::string* why) {
    // Only the one object find() picks is tested: if it has no Label, a later match that has one
    // is not tried. The text must be equal in full.
    GameObject* o = find(path);
    Label* l = o ? o->getComponent<Label>() : nullptr;
    if (!o || !l || !UISystem::visible(*o)) {
        if (why) *why = "no visible label at " + path;
        return false;
    }
    if (l->text != want) {
        if (why) *why = path + " reads \"" + l->text + "\", expected \"" + want + "\"";
        return false;
    }
    return true;
}

bool Driver::until(const std::string& path, float seconds, std::string* why) {
    int limit = static_cast<int>(std::lround(seconds * 30.0f));
    // Looks before the first frame and again after the last: 1 s means 30 frames and 31 looks, and
    // 0 s looks once without running a frame.
    for (int i = 0; i <= limit; ++i) {
        if (visible(path)) return true;
        if (i < limit) frames(1);
    }
    if (why) *why = path + " not visible after " + std::to_string(static_cast<int>(seconds)) + " s";
    return false;
}

// Press, move and release each take one frame, and other frames may run between them, which allows
// drags and long holds.
void Driver::press(Vec2 p) {
    frameWith({{InputEvent::PointerDown, p, {}}});
}
void Driver::move(Vec2 p) {
    frameWith({{InputEvent::PointerMove, p, {}}});
}
void Driver::back() {
    frameWith({{InputEvent::Back, {}, {}}});
}
void Driver::focus(bool gained) {
    frameWith({{gained ? InputEvent::FocusGained : InputEvent::FocusLost, {}, {}}});
}
void Driver::release(Vec2 p) {
    frameWith({{InputEvent::PointerUp, p, {}}});
}

std::string Driver::dump() {
    std::ostringstream out;
    if (!scene()) return {};
    scene()->root().visit([&](GameObject& o) {
        // The root is skipped because its path is empty. An object with several of these
        // components gets a line for each.
        if (&o == &scene()->root() || !UISystem::visible(o)) return;
        if (auto* l = o.getComponent<Label>(); l && l->enabled())
            out << pathOf(o) << " = " << l->text << "\n";
        if (auto* f = o.getComponent<InputField>(); f && f->enabled())
            out << pathOf(o) << " = " << f->text << "\n";
        if (auto* b = o.getComponent<Button>(); b && b->enabled())
            out << pathOf(o) << (b->interactable ? " [button]" : " [button, disabled]") << "\n";
    });
    return out.str();
}
