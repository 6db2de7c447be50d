// The match screens' scene data: the clock's pace and colours that stay readable.
#include "screens/CareerScreensFixture.h"

#include "matchday/MatchScreen.h"
#include "matchday/PostGameScreen.h"

#include <cmath>

namespace {
double luminance(Color c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(Color a, Color b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

using MatchSceneData = CareerScreensFixture;

TEST_F(MatchSceneData, AtSpeed6TheClockRunsNinetyMinutesInUnderAMinute) {
    auto* m = d->find("MatchScreen")->getComponent<MatchScreen>();
    // The clock's countdown as the frames run it: a step when the timer is spent, the rest dropped.
    int frames = 0, steps = 0;
    float timer = 0.1f;
    while (steps < 90 * 60 / 6) {
        ++frames;
        timer -= Engine::kFrameTime;
        if (timer > 0) continue;
        ++steps;
        timer = m->timePerSecond;
    }
    EXPECT_LT(frames / 30.0, 60.0);
}

TEST_F(MatchSceneData, EveryTextColourReadsOnItsBackground) {
    auto* m = d->find("MatchScreen")->getComponent<MatchScreen>();
    auto* p = d->find("PostGameScreen")->getComponent<PostGameScreen>();
    struct Pair {
        const char* what;
        Color text, back;
    };
    auto rowBack = p->gamePanelTemplate->getComponent<Image>()->color;
    auto& row = *p->gamePanelTemplate;
    const Pair pairs[] = {
        {"home line", m->homeTextColor, m->homeColor},
        {"away line", m->awayTextColor, m->awayColor},
        {"empty line", m->standardMsgTxtColor, m->standardMsgBgColor},
        {"goal line", m->goalMsgTxtColor, m->goalMsgBgColor},
        {"chosen speed", m->speedChosenTextColor, m->speedChosenColor},
        {"your club tag", m->homeYoursTag->getComponent<Label>()->color,
         d->find("MatchScreen/Scoreboard")->getComponent<Image>()->color},
        {"other speed", m->speedOtherTextColor, m->speedOtherColor},
        {"club name", row.findComponent<Label>("TeamName1")->color, rowBack},
        {"user's club", Color::white(), rowBack},
        {"drawn score", row.findComponent<Label>("ResultTeam1")->color,
         row.findComponent<Image>("ResultTeam1")->color},
        {"winner's score", Color::white(), p->winnerScoreBack},
        {"loser's score", PostGameScreen::kLoserScoreColor, p->loserScoreBack},
    };
    for (const Pair& x : pairs)
        EXPECT_GE(contrast(x.text, x.back), 4.5) << x.what;
    // A goal must not look like an ordinary attack.
    EXPECT_GT(contrast(m->goalMsgBgColor, m->homeColor), 2.0);
    EXPECT_GT(contrast(m->goalMsgBgColor, m->awayColor), 2.0);
}

TEST_F(MatchSceneData, FirstAttackLinesFollowAClubsName) {
    auto* m = d->find("MatchScreen")->getComponent<MatchScreen>();
    // "Dragonbridge " + line: a lower-case verb phrase, no full stop of its own.
    for (const auto& l : m->attackStrings1) {
        ASSERT_FALSE(l.empty());
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(l[0]))) << l;
        EXPECT_NE(l.back(), '.') << l;
    }
    // The others stand alone (the goal line after "Dragonbridge scored!! ").
    for (const auto* lines : {&m->attackStrings2, &m->scoreStrings, &m->missStrings})
        for (const auto& l : *lines) {
            ASSERT_FALSE(l.empty());
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(l[0]))) << l;
        }
}
} // namespace
