/*
 * Builds the contract offers screen: a scrolling list of clubs and a confirmation sheet over its
 * lower part. The list is left empty here; the ChooseTeamScreen component gets its holder and a
 * hidden row template, along with the sheet's labels and root. The sheet's two buttons call back
 * into the same component to sign or cancel.
 */
#include "scenes/layouts/Layouts.h"

#include "screens/ChooseTeamScreen.h"

namespace layouts {
ChooseTeamScreen* buildChooseTeam(Scene& scene) {
    GameObject* o = kit::screen(scene, "ChooseTeamScreen", 10);
    auto* s = o->addComponent<ChooseTeamScreen>();
    const auto& t = theme();
    kit::header(o, "CONTRACT OFFERS", "");
    Label* hint =
        kit::label(o, "Hint", "Tap a club to see its offer", kit::kBody, TextAlign::Center, t.textDim);

    // The confirmation is a sheet at the bottom: the list stays tappable above it, and the
    // list's end can scroll clear of it.
    constexpr float sheetH = 660;
    GameObject* holder = kit::scrollList(o, "teamEntryHolder", 16);
    // Which league is above which, so the offers read as steps.
    Label* ladder = kit::label(o, "ladderText", "", kit::kSmall, TextAlign::Center, t.accent);
    s->ladderText = ladder;
    kit::column(o, 0, {kit::kMargin, kit::kHeaderHeight + 10, kit::kMargin, 0})
        .add(hint, 70)
        .add(ladder, 60)
        .space(10)
        .fill(holder->parent());
    // With the sheet 660 high, the padding is 680, so the last offer can be scrolled to 20 px
    // above the sheet's top edge.
    holder->getComponent<VerticalList>()->paddingBottom = sheetH + 20;
    s->teamEntryHolder = holder;

    // The pattern for one offer. It hangs under the screen, not under the list's holder, so the
    // list does not count it as a row, and it is switched off once complete.
    GameObject* row = kit::tapRow(o, "teamEntryTemplate", 220);
    auto* name = kit::label(row, "TeamName", "", 60, TextAlign::Left);
    name->bold = true;
    Label* league = kit::label(row, "LeagueName", "", kit::kBody, TextAlign::Left, t.textDim);
    auto* mine = kit::caption(row, "CurrentClubText", "Your club", TextAlign::Left, kit::kSmall);
    mine->color = t.accent;
    mine->bold = true;
    mine->gameObject()->setActive(false);
    Label* strength = kit::label(row, "Strength", "", kit::kSmall, TextAlign::Right, t.textDim);
    Label* perGame = kit::label(row, "PerGame", "", kit::kBody, TextAlign::Right, t.money);
    Label* perGoal = kit::label(row, "PerGoal", "", kit::kBody, TextAlign::Right, t.money);
    // The club on the left, its strength and pay on the right.
    kit::row(row, 20, {36, 0, 40, 0})
        .add(kit::column().space(18).add(name, 80).space(2).add(league, 60).add(mine, 50), 540)
        .fill(kit::column().space(14).add(strength, 56).space(6).add(perGame, 62).space(4).add(perGoal, 62));
    row->setActive(false);
    s->teamEntryTemplate = row;

    kit::Panel p = kit::panel(o, "confirmObj", 0, sheetH, false);
    GameObject* c = p.card;
    auto* ask =
        kit::top(kit::label(c, "ConfirmTitle", "Sign this contract?", 56, TextAlign::Center, t.accent), 36,
                 80, 40, 40);
    ask->bold = true;
    ask->upperCase = true;
    // The sheet's lines are stacked by hand: each offset is at or past the end of the line before,
    // as 120 + 90 = 210 for the league. A taller line means moving those below it; the last ends
    // at 408.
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
    // The panel's root, not its card, so that showing or hiding it takes the whole panel along.
    s->confirmObj = p.root;
    return s;
}

} // namespace layouts
