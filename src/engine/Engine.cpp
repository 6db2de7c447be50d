/*
 * Runs the game one frame at a time: input events become button clicks, text entry, scrolling and
 * back steps, the scene advances, and a list of what to draw is built. In frame(), route() handles
 * input, the scene steps, a waiting scene change is carried out, and layout precedes the draw
 * list. Scene builders sit in one process-wide registry and must be registered before their name
 * is loaded. The press in progress and the focused field can outlive a frame, and a scene load
 * resets both.
 */
#include "engine/Engine.h"

#include "engine/Audio.h"
#include "engine/Draw.h"
#include "engine/Log.h"
#include "engine/UI.h"

#include <algorithm>
#include <map>

namespace {
// Built on first use, so a registration made during static initialisation finds the map ready
// whatever the order of the source files.
std::map<std::string, Engine::Builder>& builders() {
    static std::map<std::string, Engine::Builder> b;
    return b;
}
Engine*& running() {
    static Engine* e = nullptr;
    return e;
}
// A press that moves further than this along a scroll view becomes a drag, not a tap.
constexpr float kDragThreshold = 24;

bool isTarget(const GameObject& o) {
    // A button that is not interactable still counts, so it keeps a tap from reaching what lies
    // beneath it.
    if (o.getComponent<Button>() || o.getComponent<InputField>() || o.getComponent<ScrollView>()) return true;
    auto* img = o.getComponent<Image>();
    return img && img->raycastTarget;
}

// The topmost touch target under p on one layer, honouring scroll-view clipping.
const GameObject* hitIn(const GameObject& o, Vec2 p, Rect parent, Rect clip, bool isRoot) {
    if (!o.activeSelf() || o.pendingDestroy()) return nullptr;
    // A nested layer is left out of this walk because hitTest() asks layers separately, by sort
    // order.
    if (!isRoot && o.getComponent<Layer>()) return nullptr;
    Rect r = UISystem::rectIn(o, parent);
    const GameObject* best = nullptr;
    if (isTarget(o) && r.contains(p) && clip.contains(p)) best = &o;
    // The scroll view itself was tested against the outer clip; only its children are cut to its
    // rectangle.
    if (o.getComponent<ScrollView>()) clip = clip.intersect(r);
    for (auto& ch : o.children())
        if (auto* h = hitIn(*ch, p, r, clip, false)) best = h;
    return best;
}
} // namespace

struct Engine::Press {
    Ref<GameObject> target;
    Ref<ScrollView> scroll;
    Vec2 start;
    float startScroll = 0;
    bool dragging = false;
};

Engine::Engine()
    : draw_(std::make_unique<DrawList>()), previous_(std::make_unique<DrawList>()),
      press_(std::make_unique<Press>()) {
    running() = this;
}

Engine::~Engine() {
    unload();
    if (running() == this) running() = nullptr;
}

Engine* Engine::current() {
    return running();
}

void Engine::registerScene(const std::string& name, Builder builder) {
    builders()[name] = std::move(builder);
}
bool Engine::hasScene(const std::string& name) {
    return builders().count(name) > 0;
}
std::vector<std::string> Engine::sceneNames() {
    std::vector<std::string> out;
    for (const auto& [name, b] : builders())
        out.push_back(name);
    return out;
}

void Engine::loadScene(const std::string& name) {
    // With a scene present the switch waits for the end of frame(), so the scene asking for it is
    // not destroyed in the middle of its own step. A later request before then replaces the
    // earlier one.
    if (!scene_)
        loadSceneNow(name);
    else
        pendingScene_ = name;
}

void Engine::loadSceneNow(const std::string& name) {
    auto it = builders().find(name);
    // Checked before unload(), so an unknown name leaves the current scene in place.
    if (it == builders().end()) {
        Log::write("No scene named " + name);
        return;
    }
    unload();
    *press_ = {};
    focused_ = nullptr;
    scene_ = std::make_unique<Scene>(name);
    ++loads_;
    it->second(*scene_);
    scene_->awakeAll();
    drawChanged_ = true;
}

