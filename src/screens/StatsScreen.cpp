/*
 * Shows the career as rows, totals and two charts. generateView makes one pass over the season
 * records for rows and sums, another over the match log, then has statsChartData work out the
 * points and axis ranges, which fillCharts copies into the charts. statsChartData takes plain
 * values and touches no screen object, so it can be run without a screen. Seasons are stored from
 * 0 and shown from 1, and a place or ranking of 0 means not known. The small helpers at the top
 * choose axis ticks and size the lists.
 */
#include "screens/StatsScreen.h"

#include "core/Game.h"
#include "core/Glance.h"
#include "engine/Chart.h"
#include "engine/Wiring.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
// Every `step` from `first`, and `last` in place of a tick that would stand too close to it.
std::vector<float> ticksFrom(int first, int last, int step, int room) {
    // For 1 to 12 in steps of 2 with room 2 the loop gives 1, 3, 5, 7, 9, 11. The last value 12 is
    // missing and 11 stands only 1 away, so 11 gives way: 1, 3, 5, 7, 9, 12. The size check keeps
    // the first tick from being dropped.
    std::vector<float> t;
    for (int v = first; v <= last; v += step)
        t.push_back(static_cast<float>(v));
    if (t.empty() || t.back() != static_cast<float>(last)) {
        if (t.size() > 1 && last - t.back() < room) t.pop_back();
        t.push_back(static_cast<float>(last));
    }
    return t;
}

// The smallest of 1, 2, 5, 10, 20, 50, ... (at least `least`) that cuts `span` into no more than
// `most` steps, so a career far longer or a table far larger than usual still gets a few ticks.
int stepFor(long long span, int most, int least) {
    // A span of 38 with most 5 and least 5: 1 and 2 are below least, 5 covers just 25, 10 covers
    // 50, so the step is 10. The products are formed in long long because step * most could
    // overflow an int.
    for (long long power = 1; power < (1LL << 40); power *= 10)
        for (long long m : {1, 2, 5}) {
            const long long step = m * power;
            if (step >= least && span <= step * most) return static_cast<int>(std::min(step, 1LL << 30));
        }
    return 1 << 30;
}

// `first`, the multiples of `step` after it, and `last` in place of one that would stand too
// close to it.
std::vector<float> multiplesFrom(int first, int last, int step, int room) {
    // For 1 to 22 in steps of 5 with room 3: 1, then 5, 10, 15, 20. As 22 - 20 is less than 3, the
    // 20 is dropped, leaving 1, 5, 10, 15, 22. When first equals last there is a single tick.
    std::vector<float> t{static_cast<float>(first)};
    for (long long v = (first / step + 1) * static_cast<long long>(step); v < last; v += step)
        t.push_back(static_cast<float>(v));
    if (last > first) {
        if (t.size() > 1 && last - t.back() < room) t.pop_back();
        t.push_back(static_cast<float>(last));
    }
    return t;
}

// 1st, every third place of a league of 12 (more apart in a larger one), and the last.
std::vector<float> placeTicks(int places) {
    // 12 places give 1, 3, 6, 9, 12; 20 places get a step of 5 and give 1, 5, 10, 15, 20.
    return multiplesFrom(1, places, places <= 12 ? 3 : stepFor(places, 4, 3), 2);
}

std::vector<Vec2> points(const std::vector<StatsChartData::Point>& in) {
    std::vector<Vec2> out;
    out.reserve(in.size());
    for (const auto& p : in)
        out.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    return out;
}

// Sets the holder's height to its rows plus the list's padding and gaps. Three rows of 40 with
// padding 10 and 10 and spacing 5 need 120 + 20 + 10 = 150. The max keeps an empty list from
// counting a negative gap.
void fitList(GameObject& holder, int rows, float rowHeight) {
    auto* list = holder.getComponent<VerticalList>();
    float h = rows * rowHeight;
    if (list) h += list->paddingTop + list->paddingBottom + std::max(0, rows - 1) * list->spacing;
    // Set now, so the list the holder stands in places what follows it this very frame.
    holder.rect.offsetMax.y = holder.rect.offsetMin.y + h;
}

float heightOf(const GameObject& o) {
    return o.rect.offsetMax.y - o.rect.offsetMin.y;
}

std::string count(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
} // namespace

