// The new career's screens as they were found in play: offers after an abandoned career, lists
// opened again, the offer panel, the name's length and letters no font here can draw.
#include "CareerScreensFixture.h"

#include "engine/Fonts.h"
#include "engine/Notice.h"
#include "screens/ChooseTeamScreen.h"
#include "screens/StatsScreen.h"

#include <algorithm>
#include <set>

namespace {

class NewCareerTest : public CareerScreensFixture {
protected:
    std::vector<GameObject*> rows() {
        std::vector<GameObject*> out;
        for (auto& r : component<ChooseTeamScreen>("ChooseTeamScreen")->teamEntryHolder->children())
            if (r->activeSelf() && !r->pendingDestroy()) out.push_back(r.get());
        return out;
    }
    // The offered clubs, by the names on the rows.
    std::vector<std::shared_ptr<Team>> offered() {
        std::vector<std::shared_ptr<Team>> out;
        for (GameObject* row : rows())
            for (const auto& league : game().leagues)
                for (const auto& t : league->teams)
                    if (t->teamName == row->findComponent<Label>("TeamName")->text) out.push_back(t);
        return out;
    }
    void type(const std::string& name) { ASSERT_TRUE(d->type("NewGameScreen/nameInput", name)); }
    void setSkills(int level) {
        for (auto& [name, skill] : player().skills)
            skill.level = level;
    }
    void abandon() {
        tap("showSettingsScreen");
        reveal("checkStartNewGame");
        tap("checkStartNewGame");
        tap("confirmStartNewGame");
        ASSERT_TRUE(d->visible("NewGameScreen"));
    }
    void nameAndFindAClub(const std::string& name) {
        ASSERT_TRUE(d->type("NewGameScreen/nameInput", name));
        tap("startNewGame");
        ASSERT_TRUE(d->visible("ChooseTeamScreen"));
    }
};

// Abandoning a strong footballer used to offer contracts by his ranking: from 57 nothing at
// all (a dead end), from the 40s top-league pay for a 17-year-old.
TEST_F(NewCareerTest, ANewCareerIsOfferedByTheNewFootballersRanking) {
    startCareer();
    for (int level : {57, 44, 23}) {
        SCOPED_TRACE(level);
        setSkills(level);
        abandon();
        nameAndFindAClub("Robin");
        auto clubs = offered();
        ASSERT_FALSE(clubs.empty());
        auto expected = game().getRandomTeamsOfDifficulty(Player().getPlayerRanking());
        // The rows are sorted up the ladder; which clubs they are is the point here.
        EXPECT_EQ(std::multiset<std::shared_ptr<Team>>(clubs.begin(), clubs.end()),
                  std::multiset<std::shared_ptr<Team>>(expected.begin(), expected.end()))
            << "the clubs of 20 to 25, as for a first career";
        tap("teamEntryHolder/*[0]");
        tap("confirmSelection");
        ASSERT_TRUE(d->visible("MainScreen"));
    }
}

TEST_F(NewCareerTest, NoOfferListIsEverEmpty) {
    startCareer();
    // A season's end for a footballer far stronger than any club: the band holds nobody, so
    // it widens to the strongest clubs; his own club is still offered, and marked.
    setSkills(90);
    int strongest = 0;
    for (const auto& l : game().leagues)
        for (const auto& t : l->teams)
            strongest = std::max(strongest, t->difficulty);
    component<ChooseTeamScreen>("ChooseTeamScreen")->Show();
    d->frames(1);
    auto clubs = offered();
    ASSERT_GE(clubs.size(), 2u);
    EXPECT_TRUE(
        std::any_of(clubs.begin(), clubs.end(), [&](const auto& t) { return t->difficulty == strongest; }));
    // Rows go up the ladder, so his club stands where its league and strength put it; it alone
    // is marked.
    const auto own = std::find(clubs.begin(), clubs.end(), game().currentTeam);
    ASSERT_NE(own, clubs.end());
    const auto shown = rows();
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i]->find("CurrentClubText")->activeSelf(), clubs[i] == game().currentTeam) << i;
}

TEST_F(NewCareerTest, TappingAnotherRowWhileTheOfferIsOpenShowsThatOffer) {
    type("Sam");
    tap("startNewGame");
    tap("teamEntryHolder/*[0]");
    ASSERT_TRUE(d->visible("confirmObj"));
    const std::string second = d->text("teamEntryHolder/*[1]/TeamName");
    std::string why;
    ASSERT_TRUE(d->tap("teamEntryHolder/*[1]", &why)) << why;
    expectText("teamNameConfirmText", second);
    EXPECT_EQ(component<ChooseTeamScreen>("ChooseTeamScreen")->chosenContract.team->teamName, second);
    tap("confirmSelection");
    EXPECT_EQ(game().currentTeam->teamName, second);
}

TEST_F(NewCareerTest, AListOpenedAgainStartsAtItsTop) {
    startCareer();
    for (int i = 0; i < 10; ++i)
        game().newSeason();
    tap("showStatScreen");
    auto* view = component<ScrollView>("StatsScreen/statsContentView");
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->maxScroll(), 0);
    // Drag the list up, as a thumb does.
    d->press({540, 1500});
    d->move({540, 900});
    d->release({540, 900});
    ASSERT_GT(view->scrollY, 0);
    tap("StatsScreen/pressBack");
    tap("showStatScreen");
    EXPECT_EQ(view->scrollY, 0);
    EXPECT_TRUE(UISystem::touchable(*d->find("statsEntryHolder/*[0]")));
}

