#include "screens/TableScreen.h"

#include "core/Game.h"
#include "engine/Wiring.h"

#include <algorithm>
#include <string>

void TableScreen::wire(Wiring& w) const {
    w("endOfSeasonScreen", endOfSeasonScreen)("leagueNameText", leagueNameText)(
        "teamEntryHolder", teamEntryHolder)("teamEntryTemplate", teamEntryTemplate)("buttonText", buttonText)(
        "lowerRightButton", lowerRightButton)("backButton", backButton)("placesText", placesText);
}

namespace {
constexpr const char* kColumns[] = {"PosText", "GPText",     "GFText",  "GAText",
                                    "GDText",  "PointsText", "NameText"};

} // namespace

void TableScreen::Show(bool isGameDay, bool isFromMainMenu) {
    gameDay = isGameDay;
    fromMainMenu = isFromMainMenu;
    Screen::Show();
}

void TableScreen::generateView() {
    Game* game = Game::game();
    if (!game || !game->currentLeague) return;
    League& league = *game->currentLeague;
    leagueNameText->text = league.leagueName;

    // Places that go up or down: none above the top league, none below the bottom one.
    const auto here = game->currentLeague;
    const auto above = game->getLeagueAbove(here), below = game->getLeagueBelow(here);
    const int clubs = static_cast<int>(league.teams.size());
    const int up = above != here ? std::min(Game::kPromotedPlaces, clubs) : 0;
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
        league.sortTeams();
        for (size_t i = 0; i < league.teams.size(); ++i) {
            const Team& t = *league.teams[i];
            GameObject* row = teamEntryTemplate->instantiate(teamEntryHolder.get());
            const bool mine = league.teams[i] == game->currentTeam;
            if (mine)
                for (const char* c : kColumns)
                    if (Label* l = row->findComponent<Label>(c)) l->color = Color::white();
            const int place = static_cast<int>(i) + 1;
            if (GameObject* o = row->find("UserHighlight")) o->setActive(mine);
            if (GameObject* o = row->find("PromotionMark")) o->setActive(place <= up);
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
    if (!fromMainMenu) return false;
    pressContinue();
    return true;
}

void TableScreen::pressContinue() {
    Hide();
    Game* game = Game::game();
    if (!game) return;
    // From the hub, or on an ordinary day after the match, the way leads back to the hub.
    if (!fromMainMenu && gameDay) {
        if (game->currentLeague) game->startMatches(game->currentLeague->getTodaysMatches());
    } else if (!fromMainMenu && game->currentLeague && game->currentLeague->isEndOfSeason()) {
        endOfSeasonScreen->Show();
    } else {
        game->showMainScreen();
    }
}
