#pragma once
#include "core/League.h"
#include "engine/Screen.h"

#include <string>

class Game;
class TableScreen;

// The day's results in the user's league after his match: his real score and every other
// fixture simulated on the spot. Building it closes the day (which saves), so it is built
// once per match day, by the match screen's continue control.
class PostGameScreen : public ScreenOf<PostGameScreen> {
public:
    void wire(Wiring& w) const override;
    Ref<Game> game;
    Ref<Label> leagueNameText;
    // "Match day 4 of 22", and once the day is played his club's move: "10th → 7th ▲3".
    Ref<Label> roundText;
    Ref<Label> moveText;
    // His club's place in the table before the day's matches (set as his match starts);
    // 0 when unknown or before any club has played, then no move is shown.
    int positionBefore = 0;
    // A row: labels "TeamName1", "TeamName2", "ResultTeam1", "ResultTeam2".
    Ref<GameObject> gamePanelTemplate;
    Ref<GameObject> gamePanelHolder;
    Ref<TableScreen> tableScreen;

    // Behind a decided score: white on the winner's, dark grey on the loser's, each
    // readable. A draw keeps the template's look.
    Color winnerScoreBack;
    Color loserScoreBack;

    static constexpr Color kLoserScoreColor{0.03f, 0.03f, 0.03f, 1};

    // `score1` is the home club's (match.team1), `score2` the away club's.
    void Show(const League::Match& match, int score1, int score2);
    // Visible again as it was built; only the match hands it a day to close.
    void Show() override;
    using Screen::generateView;
    void generateView(const League::Match& match, int score1, int score2);
    // The forward button: the table in its after-match form.
    void showTable();

    // "10th → 7th ▲3", "7th → 9th ▼2", "7th, no change"; "5th in the table" without a place
    // before (the season's first day, where every club stands level).
    static std::string moveLine(int before, int after);
    bool onBack() override { return false; }
};
