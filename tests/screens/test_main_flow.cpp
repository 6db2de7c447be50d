// The new career, the main screen's day loop, the low-energy gate, the table and the
// pre-game list, driven through the real main scene.
#include "CareerScreensFixture.h"

#include "matchday/LowEnergyScreen.h"
#include "save/SaveLoad.h"
#include "screens/ChooseTeamScreen.h"
#include "screens/TableScreen.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace {
// Plays the career's screens through object paths, reading labels back as a user would see them.
// The tests either begin at the name form themselves or let startCareer go through it. After that
// some write energy, day or standings straight into the live career, which the next tap or redraw
// then shows. Game and player are fetched again at each use, so the checks that follow a restart
// read the career as it was loaded from disk. The two lookups tie a club's name on a row back to
// its team and league.
class MainFlow : public CareerScreensFixture {
protected:
    // Free days until the user's club plays today.
    int leagueIndex(const std::shared_ptr<Team>& t) {
        // Clubs are matched by pointer, not by name. The index doubles as the rung of the ladder:
        // 0 is the top league, and a larger number is a lower one.
        for (size_t i = 0; i < game().leagues.size(); ++i) {
            auto& teams = game().leagues[i]->teams;
            if (std::find(teams.begin(), teams.end(), t) != teams.end()) return int(i);
        }
        return -1;
    }
    std::shared_ptr<Team> teamNamed(const std::string& name) {
        // An offer row carries just the club's name, so this is the way back to its team. The
        // first match wins, so two clubs of one name would both lead to the earlier one.
        for (auto& l : game().leagues)
            for (auto& t : l->teams)
                if (t->teamName == name) return t;
        return nullptr;
    }
};

TEST_F(MainFlow, EmptyNameIsRefusedAndOneSpaceIsAName) {
    ASSERT_TRUE(d->visible("NewGameScreen"));
    // The note starts hidden, so finding it visible after the tap proves that the refusal raised
    // it.
    EXPECT_FALSE(d->visible("NewGameScreen/nameTooShortText"));
    tap("NewGameScreen/startNewGame");
    EXPECT_TRUE(d->visible("NewGameScreen/nameTooShortText"));
    EXPECT_TRUE(d->visible("NewGameScreen/startNewGame"));
    EXPECT_FALSE(d->visible("ChooseTeamScreen"));

    // The name is not trimmed: one space counts as a character, passes the check that refused the
    // empty field, and is kept as typed.
    ASSERT_TRUE(d->type("NewGameScreen/nameInput", " "));
    tap("NewGameScreen/startNewGame");
    EXPECT_FALSE(d->visible("NewGameScreen"));
    // Asks for the note's own switch. Its screen is closed by now, so visible() would be false
    // even if the note had been left on.
    EXPECT_FALSE(d->find("NewGameScreen/nameTooShortText")->activeSelf());
    ASSERT_TRUE(d->visible("ChooseTeamScreen/teamEntryHolder/*[0]"));
    tap("ChooseTeamScreen/teamEntryHolder/*[0]");
    tap("ChooseTeamScreen/confirmSelection");
    EXPECT_EQ(player().playerName, " ");
    expectText("MainScreen/playerNameText", " ");
}

