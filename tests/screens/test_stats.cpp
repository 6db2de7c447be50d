// The statistics screen over a career with records: the chart's data (points, their order, what
// is not known left out, the axes), the rows it writes, and its chart as painted.
#include "CareerScreensFixture.h"
#include "engine/Chart.h"
#include "engine/Draw.h"
#include "engine/Fonts.h"
#include "engine/Picture.h"
#include "engine/Platform.h"
#include "engine/PngShot.h"
#include "screens/StatsScreen.h"

#include <cstdlib>
#include <set>

namespace {

using P = StatsChartData::Point;

// The season number n counts from 0 while the charts count from 1, so season(2, 38, 1) is expected
// as ranking point {3, 38} and final place point {3, 1}. A ranking or place of 0 stands for one
// that was not recorded.
std::shared_ptr<Player::Stats> season(int n, int ranking, int place) {
    auto s = std::make_shared<Player::Stats>("Borough League", "Club " + std::to_string(n));
    s->season = n;
    s->ranking = ranking;
    s->place = place;
    return s;
}

// The place is the league position after this match, and 0 means it is not known. Such a match
// gets no point in the chart but still takes up its position on the x axis.
Player::MatchRecord match(int day, const char* opponent, bool home, int f, int a, int place) {
    Player::MatchRecord m;
    m.day = day;
    m.opponent = opponent;
    m.home = home;
    m.scoreFor = f;
    m.scoreAgainst = a;
    m.place = place;
    return m;
}

// Each case hands statsChartData a bare Player with seasons and a match log, so no scene is
// needed. The cases differ in which records are missing, and the expected points show that a gap
// is skipped and not drawn as zero.
TEST(StatsChartData, PointsInOrderWithUnknownsLeftOutAndTheAxesAroundThem) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<Player::Stats>> seasons;
        std::vector<Player::MatchRecord> log;
        // The running season is given by its zero-based number. rankingNow stands in for that
        // season's ranking as long as none is recorded for it.
        int season, rankingNow, matchesInSeason;
        std::vector<P> ranking, finalPlace, place;
        // In these cases the ranking bounds are multiples of five around the points. A single
        // ranking gets a span of ten: 23 gives 15 to 25, and 50 gives 45 to 55. The season bounds
        // also cover seasons without a point, as the old save shows, which has a point for season
        // 2 alone but starts at 1.
        int first, last, lo, hi, matches;
    };
    std::vector<Case> cases = {
        {"an old save: no ranking nor place kept, his ranking now stands for this season",
         {season(0, 0, 0), season(1, 0, 0)},
         {},
         1,
         23,
         22,
         {{2, 23}},
         {},
         {},
         1,
         2,
         15,
         25,
         22},
        {"a career with gaps: the running season's place is not final yet",
         {season(0, 30, 5), season(1, 0, 0), season(2, 38, 1), season(3, 0, 0)},
         {match(3, "A", true, 2, 1, 7), match(6, "B", false, 0, 0, 0), match(9, "C", true, 1, 3, 4),
          match(12, "D", false, 3, 0, 2)},
         3,
         41,
         22,
         {{1, 30}, {3, 38}, {4, 41}},
         {{1, 5}, {3, 1}},
         {{1, 7}, {3, 4}, {4, 2}},
         1,
         4,
         30,
         45,
         22},
        {"the first day of a career: one season, no match",
         {season(0, 0, 0)},
         {},
         0,
         23,
         0,
         {{1, 23}},
         {},
         {},
         1,
         1,
         15,
         25,
         1},
        {"a season whose end is recorded keeps its own ranking, not today's",
         {season(0, 50, 12)},
         {match(81, "Z", true, 0, 4, 12)},
         0,
         52,
         22,
         {{1, 50}},
         {{1, 12}},
         {{1, 12}},
         1,
         1,
         45,
         55,
         22},
    };
    // Twenty seasons, a ranking that climbs from 23 to 80.
    Case twenty{"twenty seasons", {}, {}, 19, 80, 22, {}, {}, {}, 1, 20, 20, 80, 22};
    // Seasons 0 to 18 have their end recorded, with rankings from 23 up to 77. Season 19 is the
    // running one, so it keeps zeros, takes today's 80 as its ranking point and has no final
    // place.
    for (int n = 0; n < 20; ++n) {
        const int r = 23 + n * 3;
        twenty.seasons.push_back(season(n, n < 19 ? r : 0, n < 19 ? 1 + n % 12 : 0));
        twenty.ranking.push_back({n + 1, n < 19 ? r : 80});
        // The modulo keeps places within the 12 of the league: n = 11 gives 12, and n = 12 starts
        // again at 1.
        if (n < 19) twenty.finalPlace.push_back({n + 1, 1 + n % 12});
    }
    cases.push_back(twenty);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player p;
        p.seasonStats = c.seasons;
        p.matchLog = c.log;
        // The 12 is the number of places in the league and must come back unchanged in d.places.
        // The number of matches is passed through too, except that 0 becomes 1 on the first day,
        // so the axis has a valid end.
        const StatsChartData d = statsChartData(p, c.season, c.rankingNow, 12, c.matchesInSeason);
        EXPECT_EQ(d.ranking, c.ranking);
        EXPECT_EQ(d.finalPlace, c.finalPlace);
        EXPECT_EQ(d.place, c.place);
        EXPECT_EQ(d.firstSeason, c.first);
        EXPECT_EQ(d.lastSeason, c.last);
        EXPECT_EQ(d.rankingMin, c.lo);
        EXPECT_EQ(d.rankingMax, c.hi);
        EXPECT_EQ(d.matches, c.matches);
        EXPECT_EQ(d.places, 12);
    }
}

