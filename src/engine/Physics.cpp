/*
 * Keeps game objects and Box2D bodies in step. Components get their object's shared body record
 * from acquire() and give it up through release(), which destroys the body once no component uses
 * it. A step copies changes from the objects into Box2D, advances the world, writes moved bodies
 * back and only then delivers the queued contacts. The record remembers the pose last exchanged,
 * so a difference on either side tells who moved. Objects hold parent-relative positions and
 * degrees, bodies hold world positions and radians.
 */
#include "engine/Physics.h"

#include "engine/Rotation.h"
#include "engine/Scene.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace {

// Where an object's parent puts its children: position, rotation (degrees) and scale.
struct Pose {
    Vec2 pos;
    float rot = 0;
    float scale = 1;
};

Pose parentPose(const GameObject& obj) {
    const GameObject* chain[64];
    int n = 0;
    for (const GameObject* p = obj.parent(); p && n < 64; p = p->parent())
        chain[n++] = p;
    Pose pose;
    // The chain was filled from the nearest parent upwards, so this walks from the root down, and
    // each position is scaled and turned by what lies above it. A root at x 10 with scale 2 and a
    // parent at x 3 with scale 0.5 give x 16 and scale 1.
    while (n-- > 0) {
        const GameObject& g = *chain[n];
        pose.pos += rotate(g.position.xy() * pose.scale, pose.rot);
        pose.rot += g.rotation;
        pose.scale *= g.scale;
    }
    return pose;
}

Vec2 toWorld(const Pose& parent, Vec2 local) {
    return parent.pos + rotate(local * parent.scale, parent.rot);
}

Vec2 toLocal(const Pose& parent, Vec2 world) {
    // Undoes toWorld() in reverse order: shift, turn, then scale. A parent scale of 0 has no
    // inverse, so the division is left out.
    Vec2 p = rotate(world - parent.pos, -parent.rot);
    return parent.scale != 0 ? p / parent.scale : p;
}

b2Vec2 b2v(Vec2 v) {
    return {v.x, v.y};
}
Vec2 vec(b2Vec2 v) {
    return {v.x, v.y};
}

} // namespace

// Only queues: Box2D is locked while it reports, and handlers may change the world.
class PhysicsWorld::Listener : public b2ContactListener {
public:
    explicit Listener(std::vector<Event>& queue) : queue_(queue) {}

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        // Box2D keeps our collider in its user data as an integer; it was a pointer going in.
        auto* ca =
            reinterpret_cast<Collider2D*>(fa->GetUserData().pointer); // NOLINT(performance-no-int-to-ptr)
        auto* cb =
            reinterpret_cast<Collider2D*>(fb->GetUserData().pointer); // NOLINT(performance-no-int-to-ptr)
        if (!ca || !cb) return;
        Event e;
        e.a = ca;
        e.b = cb;
        e.trigger = fa->IsSensor() || fb->IsSensor();
        // Box2D computes no contact points for sensors, so triggers use the midpoint between the
        // two bodies' positions. A solid contact takes the average of its points: (1, 0) and (3,
        // 0) give (2, 0).
        int points = contact->GetManifold()->pointCount;
        if (!e.trigger && points > 0) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            b2Vec2 sum(0, 0);
            for (int i = 0; i < points; ++i)
                sum += wm.points[i];
            e.point = vec(sum) / float(points);
        } else {
            e.point = (vec(fa->GetBody()->GetPosition()) + vec(fb->GetBody()->GetPosition())) * 0.5f;
        }
        queue_.push_back(std::move(e));
    }

private:
    std::vector<Event>& queue_;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, 0))), listener_(std::make_unique<Listener>(events_)) {
    world_->SetContactListener(listener_.get());
}

PhysicsWorld::~PhysicsWorld() {
    world_->SetContactListener(nullptr);
    world_.reset(); // frees every body still there
}

