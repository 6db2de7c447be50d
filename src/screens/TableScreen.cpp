/*
 * Draws the current league's standings and decides where its one button leads. setForm stores how
 * the table was opened, and has to be called before opening, since generateView, onBack and
 * pressContinue all read those two flags. generateView sorts the league, then builds a row per
 * club and marks the places that change league. pressContinue sends the user back, into today's
 * matches, to the end of the season or on after an ordinary match day.
 */
#include "screens/TableScreen.h"

#include "core/Game.h"
#include "engine/Wiring.h"

#include <algorithm>
#include <cassert>
#include <string>

void TableScreen::wire(Wiring& w) const {
    w("game", game)("endOfSeasonScreen", endOfSeasonScreen)("leagueNameText", leagueNameText)(
        "teamEntryHolder", teamEntryHolder)("teamEntryTemplate", teamEntryTemplate)("buttonText", buttonText)(
        "lowerRightButton", lowerRightButton)("backButton", backButton)("placesText", placesText);
}

namespace {
constexpr const char* kColumns[] = {"PosText", "GPText",     "GFText",  "GAText",
                                    "GDText",  "PointsText", "NameText"};

} // namespace

// Both flags stay as set until the next call, so each way of opening the table has to set them
// again.
TableScreen& TableScreen::setForm(bool isGameDay, bool isFromMainMenu) {
    gameDay = isGameDay;
    fromMainMenu = isFromMainMenu;
    return *this;
}

unsigned long long TableScreen::viewStamp() const {
    return game ? game->changes() : 0;
}

void TableScreen::generateView() {
    assert(game->currentLeague && "the table belongs to a running career");
    League& league = *game->currentLeague;
    leagueNameText->text = league.leagueName;

    // Places that go up or down: none above the top league, none below the bottom one.
    const auto here = game->currentLeague;
    // A league at the edge is returned as its own neighbour, which is why the checks below compare
    // with here and not with null.
    const auto above = game->getLeagueAbove(here), below = game->getLeagueBelow(here);
    const int clubs = static_cast<int>(league.teams.size());
    const int up = above != here ? std::min(Game::kPromotedPlaces, clubs) : 0;
    // Limited to the clubs that up leaves over, so in a very small league no club is marked for
    // both.
    const int down = below != here ? std::min(Game::kRelegatedPlaces, clubs - up) : 0;
    std::string places;
    if (up > 0)
        places = "\u25B2 Top " + std::to_string(up) + " go up to " + League::inSentence(above->leagueName);
    if (down > 0)
        places += (places.empty() ? "" : "\n") + std::string("\u25BC Bottom ") + std::to_string(down) +
                  " go down to " + League::inSentence(below->leagueName);
    placesText->text = places;

    {
        teamEntryHolder->destroyChildren();
        // Sorts the league's own list, not a copy, and must come before the loop: the index gives
        // the place shown and the marks.
        league.sortTeams();
        for (size_t i = 0; i < league.teams.size(); ++i) {
            const Team& t = *league.teams[i];
            GameObject* row = teamEntryTemplate->instantiate(teamEntryHolder.get());
            // Same object, not same name, decides which row is the user's.
            const bool mine = league.teams[i] == game->currentTeam;
            if (mine)
                for (const char* c : kColumns)
                    if (Label* l = row->findComponent<Label>(c)) l->color = Color::white();
            const int place = static_cast<int>(i) + 1;
            if (GameObject* o = row->find("UserHighlight")) o->setActive(mine);
            if (GameObject* o = row->find("PromotionMark")) o->setActive(place <= up);
            // With 12 clubs and 2 going down, places above 10 are marked: 11 and 12.
            if (GameObject* o = row->find("RelegationMark")) o->setActive(place > clubs - down);
            auto set = [row](const char* name, std::string text) {
                if (Label* l = row->findComponent<Label>(name)) l->text = std::move(text);
            };
            set("PosText", std::to_string(i + 1));
            set("NameText", t.teamName);
            set("GPText", std::to_string(t.gamesPlayed));
            set("GFText", std::to_string(t.goalsFor));
            set("GAText", std::to_string(t.goalsAgainst));
            set("GDText", std::to_string(t.goalsFor - t.goalsAgainst));
            set("PointsText", std::to_string(t.points));
            row->setActive(true);
        }
    }

    // Exactly one of the two buttons is on, and both lead to pressContinue.
    if (fromMainMenu) {
        backButton->setActive(true);
        lowerRightButton->setActive(false);
    } else {
        backButton->setActive(false);
        lowerRightButton->setActive(true);
        buttonText->text = gameDay ? "Play game" : "Continue";
    }
}

bool TableScreen::onBack() {
    // False reports the press as not handled, so a table shown around a match is left by its
    // button alone.
    if (!fromMainMenu) return false;
    pressContinue();
    return true;
}

void TableScreen::pressContinue() {
    assert(game->currentLeague && "the table belongs to a running career");
    // Tested first, so a table opened from the main screen goes back whatever gameDay says.
    if (fromMainMenu) {
        goBack();
    } else if (gameDay) {
        // The match takes this screen's place on the way (it shows itself).
        Hide();
        // Reached after the hiding above, so the table is already gone when the matches start.
        game->startMatches(game->currentLeague->getTodaysMatches());
    } else if (game->currentLeague->isEndOfSeason()) {
        // Takes the table's place instead of opening over it.
        replaceWith(*endOfSeasonScreen);
    } else {
        // After an ordinary match day: back to what lay under the match day, or, where the
        // match was started by hand (a test, the runner), to a way that starts at the main screen.
        if (!goBack()) game->showMainScreen();
    }
}