TEST_F(NewCareerTest, TheNameFieldCountsDownNearItsLimit) {
    struct Case {
        std::string name;
        std::string hint; // empty: no hint shown
    };
    const Case cases[] = {
        {"Sam", ""},
        {"Alexander Max", ""},                        // 13 of 24: room enough
        {"Alexander Maxim", ""},                      // 15: 9 left, still no count
        {"Alexander Maximilia", "5 characters left"}, // 19
        {"Alexander Maximilianso", "2 characters left"},
        {"Alexander Maximilianson", "1 character left"},
        {"Alexander Maximiliansons", "That is the longest a name can be (24 characters)"},
        {"Alexander Maximiliansonsson", "That is the longest a name can be (24 characters)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type(c.name);
        EXPECT_EQ(d->text("NewGameScreen/nameInput"), c.name.substr(0, 24)) << "cut at the limit";
        if (c.hint.empty())
            EXPECT_FALSE(d->visible("nameHintText"));
        else
            expectText("nameHintText", c.hint);
    }
}

TEST_F(NewCareerTest, ALetterNoFontCanDrawIsRefusedWithAReasonNeverShownAsABox) {
    const std::string li = "\xE6\x9D\x8E"; // 李
    auto tryName = [&](bool withFallback) {
        Fonts::useSystemFallback(withFallback);
        type("Li " + li);
        if (Fonts::canDraw(0x674E)) {
            // A system font has it: the name keeps it and the screens draw it from that font.
            EXPECT_EQ(d->text("NewGameScreen/nameInput"), "Li " + li);
            EXPECT_FALSE(d->visible("nameHintText"));
        } else {
            EXPECT_EQ(d->text("NewGameScreen/nameInput"), "Li ");
            expectText("nameHintText", "That letter cannot be shown in the game. Please use other letters.");
            // Typing on clears the message.
            type("Li Wei");
            EXPECT_FALSE(d->visible("nameHintText"));
        }
    };
    tryName(false); // as on a machine without such a font
    tryName(true);  // as this machine is
    Fonts::useSystemFallback(true);
}

// The name field shows the message that applies now: "too short" only while the field is empty
// and nothing newer happened there; a refused letter or the length limit is never hidden by it.
TEST_F(NewCareerTest, TheNameFieldShowsTheMessageThatAppliesNow) {
    const std::string li = "\xE6\x9D\x8E"; // 李, refused without a fallback font
    const std::string refusedText = "That letter cannot be shown in the game. Please use other letters.";
    const std::string longest = "That is the longest a name can be (24 characters)";
    struct Step {
        const char* typed; // null: tap Start
        bool tooShort;
        std::string hint; // empty: none shown
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"too short, then a refused letter", {{nullptr, true, ""}, {"\xE6\x9D\x8E", false, refusedText}}},
        {"too short, then the longest name",
         {{nullptr, true, ""}, {"Alexander Maximiliansonsson", false, longest}}},
        {"too short, then a short name", {{nullptr, true, ""}, {"Sam", false, ""}}},
        {"a refused letter, then too short", {{"\xE6\x9D\x8E", false, refusedText}, {nullptr, true, ""}}},
        {"too short, emptied again, too short again",
         {{nullptr, true, ""}, {"S", false, ""}, {"", false, ""}, {nullptr, true, ""}}},
    };
    Fonts::useSystemFallback(false);
    ASSERT_FALSE(Fonts::canDraw(0x674E)) << li;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        type("");
        tap("NewGameScreen/nameInput"); // focus, so nothing stale is left
        for (const Step& st : c.steps) {
            SCOPED_TRACE(st.typed ? st.typed : "(Start)");
            if (st.typed)
                type(st.typed);
            else
                tap("NewGameScreen/startNewGame");
            d->frames(1);
            EXPECT_EQ(d->visible("NewGameScreen/nameTooShortText"), st.tooShort);
            if (st.hint.empty())
                EXPECT_FALSE(d->visible("NewGameScreen/nameHintText"));
            else
                expectText("NewGameScreen/nameHintText", st.hint);
        }
    }
    Fonts::useSystemFallback(true);
}

// A name saved with letters this device cannot draw loads as saved, shows the replacement
// mark rather than boxes, and the player is told.
TEST_F(NewCareerTest, ASavedNameNoFontCanDrawLoadsAndThePlayerIsTold) {
    startCareer("Li");
    const std::string name = "Li \xE6\x9D\x8E";
    player().playerName = name;
    tap("MainScreen/nextDay"); // saved
    Fonts::useSystemFallback(false);
    d->restart();
    ASSERT_TRUE(d->visible("MainScreen/nextDay"));
    EXPECT_EQ(player().playerName, name) << "the saved name is kept";
    EXPECT_EQ(Notice::lastPosted(), Game::kUndrawableNameNotice);
    EXPECT_TRUE(d->visible("Notice/dismissNotice"));
    Fonts::useSystemFallback(true);
}

} // namespace
