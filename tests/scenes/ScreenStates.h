#pragma once
// Every state a screen can be seen in: each layer of a scene shown alone, then every
// switched-off part of it (panels, marks, notes) switched on one at a time, and what is off
// inside such a part. A part that comes up in the place of others (the continue button where
// the clock controls stood) is seen as it is shown: without the siblings it overlaps; with
// `keepBackdrops`, a sibling image that covers it stays as what it is seen on (the look test
// needs its colour; the bounds test hides it, as the consent answers replace the notice).
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/UI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace screenstates {

inline bool overlaps(const Rect& a, const Rect& b) {
    Rect i = a.intersect(b);
    return i.w > 0.5f && i.h > 0.5f;
}
inline bool covers(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x + 0.5f && outer.y <= inner.y + 0.5f &&
           outer.x + outer.w >= inner.x + inner.w - 0.5f && outer.y + outer.h >= inner.y + inner.h - 0.5f;
}

// A list's template stands switched off beside its list (its rows, copies, keep its name).
inline bool isTemplate(const GameObject& o) {
    return !o.activeSelf() && o.name.size() > 8 && o.name.compare(o.name.size() - 8, 8, "Template") == 0;
}

// Called with the layer's root and the state's name ("" for the layer as it stands).
using Visit = std::function<void(GameObject& layerRoot, const std::string& state)>;

inline void parts(GameObject& layerRoot, GameObject& under, int depth, bool keepBackdrops,
                  const Visit& visit) {
    std::vector<GameObject*> off;
    for (auto& ch : under.children())
        if (!ch->getComponent<Layer>() && !isTemplate(*ch)) {
            if (!ch->activeSelf())
                off.push_back(ch.get());
            else if (depth < 8)
                parts(layerRoot, *ch, depth, keepBackdrops, visit);
        }
    for (GameObject* o : off) {
        o->setActive(true);
        std::vector<GameObject*> replaced;
        const Rect r = UISystem::rectOf(*o);
        for (auto& ch : under.children())
            if (ch.get() != o && ch->activeSelf() && !ch->getComponent<Layer>() &&
                overlaps(r, UISystem::rectOf(*ch)) &&
                !(keepBackdrops && ch->getComponent<Image>() && covers(UISystem::rectOf(*ch), r))) {
                ch->setActive(false);
                replaced.push_back(ch.get());
            }
        visit(layerRoot, o->name + " on");
        if (depth < 2) parts(layerRoot, *o, depth + 1, keepBackdrops, visit);
        for (GameObject* g : replaced)
            g->setActive(true);
        o->setActive(false);
    }
}

// Every state of every layer of the scene; the layers' drawn flags are put back after.
inline void walk(Scene& scene, bool keepBackdrops, const Visit& visit) {
    std::vector<std::pair<Layer*, bool>> layers;
    for (auto& top : scene.root().children())
        if (auto* l = top->getComponent<Layer>()) layers.push_back({l, l->drawn});
    for (auto& [layer, wasDrawn] : layers) {
        for (auto& [other, d] : layers)
            other->drawn = other == layer;
        GameObject& root = *layer->gameObject();
        if (!root.activeSelf()) root.setActive(true);
        visit(root, "");
        parts(root, root, 0, keepBackdrops, visit);
    }
    for (auto& [layer, wasDrawn] : layers)
        layer->drawn = wasDrawn;
}

// The main scene as a long career has it: long names, every screen filled.
// Starts every registered scene in a data directory of its own under dir and hands its driver
// to visit. A start-up scene hands over to another one: each scene landed in is visited once.
// Answers the names of the scenes visited.
inline std::vector<std::string> eachScene(const std::string& dir, const std::function<void(Driver&)>& visit) {
    std::vector<std::string> walked;
    for (const std::string& name : Engine::sceneNames()) {
        SCOPED_TRACE(name);
        std::string data = dir;
        data.append("/").append(name);
        Driver d(data, 1, name);
        d.start();
        EXPECT_NE(d.scene(), nullptr);
        if (!d.scene()) continue;
        if (std::find(walked.begin(), walked.end(), d.scene()->name()) != walked.end()) continue;
        walked.push_back(d.scene()->name());
        visit(d);
    }
    return walked;
}

} // namespace screenstates