PhysicsWorld::Body* PhysicsWorld::acquire(GameObject& obj) {
    // The address alone is not enough: a new object may be created where a dead one lay. The Ref
    // tells them apart, since it no longer yields the dead object.
    for (auto& b : bodies_)
        if (b->key == &obj && b->object.get() == &obj) return b.get();
    auto rec = std::make_unique<Body>();
    rec->key = &obj;
    rec->object = &obj;
    Pose pp = parentPose(obj);
    // Recording the pose the body is created with keeps the first sync() from taking it for a
    // move.
    rec->localPos = obj.position.xy();
    rec->localRot = obj.rotation;
    rec->parentPos = pp.pos;
    rec->parentRot = pp.rot;
    rec->parentScale = pp.scale;
    rec->worldPos = toWorld(pp, rec->localPos);
    rec->worldAngle = (pp.rot + obj.rotation) * kDeg2Rad;

    b2BodyDef def;
    // Static until setRigidbody() gives the body an owner, so an object with colliders alone stays
    // put.
    def.type = b2_staticBody;
    def.position = b2v(rec->worldPos);
    def.angle = rec->worldAngle;
    def.allowSleep = false; // game speeds are small; a body that is set moving keeps moving
    def.enabled = obj.activeInHierarchy();
    rec->body = world_->CreateBody(&def);
    bodies_.push_back(std::move(rec));
    return bodies_.back().get();
}

void PhysicsWorld::release(Body* b) {
    // The body is shared, so it stays while a Rigidbody2D or a collider still uses it. Callers
    // take themselves off the record first, and must not use the record afterwards.
    if (b->rigidbody || !b->colliders.empty()) return;
    world_->DestroyBody(b->body);
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [b](auto& p) { return p.get() == b; });
    if (it != bodies_.end()) bodies_.erase(it);
}

void PhysicsWorld::setRigidbody(Body* b, Rigidbody2D* rb) {
    b->rigidbody = rb;
    if (rb) {
        // Makes the sync() below apply the mass even if it equals the one last handed over.
        rb->applied_.valid = false;
        // Has to come before the velocities: Box2D ignores a velocity set on a static body, and
        // sync() is what makes this one dynamic or kinematic.
        sync(*b); // type, damping, mass
        b->body->SetLinearVelocity(b2v(rb->velocity_));
        b->body->SetAngularVelocity(rb->angularVelocity_ * kDeg2Rad);
    } else if (b->body->GetType() != b2_staticBody) {
        b->body->SetType(b2_staticBody);
    }
}

void PhysicsWorld::addCollider(Body* b, Collider2D* c) {
    b->colliders.push_back(c);
    // Finds the body through the collider's link, so attach() must have set that before calling
    // here.
    c->build();
    // A new fixture makes Box2D recompute the mass from the shapes, so the Rigidbody2D's mass has
    // to be put back.
    applyMass(*b);
}

void PhysicsWorld::removeCollider(Body* b, Collider2D* c) {
    if (c->built_.fixture) b->body->DestroyFixture(c->built_.fixture);
    c->built_.fixture = nullptr;
    b->colliders.erase(std::remove(b->colliders.begin(), b->colliders.end(), c), b->colliders.end());
    applyMass(*b);
}

void PhysicsWorld::place(Body* b, Vec2 pos, float rotDeg) {
    GameObject* o = b->object.get();
    if (!o) return;
    Pose pp = parentPose(*o);
    Vec2 local = toLocal(pp, pos);
    o->position.x = local.x;
    o->position.y = local.y;
    o->rotation = rotDeg - pp.rot;
    // Both halves of the record are brought up to date, so the next sync() sees no move by game
    // code and writeBack() sees none by Box2D.
    b->localPos = o->position.xy();
    b->localRot = o->rotation;
    b->parentPos = pp.pos;
    b->parentRot = pp.rot;
    b->parentScale = pp.scale;
    b->worldPos = pos;
    b->worldAngle = rotDeg * kDeg2Rad;
    b->body->SetTransform(b2v(pos), b->worldAngle);
}

void PhysicsWorld::applyMass(Body& b) {
    Rigidbody2D* rb = b.rigidbody;
    if (!rb || b.body->GetType() != b2_dynamicBody) return;
    // Starts again from the shapes' own mass, so that repeated calls do not scale an already
    // scaled inertia.
    b.body->ResetMassData();
    if (rb->mass > 0) {
        b2MassData md;
        b.body->GetMassData(&md);
        if (md.mass > 0) {
            // With density 1 a 2 by 2 box weighs 4. For a wanted mass of 2, k is 0.5 and the
            // inertia is halved too, so the body turns like the same shape made of lighter stuff.
            float k = rb->mass / md.mass;
            md.I *= k;
        } else {
            md.I = 0;
        }
        md.mass = rb->mass;
        b.body->SetMassData(&md);
    }
    rb->applied_.mass = rb->mass;
}