void Engine::unload() {
    scene_.reset();
    pendingScene_.clear();
}

const DrawList& Engine::drawList() const {
    return *draw_;
}

namespace {
const GameObject* hitTest(Scene& scene, Vec2 p) {
    std::vector<std::pair<Layer*, GameObject*>> layers;
    scene.root().visitActive([&](GameObject& o) {
        if (auto* l = o.getComponent<Layer>(); l && l->drawn && l->touchable && l->enabled())
            layers.emplace_back(l, &o);
    });
    std::stable_sort(layers.begin(), layers.end(),
                     [](auto& a, auto& b) { return a.first->sortOrder > b.first->sortOrder; });
    const Rect screen{0, 0, kRefWidth, canvasHeight()};
    // Among equal sort orders the later in tree order draws on top, so it is asked first.
    for (size_t i = 0; i < layers.size();) {
        size_t j = i;
        while (j < layers.size() && layers[j].first->sortOrder == layers[i].first->sortOrder)
            ++j;
        // Walks one group of equal sort orders backwards. With orders 5, 5, 0 the first group is i
        // = 0, j = 2, so k takes 1 and then 0, and the layer of order 0 is asked only if both
        // miss.
        for (size_t k = j; k-- > i;)
            if (auto* h = hitIn(*layers[k].second, p, screen, screen, true)) return h;
        i = j;
    }
    return nullptr;
}
} // namespace

void Engine::route(const std::vector<InputEvent>& events) {
    auto& in = Input::s();
    // These two describe the current batch only, while held carries over between frames. A press
    // and release in one batch leave both true and held false.
    in.down = in.up = false;
    for (const auto& e : events) {
        switch (e.kind) {
        case InputEvent::PointerDown: {
            in.down = in.held = true;
            in.pos = e.pos;
            const GameObject* hit = scene_ ? hitTest(*scene_, e.pos) : nullptr;
            in.overUI = hit != nullptr;
            *press_ = {};
            press_->start = e.pos;
            if (hit) {
                auto* obj = const_cast<GameObject*>(hit);
                press_->target = obj;
                // Starts at the target itself, so a press on a scroll view's empty area can drag
                // it too; the nearest one wins when they are nested.
                for (GameObject* o = obj; o; o = o->parent())
                    if (auto* sv = o->getComponent<ScrollView>()) {
                        press_->scroll = sv;
                        press_->startScroll = sv->scrollY;
                        break;
                    }
                if (auto* b = obj->getComponent<Button>(); b && b->interactable) b->pressed_ = true;
            }
            if (auto* f = focused_.get(); f && (!hit || hit != f->gameObject())) {
                f->focus(false);
                focused_ = nullptr;
            }
            break;
        }
        case InputEvent::PointerMove: {
            in.pos = e.pos;
            if (auto* sv = press_->scroll.get(); sv && in.held) {
                float dy = e.pos.y - press_->start.y;
                // A press from y 300 to 270 gives dy = -30, beyond 24, so it becomes a drag, and a
                // scroll that began at 100 goes to 130. Moving back within the threshold does not
                // turn it into a tap again.
                if (!press_->dragging && std::abs(dy) > kDragThreshold) {
                    press_->dragging = true;
                    if (auto* t = press_->target.get())
                        if (auto* b = t->getComponent<Button>()) b->pressed_ = false;
                }
                if (press_->dragging) sv->scrollTo(press_->startScroll - dy);
            }
            break;
        }
        case InputEvent::PointerUp: {
            in.up = true;
            in.held = false;
            in.pos = e.pos;
            GameObject* t = press_->target.get();
            // The target is looked at afresh on release, since it may have moved, been hidden or
            // gone since the press. Sliding off it cancels the tap.
            bool tapped =
                t && !press_->dragging && UISystem::touchable(*t) && UISystem::rectOf(*t).contains(e.pos);
            if (t)
                if (auto* b = t->getComponent<Button>()) {
                    b->pressed_ = false;
                    if (tapped && b->interactable && b->enabled()) b->click();
                }
            if (t && tapped)
                if (auto* f = t->getComponent<InputField>(); f && f->enabled()) {
                    f->focus(true);
                    focused_ = f;
                }
            *press_ = {};
            break;
        }
        case InputEvent::Text:
            if (auto* f = focused_.get()) f->insert(e.text);
            break;
        case InputEvent::Backspace:
            if (auto* f = focused_.get()) f->backspace();
            break;
        case InputEvent::Enter:
            if (auto* f = focused_.get()) f->focus(false);
            focused_ = nullptr;
            break;
        case InputEvent::Back:
            // A focused field gives up the keyboard first, as a phone's back key does.
            if (auto* f = focused_.get()) {
                f->focus(false);
                focused_ = nullptr;
                break;
            }
            if (scene_ && !scene_->navigator().back()) ++backsUnhandled_;
            break;
        case InputEvent::FocusGained:
        case InputEvent::FocusLost:
            if (scene_) scene_->applicationFocus(e.kind == InputEvent::FocusGained);
            break;
        }
    }
    // Worked out after the whole batch, so it reflects the focus the last event left behind.
    in.wantsText = focused_.get() && focused_->focused() && UISystem::visible(*focused_->gameObject());
}

