/*
 * Keeps the scene tree: a node owns its children and components and holds plain back pointers to
 * its parent and scene. Joining a tree hands the parent's scene down the whole subtree, and a
 * component attached to a node in a scene goes to that scene's adopt() at once. Inside a scene
 * destruction is queued, so a marked node can still stand in the tree for a while. World
 * transforms are not stored but worked out on request by walking up the parents.
 */
#include "engine/GameObject.h"

#include "engine/Rotation.h"
#include "engine/Scene.h"

#include <algorithm>

Scene* Component::scene() const {
    return owner_ ? owner_->scene() : nullptr;
}

// The effective state is sampled before and after the assignment, so on an inactive object only
// the flag changes; the hook follows when the object becomes active. A component not yet awoken
// gets neither hook.
void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    bool was = isActiveAndEnabled();
    enabled_ = on;
    bool now = isActiveAndEnabled();
    if (awoken_ && was != now) now ? onEnable() : onDisable();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
    // Children first, then our own components, so a component's onDestroy still sees its object.
    children_.clear();
    for (auto& c : components_)
        if (c->awoken_) c->onDestroy();
    // Kept until every onDestroy has run, so a component can still reach its siblings there.
    components_.clear();
}

GameObject* GameObject::addChild(std::string childName) {
    return addChild(std::make_unique<GameObject>(std::move(childName)));
}

GameObject* GameObject::addChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    raw->setScene(scene_);
    return raw;
}

void GameObject::setScene(Scene* s) {
    scene_ = s;
    for (auto& ch : children_)
        ch->setScene(s);
}

GameObject* GameObject::find(std::string_view childName) const {
    for (auto& ch : children_) {
        // Passes over the marked child's whole subtree, so a replacement of the same name is found
        // while the old one awaits destruction.
        if (ch->pendingDestroy_) continue;
        if (ch->name == childName) return ch.get();
        if (auto* f = ch->find(childName)) return f;
    }
    return nullptr;
}

// "HUD/Score" finds the first HUD anywhere below, then the first Score anywhere below that; it
// does not go back to try a second HUD. A name not found makes `at` null, which ends the loop and
// is the answer.
GameObject* GameObject::findPath(std::string_view path) const {
    const GameObject* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view seg =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        at = at->find(seg);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(at);
}

// With a scene and a parent the object is only marked and queued. With a parent alone it is freed
// before the call returns, so the caller must not use the pointer afterwards. Without a parent
// nothing happens, as its owner is not known here.
void GameObject::destroy() {
    if (pendingDestroy_) return;
    if (scene_ && parent_) {
        pendingDestroy_ = true;
        scene_->queueDestroy(this);
        return;
    }
    if (parent_) {
        pendingDestroy_ = true;
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
        if (it != sib.end()) {
            // Moved out before the erase, so the destructor runs when the sibling list is already
            // in order.
            std::unique_ptr<GameObject> dying = std::move(*it);
            sib.erase(it);
        } // `this` is gone here
    }
}

void GameObject::destroyChildren() {
    for (auto& ch : children_)
        ch->destroy();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    bool was = activeInHierarchy();
    active_ = on;
    if (was != activeInHierarchy()) notifyActive(was);
}

void GameObject::notifyActive(bool wasActive) {
    // Tell every awoken, enabled component below that its object came or went.
    visit([wasActive](GameObject& o) {
        for (auto& c : o.components_) {
            if (!c->awoken_ || !c->enabled_) continue;
            wasActive ? c->onDisable() : c->onEnable();
        }
    });
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (scene_) scene_->adopt(ref);
}

// Builds the copy outside any scene, so nothing in it is adopted until instantiate() has placed
// it. Children marked for destruction are left out.
std::unique_ptr<GameObject> GameObject::cloneTree() const {
    auto copy = std::make_unique<GameObject>(name);
    copy->tag = tag;
    copy->position = position;
    copy->rotation = rotation;
    copy->scale = scale;
    copy->rect = rect;
    copy->active_ = active_;
    for (auto& c : components_) {
        auto cc = c->clone();
        cc->owner_ = copy.get();
        cc->awoken_ = false;
        cc->started_ = false;
        copy->components_.push_back(std::move(cc));
    }
    for (auto& ch : children_) {
        if (ch->pendingDestroy_) continue;
        auto sub = ch->cloneTree();
        sub->parent_ = copy.get();
        copy->children_.push_back(std::move(sub));
    }
    return copy;
}

GameObject* GameObject::instantiate(GameObject* newParent) const {
    auto copy = cloneTree();
    GameObject* raw = copy.get();
    if (!newParent) return nullptr;
    // addChild hands the scene to the subtree; awake the copy's components once it is whole.
    raw->parent_ = newParent;
    newParent->children_.push_back(std::move(copy));
    raw->setScene(newParent->scene_);
    if (raw->scene_)
        raw->visit([](GameObject& o) {
            for (auto& c : o.components_)
                o.scene_->adopt(*c);
        });
    return raw;
}

void GameObject::visit(const std::function<void(GameObject&)>& fn) {
    fn(*this);
    // Index loop: fn may add children.
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->visit(fn);
}

Vec2 GameObject::worldPosition() const {
    Vec2 p = position.xy();
    // Starts at the parent, since an object's own rotation and scale do not move its origin. Scale
    // comes first, then rotation, then the offset: (1, 0) under an unturned parent at (10, 5) with
    // scale 2 gives (12, 5).
    for (const GameObject* o = parent_; o; o = o->parent_)
        p = o->position.xy() + rotate(p * o->scale, o->rotation);
    return p;
}

float GameObject::worldRotation() const {
    float r = 0;
    for (const GameObject* o = this; o; o = o->parent_)
        r += o->rotation;
    return r;
}

float GameObject::worldScale() const {
    float k = 1;
    for (const GameObject* o = this; o; o = o->parent_)
        k *= o->scale;
    return k;
}