// Gives each test a started career whose records are then replaced by known ones. The screen is
// left closed, so a test can still change or clear records before it taps showStatScreen.
class StatsScreenTest : public CareerScreensFixture {
protected:
    void SetUp() override {
        CareerScreensFixture::SetUp();
        startCareer();
        // Three seasons behind him, the second from before records were kept, and four
        // matches of this one.
        auto s0 = season(0, 30, 5);
        s0->apps = 22;
        s0->goals = 10;
        s0->assists = 4;
        s0->shots = 30;
        s0->shotsScored = 10;
        s0->passes = 40;
        s0->passesCompleted = 31;
        // This season has goals but no appearances, shots, passes, ranking or place. Its row must
        // cope with the zeros, and its 3 goals must still reach the career total.
        auto s1 = season(1, 0, 0);
        s1->goals = 3;
        auto s2 = season(2, 38, 1);
        s2->apps = 22;
        s2->goals = 12;
        s2->shots = 20;
        s2->shotsScored = 12;
        s2->passes = 10;
        s2->passesCompleted = 9;
        auto s3 = season(3, 0, 0);
        s3->apps = 4;
        s3->goals = 3;
        s3->assists = 1;
        s3->shots = 5;
        s3->shotsScored = 3;
        s3->passes = 7;
        s3->passesCompleted = 5;
        player().seasonStats = {s0, s1, s2, s3};
        // The season number has to match s3, the last of the seasons, because the screen treats
        // that one as running: its row reads "Now 2nd", from the place after the latest match, and
        // not "Finished".
        game().season = 3;
        player().matchLog = {match(3, "Ashby", true, 2, 1, 7), match(6, "Brent", false, 0, 0, 0),
                             match(9, "Corley", true, 1, 3, 4), match(12, "Dunmore", false, 3, 0, 2)};
        // A reference into the player's own log, taken after the log was assigned, so these values
        // land in the record the screen reads. The other three matches keep their default details.
        auto& first = player().matchLog[0];
        first.goals = 2;
        first.assists = 1;
        first.shots = 3;
        first.shotsScored = 2;
        first.passes = 5;
        first.passesCompleted = 4;
        first.pay = 120;
    }
    // Looks the component up at each call, so after d->restart() a test gets the screen of the new
    // scene. The result is dereferenced unchecked, so the screen has to exist.
    StatsScreen& screen() { return *component<StatsScreen>("StatsScreen"); }
};