bool PhysicsWorld::anyMoving() const {
    for (const auto& b : bodies_) {
        const GameObject* o = b->object.get();
        if (o && o->activeInHierarchy() && b->body->GetType() != b2_staticBody && b->body->IsAwake())
            return true;
    }
    return false;
}

// Game code may have moved, switched or edited things since the last step.
void PhysicsWorld::sync(Body& b) {
    GameObject* o = b.object.get();
    if (!o) return;
    b2Body* body = b.body;
    bool active = o->activeInHierarchy();
    if (body->IsEnabled() != active) body->SetEnabled(active);

    if (Rigidbody2D* rb = b.rigidbody) {
        auto& ap = rb->applied_;
        bool massDirty = !ap.valid || ap.mass != rb->mass;
        b2BodyType type = rb->isKinematic ? b2_kinematicBody : b2_dynamicBody;
        // Box2D recomputes the mass from the shapes when the type or the fixed rotation changes,
        // hence massDirty in both cases.
        if (body->GetType() != type) {
            body->SetType(type);
            massDirty = true;
        }
        if (body->GetLinearDamping() != rb->linearDamping) body->SetLinearDamping(rb->linearDamping);
        if (body->GetAngularDamping() != rb->angularDamping) body->SetAngularDamping(rb->angularDamping);
        if (body->IsFixedRotation() != rb->fixedRotation) {
            body->SetFixedRotation(rb->fixedRotation);
            massDirty = true;
        }
        if (body->IsBullet() != rb->bullet) body->SetBullet(rb->bullet);
        ap.valid = true;
        if (massDirty) applyMass(b);
    } else if (body->GetType() != b2_staticBody) {
        body->SetType(b2_staticBody);
    }

    bool rebuilt = false;
    for (Collider2D* c : b.colliders) {
        // The key holds the settings the fixture was built from. A change, say a radius from 0.5
        // to 0.6, replaces the fixture; otherwise only the enabled state is checked, which needs
        // no rebuild.
        if (c->key() != c->built_.key) {
            if (c->built_.fixture) body->DestroyFixture(c->built_.fixture);
            c->built_.fixture = nullptr;
            c->build();
            rebuilt = true;
        } else {
            c->applyFilter();
        }
    }
    if (rebuilt) applyMass(b);

    // The recorded pose is left alone while the object is inactive, so a move made meanwhile is
    // still noticed once it is active again.
    if (!active) return;
    Pose pp = parentPose(*o);
    Vec2 lp = o->position.xy();
    // Comparing the parent's pose as well lets a body follow its ancestors: if an unscaled,
    // unrotated parent goes from x 0 to 5, a child at local x 1 is teleported to x 6. The teleport
    // leaves the velocity as it was.
    if (lp != b.localPos || o->rotation != b.localRot || pp.pos != b.parentPos || pp.rot != b.parentRot ||
        pp.scale != b.parentScale) {
        b.localPos = lp;
        b.localRot = o->rotation;
        b.parentPos = pp.pos;
        b.parentRot = pp.rot;
        b.parentScale = pp.scale;
        b.worldPos = toWorld(pp, lp);
        b.worldAngle = (pp.rot + o->rotation) * kDeg2Rad;
        body->SetTransform(b2v(b.worldPos), b.worldAngle);
    }
}

void PhysicsWorld::writeBack(Body& b) {
    if (!b.rigidbody || !b.body->IsEnabled()) return;
    GameObject* o = b.object.get();
    if (!o) return;
    Vec2 p = vec(b.body->GetPosition());
    float a = b.body->GetAngle();
    // An exact comparison is meant here: a body the step did not move keeps its object's values
    // free of rounding from the conversion. Position and rotation are tested apart below for the
    // same reason.
    if (p == b.worldPos && a == b.worldAngle) return;
    // The parent pose recorded by sync() is used, the one this body's world position was derived
    // from.
    Pose pp{b.parentPos, b.parentRot, b.parentScale};
    if (p != b.worldPos) {
        Vec2 local = toLocal(pp, p);
        o->position.x = local.x;
        o->position.y = local.y;
    }
    if (a != b.worldAngle) o->rotation = a * kRad2Deg - pp.rot;
    // Recorded as our own write; otherwise the next sync() would take it for a move by game code
    // and teleport the body.
    b.localPos = o->position.xy();
    b.localRot = o->rotation;
    b.worldPos = p;
    b.worldAngle = a;
}

