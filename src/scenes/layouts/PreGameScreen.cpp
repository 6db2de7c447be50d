#include "scenes/layouts/Layouts.h"

#include "matchday/PreGameScreen.h"

namespace layouts {
PreGameScreen* buildPreGame(Scene& scene) {
    GameObject* o = kit::screen(scene, "PreGameScreen", 10);
    auto* s = o->addComponent<PreGameScreen>();
    const auto& t = theme();
    kit::header(o, "MATCH DAY", "");
    s->leagueNameText =
        kit::top(kit::label(o, "leagueNameText", "", kit::kTitle, TextAlign::Center, t.accent), 200, 100,
                 kit::kMargin, kit::kMargin);
    s->leagueNameText->bold = true;
    kit::top(kit::caption(o, "Caption", "Today's games", TextAlign::Center), 300, 80, kit::kMargin,
             kit::kMargin);

    GameObject* holder = kit::scrollList(o, "gamePanelHolder", 14);
    kit::stretch(holder->parent(), kit::kMargin, 400, kit::kMargin, 280);
    s->gamePanelHolder = holder;

    GameObject* row = kit::row(o, "gamePanelTemplate", 130, t.rowA);
    kit::image(row, "UserHighlight", t.rowUserBack, 12)->gameObject()->setActive(false);
    kit::at(kit::label(row, "TeamName1", "", kit::kBody, TextAlign::Right, t.rowText), 20, 0, 400, 130);
    kit::at(kit::label(row, "VsText", "vs", kit::kSmall, TextAlign::Center, t.textDim), 432, 0, 120, 130);
    kit::at(kit::label(row, "TeamName2", "", kit::kBody, TextAlign::Left, t.rowText), 564, 0, 400, 130);
    row->setActive(false);
    s->gamePanelTemplate = row;

    Button* go =
        kit::bottom(kit::button(o, "showTable", "To the table"), 80, 170, kit::kMargin, kit::kMargin);
    go->gameObject()->findComponent<Label>("Text")->fontSize = kit::kTitle;
    bind(go, s, &PreGameScreen::showTable);
    return s;
}

} // namespace layouts
