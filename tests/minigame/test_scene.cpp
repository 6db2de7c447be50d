// The mini-game's scene data, the runner's commands on it, and the same play twice.
#include "MiniGameFixture.h"

#include "engine/Physics.h"
#include "minigame/Zones.h"
#include "scenes/MatchEventLayout.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace {

class SceneData : public MiniGameFixture {};

TEST_F(SceneData, TheDirectorHasEverythingItTakesForGranted) {
    GameObject* o = ev->gameObject();
    EXPECT_FALSE(o->activeSelf()); // off between events
    EXPECT_EQ(o->name, "MatchEvent");
    // Set-ups write layout positions as they are: the director and its holder stand at the
    // origin, unturned.
    EXPECT_EQ(o->worldPosition(), (Vec2{0, 0}));
    EXPECT_EQ(o->worldRotation(), 0);
    EXPECT_EQ(ev->playersHolder->worldPosition(), (Vec2{0, 0}));
    EXPECT_EQ(ev->playersHolder->worldRotation(), 0);
    for (const char* path :
         {"MatchEvent/passField", "MatchEvent/shootField", "MatchEvent/playersHolder", "MatchEvent/goalie",
          "MatchEvent/player", "MatchEvent/endOverlay/goalPanel", "MatchEvent/endOverlay/passPanel",
          "MatchEvent/endOverlay/missPanel", "MatchEvent/Ball/arrow",
          "MatchEvent/Ball/curveArrowPivot/curveArrow", "MatchEvent/shootField/goalZone",
          // the direction of play, the footballer's own mark, the full-power ring
          "MatchEvent/passField/playDirection", "MatchEvent/player/youMarker", "MatchEvent/Ball/pullGuide",
          // the dotted preview of the curve
          "MatchEvent/Ball/curvePreview/previewDot"})
        EXPECT_NE(d->find(path), nullptr) << path;
    EXPECT_TRUE(ev->goalie && ev->player && ev->ballTemplate && ev->playerTemplate && ev->endOverlay);
    EXPECT_FALSE(ev->goalie->teamMate);
    auto* overlay = ev->endOverlay->getComponent<Layer>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_GT(overlay->sortOrder, 10); // over every screen

    // The formations: at least four of each, three team-mates in a pass, a keeper in a shot.
    ASSERT_GE(ev->passPositionLayouts.size(), 4u);
    ASSERT_GE(ev->shootPositionLayouts.size(), 4u);
    for (const auto& l : ev->passPositionLayouts) {
        EXPECT_EQ(l.teamMatePositions.size(), 4u);
        EXPECT_FALSE(l.opponentPositions.empty());
        EXPECT_FALSE(l.hasGoalie);
    }
    for (const auto& l : ev->shootPositionLayouts) {
        EXPECT_FALSE(l.teamMatePositions.empty());
        EXPECT_TRUE(l.hasGoalie);
        EXPECT_LE(l.opponentPositions.size(), ev->opponentEditorObjs.size());
        // Nobody starts on top of anybody else (players 0.3 across, the keeper 0.32), nor on
        // the ball, and everybody stands on the pitch.
        std::vector<Vec3> who = l.opponentPositions;
        who.push_back(l.goaliePosition);
        for (size_t i = 0; i < who.size(); ++i) {
            EXPECT_LT(std::abs(who[i].x), 4.2f);
            for (Vec3 start : l.teamMatePositions)
                EXPECT_GT(Vec2::distance(who[i].xy(), start.xy()), 0.9f);
            for (size_t j = 0; j < i; ++j)
                EXPECT_GT(Vec2::distance(who[i].xy(), who[j].xy()), 0.7f);
        }
    }

    // The ball template: tagged, its collider and its Ball off until the director needs them.
    GameObject* b = ev->ballTemplate.get();
    EXPECT_EQ(b->name, "Ball");
    EXPECT_EQ(b->tag, "Ball");
    EXPECT_FALSE(b->getComponent<CircleCollider2D>()->enabled());
    auto* tpl = b->getComponent<Ball>();
    EXPECT_FALSE(tpl->enabled());
    EXPECT_GE(tpl->maxDistance, 300);
    EXPECT_LE(tpl->maxDistance, 400);
    EXPECT_EQ(b->rotation, 0);
    EXPECT_LT(b->getComponent<Rigidbody2D>()->linearDamping, 0.5f);
}

