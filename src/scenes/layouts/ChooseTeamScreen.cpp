#include "scenes/layouts/Layouts.h"

#include "screens/ChooseTeamScreen.h"

namespace layouts {
ChooseTeamScreen* buildChooseTeam(Scene& scene) {
    GameObject* o = kit::screen(scene, "ChooseTeamScreen", 10);
    auto* s = o->addComponent<ChooseTeamScreen>();
    const auto& t = theme();
    kit::header(o, "CONTRACT OFFERS", "");
    kit::top(kit::label(o, "Hint", "Tap a club to see its offer", kit::kBody, TextAlign::Center, t.textDim),
             210, 80, kit::kMargin, kit::kMargin);

    // The confirmation is a sheet at the bottom: the list stays tappable above it, and the
    // list's end can scroll clear of it.
    constexpr float sheetH = 660;
    GameObject* holder = kit::scrollList(o, "teamEntryHolder", 16);
    kit::stretch(holder->parent(), kit::kMargin, 310, kit::kMargin, 0);
    holder->getComponent<VerticalList>()->paddingBottom = sheetH + 20;
    s->teamEntryHolder = holder;

    GameObject* row = kit::tapRow(o, "teamEntryTemplate", 220);
    auto* name = kit::at(kit::label(row, "TeamName", "", 60, TextAlign::Left), 36, 18, 560, 80);
    name->bold = true;
    kit::at(kit::label(row, "LeagueName", "", kit::kBody, TextAlign::Left, t.textDim), 36, 100, 560, 60);
    auto* mine = kit::at(kit::caption(row, "CurrentClubText", "Your club", TextAlign::Left, kit::kSmall), 36,
                         158, 560, 50);
    mine->color = t.accent;
    mine->bold = true;
    mine->gameObject()->setActive(false);
    kit::at(kit::label(row, "PerGame", "", kit::kBody, TextAlign::Right, t.money), 580, 38, 364, 66);
    kit::at(kit::label(row, "PerGoal", "", kit::kBody, TextAlign::Right, t.money), 580, 116, 364, 66);
    row->setActive(false);
    s->teamEntryTemplate = row;

    kit::Panel p = kit::panel(o, "confirmObj", kContent, sheetH, false);
    kit::bottom(p.card, 24, sheetH, kit::kMargin, kit::kMargin);
    GameObject* c = p.card;
    auto* ask =
        kit::top(kit::label(c, "ConfirmTitle", "Sign this contract?", 56, TextAlign::Center, t.accent), 36,
                 80, 40, 40);
    ask->bold = true;
    ask->upperCase = true;
    s->teamNameConfirmText = kit::top(kit::label(c, "teamNameConfirmText", "", kit::kTitle), 120, 90, 40, 40);
    s->teamNameConfirmText->bold = true;
    s->leagueNameConfirmText =
        kit::top(kit::label(c, "leagueNameConfirmText", "", kit::kBody, TextAlign::Center, t.textDim), 210,
                 66, 40, 40);
    s->perGameConfirmText = kit::top(
        kit::label(c, "perGameConfirmText", "", kit::kBody, TextAlign::Center, t.money), 284, 62, 40, 40);
    s->perGoalConfirmText = kit::top(
        kit::label(c, "perGoalConfirmText", "", kit::kBody, TextAlign::Center, t.money), 346, 62, 40, 40);
    kit::Choices ch = kit::choices(p, "cancelSelection", "Cancel", "confirmSelection", "Sign");
    bind(ch.ok, s, &ChooseTeamScreen::confirmSelection);
    bind(ch.cancel, s, &ChooseTeamScreen::cancelSelection);
    s->confirmObj = p.root;
    return s;
}

} // namespace layouts
