#include "scenes/layouts/Layouts.h"

#include "screens/StatsScreen.h"

namespace layouts {
StatsScreen* buildStats(Scene& scene) {
    const kit::Theme& t = kit::theme();
    GameObject* root = kit::screen(scene, "StatsScreen");
    auto* s = root->addComponent<StatsScreen>();
    kit::Header h = kit::header(root, "STATISTICS");
    bind(h.back, [s] { s->pressBack(); });

    // Columns: season, club and league on the left, goals, assists and points on the right.
    // The club part takes what the numbers leave.
    auto numbers = [&](GameObject* parent, const kit::Line& club, const char* goals, const char* assists,
                       const char* points, Color colour, bool heading) {
        kit::Line line = kit::row(parent, 0, {28, 0, 12, 0});
        line.fill(club);
        for (const char* name : {goals, assists, points}) {
            Label* n = heading ? kit::caption(parent, name, "", TextAlign::Right, kit::kSmall)
                               : kit::label(parent, name, "", kit::kBody, TextAlign::Right, colour);
            line.add(n, 110).space(20);
        }
    };

    GameObject* head = root->addChild("columnHeads");
    Label* clubHead = kit::caption(head, "clubHead", "Season and club", TextAlign::Left, kit::kSmall);
    numbers(head, kit::column().fill(clubHead), "goalsHead", "assistsHead", "pointsHead", t.textDim, true);
    head->findComponent<Label>("goalsHead")->text = "G";
    head->findComponent<Label>("assistsHead")->text = "A";
    head->findComponent<Label>("pointsHead")->text = "PTS";

    GameObject* holder = kit::scrollList(root, "statsEntryHolder", 12);
    kit::column(root, 0, {kit::kMargin, kit::kHeaderHeight + 20, kit::kMargin, 40})
        .add(head, 90)
        .space(10)
        .fill(holder->parent());
    s->statsEntryHolder = holder;

    constexpr float rowH = 180;
    GameObject* row = kit::listRow(root, "seasonEntryTemplate", rowH, t.rowA);
    // Older seasons in the rows' colour, so the current one stands out in white.
    Label* season = kit::label(row, "SeasonText", "", kit::kSmall, TextAlign::Left, t.rowText);
    Label* club = kit::label(row, "TeamText", "", kit::kBody, TextAlign::Left, t.rowText);
    club->bold = true;
    Label* league = kit::label(row, "LeagueText", "", kit::kSmall, TextAlign::Left, t.rowText);
    numbers(row, kit::column().space(10).add(season, 50).add(club, 62).add(league, 50).spring(), "GoalsText",
            "AssistsText", "PointsText", t.rowText, false);
    row->setActive(false);
    s->seasonEntryTemplate = row;
    return s;
}

} // namespace layouts
