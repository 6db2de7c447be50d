#pragma once
#include "engine/GameObject.h"
#include "engine/UI.h"

#include <vector>

// One goal on the match screen's timeline. Its fill is a set of images coloured in the
// scoring side's colour.
class EventPanel : public ComponentOf<EventPanel> {
public:
    EventPanel() = default;
    // A copy of a marker colours its own images, not the template's: each link is carried
    // over as the image's place under the marker and found again under the copy.
    EventPanel(const EventPanel& o);

    std::vector<Ref<Image>> images;

    void awake() override;
    void setColor(Color color);

private:
    bool copied_ = false;
    std::vector<std::vector<size_t>> copiedPlaces_;
};
