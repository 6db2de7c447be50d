#include "scenes/MatchEventLayout.h"

#include "core/Game.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/Picture.h"
#include "engine/Rotation.h"
#include "engine/Sprite.h"
#include "engine/UI.h"
#include "minigame/AimMarker.h"
#include "minigame/FootballPlayer.h"
#include "minigame/ResizeCamera.h"
#include "minigame/ResultCard.h"
#include "minigame/Zones.h"
#include "scenes/Kit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// --- measures of the small pitch, in world units (10 across the screen) ----------------------

constexpr float kTouchline = 4.5f;   // x of the side lines
constexpr float kGoalLine = 6.2f;    // y of the shooting pitch's goal line
constexpr float kHalfway = -6.6f;    // y of the shooting pitch's halfway line
constexpr float kPassEnd = 6.6f;     // y of the passing pitch's end lines (both ends)
constexpr float kPostX = 1.5f;       // the goal's posts
constexpr float kPostRadius = 0.07f; //
constexpr float kNetDepth = 0.6f;
constexpr float kLine = 0.07f; // painted line width
constexpr float kBallRadius = 0.15f;
constexpr float kPlayerRadius = 0.3f;
constexpr float kKeeperRadius = 0.32f;
// A zone starts where the whole ball is over the line.
constexpr float kOver = 2 * kBallRadius;

const Color kGrass = Color::hex(0x2F8A3A);
const Color kGrassStripe = Color::hex(0x379A43);
const Color kSurround = Color::hex(0x1E5E27);
const Color kLineColour{1, 1, 1, 0.9f};

enum Order {
    kGround = 0,
    kStripes = 1,
    kLines = 3,
    kNet = 4,
    kShadow = 5,
    kFigure = 6,
    kHead = 7,
    kBallOrder = 8,
    kArrowOrder = 9,
    kGauge = 10,
    kGaugeDot = 11
};

// --- pictures ------------------------------------------------------------------------------

uint32_t rgba(float r, float g, float b, float a) {
    auto c = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
}

