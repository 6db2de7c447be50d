// The statistics chart painted again, as it is when its numbers change (the screen shown after a
// day or a season): lines, dots and grid into a picture of the plot's size. A frame that shows
// unchanged numbers does none of this.
#include "engine/Chart.h"
#include "engine/GameObject.h"
#include "engine/Picture.h"

#include <benchmark/benchmark.h>

namespace {
void BM_ChartPaint(benchmark::State& st) {
    const int seasons = static_cast<int>(st.range(0));
    GameObject o("careerChart");
    o.rect.anchorMin = o.rect.anchorMax = {0, 0};
    o.rect.offsetMax = {936, 570}; // the statistics screen's chart at the 1080-wide reference
    auto* c = o.addComponent<Chart>();
    c->useRight = true;
    c->x = {1, static_cast<float>(seasons), false, {1, static_cast<float>(seasons)}, {}, {}};
    c->left = {20, 80, false, {20, 40, 60, 80}, {}, {}};
    c->right = {1, 12, true, {1, 3, 6, 9, 12}, {}, {}};
    c->series.resize(2);
    for (int n = 1; n <= seasons; ++n) {
        c->series[0].points.push_back({static_cast<float>(n), static_cast<float>(1 + n * 5 % 12)});
        c->series[1].points.push_back({static_cast<float>(n), static_cast<float>(23 + n * 3)});
    }
    c->series[0].onRight = true;
    int frame = 0;
    for (auto _ : st) {
        // Another number each time, so every pass paints.
        c->series[1].points.back().y = static_cast<float>(60 + frame++ % 20);
        c->redraw();
        benchmark::DoNotOptimize(Pictures::find(c->pictureName()));
    }
}
BENCHMARK(BM_ChartPaint)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
