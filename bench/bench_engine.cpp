// One headless frame of a scene with 200 objects and 10 moving bodies.
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/UI.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// 1 canvas + 150 UI rows + 1 camera + 4 walls + 10 balls + 34 sprites = 200 objects.
void buildBusyScene(Scene& s) {
    GameObject* canvas = s.add("Canvas");
    canvas->addComponent<Layer>();
    for (int i = 0; i < 75; ++i) {
        GameObject* row = canvas->addChild("Row");
        // Stretched across the width, 20 in from each side. Rows are 20 high with a gap of 4: row
        // 0 spans 20 to 40, row 1 spans 44 to 64.
        row->rect = {{0, 0}, {1, 0}, {20, 20.f + i * 24}, {-20, 40.f + i * 24}};
        row->addComponent<Image>()->color = Color::hex(0x204060);
        GameObject* text = row->addChild("Text");
        text->addComponent<Label>()->text = "Row " + std::to_string(i) + " <color=#00FF55>+3</color>";
    }
    s.add("Main Camera")->addComponent<Camera>()->orthographicSize = 8.9f;

    struct Wall {
        Vec2 at;
        float w, h;
    };
    // A closed pen: walls 0.5 thick centred 5 out in x and 8 out in y leave inner faces at 4.75
    // and 7.75.
    for (Wall w :
         {Wall{{0, 8}, 10, 0.5f}, Wall{{0, -8}, 10, 0.5f}, Wall{{5, 0}, 0.5f, 16}, Wall{{-5, 0}, 0.5f, 16}}) {
        GameObject* o = s.add("Wall");
        o->position = w.at;
        auto* box = o->addComponent<BoxCollider2D>();
        box->width = w.w;
        box->height = w.h;
        box->bounciness = 1;
    }
    for (int i = 0; i < 10; ++i) {
        GameObject* o = s.add("Ball");
        o->tag = "Ball";
        // 0.8 apart in x, from -4 to 3.2, and 0.5 across, so none overlap at the start.
        o->position = {-4.f + i * 0.8f, -3.f + (i % 3) * 2.f};
        auto* rb = o->addComponent<Rigidbody2D>();
        rb->setVelocity({1.5f + i * 0.1f, 2.f - i * 0.3f});
        auto* c = o->addComponent<CircleCollider2D>();
        c->radius = 0.25f;
        // Full bounce here and on the walls: contacts do not slow the balls, however long the run.
        c->bounciness = 1;
        auto* sr = o->addComponent<SpriteRenderer>();
        sr->shape = SpriteRenderer::Circle;
        sr->size = {0.5f, 0.5f};
    }
    for (int i = 0; i < 34; ++i) {
        GameObject* o = s.add("Marker");
        const int row = i / 9; // nine markers a row
        // The last marker, i = 33, stands in row 3, column 6, at (2, 3). Markers have no collider
        // and add no contacts.
        o->position = {-4.f + static_cast<float>(i % 9), -6.f + static_cast<float>(row) * 3.f};
        o->addComponent<SpriteRenderer>()->size = {0.3f, 0.3f};
    }
}

void BM_EngineFrame(benchmark::State& state) {
    Engine::registerScene("Busy", buildBusyScene);
    Engine engine;
    engine.loadSceneNow("Busy");
    // Not timed, so work done only on a scene's first frame stays out of the figure.
    engine.frame({});
    for (auto _ : state)
        engine.frame({});
    state.counters["bodies"] = double(engine.scene()->physics().bodyCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_SceneStep(benchmark::State& state) {
    Scene s("Busy");
    buildBusyScene(s);
    // No Engine loads this scene, so its objects are awoken by hand before the first step.
    s.awakeAll();
    for (auto _ : state)
        s.step(Engine::kFrameTime);
}
BENCHMARK(BM_SceneStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep(benchmark::State& state) {
    Scene s("Busy");
    buildBusyScene(s);
    s.awakeAll();
    // Steps the physics world alone; what BM_SceneStep costs beyond this is the rest of the
    // scene's step.
    PhysicsWorld& w = s.physics();
    for (auto _ : state)
        w.step(Engine::kFrameTime);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
