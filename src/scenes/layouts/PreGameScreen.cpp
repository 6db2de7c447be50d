/*
 * Builds the match day screen: a list of pairings under the league's name, and a button to the
 * table. The parts are made first and then stacked by one column, in which the list takes the
 * height that the fixed parts leave. The builder hands over an empty list and a switched-off row
 * template, so the pairings are filled in later.
 */
#include "scenes/layouts/Layouts.h"

#include "matchday/PreGameScreen.h"

namespace layouts {
PreGameScreen* buildPreGame(Scene& scene) {
    GameObject* o = kit::screen(scene, "PreGameScreen", 10);
    auto* s = o->addComponent<PreGameScreen>();
    const auto& t = theme();
    kit::header(o, "MATCH DAY", "");
    s->leagueNameText = kit::label(o, "leagueNameText", "", kit::kTitle, TextAlign::Center, t.accent);
    s->leagueNameText->bold = true;
    Label* today = kit::caption(o, "Caption", "Today's games", TextAlign::Center);

    GameObject* holder = kit::scrollList(o, "gamePanelHolder", 14);
    s->gamePanelHolder = holder;

    GameObject* row = kit::listRow(o, "gamePanelTemplate", 130, t.rowA);
    kit::image(row, "UserHighlight", t.rowUserBack, 12)->gameObject()->setActive(false);
    Label* home = kit::label(row, "TeamName1", "", kit::kBody, TextAlign::Right, t.rowText);
    Label* vs = kit::label(row, "VsText", "vs", kit::kSmall, TextAlign::Center, t.textDim);
    Label* away = kit::label(row, "TeamName2", "", kit::kBody, TextAlign::Left, t.rowText);
    // Paddings of 20 + 20, the vs label's 120 and two gaps of 12 take 184 of the width; the names
    // get what is left.
    kit::row(row, 12, {20, 0, 20, 0}).fill(home).add(vs, 120).fill(away);
    row->setActive(false);
    s->gamePanelTemplate = row;

    Button* go = kit::button(o, "showTable", "To the table");
    kit::column(o, 0, {kit::kMargin, kit::kHeaderHeight + 10, kit::kMargin, 80})
        .add(s->leagueNameText.get(), 100)
        .add(today, 80)
        .space(20)
        .fill(holder->parent())
        .space(30)
        .add(go, 170);
    go->gameObject()->findComponent<Label>("Text")->fontSize = kit::kTitle;
    bind(go, s, &PreGameScreen::showTable);
    return s;
}

} // namespace layouts