void Engine::frame(const std::vector<InputEvent>& events, float dt) {
    running() = this;
    if (!scene_) return;
    Navigator& nav = scene_->navigator();
    // The navigator stays deferred through input and step. apply() must come before the scene load
    // below, which destroys the scene this reference belongs to.
    nav.setDeferred(true);
    route(events);
    scene_->step(dt);
    nav.apply();
    nav.setDeferred(false);
    if (!pendingScene_.empty()) {
        // Moved out first because loadSceneNow() takes the name by reference and its unload()
        // clears pendingScene_ before the new scene is made from it.
        std::string next = std::move(pendingScene_);
        pendingScene_.clear();
        loadSceneNow(next);
        // The new scene starts in the frame that loads it, so the first frame drawn of it is the
        // screen it opens with rather than an empty one.
        if (scene_) {
            Navigator& opening = scene_->navigator();
            opening.setDeferred(true);
            scene_->startAll();
            opening.apply();
            opening.setDeferred(false);
        }
    }
    UISystem::layout(*scene_);
    // The last frame's list moves to previous_ before draw_ is overwritten, which gives the
    // comparison below both frames.
    std::swap(draw_, previous_);
    *draw_ = buildDrawList(*scene_);
    const bool changed = !(*draw_ == *previous_);
    drawChanged_ = drawChanged_ || changed;
    // A frame that took input or looked different may be followed by more (a fade between
    // screens is drawn from the clock alone): only a frame that changed nothing lets the window sleep.
    stirred_ = changed || !events.empty();
    // The sound device sleeps once its last sound has played out.
    Audio::update();
}

int Engine::quietFrames() {
    // While a sound plays, frames go on, so the frame after its end puts the device to sleep.
    if (!scene_ || stirred_ || !pendingScene_.empty() || scene_->wantsFrames() || Audio::busy()) return 0;
    int due = scene_->framesToNextTimer(kFrameTime);
    // Zero here means no timer is pending. Otherwise two frames are held back to be stepped
    // normally: due = 10 answers 8, and due = 1 or 2 answers 0.
    if (due == 0) return kQuietForever;
    return std::max(0, due - 2);
}

void Engine::skipFrames(int frames) {
    if (scene_ && frames > 0) scene_->skipFrames(frames, kFrameTime);
}

void loadScene(const std::string& name) {
    if (auto* e = Engine::current()) e->loadScene(name);
}
