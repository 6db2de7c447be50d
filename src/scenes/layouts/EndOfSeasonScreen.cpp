#include "scenes/layouts/Layouts.h"

#include "screens/EndOfSeasonScreen.h"

namespace layouts {
EndOfSeasonScreen* buildEndOfSeason(Scene& scene) {
    const kit::Theme& t = kit::theme();
    GameObject* root = kit::screen(scene, "EndOfSeasonScreen");
    auto* s = root->addComponent<EndOfSeasonScreen>();
    kit::header(root, "SEASON OVER", "");

    Image* card = kit::card(root, "reviewCard", 32);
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

    // The review under the header, the button at the foot within thumb reach.
    kit::column(c, 0, {48, 50, 48, 70})
        .add(league, 120)
        .space(20)
        .add(champ, 140)
        .space(20)
        .add(position, 320)
        .space(30)
        .add(scorer, 120)
        .space(10)
        .add(stats, 220);

    Button* advance = kit::button(root, "advance", "Next season");
    kit::column(root, 0, {kit::kMargin, kit::kHeaderHeight + 60, kit::kMargin, 120})
        .add(c, 1120)
        .spring()
        .add(kit::row().space(kit::kMargin).fill(advance).space(kit::kMargin), kit::kButtonHeight);
    bind(advance, [s] { s->advance(); });
    return s;
}

} // namespace layouts