void PhysicsWorld::step(float dt) {
    for (auto& b : bodies_)
        sync(*b);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (auto& b : bodies_)
        writeBack(*b);

    // Handlers may add to the queue's world (new bodies, teleports), never to this list.
    std::vector<Event> events;
    // Empties the member before any handler runs, so no contact is delivered again by a later
    // step.
    events.swap(events_);
    lastEvents_ = int(events.size());
    for (const Event& e : events) {
        deliver(e, true);
        deliver(e, false);
    }
}

// Called once for each side, and the checks are repeated each time: if a handler on side a
// destroys b's object, b's side is skipped.
void PhysicsWorld::deliver(const Event& e, bool aSide) {
    Collider2D* self = (aSide ? e.a : e.b).get();
    Collider2D* other = (aSide ? e.b : e.a).get();
    // A collider switched off (or destroyed) by an earlier handler of this step hears nothing more.
    if (!self || !other || !self->enabled() || !other->enabled()) return;
    GameObject* so = self->gameObject();
    GameObject* oo = other->gameObject();
    if (!so || !oo || !so->activeInHierarchy() || !oo->activeInHierarchy()) return;

    Collision2D hit;
    hit.gameObject = oo;
    hit.collider = other;
    hit.rigidbody = other->attachedRigidbody();
    hit.tag = oo->tag;
    hit.point = e.point;

    // Index loop over the count we started with: handlers may add components.
    size_t n = so->components().size();
    for (size_t i = 0; i < n && i < so->components().size(); ++i) {
        // The previous component's handler may have destroyed either collider, which would leave
        // `self`, `other` and the pointers in `hit` dangling.
        if (!e.a.get() || !e.b.get()) return;
        Component* c = so->components()[i].get();
        if (!c->enabled()) continue;
        if (e.trigger)
            c->onTriggerEnter2D(*other);
        else
            c->onCollisionEnter2D(hit);
    }
}

// ---------------------------------------------------------------------------- Rigidbody2D

Rigidbody2D::~Rigidbody2D() {
    detach();
}

void Rigidbody2D::attach() {
    // May be called twice: a collider that awakes first attaches the Rigidbody2D, whose own
    // awake() then finds the link set.
    if (link_.get()) return;
    GameObject* o = gameObject();
    Scene* s = o ? o->scene() : nullptr;
    if (!s) return;
    PhysicsWorld& w = s->physics();
    link_.world = &w;
    link_.body = w.acquire(*o);
    w.setRigidbody(link_.body, this);
}

void Rigidbody2D::detach() {
    if (PhysicsWorld* w = link_.get()) {
        // Saved before setRigidbody() makes the body static, which zeroes its velocities. A later
        // attach() starts from these values.
        velocity_ = velocity();
        angularVelocity_ = angularVelocity();
        PhysicsWorld::Body* b = link_.body;
        w->setRigidbody(b, nullptr);
        w->release(b);
    }
    // With the link cleared, the destructor's call after onDestroy() does nothing.
    link_.body = nullptr;
}

b2Body* Rigidbody2D::b2() const {
    return link_.get() ? link_.body->body : nullptr;
}

Vec2 Rigidbody2D::velocity() const {
    // The live value wins, since steps change it without touching velocity_.
    if (b2Body* b = b2()) return vec(b->GetLinearVelocity());
    return velocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
    velocity_ = v;
    if (b2Body* b = b2()) b->SetLinearVelocity(b2v(v));
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* b = b2()) return b->GetAngularVelocity() * kRad2Deg;
    return angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degPerSec) {
    angularVelocity_ = degPerSec;
    if (b2Body* b = b2()) b->SetAngularVelocity(degPerSec * kDeg2Rad);
}

Vec2 Rigidbody2D::position() const {
    if (b2Body* b = b2()) return vec(b->GetPosition());
    GameObject* o = gameObject();
    return o ? toWorld(parentPose(*o), o->position.xy()) : Vec2{};
}

