/*
 * Builds the rules page as titled paragraphs, putting the game's own constants into the text
 * through the two small number helpers. The text is assembled anew on each call and depends on no
 * running career.
 */
#include "screens/HowToPlayScreen.h"

#include "core/Game.h"
#include "core/League.h"
#include "core/MatchModel.h"
#include "core/Player.h"

namespace {
// Drops the fraction instead of rounding, so 12.9 would read as 12; a rule given a fractional
// value would be shown lower than it is.
std::string n(float v) {
    return std::to_string(static_cast<int>(v));
}
// The overload lets whole-number and float constants be written the same way in the text.
std::string n(int v) {
    return std::to_string(v);
}
} // namespace

// Just the values passed through n follow the constants. The league names, the six skills, the
// match on every third day and the two levels from a video are plain words, so a change to those
// rules needs an edit here too.
std::vector<HowToPlayScreen::Section> HowToPlayScreen::sections() {
    // Each club meets every other one twice: 10 clubs would make 9 * 2 = 18 matches.
    const int matches = (Game::kClubsPerLeague - 1) * 2;
    return {
        {"YOUR CAREER",
         "Sign for a club and live the season day by day. Your ranking is the average of your six skill "
         "levels: the clubs near it make you offers. The leagues climb Borough, County, Royal, Crown."},
        {"A DAY", "NEXT DAY moves on one day and gives back " + n(Game::kDailyEnergy) + " energy, up to " +
                      n(Player::kMaxEnergy) +
                      ". Matches fall on every third day: on a day your club plays the button "
                      "reads PLAY GAME, and at " +
                      n(Game::kMatchEnergyGate) + " energy or less you are warned first."},
        {"TRAINING",
         "A training takes " + n(Game::kTrainingEnergy) +
             " energy and raises one skill a level; a video in its dialog, when there is one, makes it "
             "two. Every skill "
             "counts in your ranking, and the training screen says what else each does. Shop items show "
             "beside a skill on the main screen."},
        {"A MATCH",
         "The match runs on a clock at the pace you choose. A win gives " + n(League::kWinPoints) +
             " points, a draw " + n(League::kDrawPoints) +
             ". You are paid for each game and each goal. A match costs energy, less with more stamina; "
             "under " +
             n(MatchModel::kSpentBelow) + " energy you are spent and get fewer chances of your own."},
        {"YOUR CHANCES",
         "When you get the ball the small pitch opens. Press, pull back away from where the ball should "
         "go and let go: a longer pull kicks harder. Then tap while the dot swings to bend the ball away "
         "from it. Score past the keeper, or reach a team-mate before a defender wins the ball."},
        {"THE SEASON'S END",
         "After " + n(matches) + " matches the top " + n(Game::kPromotedPlaces) +
             " clubs go up a league and the bottom " + n(Game::kRelegatedPlaces) +
             " go down, where there is a league to go to. Then the clubs make their offers and you sign "
             "for the next season."},
    };
}

void HowToPlayScreen::pressBack() {
    goBack();
}
