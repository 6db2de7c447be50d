/*
 * Builds a small scene that exercises physics contacts, button presses and rows copied from a
 * template. Two balls are sent at a post and a trigger zone, and a BallReporter on each writes to
 * two labels they share. DemoController answers the two buttons, one changing a label and the
 * other refilling the row holder. Both components work on references that buildDemoScene fills in
 * while it creates the objects.
 */
#include "scenes/DemoScene.h"

#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UI.h"

#include <string>

namespace {
// Reports what the ball it sits on touched in a label that shows up on the first report.
class BallReporter : public ComponentOf<BallReporter> {
public:
    Ref<Label> contactText, triggerText;
    void onCollisionEnter2D(const Collision2D& c) override { report(contactText, "Ball hit " + c.tag); }
    void onTriggerEnter2D(Collider2D& other) override {
        report(triggerText, "Ball entered " + other.gameObject()->tag);
    }

private:
    static void report(Ref<Label>& l, const std::string& text) {
        // An active label already holds its report, so later touches leave the text alone. Both
        // balls share the labels, so the first touch by either one wins.
        if (!l || l->gameObject()->activeSelf()) return;
        l->text = text;
        l->gameObject()->setActive(true);
    }
};

class DemoController : public ComponentOf<DemoController> {
public:
    Ref<Label> statusText;
    Ref<GameObject> rowTemplate, rowHolder;
    int taps = 0, rebuilds = 0;

    void changeLabel() { statusText->text = "Tapped " + std::to_string(++taps); }
    void rebuildList() {
        rowHolder->destroyChildren();
        ++rebuilds;
        // The count was raised just before, so the first press gives 3 rows and the second 4.
        for (int i = 1; i <= 2 + rebuilds; ++i) {
            GameObject* row = rowTemplate->instantiate(rowHolder.get());
            row->findComponent<Label>("RowText")->text = "Row " + std::to_string(i);
            // The template is inactive, so its copy has to be switched on.
            row->setActive(true);
        }
    }
};

GameObject* uiBox(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
    auto* o = parent->addChild(name);
    // Both anchors sit on the same corner of the parent, so the last two pairs are plain corners:
    // x 60, y 80, 960 by 90 gives (60, 80) and (1020, 170).
    o->rect = {{0, 0}, {0, 0}, {x, y}, {x + w, y + h}};
    return o;
}

Label* label(GameObject* parent, const std::string& name, const std::string& text, float y) {
    auto* l = uiBox(parent, name, 60, y, 960, 90)->addComponent<Label>();
    l->text = text;
    l->fontSize = 52;
    return l;
}

GameObject* ball(Scene& s, const std::string& name, Vec2 at, Vec2 velocity, Label* contact, Label* trigger) {
    auto* o = s.add(name);
    o->tag = "Ball";
    o->position = at;
    auto* rb = o->addComponent<Rigidbody2D>();
    rb->setVelocity(velocity);
    o->addComponent<CircleCollider2D>()->radius = 0.5f;
    auto* sprite = o->addComponent<SpriteRenderer>();
    sprite->shape = SpriteRenderer::Circle;
    sprite->size = {1, 1};
    auto* reporter = o->addComponent<BallReporter>();
    reporter->contactText = contact;
    reporter->triggerText = trigger;
    return o;
}
} // namespace

void buildDemoScene(Scene& s) {
    auto* camera = s.add("Camera");
    camera->addComponent<Camera>()->orthographicSize = 10;

    auto* post = s.add("Post");
    post->tag = "Post";
    post->position = {-3, 0};
    // A radius of 1 matches the sprite size of 2 below. Collider and picture are set separately,
    // so change them together.
    post->addComponent<CircleCollider2D>()->radius = 1;
    auto* postSprite = post->addComponent<SpriteRenderer>();
    postSprite->shape = SpriteRenderer::Circle;
    postSprite->size = {2, 2};
    postSprite->color = Color::hex(0xFFCC33);

    auto* zone = s.add("GoalZone");
    zone->tag = "GoalZone";
    zone->position = {4, -5};
    auto* box = zone->addComponent<BoxCollider2D>();
    box->width = box->height = 3;
    // A trigger lets the ball through and is reported by onTriggerEnter2D, not as a collision.
    box->isTrigger = true;
    auto* zoneSprite = zone->addComponent<SpriteRenderer>();
    zoneSprite->size = {3, 3};
    zoneSprite->color = Color{1, 1, 1, 0.25f};

    auto* screen = s.add("DemoScreen");
    screen->addComponent<Layer>();
    auto* ctl = screen->addComponent<DemoController>();
    ctl->statusText = label(screen, "statusText", "Ready", 80);
    auto* contact = label(screen, "contactText", "", 1500);
    auto* trigger = label(screen, "triggerText", "", 1600);
    // Both labels must start inactive, or report would take them as already used.
    contact->gameObject()->setActive(false);
    trigger->gameObject()->setActive(false);

    auto button = [&](const std::string& name, const std::string& caption, float y, auto fn) {
        auto* b = uiBox(screen, name, 140, y, 800, 140);
        b->addComponent<Image>()->color = Color::hex(0xFFCC33);
        b->getComponent<Image>()->cornerRadius = 24;
        b->addComponent<Button>()->addListener(fn);
        auto* t = uiBox(b, "Text", 0, 0, 800, 140)->addComponent<Label>();
        t->text = caption;
        t->color = Color::hex(0x1A1A1A);
        t->bold = true;
    };
    // The listeners copy ctl, since they run long after this function's locals are gone.
    button("changeLabel", "Change the label", 200, [ctl] { ctl->changeLabel(); });
    button("rebuildList", "Rebuild the list", 370, [ctl] { ctl->rebuildList(); });

    auto* tpl = uiBox(screen, "Row", 0, 0, 0, 70);
    // The right anchor moves to the parent's far edge; with a width of 0, the row spans its
    // holder.
    tpl->rect.anchorMax = {1, 0};
    tpl->addComponent<Image>()->color = Color::hex(0x1E5631);
    auto* rowText = tpl->addChild("RowText");
    rowText->addComponent<Label>()->fontSize = 44;
    tpl->setActive(false);
    auto* holder = uiBox(screen, "rowHolder", 140, 540, 800, 0);
    holder->addComponent<VerticalList>()->spacing = 10;
    ctl->rowTemplate = tpl;
    ctl->rowHolder = holder;

    // Aimed straight up at the post: with radii 0.5 and 1 they touch when the ball's centre is at
    // y -1.5, 6.5 units from its start.
    ball(s, "Ball", {-3, -8}, {0, 8}, contact, trigger);
    // Aimed right at the zone, whose left edge is at x 2.5, so the ball reaches it with its centre
    // at x 2, after 4 units.
    ball(s, "Ball", {-2, -5}, {6, 0}, contact, trigger);
}