TEST_F(StatsScreenTest, RowsForSeasonsMatchesAndTheCareer) {
    tap("showStatScreen");
    // Oldest season first. The pass rate is rounded to a whole percent: 31 of 40 is 77.5 and shows
    // 78%, 5 of 7 is 71.4 and shows 71%. With no passes at all there is nothing to divide by, so a
    // dash is shown.
    const std::vector<std::vector<std::string>> seasons = {
        {"Season 1", "Finished 5th", "22 apps", "Shots 10/30", "Passes 78%"},
        {"Season 2", "", "0 apps", "Shots 0/0", "Passes –"},
        {"Season 3", "Finished 1st", "22 apps", "Shots 12/20", "Passes 90%"},
        {"Season 4", "Now 2nd", "4 apps", "Shots 3/5", "Passes 71%"}};
    const char* seasonLabels[] = {"SeasonText", "PlaceText", "AppsText", "ShotsText", "PassText"};
    // Rows 0 to 3 are read below, so a missing row 4 proves that there are exactly four.
    EXPECT_EQ(d->find("statsEntryHolder/*[4]"), nullptr);
    for (size_t r = 0; r < seasons.size(); ++r)
        for (size_t i = 0; i < 5; ++i)
            expectText("statsEntryHolder/*[" + std::to_string(r) + "]/" + seasonLabels[i], seasons[r][i]);

    expectText("matchEntryHolder/*[0]/DayText", "Day 3");
    expectText("matchEntryHolder/*[0]/OpponentText", "Ashby (H)");
    expectText("matchEntryHolder/*[0]/ScoreText", "W 2–1");
    expectText("matchEntryHolder/*[0]/GoalsText", "Goals 2 · Assists 1");
    expectText("matchEntryHolder/*[0]/ShotsText", "Shots 2/3 · Passes 4/5");
    expectText("matchEntryHolder/*[0]/PayText", "$120");
    expectText("matchEntryHolder/*[1]/OpponentText", "Brent (A)");
    expectText("matchEntryHolder/*[1]/ScoreText", "D 0–0");
    // His side's goals come first and decide the letter: 1 for and 3 against is a loss, although
    // the match was at home.
    expectText("matchEntryHolder/*[2]/ScoreText", "L 1–3");
    EXPECT_EQ(d->find("matchEntryHolder/*[4]"), nullptr);

    // Sums over the four seasons: 22 + 0 + 22 + 4 = 48 appearances and 10 + 3 + 12 + 3 = 28 goals,
    // which with 5 assists make 33 points. The pass rate is taken from the summed passes, 45 of
    // 57, and is not a mean of the seasons' rates.
    expectText("totalAppsText", "48");
    expectText("totalGoalsText", "28");
    expectText("totalAssistsText", "5");
    expectText("totalPointsText", "33");
    expectText("totalShotsText", "Shots scored 25 of 55");
    expectText("totalPassText", "Passes completed 79%");

    // The holders are as tall as their rows, so what follows them is not drawn over them.
    d->frames(1);
    const Rect rows = UISystem::rectOf(*d->find("statsEntryHolder/*[3]"));
    const Rect next = UISystem::rectOf(*d->find("seasonCard"));
    // y grows downwards, so the lower edge of the last row may touch the top of the next card but
    // not pass it.
    EXPECT_LE(rows.y + rows.h, next.y);
}

