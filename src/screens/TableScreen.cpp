#include "screens/TableScreen.h"

#include "core/Game.h"
#include "engine/Wiring.h"

void TableScreen::wire(Wiring& w) const {
    w("endOfSeasonScreen", endOfSeasonScreen)("leagueNameText", leagueNameText)(
        "teamEntryHolder", teamEntryHolder)("teamEntryTemplate", teamEntryTemplate)("buttonText", buttonText)(
        "lowerRightButton", lowerRightButton)("backButton", backButton);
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

    {
        teamEntryHolder->destroyChildren();
        league.sortTeams();
        for (size_t i = 0; i < league.teams.size(); ++i) {
            const Team& t = *league.teams[i];
            GameObject* row = teamEntryTemplate->instantiate(teamEntryHolder.get());
            if (league.teams[i] == game->currentTeam)
                for (const char* c : kColumns)
                    if (Label* l = row->findComponent<Label>(c)) l->color = Color::white();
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
