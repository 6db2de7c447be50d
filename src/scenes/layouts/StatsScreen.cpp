/*
 * Builds the statistics page: career totals, a chart over the seasons, a list of seasons, then
 * this season's chart and matches, all in one scrolling list. The sections are added in reading
 * order, and those with a fixed height state it, so a line added to a card also needs that card's
 * number raised. The two inner lists start empty, and their row templates wait switched off under
 * the root. Text that depends on the career starts empty or at 0, and the component receives
 * references to the labels, charts, holders and templates to fill them.
 */
#include "scenes/layouts/Layouts.h"

#include "engine/Chart.h"
#include "screens/StatsScreen.h"

namespace layouts {
namespace {
// A short bar of a line's colour beside the name of what the line shows.
kit::Line legendItem(GameObject* parent, const char* name, const char* text, Color colour) {
    // The swatch's object name comes from the label's, as in rankingKeySwatch, so the two stay
    // distinct under one parent.
    Image* swatch = kit::image(parent, std::string(name) + "Swatch", colour, 4);
    Label* l = kit::label(parent, name, text, kit::kSmall, TextAlign::Left, kit::theme().text);
    return kit::row(16).add(swatch, 48, 10).fill(l);
}

// Makes a chart with its series styled but without points. With two axes the left one measures the
// player and the right one the club; with one axis the club is measured on the left.
Chart* chart(GameObject* parent, const char* name, bool twoAxes) {
    const kit::Theme& t = kit::theme();
    GameObject* o = parent->addChild(name);
    auto* c = o->addComponent<Chart>();
    c->backColor = t.panel;
    // The dim text colour at 22 percent opacity, so the grid stays behind the lines.
    c->gridColor = Color{t.textDim.r, t.textDim.g, t.textDim.b, 0.22f};
    c->axisColor = t.textDim;
    c->textSize = kit::kSmall;
    c->x.color = t.textDim;
    // An axis wears the colour of the line it measures, which is how a reader tells the two scales
    // apart.
    c->left.color = twoAxes ? t.accent : t.edge;
    c->right.color = t.edge;
    // A second axis needs room for its numbers at the right edge, hence 100 in place of 40.
    c->marginRight = twoAxes ? 100 : 40;
    // The club's place first, so his own line stays on top where they cross.
    Chart::Series club;
    club.color = t.edge;
    club.width = 6;
    club.dot = 10;
    club.onRight = twoAxes;
    // The order is also an index: series[0] is the club, and series[1], present with two axes
    // only, is the player. Code that fills in points has to keep to it.
    c->series.push_back(club);
    if (twoAxes) {
        Chart::Series his;
        his.color = t.accent;
        his.width = 8;
        his.dot = 12;
        c->series.push_back(his);
    }
    return c;
}
} // namespace

StatsScreen* buildStats(Scene& scene) {
    const kit::Theme& t = kit::theme();
    GameObject* root = kit::screen(scene, "StatsScreen");
    auto* s = root->addComponent<StatsScreen>();
    kit::Header h = kit::header(root, "STATISTICS");
    bind(h.back, [s] { s->pressBack(); });

    // One scrolling page: the career's totals, its chart, a row per season, then this season's
    // chart and matches.
    GameObject* content = kit::scrollList(root, "statsContent", 28);
    content->getComponent<VerticalList>()->paddingBottom = 48;
    // The page is the column's one entry, so its frame takes all the height below the header.
    kit::column(root, 0, {kit::kMargin, kit::kHeaderHeight + 20, kit::kMargin, 0}).fill(content->parent());

    // --- career totals
    GameObject* totals = kit::top(kit::card(content, "careerTotals")->gameObject(), 0, 380);
    Label* totalsHead = kit::caption(totals, "totalsHead", "Career", TextAlign::Left, kit::kSmall);
    kit::Line numbers = kit::row(10);
    // Makes one number with its caption and appends the pair to the shared row. The field comes in
    // by reference, so the assignment fills the screen's own member. The pair is 80 + 50 high,
    // which is the 130 the row gets below.
    auto total = [&](const char* name, const char* caption, Ref<Label>& field) {
        Label* n = kit::label(totals, name, "0", kit::kTitle, TextAlign::Center, t.text);
        n->bold = true;
        Label* c = kit::caption(totals, std::string(name) + "Head", caption, TextAlign::Center, kit::kSmall);
        field = n;
        numbers.fill(kit::column().add(n, 80).add(c, 50));
    };
    // These calls come before the column that takes numbers, so the row is complete when it is
    // placed. Their order is the order from left to right.
    total("totalAppsText", "Apps", s->totalAppsText);
    total("totalGoalsText", "Goals", s->totalGoalsText);
    total("totalAssistsText", "Assists", s->totalAssistsText);
    total("totalPointsText", "Points", s->totalPointsText);
    s->totalShotsText = kit::label(totals, "totalShotsText", "", kit::kBody, TextAlign::Left, t.text);
    s->totalPassText = kit::label(totals, "totalPassText", "", kit::kBody, TextAlign::Left, t.text);
    kit::column(totals, 0, {32, 20, 32, 20})
        .add(totalsHead, 56)
        .add(numbers, 130)
        .space(10)
        .add(s->totalShotsText.get(), 62)
        .add(s->totalPassText.get(), 62);

    // --- his ranking and the club's final place, season by season
    GameObject* career = kit::top(kit::card(content, "careerCard")->gameObject(), 0, 830);
    Label* careerHead = kit::caption(career, "careerHead", "Season by season", TextAlign::Left, kit::kSmall);
    kit::Line legend = kit::row(24)
                           .fill(legendItem(career, "rankingKey", "Your ranking", t.accent))
                           .fill(legendItem(career, "placeKey", "Club's final place", t.edge));
    // The axis names stand above their own sides, in the colours that chart() gives to the left
    // and right axis.
    Label* rankingAxis = kit::label(career, "rankingAxis", "Ranking", kit::kSmall, TextAlign::Left, t.accent);
    Label* placeAxis = kit::label(career, "placeAxis", "Place", kit::kSmall, TextAlign::Right, t.edge);
    Chart* careerChart = chart(career, "careerChart", true);
    Label* seasonAxis = kit::label(career, "seasonAxis", "Season", kit::kSmall, TextAlign::Center, t.textDim);
    kit::column(career, 0, {24, 20, 24, 16})
        .add(careerHead, 56)
        .add(legend, 56)
        .space(8)
        .add(kit::row().fill(rankingAxis).fill(placeAxis), 52)
        .fill(careerChart)
        .add(seasonAxis, 52);
    s->careerChart = careerChart;

    // --- a row per season
    // Columns: season, club and league on the left, goals, assists and points on the right.
    auto numberColumns = [&](GameObject* parent, kit::Line line, const char* goals, const char* assists,
                             const char* points, Color colour, bool heading) {
        // Three columns of 110 + 20 take 390 at the right end, in the heading and in the season
        // rows alike. Both use side paddings of 28 and 12, so the numbers stand under their
        // letters; a change to one needs the same change to the other.
        for (const char* name : {goals, assists, points}) {
            Label* n = heading ? kit::caption(parent, name, "", TextAlign::Right, kit::kSmall)
                               : kit::label(parent, name, "", kit::kBody, TextAlign::Right, colour);
            line.add(n, 110).space(20);
        }
        // The line came in by value, so the caller has to use the returned one.
        return line;
    };
    GameObject* head = kit::top(content->addChild("columnHeads"), 0, 70);
    Label* clubHead = kit::caption(head, "clubHead", "Seasons", TextAlign::Left, kit::kSmall);
    kit::column(head, 0, {28, 0, 12, 0})
        .fill(numberColumns(head, kit::row().fill(clubHead), "goalsHead", "assistsHead", "pointsHead",
                            t.textDim, true));
    // The lambda creates the headings without text, so the letters go in here, found by the names
    // passed above.
    head->findComponent<Label>("goalsHead")->text = "G";
    head->findComponent<Label>("assistsHead")->text = "A";
    head->findComponent<Label>("pointsHead")->text = "PTS";

    // Starts with no height, as it holds no rows yet.
    GameObject* holder = kit::top(content->addChild("statsEntryHolder"), 0, 0);
    holder->addComponent<VerticalList>()->spacing = 12;
    s->statsEntryHolder = holder;

    // Kept under the root, outside the holder, so it does not count as a season. Its content needs
    // 14 + 52 + 66 + 52 + 52 + 14 = 250 of the 262.
    GameObject* row = kit::listRow(root, "seasonEntryTemplate", 262, t.rowA);
    // Older seasons in the rows' colour, so the current one stands out in white.
    auto rowLabel = [&](GameObject* r, const char* name, float size, TextAlign align, Color colour) {
        return kit::label(r, name, "", size, align, colour);
    };
    Label* season = rowLabel(row, "SeasonText", kit::kSmall, TextAlign::Left, t.rowText);
    Label* place = rowLabel(row, "PlaceText", kit::kSmall, TextAlign::Right, t.rowText);
    Label* club = rowLabel(row, "TeamText", kit::kBody, TextAlign::Left, t.rowText);
    club->bold = true;
    Label* league = rowLabel(row, "LeagueText", kit::kSmall, TextAlign::Left, t.rowText);
    Label* apps = rowLabel(row, "AppsText", kit::kSmall, TextAlign::Left, t.rowText);
    Label* shots = rowLabel(row, "ShotsText", kit::kSmall, TextAlign::Left, t.rowText);
    Label* pass = rowLabel(row, "PassText", kit::kSmall, TextAlign::Right, t.rowText);
    // The first and last lines end with a space of 20, as the last number column does. With the
    // padding of 12, all the right-aligned texts end 32 from the edge.
    kit::column(row, 0, {28, 14, 12, 14})
        .add(kit::row().fill(season).add(place, 420).space(20), 52)
        .add(numberColumns(row, kit::row().fill(club), "GoalsText", "AssistsText", "PointsText", t.rowText,
                           false),
             66)
        .add(league, 52)
        .add(kit::row().add(apps, 220).fill(shots).add(pass, 340).space(20), 52);
    row->setActive(false);
    s->seasonEntryTemplate = row;

    // --- this season: the club's place after each match, and the matches
    GameObject* now = kit::top(kit::card(content, "seasonCard")->gameObject(), 0, 720);
    Label* nowHead =
        kit::caption(now, "seasonHead", "This season: club's place", TextAlign::Left, kit::kSmall);
    // The chart with its axes' names, or in its place a note while no match is played.
    GameObject* area = now->addChild("seasonChartArea");
    GameObject* plot = area->addChild("seasonPlot");
    Label* nowAxis = kit::label(plot, "seasonPlaceAxis", "Place", kit::kSmall, TextAlign::Left, t.edge);
    Chart* seasonChart = chart(plot, "seasonChart", false);
    Label* matchAxis = kit::label(plot, "matchAxis", "Match", kit::kSmall, TextAlign::Center, t.textDim);
    kit::column(plot).add(nowAxis, 52).fill(seasonChart).add(matchAxis, 52);
    Label* none = kit::label(area, "noMatchesText", "No match played yet this season", kit::kBody,
                             TextAlign::Center, t.textDim);
    none->gameObject()->setActive(false);
    kit::column(now, 0, {24, 20, 24, 16}).add(nowHead, 56).fill(area);
    s->seasonChart = seasonChart;
    s->seasonPlot = plot;
    s->noMatchesText = none->gameObject();

    GameObject* logHead = kit::top(content->addChild("matchesHead"), 0, 70);
    kit::stretch(
        kit::caption(logHead, "matchesHeadText", "This season's matches", TextAlign::Left, kit::kSmall), 28,
        0, 28, 0);
    GameObject* log = kit::top(content->addChild("matchEntryHolder"), 0, 0);
    log->addComponent<VerticalList>()->spacing = 12;
    s->matchEntryHolder = log;

    // The content needs 14 + 66 + 52 + 52 + 14 = 198 of the 214.
    GameObject* match = kit::listRow(root, "matchEntryTemplate", 214, t.rowA);
    Label* day = rowLabel(match, "DayText", kit::kSmall, TextAlign::Left, t.rowText);
    Label* opponent = rowLabel(match, "OpponentText", kit::kBody, TextAlign::Left, t.rowText);
    opponent->bold = true;
    Label* score = rowLabel(match, "ScoreText", kit::kBody, TextAlign::Right, t.rowText);
    score->bold = true;
    // GoalsText and ShotsText are names in the season row too, so a lookup by name must start from
    // the row it is meant for.
    Label* his = rowLabel(match, "GoalsText", kit::kSmall, TextAlign::Left, t.rowText);
    Label* pay = rowLabel(match, "PayText", kit::kSmall, TextAlign::Right, t.money);
    Label* play = rowLabel(match, "ShotsText", kit::kSmall, TextAlign::Left, t.rowText);
    // The right padding of 32 equals the 12 + 20 of the season rows, so both lists end on the same
    // line.
    kit::column(match, 0, {28, 14, 32, 14})
        .add(kit::row(12).add(day, 150).fill(opponent).add(score, 190), 66)
        .add(kit::row(12).fill(his).add(pay, 220), 52)
        .add(play, 52);
    match->setActive(false);
    s->matchEntryTemplate = match;
    return s;
}

} // namespace layouts
