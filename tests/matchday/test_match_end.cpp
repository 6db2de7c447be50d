// The final whistle and the results screen: the result in the counters, the pay, the energy,
// the rows and their colours, the day that closes, and what a closed app keeps.
#include "MatchFixture.h"
#include "core/Glance.h"

#include "matchday/MainScreen.h"
#include "scenes/ScriptState.h"
#include "screens/TableScreen.h"

#include <nlohmann/json.hpp>

namespace {
// playToTheEnd() drives a scripted match up to the whistle and stops before the results screen, so
// a test can look at the state between the two. of() and rows() then read the clubs' counters and
// the result rows.
class MatchEnd : public MatchFixture {
protected:
    // Plays today's fixture to the final whistle by the plan.
    void playToTheEnd(const std::map<int, Ending>& endings = {}) {
        auto& r = script(false); // the results screen's simulations draw freely
        // The whole plan is queued before play(), since the set-up already draws from it. An
        // ending is keyed by the minute of the attack; with none given the user's match ends 0-0.
        push(r, wholeMatch(today, Plan{}, endings));
        play(today);
        match().speed3x();
        match().kickOff();
        ASSERT_TRUE(runUntil([&] { return d->visible("MatchScreen/continueButton"); }, 600));
    }
    // A copy of a club's counters by value. The Team objects change in place at the whistle, so a
    // before-and-after check needs numbers that stay put.
    struct Counters {
        int points, goalsFor, goalsAgainst, gamesPlayed;
        bool operator==(const Counters&) const = default;
    };
    static Counters of(const Team& t) { return {t.points, t.goalsFor, t.goalsAgainst, t.gamesPlayed}; }
    // Rows marked for destruction can still be children of the holder, so they are skipped and
    // only the rows of the current showing count.
    std::vector<GameObject*> rows() {
        std::vector<GameObject*> out;
        for (auto& row : d->find("PostGameScreen/gamePanelHolder")->children())
            if (!row->pendingDestroy()) out.push_back(row.get());
        return out;
    }
    static Label& label(GameObject* row, const char* name) { return *row->findComponent<Label>(name); }
};

TEST_F(MatchEnd, TheFinalWhistleBooksTheResultPaysTheGameAndTakesTheEnergy) {
    struct Case {
        const char* name;
        bool homeScores, awayScores;
    };
    for (Case c :
         {Case{"home win", true, false}, Case{"away win", false, true}, Case{"draw", false, false}}) {
        SCOPED_TRACE(c.name);
        // Every case starts from a new game, so the results, pay and day of one case don't reach
        // the next. Whatever depends on today or the player is read after this point.
        TearDown();
        SetUp();
        const bool userHome = today.team1 == game().currentTeam;
        std::map<int, Ending> endings;
        // Plan{}: the user's club attacks in minute 10, the other club in 15.
        if (c.homeScores) endings[userHome ? 10 : 15] = Ending::Goal;
        if (c.awayScores) endings[userHome ? 15 : 10] = Ending::Goal;
        // 75 gives two plain results: 75 - 70 = 5 at the whistle, and 5 + 25 = 30 once the day has
        // closed.
        player().energy = 75;
        const int money = player().money, day = game().day;
        const Counters home = of(*today.team1), away = of(*today.team2);

        const int before = game().currentLeague->positionOf(game().currentTeam);
        const bool hadPlayed = game().currentTeam->gamesPlayed > 0;
        playToTheEnd(endings);
        const std::string over = c.homeScores   ? "Match over, " + today.team1->teamName + " wins!"
                                 : c.awayScores ? "Match over, " + today.team2->teamName + " wins!"
                                                : "Match over, it's a draw";
        EXPECT_EQ(line(), over);
        EXPECT_EQ(match().messageText->color, match().standardMsgTxtColor);
        const int g1 = c.homeScores, g2 = c.awayScores;
        // A win gives 2 points, a draw 1 each and a defeat 0: at 1-0 p1 is 2 and p2 is 0, at 0-0
        // both are 1.
        const int p1 = g1 > g2 ? 2 : g1 == g2 ? 1 : 0, p2 = g2 > g1 ? 2 : g1 == g2 ? 1 : 0;
        EXPECT_EQ(of(*today.team1), (Counters{home.points + p1, home.goalsFor + g1, home.goalsAgainst + g2,
                                              home.gamesPlayed + 1}));
        EXPECT_EQ(of(*today.team2), (Counters{away.points + p2, away.goalsFor + g2, away.goalsAgainst + g1,
                                              away.gamesPlayed + 1}));
        EXPECT_EQ(player().money, money + player().contract.perGame) << "paid win or lose";
        EXPECT_FLOAT_EQ(player().energy, 5) << "75 less the match's 70";
        EXPECT_EQ(game().day, day) << "nothing closes the day before the results";
        // His match, above the continue control: no part in the goals, the game's pay, the energy.
        EXPECT_TRUE(d->visible("MatchScreen/matchCard"));
        EXPECT_EQ(match().matchCardText->text, "Your match: no goals or assists\nPay $" +
                                                   std::to_string(player().contract.perGame) +
                                                   "   Energy \u221270");

        // The results screen: every fixture of the day, the user's with its real score.
        int round = 0;
        // The match day is the position in the schedule counted from 1, not the calendar day: the
        // entry at index 4 is match day 5.
        for (size_t i = 0; i < game().currentLeague->schedule.size(); ++i)
            if (game().currentLeague->schedule[i].day == day) round = int(i) + 1;
        tap("MatchScreen/continueButton");
        expectText("PostGameScreen/roundText", "Match day " + std::to_string(round) + " of " +
                                                   std::to_string(game().currentLeague->schedule.size()));
        // The place before the day and after all its results; none before the season's first.
        const int after = game().currentLeague->positionOf(game().currentTeam);
        // hadPlayed was read before the match, because after the whistle gamesPlayed is at least 1
        // and a first match day could no longer be told apart.
        expectText("PostGameScreen/moveText", hadPlayed ? PostGameScreen::moveLine(before, after)
                                                        : glance::ordinal(after) + " in the table");
        ASSERT_TRUE(d->visible("PostGameScreen/showTable"));
        EXPECT_FALSE(d->visible("MatchScreen"));
        expectText("PostGameScreen/leagueNameText", game().currentLeague->leagueName);
        EXPECT_EQ(game().day, day + 1);
        EXPECT_FLOAT_EQ(player().energy, 30);
        // A copy of the schedule; md points into it, so it has to live as long as md is used.
        auto fixtures = game().currentLeague->schedule;
        const League::Matches* md = nullptr;
        for (const auto& x : fixtures)
            if (x.day == day) md = &x;
        ASSERT_NE(md, nullptr);
        auto rs = rows();
        ASSERT_EQ(rs.size(), md->matches.size());
        for (size_t i = 0; i < rs.size(); ++i) {
            const auto& f = md->matches[i];
            EXPECT_EQ(label(rs[i], "TeamName1").text, f.team1->teamName);
            EXPECT_EQ(label(rs[i], "TeamName2").text, f.team2->teamName);
            EXPECT_EQ(label(rs[i], "TeamName1").color == Color::white(), f.team1 == game().currentTeam);
            EXPECT_EQ(label(rs[i], "TeamName2").color == Color::white(), f.team2 == game().currentTeam);
            if (f.team1 == today.team1) {
                EXPECT_EQ(label(rs[i], "ResultTeam1").text, std::to_string(g1));
                EXPECT_EQ(label(rs[i], "ResultTeam2").text, std::to_string(g2));
            }
        }
        // Closing the day saved it.
        tap("PostGameScreen/showTable");
        expectText("TableScreen/buttonText", "Continue");
        tap("TableScreen/lowerRightButton");
        expectText("MainScreen/energyText", "30/100");
        // The restart loads the game from disk, so the day and the pay below come from the save
        // made when the day closed.
        d->restart();
        EXPECT_EQ(game().day, day + 1);
        EXPECT_EQ(player().money, money + player().contract.perGame);
    }
}

TEST_F(MatchEnd, ResultRowsLightTheWinnersScoreAndDimTheLosers) {
    playToTheEnd();
    // Taken after the whistle and before the results screen, so the user's result is already in
    // these counters and the other fixtures' results are not.
    std::map<std::string, Counters> before;
    for (auto& t : game().currentLeague->teams)
        before[t->teamName] = of(*t);
    tap("MatchScreen/continueButton");
    auto* screen = d->find("PostGameScreen")->getComponent<PostGameScreen>();
    // The template shows the colours a row has before a result is applied, and a drawn row must
    // keep them.
    const Label& templ = label(screen->gamePanelTemplate.get(), "ResultTeam1");
    const Image& templBox = *screen->gamePanelTemplate->findComponent<Image>("ResultTeam1");
    int decided = 0, drawn = 0;
    for (GameObject* row : rows()) {
        const Label& r1 = label(row, "ResultTeam1");
        const Label& r2 = label(row, "ResultTeam2");
        const int g1 = std::stoi(r1.text), g2 = std::stoi(r2.text);
        auto box = [&](const char* n) { return row->findComponent<Image>(n)->color; };
        if (g1 == g2) {
            ++drawn;
            EXPECT_EQ(r1.color, templ.color);
            EXPECT_EQ(r2.color, templ.color);
            EXPECT_EQ(box("ResultTeam1"), templBox.color);
            continue;
        }
        ++decided;
        const Label& winner = g1 > g2 ? r1 : r2;
        const Label& loser = g1 > g2 ? r2 : r1;
        EXPECT_EQ(winner.color, Color::white());
        EXPECT_EQ(loser.color, (Color{0.03f, 0.03f, 0.03f, 1}));
        EXPECT_EQ(box(g1 > g2 ? "ResultTeam1" : "ResultTeam2"), screen->winnerScoreBack);
        EXPECT_EQ(box(g1 > g2 ? "ResultTeam2" : "ResultTeam1"), screen->loserScoreBack);
    }
    EXPECT_GE(drawn, 1) << "the user's 0-0";
    EXPECT_GE(decided + drawn, 2);
    // The other rows are in the counters, once; the user's was booked at the whistle.
    for (GameObject* row : rows()) {
        auto& before1 = before[label(row, "TeamName1").text];
        auto& before2 = before[label(row, "TeamName2").text];
        const int g1 = std::stoi(label(row, "ResultTeam1").text),
                  g2 = std::stoi(label(row, "ResultTeam2").text);
        // The user's match must add nothing more here, while another club gains its score once: 12
        // goals before and a 3-1 win make 15.
        const bool users = label(row, "TeamName1").text == game().currentTeam->teamName ||
                           label(row, "TeamName2").text == game().currentTeam->teamName;
        for (auto& t : game().currentLeague->teams) {
            if (t->teamName == label(row, "TeamName1").text) {
                EXPECT_EQ(t->goalsFor, before1.goalsFor + (users ? 0 : g1));
            }
            if (t->teamName == label(row, "TeamName2").text) {
                EXPECT_EQ(t->goalsFor, before2.goalsFor + (users ? 0 : g2));
            }
        }
    }
}

// The first showPostGame() closes the day and fills the rows; the two further calls must neither
// move the day on again nor add rows to those counted in n.
TEST_F(MatchEnd, TheResultsScreenClosesTheDayOnce) {
    playToTheEnd();
    const int day = game().day;
    auto* post = d->find("PostGameScreen")->getComponent<PostGameScreen>();
    match().showPostGame();
    const size_t n = rows().size();
    match().showPostGame();
    post->Show();
    d->frames(1);
    EXPECT_EQ(game().day, day + 1);
    EXPECT_EQ(rows().size(), n);
    EXPECT_TRUE(d->visible("PostGameScreen/showTable"));
}

TEST_F(MatchEnd, AnAppClosedAfterTheWhistleBeforeTheResultsIsStillOnTheMatchDay) {
    const int day = game().day, money = player().money;
    const float energy = player().energy;
    const Counters home = of(*today.team1);
    // The name is kept as text because the restart loads new Team objects, among which the club
    // has to be looked up again.
    const std::string homeName = today.team1->teamName;
    playToTheEnd({{10, Ending::Goal}});
    d->restart();
    EXPECT_EQ(game().day, day);
    EXPECT_EQ(player().money, money);
    EXPECT_FLOAT_EQ(player().energy, energy);
    for (auto& t : game().currentLeague->teams)
        if (t->teamName == homeName) {
            // The whistle changed the club's counters in memory only; the restart goes back to the
            // last save, made before the match.
            EXPECT_EQ(of(*t), home);
        }
    expectText("MainScreen/eventText3", "TODAY");
}

TEST_F(MatchEnd, AMatchNeverGivesEnergy) {
    struct Case {
        int stamina, cost;
    };
    // 175 and 176 are the two sides of the edge: at 175 the full 70 is still taken, from 176
    // nothing. Higher stamina stays at 0 and doesn't turn into a gain.
    for (Case c : {Case{23, 70}, Case{175, 70}, Case{176, 0}, Case{329, 0}, Case{330, 0}, Case{1000, 0}})
        EXPECT_EQ(MatchModel::energyCost(c.stamina, MatchModel::kEnergyPerGame), c.cost) << c.stamina;

    player().skills[Player::SkillName::Stamina].level = 330;
    player().energy = 80;
    playToTheEnd();
    EXPECT_FLOAT_EQ(player().energy, 80);
}

TEST_F(MatchEnd, AMatchStartedTiredLeavesNothingThenTheNextDayGives25) {
    player().energy = 60;
    playToTheEnd();
    // 60 - 70 would be -10, but energy stops at 0. The next day's 25 is therefore added to 0 and
    // gives 25, not 15.
    EXPECT_FLOAT_EQ(player().energy, 0);
    tap("MatchScreen/continueButton");
    EXPECT_FLOAT_EQ(player().energy, 25);
}
} // namespace