void Rigidbody2D::setPosition(Vec2 worldPos) {
    GameObject* o = gameObject();
    if (!o) return;
    if (PhysicsWorld* w = link_.get()) {
        // Passes the body's current angle along, because place() sets position and rotation
        // together.
        w->place(link_.body, worldPos, link_.body->body->GetAngle() * kRad2Deg);
        return;
    }
    Vec2 local = toLocal(parentPose(*o), worldPos);
    o->position.x = local.x;
    o->position.y = local.y;
}

void Rigidbody2D::setRotation(float deg) {
    GameObject* o = gameObject();
    if (!o) return;
    if (PhysicsWorld* w = link_.get()) {
        w->place(link_.body, vec(link_.body->body->GetPosition()), deg);
        return;
    }
    o->rotation = deg - parentPose(*o).rot;
}

// ----------------------------------------------------------------------------- Collider2D

Collider2D::~Collider2D() {
    detach();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return link_.get() ? link_.body->rigidbody : nullptr;
}

void Collider2D::attach() {
    if (link_.get()) return;
    GameObject* o = gameObject();
    Scene* s = o ? o->scene() : nullptr;
    if (!s) return;
    // The object's Rigidbody2D may not have been awoken yet: let it make the body first.
    if (auto* rb = o->getComponent<Rigidbody2D>()) rb->attach();
    PhysicsWorld& w = s->physics();
    link_.world = &w;
    link_.body = w.acquire(*o);
    w.addCollider(link_.body, this);
}

void Collider2D::detach() {
    if (PhysicsWorld* w = link_.get()) {
        PhysicsWorld::Body* b = link_.body;
        // Comes before release(), which keeps a body that still lists a collider.
        w->removeCollider(b, this);
        w->release(b);
    }
    link_.body = nullptr;
    // If the world died first, its fixtures went with it, so the pointer is dropped without a call
    // to Box2D.
    built_.fixture = nullptr;
}

bool Collider2D::wantsCollisions() const {
    return enabled();
}

// A setting that build() reads must be listed here, or editing it later would not reach the
// fixture. The enabled state is left out because applyFilter() switches it in place.
std::array<float, 9> Collider2D::key() const {
    ShapeKey k = shapeKey();
    return {float(k.shape),   k.a,      k.b,        offset.x,       offset.y,
            float(isTrigger), friction, bounciness, bounceThreshold};
}

void Collider2D::build() {
    b2Body* body = link_.get() ? link_.body->body : nullptr;
    if (!body) return;
    ShapeKey k = shapeKey();
    constexpr float kMin = 1e-3f; // Box2D refuses shapes without area
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (k.shape == Shape::Circle) {
        circle.m_radius = std::max(k.a, kMin);
        circle.m_p = b2v(offset);
        def.shape = &circle;
    } else {
        // SetAsBox() takes half sizes: a width of 1 becomes 0.5, and a width of 0 is first raised
        // to 0.001. The shapes may live on the stack, as CreateFixture() copies them.
        box.SetAsBox(std::max(k.a, kMin) / 2, std::max(k.b, kMin) / 2, b2v(offset), 0);
        def.shape = &box;
    }
    def.density = 1; // the Rigidbody2D's mass is spread over the shapes afterwards
    def.friction = friction;
    def.restitution = bounciness;
    def.restitutionThreshold = bounceThreshold;
    def.isSensor = isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    built_.colliding = wantsCollisions();
    // A mask of 0 matches no category, so the fixture exists but touches nothing.
    if (!built_.colliding) def.filter.maskBits = 0;
    built_.fixture = body->CreateFixture(&def);
    built_.key = key();
}

void Collider2D::applyFilter() {
    if (!built_.fixture || !link_.get()) return;
    bool want = wantsCollisions();
    // Setting filter data makes Box2D check the fixture's contacts again, so it is done only on a
    // real change. sync() calls this for each collider whose key is unchanged.
    if (want == built_.colliding) return;
    // A default b2Filter collides with everything, which is the state an enabled collider returns
    // to.
    b2Filter f;
    if (!want) f.maskBits = 0;
    built_.fixture->SetFilterData(f);
    built_.colliding = want;
}