TEST_F(SceneData, ACopiedBallPlaysWithItsOwnArrowAndMarker) {
    start(MatchEvent::Type::Pass);
    d->frames(1);
    GameObject* copy = ball()->gameObject();
    ASSERT_NE(copy, ev->ballTemplate.get());
    for (GameObject* part : {ball()->pivot.get(), ball()->arrow->gameObject(), ball()->curveArrowPivot.get(),
                             ball()->curveArrow.get()}) {
        bool mine = false;
        for (GameObject* o = part; o; o = o->parent())
            mine = mine || o == copy;
        EXPECT_TRUE(mine) << part->name;
    }
    for (auto& p : ev->players) {
        bool mine = false;
        for (GameObject* o = p->spriteRenderer->gameObject(); o; o = o->parent())
            mine = mine || o == p->gameObject();
        EXPECT_TRUE(mine);
    }
}

TEST_F(SceneData, TheCameraKeepsTenUnitsAcrossTheScreen) {
    start(MatchEvent::Type::Shoot);
    d->frames(1);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_NEAR(cam->orthographicSize, 8.889f, 1e-3);
    EXPECT_NEAR(cam->screenToWorld({1080, 0}).x - cam->screenToWorld({0, 0}).x, 10, 1e-4);
}

TEST_F(SceneData, TheMainSceneHoldsTheDirectorSwitchedOff) {
    d.reset();
    Driver main(dir, 1, kMainScene);
    main.start();
    ASSERT_NE(MatchEvent::ev(), nullptr);
    GameObject* o = main.find("MatchEvent");
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(MatchEvent::ev()->gameObject(), o);
    EXPECT_EQ(Camera::main(), nullptr); // nothing of the pitch is drawn between events
}

TEST(MatchEventLayoutData, RefusesAMaxDistanceThatIsNotPositive) {
    for (int bad : {0, -30}) {
        Scene s("refused");
        MatchEventTuning t;
        t.maxDistance = bad;
        EXPECT_THROW(buildMatchEvent(s, t), std::invalid_argument) << bad;
    }
    Scene s("fine");
    EXPECT_NO_THROW(buildMatchEvent(s));
}

class RunnerCommands : public MiniGameFixture {};

TEST_F(RunnerCommands, DumpListsTheBallAndEveryPlayerInReferencePixels) {
    EXPECT_EQ(miniGameDump(*d), ""); // between events
    onlyPassLayout({{1, 0, 0}}, {{0, -4, 0}, {-3, 2, 0}, {3, 2, 0}});
    start(MatchEvent::Type::Pass);
    d->frames(1);
    std::istringstream lines(miniGameDump(*d));
    std::string line;
    int balls = 0, mates = 0, defenders = 0;
    while (std::getline(lines, line)) {
        std::istringstream w(line);
        std::string path, kind, at;
        float x, y;
        ASSERT_TRUE(w >> path >> kind >> at >> x >> y) << line;
        EXPECT_EQ(at, "at");
        GameObject* o = d->find(path);
        ASSERT_NE(o, nullptr) << path;
        Vec2 s = screenOf(o->worldPosition());
        EXPECT_NEAR(x, s.x, 0.5f) << line;
        EXPECT_NEAR(y, s.y, 0.5f) << line;
        balls += kind == "ball";
        mates += kind == "teammate";
        defenders += kind == "defender";
    }
    EXPECT_EQ(balls, 1);
    EXPECT_EQ(mates, 2);
    EXPECT_EQ(defenders, 1);

    onlyShootLayout({0, 5.8f, 0}, {{1, 3, 0}}, {{0, 0, 0}});
    start(MatchEvent::Type::Shoot);
    d->frames(1);
    std::string shot = miniGameDump(*d);
    EXPECT_NE(shot.find("MatchEvent/goalie keeper at 540 334"), std::string::npos) << shot;
    EXPECT_NE(shot.find("MatchEvent/Ball ball at 540 960"), std::string::npos) << shot;
}

TEST_F(RunnerCommands, KickPlaysBothTouchesAndAnswersWhenNoBallWaits) {
    std::string why;
    EXPECT_FALSE(miniGameKick(*d, {540, 300}, 0, &why));
    EXPECT_EQ(why, "no ball waits for a kick");

    onlyPassLayout({{3, -2, 0}}, {{0, -4, 0}, {0, 4, 0}});
    start(MatchEvent::Type::Pass);
    d->frames(1);
    Vec2 mate = teamMates().front()->gameObject()->worldPosition();
    ASSERT_TRUE(miniGameKick(*d, screenOf(mate), 0, &why)) << why;
    EXPECT_TRUE(ball()->moving);
    EXPECT_NEAR(ball()->direction.xy().length(), ball()->maxDistance / 2000.0f * 23, 1e-4); // full power
    playOut();
    EXPECT_EQ(answers, std::vector<bool>{true});

    EXPECT_EQ(miniGameCommand(*d, "kick", "540 300 2", &why), std::optional<bool>(false));
    EXPECT_EQ(miniGameCommand(*d, "autoplay", "maybe", &why), std::optional<bool>(false));
    EXPECT_EQ(miniGameCommand(*d, "frames", "3", &why), std::nullopt);
}

