/*
 * Builds the results screen as a tree of widgets and hands its component the parts that change:
 * labels, the list's holder, a row template and two box colours. The widgets are made first, under
 * the root, and one column then gives them their places from the header down. League, round, move
 * and row labels start empty, so no result shows until they are filled.
 */
#include "scenes/layouts/Layouts.h"

#include "matchday/PostGameScreen.h"

#include <vector>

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
    s->leagueNameText = kit::label(o, "leagueNameText", "", kit::kTitle);
    s->leagueNameText->bold = true;

    GameObject* holder = kit::scrollList(o, "gamePanelHolder", 14);
    s->gamePanelHolder = holder;

    // The template hangs under the root and not under the holder, so the list has no row to lay
    // out yet. Across the row, paddings, gaps and boxes take 20 + 12 + 86 + 10 + 86 + 12 + 18 =
    // 244, and the two names get the rest.
    GameObject* row = kit::listRow(o, "gamePanelTemplate", 130, t.panel);
    kit::image(row, "UserHighlight", t.rowUserBack, 12)->gameObject()->setActive(false);
    row->getComponent<Image>()->cornerRadius = 18;
    Label* home = kit::label(row, "TeamName1", "", kit::kBody, TextAlign::Right, t.rowText);
    Label* away = kit::label(row, "TeamName2", "", kit::kBody, TextAlign::Left, t.rowText);
    std::vector<Label*> scores;
    for (const char* name : {"ResultTeam1", "ResultTeam2"}) {
        auto* score = kit::label(row, name, "", kit::kTitle, TextAlign::Center, kScoreText);
        score->bold = true;
        // The box sits on the label's own object, so the row places both at once.
        auto* box = score->gameObject()->addComponent<Image>();
        box->color = kScoreBox;
        box->cornerRadius = 16;
        scores.push_back(score);
    }
    // The names take what the two score boxes between them leave.
    kit::row(row, 0, {20, 0, 18, 0})
        .fill(home)
        .space(12)
        .add(scores[0], 86, 100)
        .space(10)
        .add(scores[1], 86, 100)
        .space(12)
        .fill(away);
    row->setActive(false);
    s->gamePanelTemplate = row;

    Button* go = kit::button(o, "showTable", "To the table");
    s->roundText = kit::label(o, "roundText", "", kit::kBody, TextAlign::Center, t.textDim);
    s->moveText = kit::label(o, "moveText", "", kit::kBody, TextAlign::Center, t.text);
    s->moveText->bold = true;
    kit::column(o, 0, {kit::kMargin, kit::kHeaderHeight + 20, kit::kMargin, 80})
        .add(s->leagueNameText.get(), 100)
        .add(s->roundText.get(), 60)
        .add(s->moveText.get(), 60)
        .space(20)
        .fill(holder->parent())
        .space(30)
        .add(go, 170);
    // The caption is found by its object name, so this depends on kit::button calling it Text.
    go->gameObject()->findComponent<Label>("Text")->fontSize = kit::kTitle;
    bind(go, s, &PostGameScreen::showTable);
    return s;
}

} // namespace layouts