TEST_F(StatsScreenTest, TheChartsPlaceHisLineInTheAccentColourAndFirstPlaceAtTheTop) {
    tap("showStatScreen");
    Chart& career = *screen().careerChart;
    // Series 0 holds the final places, read on the right axis, and series 1 the ranking, read on
    // the left. The size is asserted first because both are indexed below.
    ASSERT_EQ(career.series.size(), 2u);
    EXPECT_EQ(career.series[1].points,
              (std::vector<Vec2>{{1, 30}, {3, 38}, {4, static_cast<float>(player().getPlayerRanking())}}));
    EXPECT_EQ(career.series[0].points, (std::vector<Vec2>{{1, 5}, {3, 1}}));
    EXPECT_TRUE(career.right.inverted);
    EXPECT_FALSE(career.left.inverted);
    // The second argument of toPlot picks the right axis. That axis is inverted, so place 1 gets
    // the smaller y and stands above place 12, while on the left axis the larger ranking stands
    // higher.
    EXPECT_LT(career.toPlot({1, 1}, true).y, career.toPlot({1, 12}, true).y);
    EXPECT_LT(career.toPlot({1, 40}).y, career.toPlot({1, 30}).y);
    EXPECT_LT(career.toPlot({1, 30}).x, career.toPlot({4, 30}).x);
    // Tick labels for both axes, and the axes say what they count.
    expectText("careerChart/leftTick", "20");
    expectText("careerChart/rightTick", "1");
    expectText("careerChart/xTick", "1");
    expectText("rankingAxis", "Ranking");
    expectText("placeAxis", "Place");

    // As painted: his line in the accent colour where his second point stands.
    const Picture* pic = Pictures::find(career.pictureName());
    ASSERT_NE(pic, nullptr);
    // The picture is as wide as the plot, so a position from toPlot can be used directly as a
    // pixel position.
    EXPECT_EQ(pic->w, static_cast<int>(career.plotSize().x));
    const Vec2 at = career.toPlot({3, 38});
    // Pixels are stored row by row, so the index is y times the width plus x, with both cut to
    // whole pixels.
    const uint32_t px = pic->pixels[static_cast<size_t>(at.y) * pic->w + static_cast<size_t>(at.x)];
    const Color accent = career.series[1].color;
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(v * 255)); };
    // A pixel packs red in the highest byte, then green, blue and alpha. The exact match demands
    // full opacity and a point that nothing else is painted over or blended with.
    EXPECT_EQ(px, byte(accent.r) << 24 | byte(accent.g) << 16 | byte(accent.b) << 8 | 0xFFu);

    EXPECT_EQ(career.x.ticks, (std::vector<float>{1, 2, 3, 4}));
    // The axis starts at 20 although the recorded rankings are 30 and 38, because today's lower
    // ranking is a point of the line too.
    EXPECT_EQ(career.left.ticks, (std::vector<float>{20, 25, 30, 35, 40}));
    EXPECT_EQ(career.right.ticks, (std::vector<float>{1, 3, 6, 9, 12}));

    Chart& now = *screen().seasonChart;
    // x is the position of the match in the log and not its day: the matches of days 3, 9 and 12
    // stand at 1, 3 and 4. The second match has no known place and is left out.
    EXPECT_EQ(now.series[0].points, (std::vector<Vec2>{{1, 7}, {3, 4}, {4, 2}}));
    EXPECT_TRUE(now.left.inverted);
    // The last tick is the season's 22nd match, and there is none at 20 that would crowd it.
    EXPECT_EQ(now.x.ticks, (std::vector<float>{1, 5, 10, 15, 22}));
    EXPECT_EQ(now.left.ticks, career.right.ticks);
    EXPECT_FALSE(d->visible("noMatchesText"));

    // Nothing changed: the picture stays (no repaint, an unchanged frame); a new point paints a new one.
    const std::string painted = career.pictureName();
    screen().refresh();
    EXPECT_EQ(career.pictureName(), painted);
    // Season 2 had no ranking, so this adds a point between the first and the third. The changed
    // data must show up as a changed picture name.
    player().seasonStats[1]->ranking = 33;
    screen().refresh();
    EXPECT_NE(career.pictureName(), painted);
}

