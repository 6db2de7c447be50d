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
    constexpr float rowW = 1080 - 2 * kit::kMargin, numW = 130, clubW = rowW - 3 * numW - 40;
    auto numbers = [&](GameObject* parent, float h, const char* goals, const char* assists,
                       const char* points, Color colour, bool heading) {
        const char* nums[] = {goals, assists, points};
        for (int i = 0; i < 3; ++i) {
            Label* n = heading ? kit::caption(parent, nums[i], "", TextAlign::Right, kit::kSmall)
                               : kit::label(parent, nums[i], "", kit::kBody, TextAlign::Right, colour);
            kit::at(n, 28 + clubW + i * numW, 0, numW - 20, h);
        }
    };

    GameObject* head =
        kit::top(root->addChild("columnHeads"), kit::kHeaderHeight + 20, 90, kit::kMargin, kit::kMargin);
    kit::at(kit::caption(head, "clubHead", "Season and club", TextAlign::Left, kit::kSmall), 28, 0, clubW,
            90);
    numbers(head, 90, "goalsHead", "assistsHead", "pointsHead", t.textDim, true);
    head->findComponent<Label>("goalsHead")->text = "G";
    head->findComponent<Label>("assistsHead")->text = "A";
    head->findComponent<Label>("pointsHead")->text = "PTS";

    constexpr float listTop = kit::kHeaderHeight + 120;
    GameObject* holder = kit::scrollList(root, "statsEntryHolder", 12);
    kit::stretch(holder->parent(), kit::kMargin, listTop, kit::kMargin, 40);
    s->statsEntryHolder = holder;

    constexpr float rowH = 180;
    GameObject* row = kit::listRow(root, "seasonEntryTemplate", rowH, t.rowA);
    // Older seasons in the rows' colour, so the current one stands out in white.
    kit::at(kit::label(row, "SeasonText", "", kit::kSmall, TextAlign::Left, t.rowText), 28, 10, clubW, 50);
    Label* club =
        kit::at(kit::label(row, "TeamText", "", kit::kBody, TextAlign::Left, t.rowText), 28, 60, clubW, 62);
    club->bold = true;
    kit::at(kit::label(row, "LeagueText", "", kit::kSmall, TextAlign::Left, t.rowText), 28, 122, clubW, 50);
    numbers(row, rowH, "GoalsText", "AssistsText", "PointsText", t.rowText, false);
    row->setActive(false);
    s->seasonEntryTemplate = row;
    return s;
}

} // namespace layouts
