#include "engine/Scene.h"

#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

Scene::Scene(std::string name) : name_(std::move(name)), root_(std::make_unique<GameObject>("")) {
    root_->setScene(this);
}

Scene::~Scene() {
    // Objects first: colliders give their bodies back while the world still exists.
    root_.reset();
    physics_.reset();
}

void Scene::awakeAll() {
    built_ = true;
    runnersStale_ = true;
    root_->visit([](GameObject& o) {
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (!c.awoken_ && !o.pendingDestroy_) {
                c.awoken_ = true;
                c.awake();
            }
        }
    });
}

void Scene::adopt(Component& c) {
    // Before the layout finished, awakeAll() will come; afterwards a new component awakes at once.
    if (!built_ || c.awoken_) return;
    c.awoken_ = true;
    runnersStale_ = true;
    c.awake();
}

void Scene::after(float seconds, std::function<void()> fn) {
    timers_.push_back({time_ + std::max(0.0f, seconds), timerSeq_++, std::move(fn)});
}

PhysicsWorld& Scene::physics() {
    if (!physics_) physics_ = std::make_unique<PhysicsWorld>();
    return *physics_;
}

void Scene::queueDestroy(GameObject* obj) {
    doomed_.push_back(obj);
}

std::vector<Ref<Component>> Scene::live() {
    if (runnersStale_) {
        runners_.clear();
        root_->visit([&](GameObject& o) {
            for (auto& c : o.components_)
                if (c->awoken_ && (!c->started_ || c->ownUpdate_)) runners_.emplace_back(c.get());
        });
        runnersStale_ = false;
    }
    // Those that run in this frame; an update may add or destroy objects, Refs guard against the latter.
    std::vector<Ref<Component>> out;
    for (auto& r : runners_) {
        Component* c = r.get();
        if (c && c->enabled_ && !c->owner_->pendingDestroy_ && c->owner_->activeInHierarchy())
            out.push_back(r);
    }
    return out;
}

void Scene::startEach(const std::vector<Ref<Component>>& live) {
    for (auto& r : live) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled() || c->gameObject()->pendingDestroy_) continue;
        if (!c->started_) {
            c->started_ = true;
            c->start();
        }
    }
}

void Scene::runUpdates(float dt) {
    std::vector<Ref<Component>> now = live();
    startEach(now);
    for (auto& r : now) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled() || c->gameObject()->pendingDestroy_) continue;
        c->update(dt);
    }
    // Those that turned out to have no update of their own, once started, never run again.
    std::erase_if(runners_, [](const Ref<Component>& r) {
        const Component* c = r.get();
        return !c || (c->started_ && !c->ownUpdate_);
    });
}

void Scene::startAll() {
    if (!built_) awakeAll();
    startEach(live());
}

bool Scene::wantsFrames() {
    if (physics_ && physics_->anyMoving()) return true;
    for (auto& r : live()) {
        const Component* c = r.get();
        if (c && (!c->started_ || (c->ownUpdate_ && c->wantsFrames()))) return true;
    }
    return false;
}

int Scene::framesToNextTimer(float dt) const {
    if (timers_.empty()) return 0;
    float at = timers_.front().at;
    for (auto& t : timers_)
        at = std::min(at, t.at);
    double steps = std::ceil((static_cast<double>(at) - 1e-5 - time_) / dt);
    return static_cast<int>(std::clamp(steps, 1.0, 1e9));
}

void Scene::skipFrames(int frames, float dt) {
    // A frame to spare before a pending timer: the clock's sums round, and a timer must not
    // fire late.
    if (int due = framesToNextTimer(dt); due > 0) frames = std::min(frames, due - 2);
    for (int i = 0; i < frames; ++i) {
        time_ += dt;
        ++frames_;
    }
}

void Scene::runTimers() {
    // Due sequences in the order they were started; those they start wait for a later frame.
    std::vector<Timed> due;
    auto split = std::stable_partition(timers_.begin(), timers_.end(),
                                       [this](const Timed& t) { return t.at > time_ + 1e-5f; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(timers_.end()));
    timers_.erase(split, timers_.end());
    std::sort(due.begin(), due.end(),
              [](const Timed& a, const Timed& b) { return a.at != b.at ? a.at < b.at : a.seq < b.seq; });
    for (auto& t : due)
        t.fn();
}

void Scene::flushDestroys() {
    while (!doomed_.empty()) {
        auto batch = std::move(doomed_);
        doomed_.clear();
        // Everything in the batch is still alive here; drop those whose ancestor goes too.
        std::unordered_set<GameObject*> all(batch.begin(), batch.end()), done;
        std::vector<GameObject*> tops;
        for (GameObject* o : batch) {
            bool nested = false;
            for (GameObject* p = o->parent_; p && !nested; p = p->parent_)
                nested = all.count(p) > 0;
            if (!nested && done.insert(o).second) tops.push_back(o);
        }
        for (GameObject* o : tops) {
            auto& sib = o->parent_->children_;
            auto it = std::find_if(sib.begin(), sib.end(), [o](auto& c) { return c.get() == o; });
            if (it == sib.end()) continue;
            // Out of the list before it dies, so its onDestroy sees a consistent tree.
            std::unique_ptr<GameObject> dying = std::move(*it);
            sib.erase(it);
            dying.reset();
        }
    }
}

void Scene::applicationFocus(bool focused) {
    std::vector<Ref<Component>> live;
    root_->visit([&](GameObject& o) {
        if (o.pendingDestroy_ || !o.activeInHierarchy()) return;
        for (auto& c : o.components_)
            if (c->enabled_ && c->awoken_) live.emplace_back(c.get());
    });
    for (auto& r : live)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) c->onApplicationFocus(focused);
}

void Scene::step(float dt) {
    if (!built_) awakeAll();
    time_ += dt;
    runUpdates(dt);
    if (physics_) physics_->step(dt);
    runTimers();
    flushDestroys();
    ++frames_;
}