TEST_F(MainFlow, FirstOffersAreTheClubsOfDifficulty20To25UpTheLadderWithTheLeaguesPay) {
    ASSERT_TRUE(d->type("NewGameScreen/nameInput", "Alex"));
    tap("NewGameScreen/startNewGame");

    // Rows that are switched off or waiting to be destroyed are still children of the holder, so
    // they are left out of the count.
    std::vector<GameObject*> rows;
    for (auto& ch : d->find("ChooseTeamScreen/teamEntryHolder")->children())
        if (ch->activeSelf() && !ch->pendingDestroy()) rows.push_back(ch.get());

    // Every club of difficulty 20..25 anywhere, exactly once.
    std::multiset<std::string> expected;
    // A multiset, so that a club offered twice makes the comparison fail instead of merging into
    // one entry.
    for (auto& l : game().leagues)
        for (auto& t : l->teams)
            if (t->difficulty >= 20 && t->difficulty <= 25) expected.insert(t->teamName);
    std::multiset<std::string> shown;
    // A league of -1 means there is no row before this one to compare with.
    int lastDifficulty = 0, lastLeague = -1;
    for (GameObject* row : rows) {
        auto text = [row](const char* n) { return row->find(n)->getComponent<Label>()->text; };
        shown.insert(text("TeamName"));
        auto team = teamNamed(text("TeamName"));
        ASSERT_NE(team, nullptr) << text("TeamName");
        int li = leagueIndex(team);
        // The index cannot be -1 here, since teamNamed found the team in these same leagues.
        const League& league = *game().leagues[li];
        // Up the ladder: the lowest league first (the leagues are held top first), and within
        // a league the weaker club first; each row shows its strength.
        if (lastLeague >= 0) {
            // Leagues are held top first, so climbing means the index may stay or fall: 3, 3, 2
            // passes, 3, 2, 3 does not.
            EXPECT_LE(li, lastLeague) << team->teamName;
        }
        // Strength is compared inside one league alone. A club of 25 may be followed by one of 20
        // when the next league up begins.
        if (li == lastLeague) {
            EXPECT_GE(team->difficulty, lastDifficulty) << team->teamName;
        }
        EXPECT_EQ(text("Strength"), "Strength " + std::to_string(team->difficulty));
        lastDifficulty = team->difficulty;
        lastLeague = li;
        // A starting footballer only hears from the two lowest leagues.
        EXPECT_GE(li, int(game().leagues.size()) - 2);
        EXPECT_EQ(text("LeagueName"), league.leagueName);

        // Dropping the dollar sign leaves "12 per game", and stoi stops at the space, giving 12.
        // The full text is then rebuilt from the number, which also checks the wording around it.
        int perGame = std::stoi(text("PerGame").substr(1));
        int perGoal = std::stoi(text("PerGoal").substr(1));
        EXPECT_EQ(text("PerGame"), "$" + std::to_string(perGame) + " per game");
        EXPECT_EQ(text("PerGoal"), "$" + std::to_string(perGoal) + " per goal");
        // The pay may stray from the league's by -3 to +2 but never below 1: a league paying 2
        // allows 1 to 4. The goal bonus has its own band, -2 to +1, and may fall to 0.
        EXPECT_GE(perGame, std::max(1, league.perGame - 3));
        EXPECT_LE(perGame, league.perGame + 2);
        EXPECT_GE(perGoal, std::max(0, league.perGoal - 2));
        EXPECT_LE(perGoal, league.perGoal + 1);
    }
    EXPECT_EQ(shown, expected);
    // The expected set comes from the same club data as the offers, so a change in the clubs'
    // difficulty would pass the comparison above. The fixed count catches it.
    EXPECT_EQ(rows.size(), 8u);
    // Which league is above which, bottom first.
    expectText("ChooseTeamScreen/ladderText", "Leagues: Borough < County < Royal < Crown");

    // The pay shown on a row is the pay confirmed; cancelling lets another row be chosen.
    GameObject* second = rows[1];
    // Taken from the row before anything is tapped, so the sheet and the signed contract are both
    // held against what the list first showed.
    std::string perGame = second->find("PerGame")->getComponent<Label>()->text;
    // Opening and cancelling the first offer comes first, to show that nothing of it stays behind
    // when the second is chosen.
    tap("ChooseTeamScreen/teamEntryHolder/*[0]");
    tap("ChooseTeamScreen/cancelSelection");
    EXPECT_FALSE(d->visible("ChooseTeamScreen/confirmObj"));
    tap("ChooseTeamScreen/teamEntryHolder/*[1]");
    expectText("ChooseTeamScreen/perGameConfirmText", perGame);
    std::string club = second->find("TeamName")->getComponent<Label>()->text;
    tap("ChooseTeamScreen/confirmSelection");
    EXPECT_EQ(game().currentTeam->teamName, club);
    EXPECT_EQ("$" + std::to_string(player().contract.perGame) + " per game", perGame);
}

