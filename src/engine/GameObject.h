#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class GameObject;
class Scene;
class Collider2D;
struct Collision2D;
class Wiring;

// Something with a life that Refs can watch.
class Lifetime {
public:
    const std::shared_ptr<int>& lifeToken() const { return life_; }

protected:
    Lifetime() = default;
    Lifetime(const Lifetime&) : life_(std::make_shared<int>(0)) {}
    // An assigned object keeps its own life: the Refs watching it stay with it.
    Lifetime& operator=(const Lifetime&) { return *this; } // NOLINT(bugprone-unhandled-self-assignment)

private:
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

template <class T> void Ref<T>::reset(T* p) {
    p_ = p;
    if (p)
        life_ = p->lifeToken();
    else
        life_.reset();
}

// Names a component class, so a lookup by type compares addresses instead of casting.
using ComponentType = const void*;
template <class T> inline constexpr char kComponentTypeTag = 0;
template <class T> constexpr ComponentType componentType() {
    return &kComponentTypeTag<T>;
}
// The component classes a component is an instance of, from Component to its own.
struct ComponentTypes {
    static constexpr int kMax = 8;
    ComponentType ids[kMax]{};
    int count = 0;
    bool has(ComponentType t) const {
        for (int i = count; i-- > 0;)
            if (ids[i] == t) return true;
        return false;
    }
};

// Behaviour attached to a GameObject. Lifecycle: awake() once the object is in a scene (after
// a layout built the whole scene, or after a copy was made), start() before the first update
// in which it is enabled and active, update(dt) every frame while enabled and active.
class Component : public Lifetime {
public:
    virtual ~Component() = default;

    GameObject* gameObject() const { return owner_; }
    Scene* scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void awake() {}
    virtual void start() {}
    // Only components that override it are updated: this one marks its component as having no
    // update of its own (so an override must not call it).
    virtual void update(float /*dt*/) { ownUpdate_ = false; }
    // Asked of components with an update of their own: whether the next updates may change
    // anything. A running clock, an animation or a countdown answers true; answer false while
    // idle so the window can sleep until the next input instead of stepping an unchanged world.
    virtual bool wantsFrames() const { return true; }
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onTriggerEnter2D(Collider2D&) {}
    // The app came to the front (true) or went behind another app (false).
    virtual void onApplicationFocus(bool /*focused*/) {}

    // Names the links the layout must set on this component (see Wiring).
    virtual void wire(Wiring&) const {}

    // A copy for a template copy; handlers added at run time are not part of a copy.
    virtual std::unique_ptr<Component> clone() const = 0;

    // The classes this component is an instance of, for GameObject::getComponent.
    static const ComponentTypes& componentTypes() {
        static const ComponentTypes t{{componentType<Component>()}, 1};
        return t;
    }
    virtual const ComponentTypes& types() const { return componentTypes(); }

protected:
    Component() = default;
    Component(const Component& o) : Lifetime(o), enabled_(o.enabled_) {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool ownUpdate_ = true; // until the base update() says otherwise
};

// Gives a component its clone() by copy construction, and its type for lookups.
template <class Derived, class Base = Component> class ComponentOf : public Base {
public:
    using Base::Base;
    using ComponentClass = Derived;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    static const ComponentTypes& componentTypes() {
        static const ComponentTypes t = [] {
            ComponentTypes c = Base::componentTypes();
            if (c.count < ComponentTypes::kMax) c.ids[c.count++] = componentType<Derived>();
            return c;
        }();
        return t;
    }
    const ComponentTypes& types() const override { return componentTypes(); }
};

// Classes declared through ComponentOf are found by their type; others (a class that derives
// from a component without ComponentOf, an interface) by dynamic_cast.
template <class T> constexpr bool isRegisteredComponent() {
    if constexpr (requires { typename T::ComponentClass; })
        return std::is_same_v<typename T::ComponentClass, T>;
    else
        return false;
}

// A node of the scene: name, tag, active flag, a world transform, a UI rectangle, owned
// children and owned components.
class GameObject : public Lifetime {
public:
    // Anchored UI rectangle: anchors are fractions of the parent's rectangle (0,0 top left),
    // offsets are reference pixels added to the anchored corners.
    struct RectTransform {
        Vec2 anchorMin{0, 0}, anchorMax{1, 1};
        Vec2 offsetMin{0, 0}, offsetMax{0, 0};
    };

    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    // World placement: x, y (z for ordering), rotation about z in degrees, uniform scale.
    Vec3 position;
    float rotation = 0;
    float scale = 1;
    RectTransform rect;

    // --- hierarchy
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* addChild(std::string childName);
    GameObject* addChild(std::unique_ptr<GameObject> child);
    Scene* scene() const { return scene_; }
    // The first object named `childName` below this one, depth first in tree order.
    GameObject* find(std::string_view childName) const;
    // The component of type T on the first object named `childName` below this one.
    template <class T> T* findComponent(std::string_view childName) const {
        GameObject* o = find(childName);
        return o ? o->getComponent<T>() : nullptr;
    }
    // Names joined by '/', each standing somewhere below the one before.
    GameObject* findPath(std::string_view path) const;
    // Destroyed at the end of the frame (at once when not in a running scene).
    void destroy();
    bool pendingDestroy() const { return pendingDestroy_; }
    // Destroys every child (deferred).
    void destroyChildren();

    // --- active state
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    // --- components
    template <class T, class... Args> T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T> T* getComponent() const {
        if constexpr (isRegisteredComponent<T>()) {
            constexpr ComponentType want = componentType<T>();
            for (auto& c : components_)
                if (c->types().has(want)) return static_cast<T*>(c.get());
        } else {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T> T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T> T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // A deep copy of this object (subtree, components, names) placed under `newParent`.
    // The copy's components are awoken when the parent is in a scene.
    GameObject* instantiate(GameObject* newParent) const;

    // Visits this object and every descendant in tree order.
    void visit(const std::function<void(GameObject&)>& fn);
    // The same, but only objects active in the hierarchy and not about to be destroyed: an
    // inactive object's subtree is skipped whole. Call it on an active object.
    template <class F> void visitActive(F&& fn) {
        if (!active_ || pendingDestroy_) return;
        fn(*this);
        // Index loop: fn may add children.
        for (size_t i = 0; i < children_.size(); ++i)
            children_[i]->visitActive(fn);
    }

    // Where the object stands in the world: its position carried through every parent's
    // position, rotation and scale, as a child of a turned pivot moves with the turn.
    Vec2 worldPosition() const;
    // The sum of its own and its parents' rotations, in degrees.
    float worldRotation() const;
    // The product of its own and its parents' scales.
    float worldScale() const;

private:
    friend class Scene;
    void attach(std::unique_ptr<Component> c);
    std::unique_ptr<GameObject> cloneTree() const;
    void setScene(Scene* s);
    void notifyActive(bool wasActive);

    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool active_ = true;
    bool pendingDestroy_ = false;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// A single shared instance of a component type: the first one registers itself in awake(),
// a second copy destroys its own object. The pointer clears when its object dies.
template <class T> class SharedInstance {
public:
    static T* get() { return ref().get(); }
    // Call from awake(); answers false (and destroys the object) when one already exists.
    static bool claim(T* self) {
        if (get() && get() != self) {
            self->gameObject()->destroy();
            return false;
        }
        ref() = self;
        return true;
    }

private:
    static Ref<T>& ref() {
        static Ref<T> r;
        return r;
    }
};
