// What the result card says and what the pitch shows once an event has its outcome: the card
// names the cause, stands clear of the ball, and the ball ends where the card says it did.
#include "MiniGameFixture.h"

#include "engine/Sprite.h"
#include "engine/UI.h"

#include <functional>

namespace {

// The keeper stands on his line in the middle, or well aside where he plays no part.
constexpr Vec3 kKeeperInGoal{0, 5.95f, 0};
constexpr Vec3 kKeeperAside{-3.5f, 5.95f, 0};

class Outcomes : public MiniGameFixture {
public:
    // A shot from the penalty spot's distance at `aim`, or a pass from (0, -4) to a team-mate
    // at (0, 4), at full power. Nobody runs (a club without pace): the ball meets whoever
    // stands in its way, and `touch` is what that touch draws.
    void shot(Vec3 keeper, std::vector<Vec3> defenders, Vec2 aim, std::initializer_list<double> touch,
              int level = 23) {
        size_t n = defenders.size();
        onlyShootLayout(keeper, std::move(defenders), {{0, 0, 0}});
        play(MatchEvent::Type::Shoot, {0, 0, 0}, n, touch, aim, level);
    }
    void pass(std::vector<Vec3> defenders, Vec2 aim, std::initializer_list<double> touch, int level = 23) {
        size_t n = defenders.size();
        onlyPassLayout(std::move(defenders), {{0, -4, 0}, {0, 4, 0}});
        play(MatchEvent::Type::Pass, {0, 0}, n + 1, touch, aim, level);
    }

protected:
    // The draws of a set-up: the layout, the ball's place, (in a shot) the keeper's kit, then a
    // facing for each field player; then those of the touch.
    void play(MatchEvent::Type type, std::initializer_list<double> setUp, size_t facings,
              std::initializer_list<double> touch, Vec2 aim, int level) {
        opponent->difficulty = 0;
        auto s = std::make_unique<ScriptedRandom>(false);
        s->push(setUp);
        for (size_t i = 0; i < facings; ++i)
            s->push(-90);
        s->push(touch);
        Random::install(std::move(s));
        start(type);
        d->frames(1);
        setLevel(level);
        kickAt(aim);
    }
    // Frames until the outcome (or `seconds` went by).
    void untilOutcome(float seconds = 10) {
        for (int f = 0; f < int(seconds * 30) && ev->outcome() == MatchEvent::Outcome::None; ++f)
            d->frames(1);
    }
    GameObject* shownPanel() const {
        for (const Ref<GameObject>* p : {&ev->goalPanel, &ev->passPanel, &ev->missPanel})
            if (on(*p)) return p->get();
        return nullptr;
    }
    Rect netBox() const {
        GameObject* net = ev->goalNet.get();
        Vec2 size = net->getComponent<SpriteRenderer>()->size * net->worldScale();
        Vec2 c = net->worldPosition();
        return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
    }
};

struct Case {
    const char* what;
    std::function<void(Outcomes&)> setUp; // places everybody and plays the ball
    MatchEvent::Outcome outcome;
    const char* panel; // which of the three shows
    const char* title;
    const char* line;
    bool success;
};

using O = MatchEvent::Outcome;
// A touch that wins the ball; one that glances it back down the pitch, a little to the right.
const std::initializer_list<double> kWins{0.9};
const std::initializer_list<double> kGlancesBack{0.1, 0.2, 0.9};

TEST_F(Outcomes, TheCardNamesTheCauseAndStandsClearOfTheBall) {
    const Case cases[] = {
        {"a shot past the keeper",
         [](Outcomes& t) {
             t.shot(kKeeperAside, {}, {0, 6.6f}, {});
         },
         O::Goal, "goalPanel", "GOAL!", "What a finish", true},
        {"a shot the keeper holds",
         [](Outcomes& t) {
             t.shot(kKeeperInGoal, {}, {0, 6.6f}, kWins);
         },
         O::Saved, "missPanel", "Saved", "The keeper gets to it", false},
        {"a shot off the keeper and out",
         [](Outcomes& t) {
             t.shot(kKeeperInGoal, {}, {0, 6.6f}, kGlancesBack, 50);
         },
         O::KeeperOut, "missPanel", "Saved", "The keeper turns it out", false},
        {"a shot a defender stops",
         [](Outcomes& t) {
             t.shot(kKeeperAside, {{0, 3, 0}}, {0, 6.6f}, kWins);
         },
         O::Blocked, "missPanel", "Blocked", "A defender gets in the way", false},
        {"a shot off a defender and out",
         [](Outcomes& t) {
             t.shot(kKeeperAside, {{0, 3, 0}}, {0, 6.6f}, kGlancesBack, 50);
         },
         O::DefenderOut, "missPanel", "Blocked", "Deflected out of play", false},
        {"a shot past the post",
         [](Outcomes& t) {
             t.shot(kKeeperAside, {}, {3, 6.6f}, {});
         },
         O::Wide, "missPanel", "Wide", "It misses the goal", false},
        {"a shot out over the touchline",
         [](Outcomes& t) {
             t.shot(kKeeperAside, {}, {5, 1}, {});
         },
         O::Out, "missPanel", "Out of play", "The shot runs out of play", false},
        {"a shot without power",
         [](Outcomes& t) {
             t.shot(kKeeperAside, {}, {0, 6.6f}, {}, 0);
         },
         O::Dead, "missPanel", "Ran dead", "The shot stops short of the goal", false},
        {"a pass to the team-mate",
         [](Outcomes& t) {
             t.pass({}, {0, 4}, {});
         },
         O::Reached, "passPanel", "Pass completed", "Your team-mate has it", true},
        {"a pass a defender wins",
         [](Outcomes& t) {
             t.pass({{0, 0, 0}}, {0, 4}, kWins);
         },
         O::Blocked, "missPanel", "Intercepted", "A defender cuts the pass out", false},
        {"a pass off a defender and out",
         [](Outcomes& t) {
             t.pass({{0, 0, 0}}, {0, 4}, kGlancesBack);
         },
         O::DefenderOut, "missPanel", "Intercepted", "A defender knocks it out of play", false},
        {"a pass out over the touchline",
         [](Outcomes& t) {
             t.pass({}, {4.9f, -4}, {});
         },
         O::Out, "missPanel", "Out of play", "The pass misses your team-mates", false},
        {"a pass without power",
         [](Outcomes& t) {
             t.pass({}, {0, 4}, {}, 0);
         },
         O::Dead, "missPanel", "Ran dead", "The pass stops before anyone gets there", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers.clear();
        c.setUp(*this);
        untilOutcome();
        ASSERT_EQ(ev->outcome(), c.outcome);
        d->frames(1);
        GameObject* panel = shownPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->name, c.panel);
        auto* title = panel->findComponent<Label>("titleText");
        auto* line = panel->findComponent<Label>("lineText");
        ASSERT_TRUE(title && line);
        EXPECT_EQ(title->text, c.title);
        EXPECT_EQ(line->text, c.line);
        // The card covers neither the ball nor where the outcome came.
        Rect card = UISystem::rectOf(*title->gameObject()->parent());
        EXPECT_FALSE(card.contains(screenOf(ev->outcomeAt())));
        EXPECT_FALSE(card.contains(screenOf(ballAt())));
        playOut();
        EXPECT_EQ(answers, std::vector<bool>{c.success});
        Random::seed(3);
    }
}

// A won ball used to be turned back a second time after the physics had already bounced it,
// so it sailed on into the net under a card that said it was lost; a scored one flew through
// the net and off the screen.
TEST_F(Outcomes, TheBallEndsWhereTheCardSaysItDid) {
    struct Ending {
        const char* what;
        Vec3 keeper;
        std::initializer_list<double> touch;
        bool scored;
    };
    const Ending endings[] = {
        {"saved", kKeeperInGoal, kWins, false},
        {"scored", kKeeperAside, {}, true},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.what);
        shot(e.keeper, {}, {0, 6.6f}, e.touch);
        untilOutcome();
        ASSERT_NE(ev->outcome(), MatchEvent::Outcome::None);
        Rect net = netBox();
        bool everInNet = false;
        for (int f = 0; f < 55; ++f) { // to just before the director hides the ball
            d->frames(1);
            everInNet = everInNet || net.contains(ballAt());
        }
        if (e.scored) {
            EXPECT_TRUE(net.contains(ballAt())); // held by the net, at rest
            EXPECT_LT(ball()->body()->velocity().length(), 0.3f);
        } else {
            EXPECT_FALSE(everInNet);
            // In the keeper's hands.
            EXPECT_LT(Vec2::distance(ballAt(), ev->goalie->gameObject()->worldPosition()), 0.8f);
        }
        playOut();
    }
}

TEST_F(Outcomes, TheKeeperStretchesOutForTheBallHeTouches) {
    shot(kKeeperInGoal, {}, {0, 6.6f}, kWins);
    GameObject* figure = ev->goalie->spriteRenderer->gameObject();
    Vec2 standing = figure->worldPosition();
    EXPECT_FALSE(ev->goalie->reaching());
    untilOutcome();
    d->frames(10);
    EXPECT_TRUE(ev->goalie->reaching());
    // Off his spot towards the ball, and larger: in the air.
    Vec2 moved = figure->worldPosition() - standing;
    EXPECT_GT(moved.length(), 0.2f);
    EXPECT_LT(moved.y, 0); // the shot came from below
    EXPECT_GT(figure->scale, 1.1f);
    playOut();
    // The next shot finds him on his feet.
    start(MatchEvent::Type::Shoot);
    d->frames(1);
    EXPECT_FALSE(ev->goalie->reaching());
    EXPECT_EQ(figure->scale, 1);
}

} // namespace