// The offer sheet stays open at the foot while the list goes on above it: the list scrolls its
// last offer (at a season's end often the player's own club) clear of the sheet, by a finger.
TEST_F(MainFlow, WithTheOfferSheetOpenTheLastOfferCanBeScrolledToAndTapped) {
    ASSERT_TRUE(d->type("NewGameScreen/nameInput", "Alex"));
    tap("NewGameScreen/startNewGame");
    std::vector<GameObject*> rows;
    for (auto& ch : d->find("ChooseTeamScreen/teamEntryHolder")->children())
        if (ch->activeSelf() && !ch->pendingDestroy()) rows.push_back(ch.get());
    ASSERT_GE(rows.size(), 5u) << "enough offers to reach under the sheet";
    tap("ChooseTeamScreen/teamEntryHolder/*[0]");
    ASSERT_TRUE(d->visible("ChooseTeamScreen/confirmObj"));
    // Paths count from 0, so the last of eight rows is *[7].
    const std::string last = "ChooseTeamScreen/teamEntryHolder/*[" + std::to_string(rows.size() - 1) + "]";
    std::string why;
    // This must fail first. If the last offer could be tapped already, the drags below would prove
    // nothing.
    EXPECT_FALSE(d->tap(last, &why)) << "the last offer starts under the sheet";
    // Drag the list up by its top row, a little at a time, as far as it goes.
    for (int drag = 0; drag < 6; ++drag) {
        // Screen y grows downwards, so the finger starts 200 below the hint's centre, on the list,
        // and moves up by subtracting.
        const Vec2 from = UISystem::rectOf(*d->find("ChooseTeamScreen/Hint")).center() + Vec2{0, 200};
        d->press(from);
        // Eight moves of 100 end 800 above the start, exactly where the finger is released, so
        // letting go adds no further jump.
        for (int step = 1; step <= 8; ++step)
            d->move(from - Vec2{0, 100.0f * step});
        d->release(from - Vec2{0, 800});
    }
    // With the sheet still up, the tap that now succeeds can be put down to the scrolling and not
    // to the sheet having gone.
    ASSERT_TRUE(d->visible("ChooseTeamScreen/confirmObj")) << "dragging leaves the sheet open";
    ASSERT_TRUE(d->tap(last, &why)) << why;
    // The sheet changes from the first offer to the last without a cancel in between.
    expectText("ChooseTeamScreen/teamNameConfirmText",
               rows.back()->find("TeamName")->getComponent<Label>()->text);
}

TEST_F(MainFlow, ConfirmingShowsTheMainScreenWithItsTexts) {
    startCareer("Alex");
    EXPECT_FALSE(d->visible("ChooseTeamScreen"));
    EXPECT_FALSE(d->visible("NewGameScreen"));
    const auto& c = player().contract;
    expectText("MainScreen/playerNameText", "Alex");
    expectText("MainScreen/ageText", "Age: 17");
    expectText("MainScreen/moneyText", "$0");
    expectText("MainScreen/energyText", "100/100");
    // Labels are compared with their raw mark-up, so the colour of the gain is checked along with
    // the level.
    for (const char* skill :
         {"shootingPowerText", "passingPowerText", "finesseText", "staminaText", "speedText", "strengthText"})
        expectText(std::string("MainScreen/") + skill, "LEVEL 23 <color=#00FF55>+0</color>");
    expectText("MainScreen/perGameText",
               "<color=#8DFF5A>$" + std::to_string(c.perGame) + "</color> per game");
    // An offer may carry no goal bonus at all, and the text for that case is not checked here.
    if (c.perGoal >= 1)
        expectText("MainScreen/perGoalText",
                   "<color=#8DFF5A>$" + std::to_string(c.perGoal) + "</color> per goal");
    expectText("MainScreen/teamButtonText", game().currentTeam->teamName);

    // The user's club can be on either side of the fixture, so the opponent is whichever team is
    // not its own.
    League::Match next = game().currentLeague->getNextMatch(game().currentTeam);
    auto other = next.team1 == game().currentTeam ? next.team2 : next.team1;
    expectText("MainScreen/eventText1", "NEXT GAME");
    expectText("MainScreen/eventText2", "VS " + other->teamName);
    // A new career stands on day 0, so the fixture's day number is also the number of days left.
    expectText("MainScreen/eventText3", "IN " + std::to_string(next.day) + " DAYS");
    expectText("MainScreen/nextButtonText", "NEXT DAY");
    // Confirming the club already writes the save, before a day has passed.
    EXPECT_TRUE(std::filesystem::exists(SaveLoad::savePath()));

    auto* fill = component<Image>("MainScreen/energyFillImage");
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
    EXPECT_EQ(fill->picture, "energy_green");
}

