#pragma once
#include "engine/GameObject.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;
class Rigidbody2D;
class Collider2D;

// What a component hears about a solid contact: the other side of it.
struct Collision2D {
    GameObject* gameObject = nullptr; // the other object
    Collider2D* collider = nullptr;   // the other object's collider
    Rigidbody2D* rigidbody = nullptr; // the other object's body, if it has one
    std::string tag;                  // the other object's tag
    Vec2 point;                       // where they touched, in world units
};

// The 2D physics of one scene: zero gravity, one Box2D body per object that has a
// Rigidbody2D or a collider. Contacts found during a step are queued and handed to the
// components after it, so handlers may create, destroy or switch off whatever they like.
class PhysicsWorld : public Lifetime {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Picks up object moves and switches, steps, writes the bodies back into their objects
    // and then delivers the contacts and trigger entries of the step.
    void step(float dt);

    int bodyCount() const { return int(bodies_.size()); }
    // Whether a body of an active object may still move: a dynamic or kinematic one Box2D has
    // not put to sleep. The bodies of a hidden pitch do not count.
    bool anyMoving() const;
    // Contacts and trigger entries delivered by the last step (both sides count once).
    int lastEventCount() const { return lastEvents_; }

    // Internal: the body of one object, shared by its Rigidbody2D and its colliders.
    struct Body {
        GameObject* key = nullptr; // identity only; never read through after the object dies
        Ref<GameObject> object;
        b2Body* body = nullptr;
        Rigidbody2D* rigidbody = nullptr;   // detaches itself before it dies
        std::vector<Collider2D*> colliders; // likewise
        // What we last wrote into or read from the object, to spot moves made by game code.
        Vec2 localPos;
        float localRot = 0;
        Vec2 parentPos;
        float parentRot = 0;
        float parentScale = 1;
        // The body's pose as Box2D last had it (radians), to skip write-backs of resting bodies.
        Vec2 worldPos;
        float worldAngle = 0;
    };
    Body* acquire(GameObject& obj);
    void release(Body* b);
    void setRigidbody(Body* b, Rigidbody2D* rb);
    void addCollider(Body* b, Collider2D* c);
    void removeCollider(Body* b, Collider2D* c);
    // Teleports the body and its object to a world position and rotation (degrees).
    void place(Body* b, Vec2 pos, float rotDeg);

private:
    class Listener;
    struct Event {
        Ref<Collider2D> a, b;
        bool trigger = false;
        Vec2 point;
    };
    void sync(Body& b);
    void writeBack(Body& b);
    void applyMass(Body& b);
    void deliver(const Event& e, bool aSide);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::vector<std::unique_ptr<Body>> bodies_;
    std::vector<Event> events_;
    int lastEvents_ = 0;
};

namespace physics_detail {
// The link of a component to its world. Copies start unlinked, so a template copy never
// shares the original's body.
struct Link {
    Ref<PhysicsWorld> world;
    PhysicsWorld::Body* body = nullptr;
    Link() = default;
    Link(const Link&) {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): an assigned link keeps its own body
    Link& operator=(const Link&) { return *this; }
    PhysicsWorld* get() const { return body ? world.get() : nullptr; }
};
} // namespace physics_detail

// A dynamic body without gravity. Game code reads and sets its velocity directly; moving
// its object (position or rotation) teleports the body before the next step.
class Rigidbody2D : public ComponentOf<Rigidbody2D> {
public:
    ~Rigidbody2D() override;

    float mass = 1; // spread over the colliders; <= 0 keeps the shapes' own mass
    float linearDamping = 0;
    float angularDamping = 0;
    bool fixedRotation = false;
    bool isKinematic = false; // moved by its velocity only, never pushed; meets dynamic bodies only
    bool bullet = false;      // continuous collision against other moving bodies

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const; // degrees per second
    void setAngularVelocity(float degPerSec);
    // World position of the body (its object's while it has none).
    Vec2 position() const;
    void setPosition(Vec2 worldPos);
    void setRotation(float deg);
    bool hasBody() const { return link_.get() != nullptr; }

    void awake() override { attach(); }
    void onDestroy() override { detach(); }

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    void attach();
    void detach();
    b2Body* b2() const;

    physics_detail::Link link_;
    Vec2 velocity_; // held until the body exists
    float angularVelocity_ = 0;
    // Settings last handed to Box2D.
    struct Applied {
        float mass = -1;
        bool fixedRotation = false, isKinematic = false, bullet = false;
        bool valid = false;
        Applied() = default;
        Applied(const Applied&) {}
        Applied& operator=(const Applied&) { return *this; }
    } applied_;
};

// A shape on the body of its object (a static body when the object has no Rigidbody2D).
// Disabling the component switches its collisions off; a trigger reports entries instead
// of colliding.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger = false;
    Vec2 offset; // from the object's position, in its own axes
    float friction = 0.2f;
    float bounciness = 0;
    float bounceThreshold = 0.05f; // slower impacts do not bounce

    Rigidbody2D* attachedRigidbody() const;
    bool hasFixture() const { return built_.fixture != nullptr; }

    void awake() override { attach(); }
    void onDestroy() override { detach(); }
    void onEnable() override { applyFilter(); }
    void onDisable() override { applyFilter(); }

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& o) = default;
    enum class Shape { Circle, Box };
    // The shape and its own numbers (radius, or width and height).
    struct ShapeKey {
        Shape shape;
        float a, b;
    };
    virtual ShapeKey shapeKey() const = 0;

private:
    friend class PhysicsWorld;
    void attach();
    void detach();
    void build();
    void applyFilter();
    bool wantsCollisions() const;
    std::array<float, 9> key() const;

    physics_detail::Link link_;
    struct Built {
        b2Fixture* fixture = nullptr;
        std::array<float, 9> key{};
        bool colliding = true;
        Built() = default;
        Built(const Built&) {}
        Built& operator=(const Built&) { return *this; } // NOLINT(bugprone-unhandled-self-assignment)
    } built_;
};

class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f;

protected:
    ShapeKey shapeKey() const override { return {Shape::Circle, radius, 0}; }
};

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
public:
    float width = 1;
    float height = 1;

protected:
    ShapeKey shapeKey() const override { return {Shape::Box, width, height}; }
};
