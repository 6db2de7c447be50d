/*
 * Builds a bare screen with a header and a note, adds the RewardedAdsScript component on an object
 * of its own, and puts the ad overlay in the same scene so that ads have somewhere to appear.
 */
#include "scenes/layouts/Layouts.h"

#include "ads/RewardedAdsScript.h"
#include "scenes/AdScenes.h"

using layouts::bind;
using layouts::caption;
using layouts::theme;

void buildAdsTestScene(Scene& scene) {
    const kit::Theme& t = theme();
    GameObject* o = kit::screen(scene, "AdsTestScreen", 10);
    auto* layer = o->getComponent<Layer>();
    // Switched on here by hand, as this builder has no screen component to open it.
    layer->drawn = layer->touchable = true;
    kit::header(o, "ADS TEST", "");
    auto* note = kit::top(kit::label(o, "Note",
                                     "The second ad service's rewarded placement plays here the moment it is "
                                     "ready, without a reward.",
                                     kit::kBody, TextAlign::Center, t.textDim),
                          kit::kHeaderHeight + 80, 300, kit::kMargin, kit::kMargin);
    note->wrap = true;
    scene.add("RewardedAdsScript")->addComponent<RewardedAdsScript>();
    buildAdOverlay(scene);
}