TEST_F(RunnerCommands, EachShotStrategyAimsWhereItSaysAndPlays) {
    // From left of the goal: the middle and the far post (the right one) with a quick tap; the
    // best anywhere in the goal, with a curve of its own choosing.
    struct Case {
        MiniGameStrategy strategy;
        float lineX; // where the aim crosses the goal line, world units; NAN: anywhere in the goal
        float curve; // NAN: any
    };
    const float kAny = std::nanf("");
    for (Case c : {Case{MiniGameStrategy::Centre, 0, 0.2f}, Case{MiniGameStrategy::FarPost, 1.13f, 0.2f},
                   Case{MiniGameStrategy::Best, kAny, kAny}}) {
        SCOPED_TRACE(int(c.strategy));
        onlyShootLayout({0, 5.8f, 0}, {{0.6f, 3.5f, 0}}, {{-1.5f, 1, 0}});
        start(MatchEvent::Type::Shoot);
        d->frames(1);
        std::optional<MiniGameKickChoice> choice = miniGameChooseKick(c.strategy);
        ASSERT_TRUE(choice);
        Vec2 from = ballAt();
        Vec2 toward = Camera::main()->screenToWorld(choice->target) - from;
        ASSERT_GT(toward.y, 0);
        // The line the bot aims at: just inside the goal zone.
        GameObject* zone = ev->shootField->find("goalZone");
        float lineY = zone->worldPosition().y - zone->getComponent<BoxCollider2D>()->height / 2 + 0.05f;
        float crossX = from.x + toward.x * (lineY - from.y) / toward.y;
        if (std::isnan(c.lineX)) {
            EXPECT_LT(std::abs(crossX), 3.0f); // a bent shot may be aimed a little outside a post
        } else {
            EXPECT_NEAR(crossX, c.lineX, 0.1f);
        }
        if (!std::isnan(c.curve)) {
            EXPECT_FLOAT_EQ(choice->curve, c.curve);
        }
        std::string why;
        ASSERT_TRUE(miniGameKick(*d, choice->target, choice->curve, &why)) << why;
        EXPECT_TRUE(ball()->moving);
        playOut();
    }
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(RunnerCommands, AutoplayPlaysEveryEventThatComes) {
    miniGameAutoplay(*d, true);
    auto* starter = d->find("MiniGameMenu")->getComponent<MiniGameStarter>();
    ASSERT_NE(starter, nullptr);
    for (int i = 0; i < 6; ++i) {
        int before = starter->answers;
        i % 2 ? starter->startShot() : starter->startPass();
        for (int f = 0; f < 30 * 30 && starter->answers == before; ++f)
            d->frames(1);
        ASSERT_EQ(starter->answers, before + 1) << "event " << i;
    }
    // The practice menu is back once the last answer came.
    EXPECT_TRUE(d->visible("MiniGameMenu/startPass"));
    miniGameAutoplay(*d, false);
    EXPECT_FALSE(d->hasAutopilot());
}

// The positions of everybody after the same seed and the same kick.
std::vector<float> playOnce(const std::string& dir, uint64_t seed) {
    Driver d(dir, seed, kMiniGameScene);
    d.start();
    auto* starter = d.find("MiniGameMenu")->getComponent<MiniGameStarter>();
    starter->startShot();
    d.frames(2);
    std::string why;
    EXPECT_TRUE(miniGameKick(d, {300, 200}, 0.6f, &why)) << why;
    d.frames(25);
    std::vector<float> out;
    MatchEvent* ev = MatchEvent::ev();
    auto add = [&](const GameObject& o) {
        Vec2 p = o.worldPosition();
        out.push_back(p.x);
        out.push_back(p.y);
        out.push_back(o.rotation);
    };
    add(*ev->ball->gameObject());
    for (auto& p : ev->players)
        add(*p->gameObject());
    return out;
}

TEST_F(SceneData, TheSameSeedAndTheSameKickGiveTheSamePositionsBitForBit) {
    d.reset();
    std::vector<float> a = playOnce(dir, 99), b = playOnce(dir, 99);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)));
    // And the play is not frozen: the ball did move.
    EXPECT_NE(a, playOnce(dir, 5));
}

} // namespace
