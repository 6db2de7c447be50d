#include "scenes/layouts/Layouts.h"

#include "matchday/PostGameScreen.h"

namespace layouts {
namespace {
// Results rows: names on the card colour (5.2:1), scores in boxes of their own so that both
// the winner's white and the loser's near-black read well (white 8:1 on green, dark 5.8:1).
constexpr Color kScoreBox = Color::hex(0x123616);
constexpr Color kScoreText = Color::hex(0xB9CDB6);
constexpr Color kWinnerBox = Color::hex(0x2E6B33);
constexpr Color kLoserBox = Color::hex(0x7F8F7C);
} // namespace

PostGameScreen* buildPostGame(Scene& scene) {
    GameObject* o = kit::screen(scene, "PostGameScreen");
    auto* s = o->addComponent<PostGameScreen>();
    const auto& t = theme();
    s->winnerScoreBack = kWinnerBox;
    s->loserScoreBack = kLoserBox;

    kit::header(o, "RESULTS", "");
    s->leagueNameText =
        kit::top(kit::label(o, "leagueNameText", "", kit::kTitle), 210, 100, kit::kMargin, kit::kMargin);
    s->leagueNameText->bold = true;

    GameObject* holder = kit::scrollList(o, "gamePanelHolder", 14);
    kit::stretch(holder->parent(), kit::kMargin, 340, kit::kMargin, 280);
    s->gamePanelHolder = holder;

    GameObject* row = kit::listRow(o, "gamePanelTemplate", 130, t.panel);
    kit::image(row, "UserHighlight", t.rowUserBack, 12)->gameObject()->setActive(false);
    row->getComponent<Image>()->cornerRadius = 18;
    kit::at(kit::label(row, "TeamName1", "", kit::kBody, TextAlign::Right, t.rowText), 20, 0, 370, 130);
    kit::at(kit::label(row, "TeamName2", "", kit::kBody, TextAlign::Left, t.rowText), 596, 0, 370, 130);
    for (auto [name, x] : {std::pair{"ResultTeam1", 402.0f}, std::pair{"ResultTeam2", 498.0f}}) {
        auto* score =
            kit::at(kit::label(row, name, "", kit::kTitle, TextAlign::Center, kScoreText), x, 15, 86, 100);
        score->bold = true;
        auto* box = score->gameObject()->addComponent<Image>();
        box->color = kScoreBox;
        box->cornerRadius = 16;
    }
    row->setActive(false);
    s->gamePanelTemplate = row;

    Button* go =
        kit::bottom(kit::button(o, "showTable", "To the table"), 80, 170, kit::kMargin, kit::kMargin);
    go->gameObject()->findComponent<Label>("Text")->fontSize = kit::kTitle;
    bind(go, s, &PostGameScreen::showTable);
    return s;
}

} // namespace layouts
