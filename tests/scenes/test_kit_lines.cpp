// kit::column and kit::row: fixed sizes, shares of the room left, gaps, padding, a size across
// the line with its alignment, and lines inside lines. Each case is laid out once and read at
// two parent heights, as a screen is on a 9:16 and on a 9:20 phone: what is fixed keeps its
// size, what fills takes the difference, and nothing needs laying out again.
#include "engine/Scene.h"
#include "engine/UI.h"
#include "scenes/Kit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Expect {
    int item;
    Rect at1920, at2400; // in a parent 1000 wide at (0, 0)
};

struct Case {
    const char* what;
    int items;
    std::function<void(GameObject* parent, const std::vector<GameObject*>& o)> build;
    std::vector<Expect> expect;
};

const Case kCases[] = {
    {"a fixed head and foot, the middle fills",
     3,
     [](GameObject* p, const auto& o) {
         kit::column(p, 10, {20, 20, 20, 20}).add(o[0], 100).fill(o[1]).add(o[2], 50);
     },
     {{0, {20, 20, 960, 100}, {20, 20, 960, 100}},
      {1, {20, 130, 960, 1710}, {20, 130, 960, 2190}},
      {2, {20, 1850, 960, 50}, {20, 2330, 960, 50}}}},
    {"shares of the room by weight, with a spring",
     2,
     [](GameObject* p, const auto& o) { kit::column(p).fill(o[0], 1).spring(2).fill(o[1], 1); },
     {{0, {0, 0, 1000, 480}, {0, 0, 1000, 600}}, {1, {0, 1440, 1000, 480}, {0, 1800, 1000, 600}}}},
    {"a row splits the width; sizes across, aligned start, centre and end",
     3,
     [](GameObject* p, const auto& o) {
         kit::row(p, 20, {40, 0, 40, 0}).add(o[0], 200, 100, 0).fill(o[1], 1, 100).add(o[2], 200, 100, 1);
     },
     {{0, {40, 0, 200, 100}, {40, 0, 200, 100}},
      {1, {260, 910, 480, 100}, {260, 1150, 480, 100}},
      {2, {760, 1820, 200, 100}, {760, 2300, 200, 100}}}},
    {"a row inside a column takes its slot; a spring above pins it to the foot",
     2,
     [](GameObject* p, const auto& o) {
         kit::column(p, 0, {0, 0, 0, 60}).spring().add(kit::row(24).fill(o[0]).fill(o[1]), 150);
     },
     {{0, {0, 1710, 488, 150}, {0, 2190, 488, 150}}, {1, {512, 1710, 488, 150}, {512, 2190, 488, 150}}}},
};

void expectNear(const Rect& got, const Rect& want, const std::string& where) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << where;
    EXPECT_NEAR(got.y, want.y, 0.01f) << where;
    EXPECT_NEAR(got.w, want.w, 0.01f) << where;
    EXPECT_NEAR(got.h, want.h, 0.01f) << where;
}

TEST(KitLines, PlaceItemsThatFollowTheirParentsHeight) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Scene scene("lines");
        GameObject* parent = scene.add("Parent");
        std::vector<GameObject*> items;
        items.reserve(static_cast<size_t>(c.items));
        for (int i = 0; i < c.items; ++i)
            items.push_back(parent->addChild("Item" + std::to_string(i)));
        c.build(parent, items);
        for (const Expect& e : c.expect) {
            expectNear(UISystem::rectIn(*items[e.item], {0, 0, 1000, 1920}), e.at1920,
                       "item " + std::to_string(e.item) + " at 1920");
            expectNear(UISystem::rectIn(*items[e.item], {0, 0, 1000, 2400}), e.at2400,
                       "item " + std::to_string(e.item) + " at 2400");
        }
    }
}

// Adding to a line places every item again: an item added after a fill shrinks it.
TEST(KitLines, ALaterItemTakesItsRoomFromTheFill) {
    Scene scene("lines");
    GameObject* parent = scene.add("Parent");
    GameObject* list = parent->addChild("List");
    GameObject* button = parent->addChild("Button");
    kit::Line line = kit::column(parent);
    line.fill(list);
    expectNear(UISystem::rectIn(*list, {0, 0, 1000, 1920}), {0, 0, 1000, 1920}, "alone");
    line.add(button, 150);
    expectNear(UISystem::rectIn(*list, {0, 0, 1000, 1920}), {0, 0, 1000, 1770}, "with the button");
    expectNear(UISystem::rectIn(*button, {0, 0, 1000, 1920}), {0, 1770, 1000, 150}, "the button");
}

} // namespace
