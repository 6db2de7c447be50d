// `rect PATH` tells tools that drive the real window (tools/bench.sh) where a control stands.
#include "scenes/ScriptCommands.h"
#include "screens/CareerScreensFixture.h"

#include <sstream>

namespace {
class LayoutCommands : public CareerScreensFixture {};

TEST_F(LayoutCommands, APressAtTheMiddleOfThePrintedRectangleReachesTheControl) {
    std::ostringstream out;
    std::istringstream in("rect NewGameScreen/startNewGame\nrect NewGameScreen/noSuchControl\n");
    ScriptContext ctx{*d, out, "", {}};
    EXPECT_EQ(ScriptCommands::run(in, ctx), 1);

    std::istringstream printed(out.str());
    std::string path, at, rest;
    float x = 0, y = 0, w = 0, h = 0;
    printed >> path >> at >> x >> y >> w >> h;
    EXPECT_EQ(path + " " + at, "NewGameScreen/startNewGame at");
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    std::getline(printed >> std::ws, rest);
    EXPECT_EQ(rest, "line 2: no object at NewGameScreen/noSuchControl");

    // With no name typed, the button's answer is the too-short warning.
    ASSERT_FALSE(d->visible("NewGameScreen/nameTooShortText"));
    d->press({x + w / 2, y + h / 2});
    d->release({x + w / 2, y + h / 2});
    EXPECT_TRUE(d->visible("NewGameScreen/nameTooShortText"));
}
} // namespace
