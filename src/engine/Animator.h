#pragma once
#include "engine/GameObject.h"

#include <string>
#include <vector>

// A named clip: tracks of keyframes over time, each driving one property of the animator's
// object or of an object below it (found by path, as GameObject::findPath reads it).
struct AnimationClip {
    enum class Property {
        PositionX,
        PositionY,
        Rotation, // degrees
        Scale,
        ColorR, // of the object's Image, Label or SpriteRenderer
        ColorG,
        ColorB,
        Alpha,
        Picture, // of the object's Image or SpriteRenderer; keys switch, never blend
        Active,  // value > 0.5 switches the object on; keys switch, never blend
    };
    struct Key {
        float time = 0;
        float value = 0;
        std::string picture;
        Key(float t, float v) : time(t), value(v) {}
        Key(float t, std::string pic) : time(t), picture(std::move(pic)) {}
    };
    struct Track {
        std::string path; // empty: the animator's own object
        Property property = Property::PositionX;
        std::vector<Key> keys; // in time order
    };

    std::string name;
    bool loop = false;
    std::vector<Track> tracks;

    // The time of the last key of any track.
    float length() const;
    // Adds a track and returns it, for building clips in scene code.
    Track& track(std::string path, Property property, std::vector<Key> keys);
};

// Plays one clip at a time, advancing while the component is enabled and active.
class Animator : public ComponentOf<Animator> {
public:
    std::vector<AnimationClip> clips;

    void addClip(AnimationClip clip);
    const AnimationClip* clip(const std::string& name) const;
    // Starts `name` from its beginning; answers false (and changes nothing) without such a clip.
    bool play(const std::string& name);
    void stop();
    // A clip is running: a looping one until stopped, another until its last key.
    bool isPlaying() const { return playing_; }
    bool isPlaying(const std::string& name) const { return playing_ && current_ == name; }
    const std::string& currentClip() const { return current_; }
    float time() const { return time_; }

    void update(float dt) override;
    // Stopped, it changes nothing: the window may sleep.
    bool wantsFrames() const override { return playing_; }

private:
    void sample();
    GameObject* target(size_t track);

    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    // Objects the tracks drive, found once per play; a copy finds its own.
    struct Targets {
        std::vector<Ref<GameObject>> objects;
        Targets() = default;
        Targets(const Targets&) {}
        Targets& operator=(const Targets&) { return *this; }
    } targets_;
};