TEST_F(StatsScreenTest, ASeasonWithoutMatchesSaysSoInPlaceOfItsChart) {
    // The log is emptied before the screen opens, so the chart is already without points when it
    // is first shown.
    player().matchLog.clear();
    tap("showStatScreen");
    EXPECT_TRUE(d->visible("noMatchesText"));
    EXPECT_FALSE(d->visible("seasonChart"));
    EXPECT_FALSE(d->visible("matchAxis"));
    EXPECT_EQ(d->find("matchEntryHolder/*[0]"), nullptr);
}

// The pictures stay registered for the life of the game: the charts of a scene started again
// paint over those of the one before instead of adding more.
TEST_F(StatsScreenTest, ChartsOfASceneStartedAgainReuseTheirPictures) {
    tap("showStatScreen");
    // Cuts the last character, which may differ between two paintings of the same chart, and
    // leaves the part that should stay the same over a restart.
    auto stem = [](const std::string& name) { return name.substr(0, name.size() - 1); };
    const std::string career = stem(screen().careerChart->pictureName());
    const std::string season = stem(screen().seasonChart->pictureName());
    d->restart();
    tap("MainScreen/showStatScreen");
    std::set<std::string> again = {stem(screen().careerChart->pictureName()),
                                   stem(screen().seasonChart->pictureName())};
    // Compared as sets, because either chart may take over either picture. What counts is that no
    // new name appears.
    EXPECT_EQ(again, (std::set<std::string>{career, season}));
}

// A damaged or far longer career than a player makes still gets a few ticks, not hundreds.
TEST_F(StatsScreenTest, NumbersFarOutOfTheUsualKeepTheTicksFew) {
    player().seasonStats.clear();
    // Multiplication and modulo bind before the addition, so rankings stay within 1 to 5000 and
    // places run from 1 to 300.
    for (int n = 0; n < 300; ++n)
        player().seasonStats.push_back(season(n, 1 + n * 97 % 5000, 1 + n % 400));
    game().season = 299;
    // Added behind the four matches of SetUp. Its place of 999 lies far beyond a league of 12, and
    // the place axis has to stretch to it.
    player().matchLog.push_back(match(90, "E", true, 0, 0, 999));
    tap("showStatScreen");
    const Chart& career = *screen().careerChart;
    const Chart& now = *screen().seasonChart;
    for (const auto* ticks :
         {&career.x.ticks, &career.left.ticks, &career.right.ticks, &now.x.ticks, &now.left.ticks}) {
        // Two ticks are the least that can mark both ends of an axis.
        EXPECT_GE(ticks->size(), 2u);
        EXPECT_LE(ticks->size(), 12u);
    }
    EXPECT_EQ(now.left.ticks.back(), 999);
    EXPECT_EQ(career.x.ticks.back(), 300);
}