TEST_F(MainFlow, FreeDaysAdvanceRegenerateEnergyAndSave) {
    startCareer();
    // On a match day the same button would lead to the pre-game instead of moving the day on, so a
    // free first day is required.
    ASSERT_FALSE(game().currentLeague->teamHasGameAtDay(0, game().currentTeam));
    player().energy = 60;
    tap("MainScreen/nextDay");
    EXPECT_EQ(game().day, 1);
    // A free day gives back 25: 60 becomes 85, which is past 80 and so turns the bar green.
    expectText("MainScreen/energyText", "85/100");
    EXPECT_TRUE(d->visible("MainScreen/nextDay"));
    EXPECT_EQ(component<Image>("MainScreen/energyFillImage")->picture, "energy_green");

    // What was saved is what comes back.
    d->restart();
    EXPECT_EQ(game().day, 1);
    EXPECT_FLOAT_EQ(player().energy, 85);
    expectText("MainScreen/energyText", "85/100");
    EXPECT_FALSE(d->visible("NewGameScreen"));
}

TEST_F(MainFlow, EnergyBarColourFollowsTheEnergy) {
    startCareer();
    struct Case {
        float energy;
        const char* picture;
        const char* text;
    };
    // The pairs sit on both sides of the limits: 30 is already yellow and 80 already green. The
    // text cuts the fraction off, so 79.9 reads 79, and the colour follows the unrounded value.
    for (Case c : {Case{29.9f, "energy_red", "29/100"}, Case{30, "energy_yellow", "30/100"},
                   Case{79.9f, "energy_yellow", "79/100"}, Case{80, "energy_green", "80/100"}}) {
        player().energy = c.energy;
        // Energy is written straight to the player, so the main screen is shown again to draw the
        // new value.
        game().showMainScreen();
        EXPECT_EQ(component<Image>("MainScreen/energyFillImage")->picture, c.picture) << c.energy;
        EXPECT_FLOAT_EQ(component<Image>("MainScreen/energyFillImage")->fillAmount, c.energy / 100)
            << c.energy;
        expectText("MainScreen/energyText", c.text);
    }
}

TEST_F(MainFlow, MatchDayAt70AsksForEnergyAndClosingGoesOnToThePreGame) {
    startCareer();
    walkToMatchDay();
    expectText("MainScreen/eventText3", "TODAY");
    expectText("MainScreen/nextButtonText", "PLAY GAME");
    int day = game().day;

    // Set after the walk, because the free days on the way give energy back and would overwrite
    // it. 70 is the highest whole value that still brings up the low-energy screen.
    player().energy = 70;
    tap("MainScreen/nextDay");
    ASSERT_TRUE(d->visible("LowEnergyScreen/Hide"));
    expectText("LowEnergyScreen/titleText", "LOW ENERGY");
    EXPECT_TRUE(d->visible("MainScreen")); // behind the overlay
    EXPECT_FALSE(d->visible("PreGameScreen"));
    tap("LowEnergyScreen/Hide");
    EXPECT_FALSE(d->visible("LowEnergyScreen"));
    EXPECT_FALSE(d->visible("MainScreen"));
    EXPECT_TRUE(d->visible("PreGameScreen/showTable"));
    // Closing without a video gives no energy and costs no day; the player goes into the match as
    // he was.
    EXPECT_FLOAT_EQ(player().energy, 70);
    EXPECT_EQ(game().day, day);
}