StatsChartData statsChartData(const Player& player, int season, int ranking, int clubs, int matchesInSeason) {
    StatsChartData d;
    d.places = std::max(1, clubs);
    bool any = false;
    for (const auto& s : player.seasonStats) {
        if (!s) continue;
        // The first record found replaces the default range of 1 to 1; later ones widen it, so the
        // records' order does not matter here.
        const int n = s->season + 1;
        d.firstSeason = any ? std::min(d.firstSeason, n) : n;
        d.lastSeason = any ? std::max(d.lastSeason, n) : n;
        any = true;
        // The running season has no ranking of its end yet: his ranking now stands for it.
        const int r = s->ranking > 0 ? s->ranking : s->season == season ? ranking : 0;
        if (r > 0) d.ranking.push_back({n, r});
        if (s->place > 0) {
            // The axis grows to hold a finish lower than the current league has places, as may
            // come from a larger league earlier in the career.
            d.finalPlace.push_back({n, s->place});
            d.places = std::max(d.places, s->place);
        }
    }
    if (!d.ranking.empty()) {
        int lo = d.ranking[0].y, hi = lo;
        for (const auto& p : d.ranking) {
            lo = std::min(lo, p.y);
            hi = std::max(hi, p.y);
        }
        // Rounds outwards to multiples of 5: rankings from 23 to 31 give an axis from 20 to 35.
        lo = lo / 5 * 5;
        hi = (hi + 4) / 5 * 5;
        // At least two steps, so a flat career reads as flat and not as a wild swing.
        while (hi - lo < 10) {
            // Widens by turns, without going below 0. A constant 50 starts as 50 to 50, becomes 50
            // to 55, then 45 to 55; a constant 3 starts as 0 to 5 and can just grow upwards, to 0
            // to 10.
            if (lo >= 5 && (hi - lo) % 10 != 0)
                lo -= 5;
            else
                hi += 5;
        }
        // Without a known ranking this is not reached and the struct's default axis stays.
        d.rankingMin = lo;
        d.rankingMax = hi;
    }
    const auto& log = player.matchLog;
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i].place > 0) {
            // x is the position in the log, so a match without a known place leaves a gap and the
            // later ones keep their numbers.
            d.place.push_back({static_cast<int>(i) + 1, log[i].place});
            d.places = std::max(d.places, log[i].place);
        }
    // At least 1, and never shorter than the log, so each recorded match lies on the axis even
    // when the schedule's count is 0.
    d.matches = std::max({1, matchesInSeason, static_cast<int>(log.size())});
    return d;
}

std::string StatsScreen::completion(int completed, int tried) {
    // Also keeps the division below from a zero divisor. 7 of 9 gives 77.8 and reads "78%".
    if (tried <= 0) return "–";
    return std::to_string(static_cast<int>(std::lround(100.0 * completed / tried))) + "%";
}

void StatsScreen::wire(Wiring& w) const {
    w("game", game)("statsEntryHolder", statsEntryHolder)("seasonEntryTemplate", seasonEntryTemplate);
    w("matchEntryHolder", matchEntryHolder)("matchEntryTemplate", matchEntryTemplate);
    w("seasonPlot", seasonPlot)("noMatchesText", noMatchesText);
    w("totalAppsText", totalAppsText)("totalGoalsText", totalGoalsText)("totalAssistsText", totalAssistsText);
    w("totalPointsText", totalPointsText)("totalShotsText", totalShotsText)("totalPassText", totalPassText);
    w("careerChart", careerChart)("seasonChart", seasonChart);
}

// The game's change count is the stamp, so a change in the career makes the view out of date; 0
// while no game is wired.
unsigned long long StatsScreen::viewStamp() const {
    return game ? game->changes() : 0;
}

