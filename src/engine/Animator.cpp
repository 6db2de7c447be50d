/*
 * Moves objects through keyframed clips by writing their position, rotation, scale, colour,
 * picture or active state. play picks a clip by name and applies its first moment at once; update
 * then advances time_, wraps or ends it, and calls sample, which writes the tracks' values for
 * that time. Target objects are looked up by path when first needed and kept until the next play.
 * Keys must be in time order, since length, blend and stepKey rely on it.
 */
#include "engine/Animator.h"

#include "engine/Sprite.h"
#include "engine/UI.h"

#include <algorithm>
#include <cmath>

float AnimationClip::length() const {
    float len = 0;
    for (auto& t : tracks)
        if (!t.keys.empty()) len = std::max(len, t.keys.back().time);
    return len;
}

AnimationClip::Track& AnimationClip::track(std::string path, Property property, std::vector<Key> keys) {
    tracks.push_back({std::move(path), property, std::move(keys)});
    // The reference holds only until tracks grows again, so use it before adding another track.
    return tracks.back();
}

void Animator::addClip(AnimationClip c) {
    for (auto& existing : clips)
        if (existing.name == c.name) {
            // Replacing in place keeps one clip per name, so clip finds the newest version.
            existing = std::move(c);
            return;
        }
    clips.push_back(std::move(c));
}

const AnimationClip* Animator::clip(const std::string& name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animator::play(const std::string& name) {
    if (!clip(name)) return false;
    current_ = name;
    time_ = 0;
    playing_ = true;
    targets_.objects.clear();
    // Shows the opening pose now instead of at the next update.
    sample();
    return true;
}

void Animator::stop() {
    // time_ and the pose stay as they are; play starts again from 0.
    playing_ = false;
}

void Animator::update(float dt) {
    if (!playing_) return;
    const AnimationClip* c = clip(current_);
    if (!c) {
        playing_ = false;
        return;
    }
    time_ += dt;
    float len = c->length();
    if (c->loop) {
        // With length 2, a time of 2.2 wraps to 0.2. A length of 0 would make fmod return NaN,
        // hence the other branch.
        if (len > 0)
            time_ = std::fmod(time_, len);
        else
            time_ = 0;
    } else if (time_ >= len) {
        time_ = len;
        playing_ = false; // the last key still applies below
    }
    sample();
}

GameObject* Animator::target(size_t i) {
    const AnimationClip* c = clip(current_);
    GameObject* self = gameObject();
    if (!c || !self) return nullptr;
    if (targets_.objects.size() != c->tracks.size()) targets_.objects.assign(c->tracks.size(), {});
    Ref<GameObject>& r = targets_.objects[i];
    // An empty reference is looked up again at each sample, so an object that appears later is
    // still picked up.
    if (!r) {
        const std::string& path = c->tracks[i].path;
        r = path.empty() ? self : self->findPath(path);
    }
    return r.get();
}

namespace {

using Property = AnimationClip::Property;

// The key in force at `t` for switches; the blend of the two around it for numbers.
const AnimationClip::Key* stepKey(const std::vector<AnimationClip::Key>& keys, float t) {
    const AnimationClip::Key* at = &keys.front();
    // The last key not after t wins, also among keys of equal time; before the first key, the
    // first one counts.
    for (auto& k : keys)
        if (k.time <= t) at = &k;
    return at;
}

float blend(const std::vector<AnimationClip::Key>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            float u = span > 0 ? (t - a.time) / span : 1;
            return a.value + (b.value - a.value) * u;
        }
    }
    return keys.back().value;
}

Color* colorOf(GameObject& o) {
    // The first component found in this order takes the colour; an object with none of the three
    // gives null, and sample leaves it alone.
    if (auto* img = o.getComponent<Image>()) return &img->color;
    if (auto* sr = o.getComponent<SpriteRenderer>()) return &sr->color;
    if (auto* lb = o.getComponent<Label>()) return &lb->color;
    return nullptr;
}

} // namespace

void Animator::sample() {
    const AnimationClip* c = clip(current_);
    if (!c) return;
    for (size_t i = 0; i < c->tracks.size(); ++i) {
        const auto& tr = c->tracks[i];
        // blend and stepKey read the first key unchecked, so a track without keys must stop here.
        if (tr.keys.empty()) continue;
        GameObject* o = target(i);
        if (!o) continue;
        float v = blend(tr.keys, time_);
        switch (tr.property) {
        case Property::PositionX:
            o->position.x = v;
            break;
        case Property::PositionY:
            o->position.y = v;
            break;
        case Property::Rotation:
            o->rotation = v;
            break;
        case Property::Scale:
            o->scale = v;
            break;
        case Property::ColorR:
        case Property::ColorG:
        case Property::ColorB:
        case Property::Alpha:
            if (Color* col = colorOf(*o)) {
                float& ch = tr.property == Property::ColorR   ? col->r
                            : tr.property == Property::ColorG ? col->g
                            : tr.property == Property::ColorB ? col->b
                                                              : col->a;
                ch = v;
            }
            break;
        case Property::Picture: {
            const std::string& pic = stepKey(tr.keys, time_)->picture;
            if (auto* img = o->getComponent<Image>())
                img->picture = pic;
            else if (auto* sr = o->getComponent<SpriteRenderer>())
                sr->picture = pic;
            break;
        }
        case Property::Active:
            // Uses the key itself: a blend from 1 to 0 would switch the object off halfway, before
            // the second key is reached.
            o->setActive(stepKey(tr.keys, time_)->value > 0.5f);
            break;
        }
    }
}