// A long career with big numbers: every text fits its box at its size, and the ticks stay
// inside their chart, beside its plot.
TEST_F(StatsScreenTest, TwentyFullSeasonsFitTheirBoxes) {
    player().seasonStats.clear();
    for (int n = 0; n < 20; ++n) {
        // The last season is the running one and keeps no ranking or place. The others climb in
        // ranking from 23 to 95, with places spread over 1 to 12.
        auto s = season(n, n < 19 ? 23 + n * 4 : 0, n < 19 ? 1 + n * 5 % 12 : 0);
        s->teamName = "Starrywyvern";
        s->leagueName = "Crown League";
        s->apps = 22;
        s->goals = 48;
        s->assists = 31;
        s->shots = 140;
        s->shotsScored = 98;
        s->passes = 300;
        s->passesCompleted = 300;
        player().seasonStats.push_back(s);
    }
    game().season = 19;
    // The four matches from SetUp keep their days and scores and get long names and wide numbers.
    for (auto& m : player().matchLog) {
        m.opponent = "Starrywyvern";
        m.goals = m.assists = 10;
        m.shots = m.passes = 100;
        m.shotsScored = m.passesCompleted = 99;
        m.pay = 123456;
    }
    tap("showStatScreen");
    d->frames(1);
    // Without a font each text would measure as zero wide and the checks below would pass without
    // testing anything.
    ASSERT_GT(Fonts::measure("Season 1", false, 40, false).w, 0) << "no font to measure with";
    std::vector<std::string> problems;
    // Problems are collected instead of failing at the first, so one run names each label that
    // does not fit. The early return skips just the object at hand.
    d->find("StatsScreen")->visitActive([&](GameObject& o) {
        auto* l = o.getComponent<Label>();
        if (!l || l->text.empty()) return;
        const Rect r = UISystem::rectOf(o);
        const Fonts::Extent e =
            Fonts::measure(l->displayText(), l->richText, static_cast<int>(l->fontSize), l->bold);
        // The width has no slack, but the height may exceed the box by 8 percent: a box 50 high
        // accepts a text up to 54 high.
        if (e.w > r.w || e.h > r.h * 1.08f)
            problems.push_back(Driver::pathOf(o) + " \"" + l->text + "\" needs " + std::to_string(e.w) +
                               " of " + std::to_string(static_cast<int>(r.w)));
        // Labels directly under a chart are its ticks. Their whole box has to lie inside the
        // chart, not just the text.
        if (o.parent() && o.parent()->getComponent<Chart>()) {
            const Rect c = UISystem::rectOf(*o.parent());
            const Rect plot = UISystem::rectOf(*o.parent()->find("plot"));
            if (r.x < c.x || r.y < c.y || r.x + r.w > c.x + c.w || r.y + r.h > c.y + c.h)
                problems.push_back(Driver::pathOf(o) + " pokes out of its chart");
            // Both directions must overlap by more than half a unit, so a label that merely
            // touches the edge of the plot passes.
            if (r.intersect(plot).w > 0.5f && r.intersect(plot).h > 0.5f)
                problems.push_back(Driver::pathOf(o) + " stands on the plot");
        }
    });
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    expectText("totalAppsText", "440");
    expectText("totalPassText", "Passes completed 100%");
}

// With PITCHLIFE_SHOTS=DIR, the screen with these records at 9:16 and 9:20 (and scrolled to its
// matches), 540 px wide as the runner's shots.
TEST_F(StatsScreenTest, Shots) {
    const char* shots = std::getenv("PITCHLIFE_SHOTS");
    if (!shots) GTEST_SKIP() << "set PITCHLIFE_SHOTS to a folder to take the shots";
    tap("showStatScreen");
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2400}}) {
        Platform::setScreenSize(w, h);
        auto* view = component<ScrollView>("statsContentView");
        // The second offset is far larger than the content is tall, to show its end.
        for (float y : {0.0f, 1e6f}) {
            view->scrollTo(y);
            d->frames(2);
            std::string why;
            const std::string name =
                std::string(shots) + "/stats_" + std::to_string(h) + (y > 0 ? "_end" : "") + ".png";
            // Multiplying before dividing matters in whole numbers: 540 * 1920 / 1080 gives 960
            // and 540 * 2400 / 1080 gives 1200, whereas h / w alone would be cut to 1 or 2.
            EXPECT_TRUE(writePng(buildDrawList(*d->scene(), true), name, 540, 540 * h / w, &why)) << why;
        }
    }
    // Puts the screen back to its reference size after the tall format, ahead of the last shot.
    Platform::setScreenSize(static_cast<int>(kRefWidth), static_cast<int>(kRefHeight));
    // Twenty seasons, up and down the leagues.
    player().seasonStats.clear();
    for (int n = 0; n < 20; ++n)
        player().seasonStats.push_back(season(n, n < 19 ? 23 + n * 3 : 0, n < 19 ? 1 + n * 5 % 12 : 0));
    game().season = 19;
    // The screen is already open, so it has to be told that the records under it were replaced.
    // The loop above also left the view scrolled to its end, hence the scroll back to the top.
    screen().refresh();
    component<ScrollView>("statsContentView")->scrollTo(0);
    d->frames(2);
    std::string why;
    EXPECT_TRUE(writePng(buildDrawList(*d->scene(), true), std::string(shots) + "/stats_20_seasons.png", 540,
                         960, &why))
        << why;
}

} // namespace