TEST_F(MainFlow, MatchDayAt71GoesStraightToThePreGame) {
    startCareer();
    walkToMatchDay();
    player().energy = 71;
    tap("MainScreen/nextDay");
    EXPECT_FALSE(d->visible("LowEnergyScreen"));
    EXPECT_FALSE(d->visible("MainScreen"));
    ASSERT_TRUE(d->visible("PreGameScreen/showTable"));

    // Today's fixtures, the user's side alone in white.
    auto today = game().currentLeague->getTodaysMatches();
    auto* holder = d->find("PreGameScreen/gamePanelHolder");
    // Counts the shown rows alone. at() throws if there are more rows than fixtures, and the count
    // after the loop catches fewer.
    size_t n = 0;
    for (auto& row : holder->children()) {
        if (!row->activeSelf() || row->pendingDestroy()) continue;
        const auto& m = today.matches.at(n++);
        auto* one = row->find("TeamName1")->getComponent<Label>();
        auto* two = row->find("TeamName2")->getComponent<Label>();
        EXPECT_EQ(one->text, m.team1->teamName);
        EXPECT_EQ(two->text, m.team2->teamName);
        // Compares two yes-or-no answers, so it fails both when the user's club is not white and
        // when another club is.
        EXPECT_EQ(one->color == Color::white(), m.team1 == game().currentTeam);
        EXPECT_EQ(two->color == Color::white(), m.team2 == game().currentTeam);
    }
    EXPECT_EQ(n, today.matches.size());
}

TEST_F(MainFlow, TheVideoRewardFillsEnergySavesAndGoesOn) {
    startCareer();
    walkToMatchDay();
    player().energy = 60;
    tap("MainScreen/nextDay");
    ASSERT_TRUE(d->visible("LowEnergyScreen"));
    // The reward is given directly, since this fixture's ad service never has a video ready. It
    // adds 50 but stops at 100, so 60 ends at 100 and not 110.
    LowEnergyScreen::ui()->giveEnergy();
    d->frames(1);
    EXPECT_FLOAT_EQ(player().energy, 100);
    EXPECT_TRUE(d->visible("PreGameScreen/showTable"));
    d->restart();
    EXPECT_FLOAT_EQ(player().energy, 100);
}

TEST_F(MainFlow, TheTableHasThreeFormsAndContinueLeadsOn) {
    startCareer();
    // From the main screen: only the back button, and it goes back.
    tap("MainScreen/showLeagueScreen");
    EXPECT_TRUE(d->visible("TableScreen/backButton"));
    EXPECT_FALSE(d->visible("TableScreen/lowerRightButton"));
    expectText("TableScreen/leagueNameText", game().currentLeague->leagueName);
    tap("TableScreen/backButton");
    EXPECT_FALSE(d->visible("TableScreen"));
    EXPECT_TRUE(d->visible("MainScreen/nextDay"));

    // Before the match: "Play game" hands today's fixture to the match screen.
    walkToMatchDay();
    tap("MainScreen/nextDay");
    tap("PreGameScreen/showTable");
    EXPECT_FALSE(d->visible("PreGameScreen"));
    EXPECT_FALSE(d->visible("TableScreen/backButton"));
    expectText("TableScreen/buttonText", "Play game");
    tap("TableScreen/lowerRightButton");
    EXPECT_FALSE(d->visible("TableScreen"));
    EXPECT_TRUE(d->visible("MatchScreen/setSpeed"));
    // The match is put away unplayed, so that it does not stand over the table shown next.
    game().matchScreen->Hide();

    // After the match: "Continue" to the main screen, or to the season review at its end.
    auto* table = d->find("TableScreen")->getComponent<TableScreen>();
    // With both flags off the table takes its after-match form, which spares the test from playing
    // the match.
    table->setForm(false, false).Show();
    expectText("TableScreen/buttonText", "Continue");
    EXPECT_FALSE(d->visible("TableScreen/backButton"));
    tap("TableScreen/lowerRightButton");
    EXPECT_TRUE(d->visible("MainScreen/nextDay"));

    // A day past the last fixture ends the season at once; the check after it confirms that 200 is
    // far enough.
    game().day = 200;
    ASSERT_TRUE(game().currentLeague->isEndOfSeason());
    // The main screen is still open from the step before. Hidden first, it can be visible at the
    // end only if Continue wrongly opened it.
    game().mainScreen->Hide();
    table->setForm(false, false).Show();
    tap("TableScreen/lowerRightButton");
    EXPECT_TRUE(d->visible("EndOfSeasonScreen"));
    EXPECT_FALSE(d->visible("MainScreen"));
}

