// Drawing costs: a label whose text changes every frame (its texture is rebuilt), the same
// screen unchanged (textures come from the cache), and building the draw list.
#include "BenchCareer.h"
#include "engine/Draw.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SdlRenderer.h"
#include "engine/UI.h"
#include "scenes/Scenes.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {
DrawList screenWithLabels(int n, const std::string& changing) {
    DrawList l;
    for (int i = 0; i < n; ++i) {
        DrawCmd c;
        c.kind = DrawCmd::Text;
        c.rect = {40, 40.f + i * 60, 1000, 56};
        c.text = i == 0 ? changing : "LEVEL 23 <color=#00FF55>+0</color>";
        c.fontSize = 44;
        c.rich = true;
        l.cmds.push_back(c);
    }
    return l;
}

} // namespace

static void BM_LabelRerender(benchmark::State& st) {
    SoftwareSurface out;
    SdlRenderer r(out.r);
    int n = 0;
    for (auto _ : st)
        r.render(screenWithLabels(1, "$" + std::to_string(n++)));
    st.counters["texts_built"] = r.textRenders();
}
BENCHMARK(BM_LabelRerender);

static void BM_CachedScreen20Labels(benchmark::State& st) {
    SoftwareSurface out;
    SdlRenderer r(out.r);
    auto list = screenWithLabels(20, "$100");
    r.render(list);
    for (auto _ : st)
        r.render(list);
}
BENCHMARK(BM_CachedScreen20Labels);

static void BM_BuildDrawList200Objects(benchmark::State& st) {
    Engine::registerScene("bench", [](Scene& s) {
        auto* screen = s.add("Screen");
        screen->addComponent<Layer>();
        for (int i = 0; i < 200; ++i) {
            auto* o = screen->addChild("row");
            o->rect = {{0, 0}, {1, 0}, {0, i * 9.f}, {0, i * 9.f + 8}};
            if (i % 2)
                o->addComponent<Image>();
            else
                o->addComponent<Label>()->text = "row " + std::to_string(i);
        }
    });
    Engine e;
    e.loadSceneNow("bench");
    for (auto _ : st)
        benchmark::DoNotOptimize(buildDrawList(*e.scene()));
}
BENCHMARK(BM_BuildDrawList200Objects);

// A frame of the real main scene in which nothing happens (headless: updates, layout, draw list).
static void BM_MainSceneIdleFrame(benchmark::State& st) {
    BenchCareer m;
    for (auto _ : st)
        m.d->engine().frame({});
    st.counters["objects"] = [&] {
        int n = 0;
        m.d->scene()->root().visit([&](GameObject&) { ++n; });
        return n;
    }();
}
BENCHMARK(BM_MainSceneIdleFrame);

// The main screen drawn again on the software renderer at 540 x 960, as a changed frame is
// drawn (its texts already made).
static void BM_MainScreenRedraw(benchmark::State& st) {
    BenchCareer m;
    SoftwareSurface out;
    SdlRenderer r(out.r);
    const DrawList& list = m.d->engine().drawList();
    r.render(list);
    for (auto _ : st)
        r.render(list);
    st.counters["commands"] = static_cast<double>(list.cmds.size());
    st.counters["panel_draws"] = r.panelDraws();
}
BENCHMARK(BM_MainScreenRedraw);

int main(int argc, char** argv) {
    SDL_Init(0);
    SdlRenderer::initFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    SDL_Quit();
}