// Paints a picture by asking, for 4 x 4 samples of every pixel, the colour at a point of the
// unit square (0..1 both ways, y down); the samples are averaged, so edges are smooth.
Picture paint(int w, int h, const std::function<Color(float, float)>& at) {
    Picture p{w, h, std::vector<uint32_t>(size_t(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    Color c = at((x + (sx + 0.5f) / 4) / w, (y + (sy + 0.5f) / 4) / h);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            p.pixels[size_t(y) * w + x] = a > 0 ? rgba(r / a, g / a, b / a, a / 16) : 0;
        }
    return p;
}

constexpr Color kClear{0, 0, 0, 0};

void registerPictures() {
    Pictures::add("mg_white", Picture{2, 2, std::vector<uint32_t>(4, 0xFFFFFFFF)});
    // The centre circle: a ring whose width matches the painted lines of a 1.5-unit circle.
    Pictures::addPainted("mg_ring", [] {
        return paint(256, 256, [](float x, float y) {
            float d = std::hypot(x - 0.5f, y - 0.5f);
            return d <= 0.5f && d >= 0.5f - kLine / 3.0f ? Color::white() : kClear;
        });
    });
    // The aim arrow points right; its outline keeps it visible on the white lines.
    Pictures::addPainted("mg_arrow", [] {
        return paint(128, 48, [](float x, float y) {
            float dy = std::abs(y - 0.5f);
            auto inside = [](float px, float pdy, float grow) {
                bool shaft = px >= 0.02f - grow && px <= 0.62f && pdy <= 0.16f + grow;
                bool head = px >= 0.58f - grow && px <= 0.98f + grow && pdy <= (0.98f - px) * 1.2f + grow;
                return shaft || head;
            };
            if (inside(x, dy, 0)) return Color::white();
            if (inside(x, dy, 0.06f)) return Color{0.05f, 0.05f, 0.05f, 0.8f};
            return kClear;
        });
    });
    // A ball: white with dark patches and a dark rim.
    Pictures::addPainted("mg_ball", [] {
        return paint(64, 64, [](float x, float y) {
            float dx = x - 0.5f, dy = y - 0.5f, d = std::hypot(dx, dy);
            if (d > 0.5f) return kClear;
            if (d > 0.43f) return Color::hex(0x202020);
            const Vec2 patches[] = {{0.5f, 0.5f},   {0.5f, 0.13f},  {0.85f, 0.38f},
                                    {0.72f, 0.82f}, {0.28f, 0.82f}, {0.15f, 0.38f}};
            for (Vec2 c : patches)
                if (std::hypot(x - c.x, y - c.y) < 0.12f) return Color::hex(0x2A2A2A);
            return Color::hex(0xF6F6F6);
        });
    });
    // The mark of the team-mate a pass is aimed at: a bold ring.
    Pictures::addPainted("mg_halo", [] {
        return paint(128, 128, [](float x, float y) {
            float d = std::hypot(x - 0.5f, y - 0.5f);
            return d <= 0.5f && d >= 0.4f ? Color::white() : kClear;
        });
    });
    Pictures::addPainted("mg_dot", [] {
        return paint(64, 64, [](float x, float y) {
            float d = std::hypot(x - 0.5f, y - 0.5f);
            if (d > 0.5f) return kClear;
            return d > 0.36f ? Color::hex(0x101010) : Color::white();
        });
    });
}

// --- world builders ------------------------------------------------------------------------

SpriteRenderer* sprite(GameObject* parent, const std::string& name, Vec2 at, Vec2 size, Color colour,
                       int order, const std::string& picture = "",
                       SpriteRenderer::Shape shape = SpriteRenderer::Rect) {
    GameObject* o = parent->addChild(name);
    o->position = at;
    auto* s = o->addComponent<SpriteRenderer>();
    s->size = size;
    s->color = colour;
    s->order = order;
    s->picture = picture;
    s->shape = shape;
    return s;
}

// A painted line from a to b (a textured strip, so it may lie at any angle).
void line(GameObject* parent, Vec2 a, Vec2 b, float width = kLine, Color colour = kLineColour,
          int order = kLines) {
    Vec2 d = b - a;
    SpriteRenderer* s =
        sprite(parent, "line", (a + b) * 0.5f, {d.length() + width, width}, colour, order, "mg_white");
    s->gameObject()->rotation = angleOf(d);
}

void rectLines(GameObject* parent, float x0, float y0, float x1, float y1) {
    line(parent, {x0, y0}, {x1, y0});
    line(parent, {x1, y0}, {x1, y1});
    line(parent, {x1, y1}, {x0, y1});
    line(parent, {x0, y1}, {x0, y0});
}

// A trigger box; the darker ground beyond the lines is what the player sees of it.
template <class Zone>
void zone(GameObject* parent, const std::string& name, float x0, float y0, float x1, float y1) {
    GameObject* o = parent->addChild(name);
    o->position = {(x0 + x1) / 2, (y0 + y1) / 2};
    auto* box = o->addComponent<BoxCollider2D>();
    box->width = x1 - x0;
    box->height = y1 - y0;
    box->isTrigger = true;
    o->addComponent<Zone>();
}

void ground(GameObject* field, float y0, float y1) {
    sprite(field, "surround", {0, 0}, {14, 22}, kSurround, kGround);
    sprite(field, "grass", {0, (y0 + y1) / 2}, {2 * kTouchline, y1 - y0}, kGrass, kGround);
    // Mowing stripes across the pitch.
    const float band = 1.1f;
    int k = 0;
    for (float y = y0; y < y1 - 1e-3f; y += band, ++k) {
        float top = std::min(y + band, y1);
        if (k % 2)
            sprite(field, "stripe", {0, (y + top) / 2}, {2 * kTouchline, top - y}, kGrassStripe, kStripes);
    }
}

void centreCircle(GameObject* field, Vec2 at) {
    sprite(field, "centreCircle", at, {3.0f, 3.0f}, kLineColour, kLines, "mg_ring");
    sprite(field, "centreSpot", at, {0.2f, 0.2f}, kLineColour, kLines, "", SpriteRenderer::Circle);
}

// Boundary zones on the four sides of a pitch whose end lines are at yBottom and yTop; with a
// goal at the top the zone behind the goal line leaves the mouth to the goal zone.
void boundaries(GameObject* field, float yBottom, float yTop, bool goalAtTop) {
    const float far = 30;
    zone<OutOfBounds>(field, "outLeft", -kTouchline - far, -far, -kTouchline - kOver, far);
    zone<OutOfBounds>(field, "outRight", kTouchline + kOver, -far, kTouchline + far, far);
    zone<OutOfBounds>(field, "outBottom", -kTouchline - kOver, yBottom - far, kTouchline + kOver,
                      yBottom - kOver);
    if (!goalAtTop) {
        zone<OutOfBounds>(field, "outTop", -kTouchline - kOver, yTop + kOver, kTouchline + kOver, yTop + far);
        return;
    }
    float netEnd = yTop + kOver + kNetDepth;
    float inner = kPostX - kPostRadius; // the goal mouth, between the posts' inner edges
    zone<OutOfBounds>(field, "outTop", -kTouchline - kOver, netEnd, kTouchline + kOver, yTop + far);
    zone<OutOfBounds>(field, "outTopLeft", -kTouchline - kOver, yTop + kOver, -inner - 2 * kPostRadius,
                      netEnd);
    zone<OutOfBounds>(field, "outTopRight", inner + 2 * kPostRadius, yTop + kOver, kTouchline + kOver,
                      netEnd);
    zone<Goal>(field, "goalZone", -inner, yTop + kOver, inner, netEnd);
}

void goalFrame(GameObject* field, float y) {
    GameObject* goal = field->addChild("goal");
    // The net: a pale sheet with a mesh of thin lines.
    sprite(goal, "goalNet", {0, y + kNetDepth / 2}, {2 * kPostX, kNetDepth}, Color{1, 1, 1, 0.22f}, kNet,
           "mg_white");
    for (float x = -kPostX + 0.25f; x < kPostX; x += 0.25f)
        line(goal, {x, y}, {x, y + kNetDepth}, 0.02f, Color{1, 1, 1, 0.45f}, kNet);
    for (float d = 0.2f; d < kNetDepth; d += 0.2f)
        line(goal, {-kPostX, y + d}, {kPostX, y + d}, 0.02f, Color{1, 1, 1, 0.45f}, kNet);
    line(goal, {-kPostX, y + kNetDepth}, {kPostX, y + kNetDepth}, 0.05f, Color::white(), kNet);
    line(goal, {-kPostX, y}, {-kPostX, y + kNetDepth}, 0.05f, Color::white(), kNet);
    line(goal, {kPostX, y}, {kPostX, y + kNetDepth}, 0.05f, Color::white(), kNet);
    for (float side : {-1.0f, 1.0f}) {
        GameObject* post = goal->addChild("post");
        post->position = {side * kPostX, y};
        auto* c = post->addComponent<CircleCollider2D>();
        c->radius = kPostRadius;
        c->bounciness = 0.5f;
        auto* s = post->addComponent<SpriteRenderer>();
        s->shape = SpriteRenderer::Circle;
        s->size = {2 * kPostRadius + 0.04f, 2 * kPostRadius + 0.04f};
        s->order = kNet;
    }
}

// A penalty area and its six-yard box at an end line, opening towards `dir` (-1 down, +1 up).
void penaltyArea(GameObject* field, float endY, float dir) {
    rectLines(field, -3.1f, endY, 3.1f, endY - dir * 2.5f);
    rectLines(field, -1.9f, endY, 1.9f, endY - dir * 0.95f);
    sprite(field, "penaltySpot", {0, endY - dir * 1.75f}, {0.14f, 0.14f}, kLineColour, kLines, "",
           SpriteRenderer::Circle);
}

GameObject* buildShootField(GameObject* director) {
    GameObject* f = director->addChild("shootField");
    ground(f, kHalfway, kGoalLine);
    line(f, {-kTouchline, kGoalLine}, {kTouchline, kGoalLine});
    line(f, {-kTouchline, kHalfway}, {-kTouchline, kGoalLine});
    line(f, {kTouchline, kHalfway}, {kTouchline, kGoalLine});
    line(f, {-kTouchline, kHalfway}, {kTouchline, kHalfway});
    penaltyArea(f, kGoalLine, 1);
    centreCircle(f, {0, kHalfway});
    goalFrame(f, kGoalLine);
    boundaries(f, kHalfway, kGoalLine, true);
    return f;
}

GameObject* buildPassField(GameObject* director) {
    GameObject* f = director->addChild("passField");
    ground(f, -kPassEnd, kPassEnd);
    rectLines(f, -kTouchline, -kPassEnd, kTouchline, kPassEnd);
    line(f, {-kTouchline, 0}, {kTouchline, 0});
    centreCircle(f, {0, 0});
    penaltyArea(f, kPassEnd, 1);
    penaltyArea(f, -kPassEnd, -1);
    boundaries(f, -kPassEnd, kPassEnd, false);
    // The direction of play: chevrons up both sides, beyond the touchlines.
    GameObject* arrows = f->addChild("playDirection");
    for (float side : {-1.0f, 1.0f})
        for (float y = -5; y <= 5.1f; y += 2.5f) {
            Vec2 tip{side * (kTouchline + 0.27f), y + 0.16f};
            line(arrows, tip, tip + Vec2{-0.17f, -0.26f}, 0.07f, kLineColour, kLines);
            line(arrows, tip, tip + Vec2{0.17f, -0.26f}, 0.07f, kLineColour, kLines);
        }
    return f;
}

// A player figure: the kit's shirt turned to face where the object points, a head at the
// collar and a shadow for contrast on the grass.
SpriteRenderer* figure(GameObject* body, float radius) {
    sprite(body, "shadow", {0, 0}, {2.3f * radius, 2.3f * radius}, Color{0, 0, 0, 0.28f}, kShadow, "",
           SpriteRenderer::Circle);
    SpriteRenderer* shirt =
        sprite(body, "Figure", {0, 0}, {2.7f * radius, 2.7f * radius}, Color::white(), kFigure);
    shirt->facing = 90; // the shirt pictures are drawn collar up
    sprite(shirt->gameObject(), "head", {0.78f * radius, 0}, {0.9f * radius, 0.9f * radius},
           Color::hex(0x3B2A20), kHead, "", SpriteRenderer::Circle);
    return shirt;
}

FootballPlayer* playerBody(GameObject* o, float radius) {
    auto* rb = o->addComponent<Rigidbody2D>();
    rb->mass = 70;
    rb->fixedRotation = true;
    auto* c = o->addComponent<CircleCollider2D>();
    c->radius = radius;
    c->friction = 0;
    auto* p = o->addComponent<FootballPlayer>();
    p->spriteRenderer = figure(o, radius);
    return p;
}

// --- scene-side helpers for the look -------------------------------------------------------

// The user's footballer stands behind the ball, facing the way it is aimed, until he kicks.
class KickerFigure : public ComponentOf<KickerFigure> {
public:
    void update(float) override {
        MatchEvent* ev = MatchEvent::ev();
        Ball* b = ev ? ev->ball.get() : nullptr;
        if (!b || b->moving || !b->gameObject()->activeInHierarchy()) return;
        Vec2 aim = b->direction.xy().normalized();
        if (aim == Vec2{}) aim = {0, 1};
        GameObject* o = gameObject();
        Vec2 at = b->gameObject()->worldPosition() - aim * 0.5f;
        o->position = {at.x, at.y, 0};
        o->rotation = angleOf(aim);
    }
};

// The curve marker's swing is a few pixels wide; the gauge shows where the
// marker stands on a bar of a fixed size ahead of the ball, so the player can see it.
class CurveGauge : public ComponentOf<CurveGauge> {
public:
    float swing = 0.058f;     // the marker's swing, its pivot's units
    float halfLength = 0.58f; // the bar's half length, the gauge's units
    void update(float) override {
        GameObject* pivot = gameObject()->parent();
        GameObject* marker = pivot ? pivot->find("curveArrow") : nullptr;
        GameObject* dot = gameObject()->find("gaugeDot");
        if (marker && dot) dot->position.y = marker->position.y / swing * halfLength;
    }
};

// The event's title and the hint for the next touch.
class EventHud : public ComponentOf<EventHud> {
public:
    Ref<Label> titleText, opponentText, hintText;
    Ref<GameObject> hintBar;
    void update(float) override {
        MatchEvent* ev = MatchEvent::ev();
        if (!ev) return;
        bool shot = ev->shootField && ev->shootField->activeSelf();
        if (titleText) titleText->text = shot ? "YOUR SHOT" : "YOUR PASS";
        if (opponentText)
            opponentText->text = ev->opponentTeam ? "against " + ev->opponentTeam->teamName : "";
        Ball* b = ev->ball.get();
        std::string hint;
        if (b && !b->moving) {
            if (b->waitForCurveClick)
                hint = "Tap: the ball bends away from the dot";
            else if (b->dragging)
                hint = b->pullFraction >= 1 ? "Full power - let go to kick"
                                            : "Pull out to the ring for full power, then let go";
            else if (b->shortPull)
                hint = "Pull further: a tap is no kick. Press anywhere, pull back past the ball";
            else
                hint = shot ? "Press anywhere, pull back past the ball to aim at the goal"
                            : "Press anywhere, pull back past the ball to aim at a team-mate";
        }
        if (hintText) hintText->text = hint;
        if (hintBar) hintBar->setActive(!hint.empty());
    }
};

// --- the overlay ---------------------------------------------------------------------------

struct Overlay {
    GameObject* root;
    GameObject *goalPanel, *passPanel, *missPanel;
    Image* goalCard;
};

GameObject* resultPanel(GameObject* overlay, const std::string& name, const std::string& title,
                        const std::string& line, Color card, Color text, Image** cardOut = nullptr,
                        const std::string& shineName = "") {
    GameObject* p = kit::stretch(overlay->addChild(name));
    auto* img = kit::image(p, name + "Card", card, 40);
    kit::centre(img->gameObject(), 860, 300, 0, -160);
    // A flash over the card, under its words.
    if (!shineName.empty()) kit::image(img->gameObject(), shineName, Color{1, 1, 1, 0}, 40);
    Label* t = kit::top(kit::label(img->gameObject(), "titleText", title, kit::kBig, TextAlign::Center, text),
                        24, 140, 30, 30);
    t->bold = true;
    Label* l = kit::top(kit::label(img->gameObject(), "lineText", line, kit::kBody, TextAlign::Center, text),
                        176, 90, 30, 30);
    auto* placed = img->gameObject()->addComponent<ResultCard>();
    placed->titleText = t;
    placed->lineText = l;
    p->setActive(false);
    if (cardOut) *cardOut = img;
    return p;
}

// The card names the outcome by its cause.
std::vector<MatchEvent::OutcomeText> outcomeTexts() {
    using O = MatchEvent::Outcome;
    const auto shot = MatchEvent::Type::Shoot, pass = MatchEvent::Type::Pass;
    return {
        {O::Goal, shot, "GOAL!", "What a finish"},
        {O::Saved, shot, "Saved", "The keeper gets to it"},
        {O::KeeperOut, shot, "Saved", "The keeper turns it out"},
        {O::Blocked, shot, "Blocked", "A defender gets in the way"},
        {O::DefenderOut, shot, "Blocked", "Deflected out of play"},
        {O::Wide, shot, "Wide", "It misses the goal"},
        {O::Out, shot, "Out of play", "The shot runs out of play"},
        {O::Dead, shot, "Ran dead", "The shot stops short of the goal"},
        {O::Reached, pass, "Pass completed", "Your team-mate has it"},
        {O::Blocked, pass, "Intercepted", "A defender cuts the pass out"},
        {O::DefenderOut, pass, "Intercepted", "A defender knocks it out of play"},
        {O::Out, pass, "Out of play", "The pass misses your team-mates"},
        {O::Dead, pass, "Ran dead", "The pass stops before anyone gets there"},
    };
}

Overlay buildOverlay(GameObject* director) {
    Overlay o{};
    o.root = director->addChild("endOverlay");
    auto* layer = o.root->addComponent<Layer>();
    layer->sortOrder = 90;
    layer->touchable = false; // it shows; the game underneath has nothing more to take
    o.goalPanel = resultPanel(o.root, "goalPanel", "GOAL!", "What a finish", Color::white(),
                              Color::hex(0x1A1A1A), &o.goalCard, "goalShine");
    o.passPanel = resultPanel(o.root, "passPanel", "Pass completed", "Your team-mate has it",
                              Color::hex(0x1B5E20), Color::hex(0xF1F5EE));
    o.missPanel = resultPanel(o.root, "missPanel", "Ball lost", "The chance is gone", Color::hex(0x8E2418),
                              Color::hex(0xFFF3F0));
    o.root->setActive(false);
    return o;
}

void buildHud(GameObject* director) {
    GameObject* hud = director->addChild("hud");
    auto* layer = hud->addComponent<Layer>();
    layer->sortOrder = 80;
    layer->touchable = false; // the whole screen belongs to the ball
    auto* h = hud->addComponent<EventHud>();
    const Color bar{0.04f, 0.12f, 0.06f, 0.92f};
    GameObject* top = kit::top(kit::image(hud, "titleBar", bar)->gameObject(), 0, 200);
    h->titleText =
        kit::top(kit::label(top, "titleText", "", kit::kTitle, TextAlign::Center, kit::theme().accent), 18,
                 96, 40, 40);
    h->titleText->bold = true;
    h->opponentText = kit::top(kit::label(top, "opponentText", "", kit::kSmall), 112, 70, 40, 40);
    h->opponentText->richText = false;
    GameObject* bottom = kit::bottom(kit::image(hud, "hintBar", bar)->gameObject(), 0, 170);
    h->hintBar = bottom;
    h->hintText = kit::stretch(kit::label(bottom, "hintText", "", kit::kBody), 40, 0, 40, 0);
    h->hintText->wrap = true;
}

// --- the ball template ---------------------------------------------------------------------

GameObject* buildBallTemplate(GameObject* holder, const MatchEventTuning& t) {
    GameObject* o = holder->addChild("Ball");
    o->tag = "Ball";
    auto* rb = o->addComponent<Rigidbody2D>();
    rb->mass = 0.45f;
    rb->linearDamping = t.ballDamping;
    rb->fixedRotation = true; // the aim is taken in the ball's own axes
    rb->bullet = true;
    auto* c = o->addComponent<CircleCollider2D>();
    c->radius = kBallRadius;
    c->bounciness = 0.6f;
    c->friction = 0;
    c->setEnabled(false); // until the launch
    auto* look = o->addComponent<SpriteRenderer>();
    look->picture = "mg_ball";
    look->size = {2 * kBallRadius + 0.02f, 2 * kBallRadius + 0.02f};
    look->order = kBallOrder;

    auto* ball = o->addComponent<Ball>();
    ball->type = t.ballType;
    ball->maxDistance = t.maxDistance;
    ball->minDistance = t.minDistance;
    ball->setEnabled(false); // the director enables it when the event is set up

    GameObject* pivot = o->addChild("pivot");
    ball->pivot = pivot;
    SpriteRenderer* arrow =
        sprite(pivot, "arrow", {0.78f, 0}, {1.0f, 0.38f}, Color::white(), kArrowOrder, "mg_arrow");
    arrow->gameObject()->setActive(false);
    ball->arrow = arrow;
    // Round the press point while aiming: its edge is full power.
    SpriteRenderer* guide = sprite(o, "pullGuide", {0, 0}, {2, 2}, Color::white(), kArrowOrder, "mg_ring");
    guide->gameObject()->setActive(false);
    ball->pullGuide = guide->gameObject();

    GameObject* curvePivot = o->addChild("curveArrowPivot");
    curvePivot->scale = t.curvePivotScale;
    curvePivot->setActive(false);
    ball->curveArrowPivot = curvePivot;
    GameObject* marker = curvePivot->addChild("curveArrow");
    ball->curveArrow = marker;
    // The gauge ahead of the ball: a bar across the aim and the dot that mirrors the marker,
    // drawn at the same size whatever the pivot's scale.
    GameObject* gaugeObj = curvePivot->addChild("gauge");
    gaugeObj->scale = 1 / t.curvePivotScale;
    auto* gauge = gaugeObj->addComponent<CurveGauge>();
    sprite(gaugeObj, "gaugeBar", {0.62f, 0}, {0.07f, 2 * gauge->halfLength + 0.1f}, Color{1, 1, 1, 0.75f},
           kGauge, "mg_white");
    sprite(gaugeObj, "gaugeDot", {0.62f, 0}, {0.28f, 0.28f}, Color::hex(0xFF6A3D), kGaugeDot, "mg_dot");
    // While the marker swings: dots along the flight the curve gives, fading with distance.
    GameObject* preview = o->addChild("curvePreview");
    for (int i = 0; i < t.previewDots; ++i) {
        float fade = 1 - 0.6f * float(i) / float(std::max(t.previewDots - 1, 1));
        sprite(preview, "previewDot", {0, 0}, {0.2f, 0.2f}, Color{1, 1, 1, fade}, kArrowOrder, "mg_dot");
    }
    preview->setActive(false);
    ball->curvePreview = preview;
    ball->previewSpacing = t.previewSpacing;
    o->setActive(false);
    return o;
}

GameObject* buildPlayerTemplate(GameObject* holder) {
    GameObject* o = holder->addChild("Defender");
    playerBody(o, kPlayerRadius);
    o->setActive(false);
    return o;
}

// --- formations ----------------------------------------------------------------------------

struct Formation {
    Vec2 keeper;
    std::vector<Vec2> opponents;
    std::vector<Vec2> teamMates; // where the ball may start; in a pass the rest get team-mates
};

// Passes: four places of the user's side with the defenders between them.
const std::vector<Formation>& passFormations() {
    static const std::vector<Formation> f = {
        {{},
         {{-1.5f, -2.1f}, {1.7f, -1.6f}, {0.1f, 0.9f}},
         {{0, -4.6f}, {-3.3f, -0.6f}, {3.3f, -0.2f}, {0.2f, 3.9f}}},
        {{},
         {{0.1f, -3.3f}, {-2.6f, -0.6f}, {2.5f, 0.3f}, {0.3f, 2.9f}},
         {{-2.8f, -4.2f}, {2.9f, -3.6f}, {-3.0f, 2.6f}, {3.1f, 3.2f}}},
        {{},
         {{-1.9f, -2.6f}, {1.9f, -3.2f}, {0, -0.2f}},
         {{-3.6f, -3.0f}, {-0.4f, -4.8f}, {3.5f, -2.2f}, {0.4f, 2.4f}}},
        {{},
         {{0.1f, -2.5f}, {-1.8f, -0.5f}, {1.6f, 0.1f}, {0, 3.2f}},
         {{-1.5f, -4.8f}, {1.6f, -4.6f}, {-3.2f, 1.4f}, {3.0f, 2.2f}}},
    };
    return f;
}

// Shots: the keeper near his line, a step towards the near post, up to four defenders, a place
// to shoot from. Mostly a defender stands on or near the line to the goal's middle, so a plain
// shot there is blocked; the others guard the posts at measured distances, so that the way
// through is a bent shot whose room shrinks as the opposing club gets quicker and grows as the
// shot gets faster. Picked from measured candidates for the rates in the README
// (bench/minigame_rates: the bot's best against plain shots at the middle and the far post).
const std::vector<Formation>& shootFormations() {
    static const std::vector<Formation> f = {
        {{0.39f, 5.62f}, {{-0.48f, 2.49f}}, {{1.00f, 0.00f}}},
        {{-0.38f, 5.61f}, {{0.69f, 3.82f}}, {{-0.50f, 2.50f}}},
        {{0.01f, 5.64f}, {{1.07f, 4.42f}}, {{0.00f, 2.00f}}},
        {{-0.36f, 5.84f}, {{-0.65f, 4.65f}}, {{-2.00f, 2.00f}}},
        {{-0.01f, 5.57f}, {{-1.32f, 3.42f}, {-2.72f, 2.27f}}, {{-2.50f, 0.00f}}},
        {{-0.14f, 5.63f}, {{-1.82f, 2.42f}}, {{-2.50f, 0.00f}}},
        {{0.20f, 5.88f}, {{0.38f, 4.94f}, {2.27f, 3.85f}}, {{2.50f, 0.00f}}},
        {{0.21f, 5.61f}, {{0.46f, 2.38f}}, {{1.00f, 0.50f}}},
        {{-0.39f, 5.83f}, {{-0.53f, 4.02f}}, {{-2.00f, 0.50f}}},
        {{0.35f, 5.82f}, {{1.39f, 3.29f}, {1.68f, 4.90f}}, {{2.50f, 1.50f}}},
        {{0.22f, 5.72f}, {{1.28f, 3.64f}, {-0.68f, 5.30f}}, {{1.00f, 2.00f}}},
        {{-0.15f, 5.93f}, {{0.27f, 4.45f}}, {{-2.50f, 1.50f}}},
        {{0.43f, 5.78f}, {{0.59f, 2.99f}, {1.81f, 5.09f}, {-0.11f, 2.49f}}, {{0.50f, 0.00f}}},
        {{-0.26f, 5.55f}, {{0.19f, 4.42f}}, {{-2.50f, 0.00f}}},
        {{0.43f, 5.71f}, {{0.20f, 4.08f}, {1.72f, 3.92f}}, {{1.00f, 0.50f}}},
        {{-0.44f, 5.81f}, {{-0.39f, 4.89f}, {-1.45f, 3.85f}}, {{-2.00f, 2.50f}}},
        {{0.45f, 5.58f}, {}, {{0.50f, 2.50f}}},
        {{-0.16f, 5.87f}, {{-0.34f, 4.32f}, {-1.39f, 3.86f}, {1.16f, 4.98f}}, {{-0.50f, 0.00f}}},
        {{-0.05f, 5.83f}, {{-0.81f, 3.20f}, {-2.22f, 2.36f}}, {{-2.00f, 0.00f}}},
        {{0.07f, 5.72f}, {{0.60f, 4.75f}, {-0.47f, 4.52f}, {1.45f, 4.19f}}, {{1.50f, 1.00f}}},
    };
    return f;
}

// Puts the markers where a formation wants them, the spare ones switched off.
void arrange(std::vector<Ref<GameObject>>& markers, const std::vector<Vec2>& at) {
    for (size_t i = 0; i < markers.size(); ++i) {
        markers[i]->setActive(i < at.size());
        if (i < at.size()) markers[i]->position = at[i];
    }
}

} // namespace

MatchEvent* buildMatchEvent(Scene& scene, const MatchEventTuning& t) {
    if (t.maxDistance <= 0) throw std::invalid_argument("MatchEvent: maxDistance must be positive");
    if (t.curvePivotScale <= 0) throw std::invalid_argument("MatchEvent: curvePivotScale must be positive");
    registerPictures();

    GameObject* o = scene.add("MatchEvent");
    auto* ev = o->addComponent<MatchEvent>();
    auto* anim = o->addComponent<Animator>();
    anim->setEnabled(false);

    GameObject* cam = o->addChild("Camera");
    auto* camera = cam->addComponent<Camera>();
    camera->backgroundColor = kSurround;
    cam->addComponent<ResizeCamera>()->sceneWidth = t.sceneWidth;
    camera->orthographicSize = ResizeCamera::orthographicSizeFor(t.sceneWidth, kRefWidth, canvasHeight());

    ev->passField = buildPassField(o);
    ev->shootField = buildShootField(o);
    ev->playersHolder = o->addChild("playersHolder");

    GameObject* keeper = o->addChild("goalie");
    ev->goalie = playerBody(keeper, kKeeperRadius);
    keeper->position = {0, kGoalLine - 0.45f};
    keeper->rotation = -90; // facing the pitch

    GameObject* me = o->addChild("player");
    me->addComponent<KickerFigure>();
    // Marks him out among his team-mates, who wear the same kit.
    sprite(me, "youMarker", {0, 0}, {3.2f * kPlayerRadius, 3.2f * kPlayerRadius},
           Color{1, 0.78f, 0.24f, 0.55f}, kShadow, "", SpriteRenderer::Circle);
    ev->player = figure(me, kPlayerRadius);
    GameObject* aim = o->addChild("aimMarker");
    aim->addComponent<AimMarker>();
    sprite(aim, "ring", {0, 0}, {3.4f * kPlayerRadius, 3.4f * kPlayerRadius}, Color{1, 1, 1, 0.9f}, kShadow,
           "mg_halo")
        ->gameObject()
        ->setActive(false);

    GameObject* templates = o->addChild("templates");
    ev->ballTemplate = buildBallTemplate(templates, t);
    ev->playerTemplate = buildPlayerTemplate(templates);

    buildHud(o);
    Overlay overlay = buildOverlay(o);
    ev->endOverlay = overlay.root;
    ev->goalPanel = overlay.goalPanel;
    ev->passPanel = overlay.passPanel;
    ev->missPanel = overlay.missPanel;
    ev->goalColor = kit::theme().accent;
    ev->goalNet = ev->shootField->find("goalNet");
    ev->outcomeTexts = outcomeTexts();
    ev->imagesToRecolorDuringGoal = {overlay.goalCard};

    // The goal is celebrated on the card and in the net.
    AnimationClip goal;
    goal.name = "GoalAnimation";
    using P = AnimationClip::Property;
    goal.track("endOverlay/goalPanel/goalShine", P::Alpha, {{0, 0.8f}, {0.25f, 0}, {0.5f, 0.7f}, {0.8f, 0}});
    goal.track("shootField/goalNet", P::Alpha, {{0, 0.9f}, {0.4f, 0.3f}, {0.8f, 0.9f}, {1.6f, 0.22f}});
    goal.track("shootField/goalNet", P::ColorB, {{0, 0.2f}, {1.6f, 1}});
    anim->addClip(goal);

    // The formations, captured from markers as an editor would: place, capture, repeat.
    GameObject* markers = o->addChild("editorMarkers");
    for (int i = 0; i < 4; ++i) {
        ev->opponentEditorObjs.emplace_back(markers->addChild("opponentMarker"));
        ev->teammateEditorObjs.emplace_back(markers->addChild("teammateMarker"));
    }
    for (const Formation& f : passFormations()) {
        arrange(ev->opponentEditorObjs, f.opponents);
        arrange(ev->teammateEditorObjs, f.teamMates);
        ev->addCurrentPassPositions();
    }
    Vec3 keeperHome = keeper->position;
    for (const Formation& f : shootFormations()) {
        arrange(ev->opponentEditorObjs, f.opponents);
        arrange(ev->teammateEditorObjs, f.teamMates);
        keeper->position = f.keeper;
        ev->addCurrentShootPositions();
    }
    keeper->position = keeperHome;
    markers->setActive(false);

    // The career of the scene, where there is one: the kits and the footballer's skill.
    if (GameObject* g = scene.find("Game")) {
        ev->game = g->getComponent<Game>();
        if (Ball* b = ev->ballTemplate ? ev->ballTemplate->getComponent<Ball>() : nullptr)
            b->game = ev->game.get();
    }

    ev->passField->setActive(false);
    ev->shootField->setActive(false);
    o->setActive(false);
    return ev;
}
