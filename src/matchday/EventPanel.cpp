/*
 * Carries a marker's image links over to its copy in two steps. The copy constructor notes each
 * image's path of child indices under the template; awake walks the same paths under the copy, so
 * the children must be there by then, in the same order.
 */
#include "matchday/EventPanel.h"

namespace {
// Child indices from `root` down to `o`; empty when `o` is not below `root`.
std::vector<size_t> placeUnder(const GameObject& root, const GameObject& o) {
    std::vector<size_t> path;
    for (const GameObject* at = &o; at != &root; at = at->parent()) {
        const GameObject* p = at->parent();
        if (!p) return {};
        const auto& sib = p->children();
        size_t i = 0;
        while (i < sib.size() && sib[i].get() != at)
            ++i;
        // Climbing meets the deepest index first, hence the insert at the front: the second child
        // of root's first child gives {0, 1}.
        path.insert(path.begin(), i);
    }
    return path;
}

GameObject* at(GameObject& root, const std::vector<size_t>& place) {
    GameObject* o = &root;
    for (size_t i : place) {
        if (i >= o->children().size()) return nullptr;
        o = o->children()[i].get();
    }
    return o;
}
} // namespace

// images stays empty until awake, so a setColor before that colours nothing.
EventPanel::EventPanel(const EventPanel& o) : ComponentOf<EventPanel>(o), copied_(true) {
    const GameObject* from = o.gameObject();
    for (const auto& img : o.images) {
        if (!img || !from) continue;
        const GameObject& io = *img->gameObject();
        // Images outside the marker are not the copy's to colour.
        std::vector<size_t> place = placeUnder(*from, io);
        // An empty path also means the marker itself, so that case is tested first.
        if (&io == from || !place.empty()) copiedPlaces_.push_back(std::move(place));
    }
}

void EventPanel::awake() {
    if (!copied_) return;
    copied_ = false;
    images.clear();
    for (const auto& place : copiedPlaces_)
        if (GameObject* o = at(*gameObject(), place))
            if (auto* img = o->getComponent<Image>()) images.emplace_back(img);
    copiedPlaces_.clear();
}

void EventPanel::setColor(Color color) {
    for (auto& img : images)
        if (img) img->color = color;
}
