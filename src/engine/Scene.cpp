#include "engine/Scene.h"

#include "engine/Physics.h"

#include <algorithm>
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

void Scene::runUpdates(float dt) {
    // Collect first: an update may add or destroy objects. Refs guard against the latter.
    std::vector<Ref<Component>> live;
    root_->visit([&](GameObject& o) {
        if (o.pendingDestroy_ || !o.activeInHierarchy()) return;
        for (auto& c : o.components_)
            if (c->enabled_ && c->awoken_) live.emplace_back(c.get());
    });
    for (auto& r : live) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled() || c->gameObject()->pendingDestroy_) continue;
        if (!c->started_) {
            c->started_ = true;
            c->start();
        }
    }
    for (auto& r : live) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled() || c->gameObject()->pendingDestroy_) continue;
        c->update(dt);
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
