#include "screens/StatsScreen.h"

#include "core/Game.h"
#include "engine/Wiring.h"

#include <string>

void StatsScreen::wire(Wiring& w) const {
    w("game", game)("statsEntryHolder", statsEntryHolder)("seasonEntryTemplate", seasonEntryTemplate);
}

unsigned long long StatsScreen::viewStamp() const {
    return game ? game->changes() : 0;
}

void StatsScreen::generateView() {
    statsEntryHolder->destroyChildren();
    for (const auto& stats : game->player->seasonStats) {
        if (!stats) continue;
        GameObject* row = seasonEntryTemplate->instantiate(statsEntryHolder.get());
        const bool current = stats->season == game->season;
        auto fill = [&](const char* name, const std::string& text) {
            Label* l = row->findComponent<Label>(name);
            if (!l) return;
            l->text = text;
            if (current) l->color = Color::white();
        };
        // Seasons count from 1 for the user.
        fill("SeasonText", "Season " + std::to_string(stats->season + 1));
        fill("LeagueText", stats->leagueName);
        fill("TeamText", stats->teamName);
        fill("GoalsText", std::to_string(stats->goals));
        fill("AssistsText", std::to_string(stats->assists));
        fill("PointsText", std::to_string(stats->goals + stats->assists));
        row->setActive(true);
    }
}

void StatsScreen::pressBack() {
    goBack();
}