namespace {
TEST_F(MatchEnd, TheRunnersStateCarriesTheMatchWhileItIsOn) {
    // value() falls back to a null object when the state has no "match" key, so the absence of a
    // match reads as null instead of throwing.
    auto matchOf = [] { return nlohmann::json::parse(scriptState("Main")).value("match", nlohmann::json()); };
    EXPECT_TRUE(matchOf().is_null());
    auto& r = script();
    Plan plan;
    // Only the set-up draws are queued, as the match is not kicked off here. The home club's
    // minutes come first, so the order depends on which side the user's club is on.
    push(r,
         setUpDraws(today.team1 == game().currentTeam ? plan.user : plan.other,
                    today.team1 == game().currentTeam ? plan.other : plan.user, plan.user, {plan.shooter}));
    play(today);
    auto m = matchOf();
    ASSERT_TRUE(m.is_object());
    std::vector<std::string> keys;
    for (auto& [k, v] : m.items())
        keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"minute", "playerChances", "playingScoringChance", "scoreTeam1",
                                              "scoreTeam2", "scoringChangeMinutesT1",
                                              "scoringChangeMinutesT2", "second", "speed"}));
    EXPECT_EQ(m["playerChances"], nlohmann::json::array({plan.shooter}));
    EXPECT_EQ(m["minute"], 0);
}

// A lower number is a better place, so the step is before minus after: 10 to 7 is up 3, 1 to 2 is
// down 1. A place of 0 stands for none: without a place before there is no comparison, without one
// after there is no text. 11, 12, 13, 111 and 112 end in "th", while 21 and 23 follow their last
// digit.
TEST(TableMove, ReadsAsPlacesAndTheStepsBetweenThem) {
    struct Case {
        int before, after;
        const char* line;
    };
    for (const Case& c : {Case{10, 7, "10th \u2192 7th \u25B23"}, Case{1, 2, "1st \u2192 2nd \u25BC1"},
                          Case{23, 21, "23rd \u2192 21st \u25B22"}, Case{13, 12, "13th \u2192 12th \u25B21"},
                          Case{11, 11, "11th, no change"}, Case{0, 3, "3rd in the table"}, Case{4, 0, ""},
                          Case{112, 111, "112th \u2192 111th \u25B21"}}) {
        EXPECT_EQ(PostGameScreen::moveLine(c.before, c.after), c.line) << c.before << " to " << c.after;
    }
}
} // namespace
