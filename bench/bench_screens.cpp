// Every screen of the game redrawn on the software renderer at 540 x 960, as a changed frame is
// drawn (its texts already made): each is brought up through the runner's commands, as a
// player reaches it, then drawn again and again. `texts_built` counts the text textures made
// after the first draw (none: an unchanged text is never rebuilt). Times are CPU time: read them
// beside the build before, measured in the same run.
#include "BenchCareer.h"
#include "engine/Driver.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SdlRenderer.h"
#include "scenes/Scenes.h"
#include "scenes/ScriptCommands.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

namespace {
// Signed with a club: the offers fade out and the main screen fades in (120 ms).
constexpr const char* kSigned = R"(frames 1
type NewGameScreen/nameInput Sam Striker
tap NewGameScreen/startNewGame
tap ChooseTeamScreen/teamEntryHolder/*[1]
tap ChooseTeamScreen/confirmSelection
autoplay on
)";
const std::string kNewCareer = std::string(kSigned) + "frames 10\n";

constexpr const char* kToMatch = R"(frames 10
tap MainScreen/nextDay
tap MainScreen/nextDay
tap MainScreen/nextDay
tap MainScreen/nextDay
frames 30
)";

struct ScreenCase {
    const char* name;
    const char* scene;
    bool consentAsked; // a first start: the consent question comes first
    std::string script;
};

std::string fifteenSeasons() {
    std::string s = kNewCareer;
    for (int season = 1; season < 15; ++season)
        s += "endseason\ntap MainScreen/nextDay\ntap EndOfSeasonScreen/advance\n"
             "tap ChooseTeamScreen/teamEntryHolder/*[0]\ntap ChooseTeamScreen/confirmSelection\n";
    return s + "tap MainScreen/showStatScreen\nframes 10\n";
}

const std::vector<ScreenCase>& screens() {
    static const std::vector<ScreenCase> all = {
        {"main", kMainScene, false, kNewCareer},
        // Two screens, each at part opacity: everything on them is see-through.
        {"fade_offers_to_main", kMainScene, false, kSigned},
        {"offers", kMainScene, false,
         "frames 1\ntype NewGameScreen/nameInput Sam Striker\ntap NewGameScreen/startNewGame\nframes 10\n"},
        {"training", kMainScene, false, kNewCareer + "tap MainScreen/showTrainScreen\nframes 10\n"},
        {"shop", kMainScene, false, kNewCareer + "tap MainScreen/showShopScreen\nframes 10\n"},
        {"table", kMainScene, false, kNewCareer + "endseason\ntap MainScreen/showLeagueScreen\nframes 10\n"},
        {"pregame", kMainScene, false, kNewCareer + kToMatch + "frames 10\n"},
        {"match_kickoff", kMainScene, false,
         kNewCareer + kToMatch +
             "tap PreGameScreen/showTable\ntap TableScreen/lowerRightButton\nframes 10\n"},
        {"match_mid", kMainScene, false,
         kNewCareer + kToMatch +
             "tap PreGameScreen/showTable\ntap TableScreen/lowerRightButton\n"
             "tap MatchScreen/speed3x\ntap MatchScreen/setSpeed\nwait 100\nuntil MatchScreen/clockText\n"},
        {"results", kMainScene, false,
         kNewCareer + kToMatch +
             "tap PreGameScreen/showTable\ntap TableScreen/lowerRightButton\n"
             "tap MatchScreen/speed3x\ntap MatchScreen/setSpeed\nuntil MatchScreen/continueButton 3000\n"
             "tap MatchScreen/continueButton\ntap AdOverlay/closeAd\nframes 10\n"},
        {"stats_season15", kMainScene, false, fifteenSeasons()},
        {"review", kMainScene, false, kNewCareer + "endseason\ntap MainScreen/nextDay\nframes 10\n"},
        {"settings", kMainScene, false, kNewCareer + "tap MainScreen/showSettingsScreen\nframes 10\n"},
        {"consent", kStartupScene, true, "frames 10\n"},
        {"minigame", "MiniGame", false, "frames 1\ntap startPass\nframes 20\n"},
    };
    return all;
}

void redraw(benchmark::State& st, const ScreenCase& sc) {
    char tmpl[] = "/tmp/pl_bench_screens_XXXXXX";
    std::string dir = ::mkdtemp(tmpl) ? tmpl : "/tmp";
    {
        Driver d(dir, 1, sc.scene);
        if (!sc.consentAsked) {
            Prefs::setInt("result_gdpr", 1);
            Prefs::setInt("result_gdpr_sdk", 1);
        }
        d.start();
        std::istringstream script(sc.script);
        std::ostringstream out;
        ScriptContext ctx{d, out, "", nullptr};
        if (ScriptCommands::run(script, ctx) != 0) {
            st.SkipWithError(("the way to the screen failed: " + out.str()).c_str());
        } else {
            SoftwareSurface surface;
            SdlRenderer r(surface.r);
            const DrawList& list = d.engine().drawList();
            r.render(list);
            const int made = r.textRenders();
            const int draws = r.panelDraws();
            const int pictures = r.screenDraws();
            for (auto _ : st)
                r.render(list);
            st.counters["commands"] = static_cast<double>(list.cmds.size());
            st.counters["panel_draws"] = (r.panelDraws() - draws) / static_cast<double>(st.iterations());
            st.counters["texts_built"] = r.textRenders() - made;
            // A fade's screens are drawn into pictures once, in the first frame.
            st.counters["pictures_drawn"] = r.screenDraws() - pictures;
        }
    }
    std::filesystem::remove_all(dir);
}
} // namespace

int main(int argc, char** argv) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(0);
    SdlRenderer::initFonts();
    Log::setEcho(false);
    registerGameScenes();
    for (const ScreenCase& sc : screens())
        benchmark::RegisterBenchmark(("BM_ScreenRedraw/" + std::string(sc.name)).c_str(),
                                     [&sc](benchmark::State& st) { redraw(st, sc); })
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    SdlRenderer::closeFonts();
    SDL_Quit();
}
