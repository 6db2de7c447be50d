/*
 * Builds the end-of-season screen from top to bottom: a banner, a review card with five number
 * tiles, a short final table and the button to go on. The parts are made first and placed by one
 * column at the end, whose fixed heights are the same constants a compile-time check uses to prove
 * the table fits. The EndOfSeasonScreen component is handed the labels, colours, list holder and
 * row templates, and fills them in; the button calls its advance method.
 */
#include "scenes/layouts/Layouts.h"

#include "screens/EndOfSeasonScreen.h"

namespace layouts {
namespace {
// Row heights are shared by the templates and the check below. The 4 added to each there is the
// list's spacing, so a change to that spacing must be made in the check too. It asks for 8 * 66 +
// 2 * 52 = 632 px.
constexpr float kTableRow = 62;
constexpr float kGapRow = 48;
// These feed both the check and the root column; a new part in that column has to be added to the
// check as well, or it no longer proves anything.
constexpr float kBanner = 150, kCard = 610, kSpace = 20, kHeadings = 50, kFoot = 60;
// On the shortest canvas the short table (eight places and two gaps) fits under the card.
static_assert(kRefHeight - (kit::kHeaderHeight + 24 + kBanner + kCard + 2 * kSpace + kHeadings +
                            kit::kButtonHeight + kFoot) >=
              8 * (kTableRow + 4) + 2 * (kGapRow + 4));

// One number of his season: the value over its caption.
Label* statTile(GameObject* parent, const std::string& valueName, const std::string& caption) {
    const kit::Theme& t = kit::theme();
    Image* tile = kit::image(parent, valueName + "Tile", t.rowA, 16);
    Label* value = kit::label(tile->gameObject(), valueName, "0", kit::kTitle - 6);
    value->bold = true;
    Label* cap =
        kit::caption(tile->gameObject(), valueName + "Caption", caption, TextAlign::Center, kit::kSmall);
    // The caption has a fixed height and the value takes the rest: in a tile of 130, 130 - 8 - 10
    // - 46 = 66.
    kit::column(tile->gameObject(), 0, {4, 8, 4, 10}).fill(value).add(cap, 46);
    // Only the label is returned, since its text is what changes; the caller reaches the tile as
    // the label's parent when laying out the row.
    return value;
}
} // namespace

EndOfSeasonScreen* buildEndOfSeason(Scene& scene) {
    const kit::Theme& t = kit::theme();
    GameObject* root = kit::screen(scene, "EndOfSeasonScreen");
    auto* s = root->addComponent<EndOfSeasonScreen>();
    kit::header(root, "SEASON OVER", "");

    // The banner of the season's moment; its colour is set for each moment.
    Image* banner = kit::image(root, "seasonBanner", t.accent, kit::kRadius);
    GameObject* b = banner->gameObject();
    // Title and move share the headline's place: only one is ever on.
    GameObject* headline = b->addChild("bannerHeadline");
    Label* champ =
        kit::label(headline, "champText", "CHAMPIONS!", kit::kTitle, TextAlign::Center, t.accentText);
    champ->bold = true;
    // Kept as an object, because its words are fixed and it is only shown or hidden; the other
    // headline is kept as a label so that its words can be set.
    s->champText = champ->gameObject();
    Label* moved =
        kit::label(headline, "bannerText", "PROMOTED!", kit::kTitle, TextAlign::Center, t.accentText);
    moved->bold = true;
    moved->upperCase = true;
    s->bannerText = moved;
    champ->gameObject()->setActive(false);
    moved->gameObject()->setActive(false);
    Label* sub = kit::label(b, "bannerSubText", "", kit::kBody, TextAlign::Center, t.accentText);
    s->bannerSubText = sub;
    kit::column(b, 0, {24, 8, 24, 10}).fill(headline).add(sub, 54);
    s->seasonBanner = b;
    // The component gets its colours from the theme through these fields. momentInk is the ink the
    // banner's labels are built with; plainInk is the theme's ordinary text colour, to go with the
    // dark panel colour.
    s->titleColour = t.accent;
    s->promotionColour = t.promote;
    s->relegationColour = t.relegate;
    s->momentInk = t.accentText;
    s->plainColour = t.panelDark;
    s->plainInk = t.text;

    Image* card = kit::card(root, "reviewCard", 32);
    GameObject* c = card->gameObject();
    Label* league = kit::label(c, "leagueNameText", "", kit::kTitle - 10);
    league->bold = true;
    s->leagueNameText = league;
    Label* position = kit::label(c, "teamPositionText", "", kit::kBody);
    position->wrap = true;
    s->teamPositionText = position;
    // The number comes from the screen's own constant, so the words follow if the threshold
    // changes.
    Label* scorer =
        kit::label(c, "topScorerText",
                   "TOP SCORER: " + std::to_string(EndOfSeasonScreen::kTopScorerGoals) + " goals or more!",
                   kit::kBody, TextAlign::Center, t.good);
    scorer->bold = true;
    s->topScorerText = scorer->gameObject();
    Label* stats = kit::label(c, "playerStatsText", "", kit::kBody);
    stats->wrap = true;
    s->playerStatsText = stats;

    GameObject* tiles = c->addChild("seasonLine");
    s->seasonApps = statTile(tiles, "seasonApps", "APPS");
    s->seasonGoals = statTile(tiles, "seasonGoals", "GOALS");
    s->seasonAssists = statTile(tiles, "seasonAssists", "ASSISTS");
    s->seasonShots = statTile(tiles, "seasonShots", "SHOTS");
    s->seasonPasses = statTile(tiles, "seasonPasses", "PASSES");
    kit::row(tiles, 10)
        .fill(s->seasonApps->gameObject()->parent())
        .fill(s->seasonGoals->gameObject()->parent())
        .fill(s->seasonAssists->gameObject()->parent())
        .fill(s->seasonShots->gameObject()->parent())
        .fill(s->seasonPasses->gameObject()->parent());

    // The heights and padding add up to 582 of the card's 610, leaving 28 for the gaps of 6.
    // Giving a line more room means raising kCard, which the check at the top then weighs against
    // the table.
    kit::column(c, 6, {32, 20, 32, 24})
        .add(league, 70)
        .add(position, 170)
        .add(scorer, 50)
        .add(stats, 110)
        .space(8)
        .add(tiles, 130);

    // The final table, in short.
    GameObject* table = root->addChild("finalTable");
    GameObject* heads = table->addChild("finalTableHeadings");
    Label* hPos = kit::caption(heads, "PosHeading", "#", TextAlign::Right, kit::kSmall);
    Label* hName = kit::caption(heads, "NameHeading", "FINAL TABLE", TextAlign::Left, kit::kSmall);
    Label* hGd = kit::caption(heads, "GDHeading", "GD", TextAlign::Right, kit::kSmall);
    Label* hPts = kit::caption(heads, "PointsHeading", "PTS", TextAlign::Right, kit::kSmall);
    // The padding, gap and widths must match those of the row template below, or the headings
    // drift off their columns.
    kit::row(heads, 10, {20, 0, 20, 0}).add(hPos, 64).fill(hName).add(hGd, 100).add(hPts, 90);

    GameObject* holder = table->addChild("finalTableHolder");
    auto* list = holder->addComponent<VerticalList>();
    list->spacing = 4;
    // The holder's height comes from the fill in the table's column, so the list must not resize
    // it to suit its rows.
    list->fitContent = false;
    s->finalTableHolder = holder;

    // Both templates hang under the table and not under the holder, which keeps them out of the
    // list. They are switched off when built.
    GameObject* row = kit::listRow(table, "tableRowTemplate", kTableRow, t.rowA);
    kit::image(row, "UserHighlight", t.rowUserBack, 12)->gameObject()->setActive(false);
    // The two marks share one place at the left edge, 8 + 46 + 8 = 62 px of row height, so at most
    // one should be on in a row. Both start hidden.
    kit::at(kit::image(row, "PromotionMark", t.promote, 4), 0, 8, 10, kTableRow - 16)
        ->gameObject()
        ->setActive(false);
    kit::at(kit::image(row, "RelegationMark", t.relegate, 4), 0, 8, 10, kTableRow - 16)
        ->gameObject()
        ->setActive(false);
    Label* pos = kit::label(row, "PosText", "", kit::kSmall, TextAlign::Right, t.rowText);
    Label* name = kit::label(row, "NameText", "", kit::kSmall, TextAlign::Left, t.rowText);
    Label* gd = kit::label(row, "GDText", "", kit::kSmall, TextAlign::Right, t.rowText);
    Label* pts = kit::label(row, "PointsText", "", kit::kSmall, TextAlign::Right, t.rowText);
    pts->bold = true;
    kit::row(row, 10, {20, 0, 20, 0}).add(pos, 64).fill(name).add(gd, 100).add(pts, 90);
    row->setActive(false);
    s->tableRowTemplate = row;

    GameObject* gap = kit::listRow(table, "tableGapTemplate", kGapRow, t.background);
    kit::label(gap, "GapText", "\u2026", kit::kSmall, TextAlign::Center, t.textDim);
    gap->setActive(false);
    s->tableGapTemplate = gap;

    // Eight places and two gaps at the least; every place where the screen is taller.
    kit::column(table, 0).add(heads, kHeadings).fill(holder);

    Button* advance = kit::button(root, "advance", "Next season");
    // The table is the one part that stretches, so all the extra height of a tall screen goes to
    // it and the button stays at the foot.
    kit::column(root, 0, {kit::kMargin, kit::kHeaderHeight + 24, kit::kMargin, kFoot})
        .add(b, kBanner)
        .space(kSpace)
        .add(c, kCard)
        .space(kSpace)
        .fill(table)
        .add(kit::row().space(kit::kMargin).fill(advance).space(kit::kMargin), kit::kButtonHeight);
    // The lambda holds a bare pointer to the component, which sits on the root above this button.
    bind(advance, [s] { s->advance(); });
    return s;
}

} // namespace layouts
