#pragma once
// AnimationClip: key-framed values over time and events at key frames, played by an Animator
// state. Tracks name their object by a path below the animator's object ("" is the object
// itself, "Body/Arm" a grandchild) and a channel:
//   position  local position (Vector3 keys)         scale  local scale (Vector3 keys)
//   rotation  local z angle in degrees (float keys)  color  colour of the object's graphic
//   float     a named property (float keys): "alpha" is the object's opacity; others are
//             whatever AnimationTargetBinder resolves (built in: see AnimationTargetBinder.h)
//   sprite    the picture shown (keys step: each holds until the next key)
// Values between keys are interpolated linearly; before the first key the first value holds,
// after the last the last. An event calls the named operation on the animator's object
// (GameObject::SendMessage) with its argument, once when playback reaches its time — again on
// every loop of a looping clip. The length is the last key or event time unless set.
// Limits: keys are sorted on adding; a clip is immutable once an Animator plays it (share it
// as shared_ptr<const AnimationClip>).
// Thread: main thread only.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Sprite;

enum class AnimationChannel { Position, Scale, Rotation, Float, Color, Sprite };

template <typename T>
struct Keyframe {
    float time = 0;
    T value{};
};

struct AnimationTrack {
    AnimationChannel channel = AnimationChannel::Position;
    std::string path;
    std::string property;  // for Float tracks ("alpha", ...)
    std::vector<Keyframe<float>> floatKeys;
    std::vector<Keyframe<Vector3>> vectorKeys;
    std::vector<Keyframe<Color>> colorKeys;
    std::vector<Keyframe<std::shared_ptr<Sprite>>> spriteKeys;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    std::any argument;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {});

    AnimationClip& SetLoop(bool loop);
    AnimationClip& SetLength(float seconds);  // ≤ 0: the last key or event time

    AnimationClip& AddPosition(std::string path, std::vector<Keyframe<Vector3>> keys);
    AnimationClip& AddScale(std::string path, std::vector<Keyframe<Vector3>> keys);
    AnimationClip& AddRotation(std::string path, std::vector<Keyframe<float>> zDegrees);
    AnimationClip& AddAlpha(std::string path, std::vector<Keyframe<float>> keys);
    AnimationClip& AddFloat(std::string path, std::string property, std::vector<Keyframe<float>> keys);
    AnimationClip& AddColor(std::string path, std::vector<Keyframe<Color>> keys);
    AnimationClip& AddSprite(std::string path, std::vector<Keyframe<std::shared_ptr<Sprite>>> keys);
    AnimationClip& AddEvent(float time, std::string function, std::any argument = {});

    const std::string& name() const { return name_; }
    bool loop() const { return loop_; }
    float length() const;
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

    static float Sample(const std::vector<Keyframe<float>>& keys, float t);
    static Vector3 Sample(const std::vector<Keyframe<Vector3>>& keys, float t);
    static Color Sample(const std::vector<Keyframe<Color>>& keys, float t);
    static std::shared_ptr<Sprite> Sample(const std::vector<Keyframe<std::shared_ptr<Sprite>>>& keys, float t);

private:
    AnimationTrack& NewTrack(AnimationChannel channel, std::string path, std::string property = {});

    std::string name_;
    bool loop_ = false;
    float length_ = 0;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