TEST_F(MainFlow, TableRowsAreInStandingsOrderWithTheUsersClubInWhite) {
    startCareer();
    auto& teams = game().currentLeague->teams;
    // The user's club bottom on goal difference, another on top on points.
    game().currentTeam->goalsFor = 1;
    game().currentTeam->goalsAgainst = 3;
    // Takes the last club in the list, or the first when the last is the user's own, so the two
    // are never the same team.
    auto leader = teams.back() == game().currentTeam ? teams.front() : teams.back();
    leader->points = 4;
    leader->goalsFor = 4;
    leader->goalsAgainst = 2;
    tap("MainScreen/showLeagueScreen");

    auto row = [&](int k) { return d->find("TableScreen/teamEntryHolder/*[" + std::to_string(k) + "]"); };
    auto text = [&](int k, const char* n) { return row(k)->find(n)->getComponent<Label>()->text; };
    EXPECT_EQ(text(0, "NameText"), leader->teamName);
    EXPECT_EQ(text(0, "GDText"), "2");
    EXPECT_EQ(text(0, "PointsText"), "4");
    // The league has twelve clubs, so the bottom row has index 11 and shows position 12, and index
    // 12 finds nothing.
    EXPECT_EQ(text(11, "NameText"), game().currentTeam->teamName);
    EXPECT_EQ(text(11, "GDText"), "-2");
    EXPECT_EQ(text(11, "PosText"), "12");
    EXPECT_EQ(row(12), nullptr);
    for (const char* col : {"PosText", "NameText", "GPText", "GFText", "GAText", "GDText", "PointsText"}) {
        EXPECT_EQ(row(11)->find(col)->getComponent<Label>()->color, Color::white()) << col;
        EXPECT_NE(row(0)->find(col)->getComponent<Label>()->color, Color::white()) << col;
    }
}

TEST_F(MainFlow, TypedMarkupIsShownLiterallyAndTheNameIsCapped) {
    // A long paste is cut to the field's limit.
    auto* field = component<InputField>("NewGameScreen/nameInput");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->characterLimit, 24);
    ASSERT_TRUE(d->type("NewGameScreen/nameInput", std::string(40, 'x')));
    EXPECT_EQ(field->text, std::string(24, 'x'));

    // Mark-up the labels would colour, exactly at the limit.
    const std::string name = "<color=#FF0000>B</color>";
    ASSERT_EQ(name.size(), 24u);
    // Shows that this name really is working mark-up: a label that parsed it would show a lone B,
    // so the literal text below means something.
    ASSERT_EQ(Label::parseMarkup(name, Color::white()).size(), 1u);
    ASSERT_EQ(Label::parseMarkup(name, Color::white())[0].text, "B");
    startCareer(name);
    auto* label = component<Label>("MainScreen/playerNameText");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->richText);
    expectText("MainScreen/playerNameText", name);
    EXPECT_EQ(player().playerName, name);
}
} // namespace
