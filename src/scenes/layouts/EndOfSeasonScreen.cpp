#include "scenes/layouts/Layouts.h"

#include "screens/EndOfSeasonScreen.h"

namespace layouts {
EndOfSeasonScreen* buildEndOfSeason(Scene& scene) {
    const kit::Theme& t = kit::theme();
    GameObject* root = kit::screen(scene, "EndOfSeasonScreen");
    auto* s = root->addComponent<EndOfSeasonScreen>();
    kit::header(root, "SEASON OVER", "");

    Image* card = kit::card(root, "reviewCard", 32);
    kit::top(card, kit::kHeaderHeight + 60, 1120, kit::kMargin, kit::kMargin);
    GameObject* c = card->gameObject();

    Label* league = cardText(c, "leagueNameText", "", 50, 120, kit::kTitle);
    league->bold = true;
    s->leagueNameText = league;

    Label* champ = cardText(c, "champText", "CHAMPIONS!", 190, 140, kit::kBig);
    champ->bold = true;
    champ->color = t.accent;
    s->champText = champ->gameObject();

    Label* position = cardText(c, "teamPositionText", "", 350, 320, kit::kTitle - 6);
    position->wrap = true;
    s->teamPositionText = position;

    Label* scorer =
        cardText(c, "topScorerText",
                 "TOP SCORER: " + std::to_string(EndOfSeasonScreen::kTopScorerGoals) + " goals or more!", 700,
                 120, kit::kBody + 4);
    scorer->bold = true;
    scorer->color = t.good;
    s->topScorerText = scorer->gameObject();

    Label* stats = cardText(c, "playerStatsText", "", 830, 220, kit::kBody + 4);
    stats->wrap = true;
    s->playerStatsText = stats;

    Button* advance = kit::button(root, "advance", "Next season");
    kit::bottom(advance, 120, kit::kButtonHeight, kit::kMargin * 2, kit::kMargin * 2);
    bind(advance, [s] { s->advance(); });
    return s;
}

} // namespace layouts