void StatsScreen::generateView() {
    const Player& player = *game->player;
    // Sums over the same records that get a row, so the totals match the rows above them.
    int apps = 0, goals = 0, assists = 0, shots = 0, scored = 0, passes = 0, completed = 0;
    int rows = 0;
    statsEntryHolder->destroyChildren();
    for (const auto& stats : player.seasonStats) {
        if (!stats) continue;
        apps += stats->apps;
        goals += stats->goals;
        assists += stats->assists;
        shots += stats->shots;
        scored += stats->shotsScored;
        passes += stats->passes;
        completed += stats->passesCompleted;
        GameObject* row = seasonEntryTemplate->instantiate(statsEntryHolder.get());
        const bool current = stats->season == game->season;
        // A label the row does not have is skipped, so a template may leave some out.
        auto fill = [&](const char* name, const std::string& text) {
            Label* l = row->findComponent<Label>(name);
            if (!l) return;
            l->text = text;
            if (current) l->color = Color::white();
        };
        // Seasons count from 1 for the user.
        fill("SeasonText", "Season " + std::to_string(stats->season + 1));
        fill("LeagueText", stats->leagueName);
        fill("TeamText", stats->teamName);
        fill("GoalsText", std::to_string(stats->goals));
        fill("AssistsText", std::to_string(stats->assists));
        fill("PointsText", std::to_string(stats->goals + stats->assists));
        std::string place;
        // A stored final place wins. Otherwise the running season takes the place after the latest
        // match, as "Now", and the text stays empty if that is unknown too.
        if (stats->place > 0)
            place = "Finished " + glance::ordinal(stats->place);
        else if (current && !player.matchLog.empty() && player.matchLog.back().place > 0)
            place = "Now " + glance::ordinal(player.matchLog.back().place);
        fill("PlaceText", place);
        fill("AppsText", count(stats->apps, "app", "apps"));
        fill("ShotsText", "Shots " + std::to_string(stats->shotsScored) + "/" + std::to_string(stats->shots));
        fill("PassText", "Passes " + completion(stats->passesCompleted, stats->passes));
        row->setActive(true);
        ++rows;
    }
    // Uses the counted rows and not the size of seasonStats, since null records got no row.
    fitList(*statsEntryHolder, rows, heightOf(*seasonEntryTemplate));

    totalAppsText->text = std::to_string(apps);
    totalGoalsText->text = std::to_string(goals);
    totalAssistsText->text = std::to_string(assists);
    totalPointsText->text = std::to_string(goals + assists);
    totalShotsText->text = "Shots scored " + std::to_string(scored) + " of " + std::to_string(shots);
    totalPassText->text = "Passes completed " + completion(completed, passes);

    matchEntryHolder->destroyChildren();
    for (const Player::MatchRecord& m : player.matchLog) {
        GameObject* row = matchEntryTemplate->instantiate(matchEntryHolder.get());
        auto fill = [&](const char* name, const std::string& text) {
            if (Label* l = row->findComponent<Label>(name)) l->text = text;
        };
        // Carries its own trailing space, as the score is appended directly: "W 2–1".
        const char* result = m.scoreFor > m.scoreAgainst ? "W " : m.scoreFor < m.scoreAgainst ? "L " : "D ";
        fill("DayText", "Day " + std::to_string(m.day));
        fill("OpponentText", m.opponent + (m.home ? " (H)" : " (A)"));
        fill("ScoreText", result + std::to_string(m.scoreFor) + "–" + std::to_string(m.scoreAgainst));
        fill("GoalsText", "Goals " + std::to_string(m.goals) + " · Assists " + std::to_string(m.assists));
        fill("ShotsText", "Shots " + std::to_string(m.shotsScored) + "/" + std::to_string(m.shots) +
                              " · Passes " + std::to_string(m.passesCompleted) + "/" +
                              std::to_string(m.passes));
        fill("PayText", "$" + std::to_string(m.pay));
        row->setActive(true);
    }
    fitList(*matchEntryHolder, static_cast<int>(player.matchLog.size()), heightOf(*matchEntryTemplate));

    int clubs = 12, matches = 0;
    if (game->currentLeague) {
        clubs = static_cast<int>(game->currentLeague->teams.size());
        if (game->currentTeam)
            matches = glance::matchCount(*game->currentLeague, game->currentTeam, game->day).total;
    }
    fillCharts(statsChartData(player, game->season, player.getPlayerRanking(), clubs, matches));
}

void StatsScreen::fillCharts(const StatsChartData& d) {
    Chart& c = *careerChart;
    const int seasons = d.lastSeason - d.firstSeason + 1;
    c.x.min = static_cast<float>(d.firstSeason);
    c.x.max = static_cast<float>(d.lastSeason);
    // Twelve seasons span 11, one too many for ten steps of 1, so the step is 2.
    c.x.ticks = ticksFrom(d.firstSeason, d.lastSeason, stepFor(seasons - 1, 10, 1), 2);
    c.left.min = static_cast<float>(d.rankingMin);
    c.left.max = static_cast<float>(d.rankingMax);
    const int span = d.rankingMax - d.rankingMin;
    // Both ends are multiples of 5 and so is the step: a span of 15 gets steps of 5, a span of 45
    // steps of 10.
    c.left.ticks = ticksFrom(d.rankingMin, d.rankingMax, stepFor(span, 5, 5), 1);
    c.right.min = 1;
    c.right.max = static_cast<float>(d.places);
    // Place 1 is the best, so the axis is turned over to have it at the top.
    c.right.inverted = true;
    c.right.ticks = placeTicks(d.places);
    c.useRight = true;
    // The club's line first, so his own stays on top where they cross.
    c.series.resize(2);
    c.series[0].points = points(d.finalPlace);
    c.series[0].onRight = true;
    c.series[1].points = points(d.ranking);
    c.redraw();

    Chart& s = *seasonChart;
    s.x.min = 1;
    s.x.max = static_cast<float>(d.matches);
    s.x.ticks = multiplesFrom(1, d.matches, stepFor(d.matches, 5, 5), 3);
    s.left.min = 1;
    s.left.max = static_cast<float>(d.places);
    s.left.inverted = true;
    s.left.ticks = placeTicks(d.places);
    s.series.resize(1);
    s.series[0].points = points(d.place);
    const bool played = !d.place.empty();
    // Hangs on there being a point to draw, so the plot and the note are never on together.
    seasonPlot->setActive(played);
    noMatchesText->setActive(!played);
    s.redraw();
}

void StatsScreen::pressBack() {
    goBack();
}
