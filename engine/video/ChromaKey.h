#pragma once
// ChromaKey: keys a colour out of a picture (sign-language clips filmed before a green screen)
// and adjusts the colour of what remains, into its own output texture.
// Keying works on chroma (the picture's colour without its brightness): a pixel's distance from
// the key is 1 − (how much of the key's hue it carries − twice what it has of other hues), in
// units of the key's own colourfulness. So 0 is the key itself, a neutral grey is 1, other
// colours are further, and an edge pixel that is part screen, part grey person sits in between
// in proportion. A shadow on the screen is the key darker, which costs it chroma too: a pixel
// darker than the key gets part of that back (its chroma grows with the 0.4th power of the
// brightness ratio), enough for shadows to key out while a half-covered edge, about as bright as
// the key, stays half. Below `threshold` a pixel is transparent, above threshold + tolerance it
// is opaque, in between it fades. Spill removal takes the key's hue back out of what stays (the
// green glow on hair and edges). Then brightness (added), contrast (about mid-grey), saturation,
// temperature (warmer: more red, less blue), tint (more magenta, less green), a fade towards
// `fadeColor`, and opacity. `trim` cuts the picture's edges away (fractions of its width and
// height), for a screen that does not fill the frame. `scale` and `offset` place the picture in
// the output (scaled about the centre, then moved by fractions of the output's size, +y up);
// what they uncover is transparent.
// As a component it follows `sourcePlayer`'s texture() (or `sourceTexture`) and filters again
// whenever the source's version or the settings change, in LateUpdate; `outputTexture` (made at
// the source's size when null) is what a RawImage shows: give both the same texture (an empty
// Texture2D::Create(0, 0) takes the source's size at the first picture). Apply() filters any
// pair of pictures.
// Thread: main thread (Apply itself is a pure function, usable anywhere).
// Ownership: shares its textures; only knows the player.
#include <memory>

#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class VideoPlayer;

struct ChromaKeySettings {
    Color keyColor = Color::green();
    float threshold = 0.5f;
    float tolerance = 0.2f;
    float spillRemoval = 0.5f;
    float brightness = 0.0f;
    float contrast = 1.0f;
    float saturation = 1.0f;
    float temperature = 0.0f;  // -1 .. 1
    float tint = 0.0f;         // -1 .. 1
    Color fadeColor = Color::black();
    float fadeAmount = 0.0f;
    float opacity = 1.0f;
    float trimLeft = 0, trimRight = 0, trimTop = 0, trimBottom = 0;
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};

    bool operator==(const ChromaKeySettings&) const = default;
};

class ChromaKey : public Behaviour {
public:
    ChromaKeySettings settings;
    Ref<VideoPlayer> sourcePlayer;
    std::shared_ptr<Texture2D> sourceTexture;  // used when there is no player
    std::shared_ptr<Texture2D> outputTexture;

    // Filters `source` into `out` (resized to match).
    static void Apply(const Image& source, Image& out, const ChromaKeySettings& settings);
    // Filters the current source into the output now; false without a source picture.
    bool Refresh();

    void LateUpdate() override;

private:
    const Texture2D* lastSource_ = nullptr;
    uint64_t lastVersion_ = 0;
    ChromaKeySettings lastSettings_;
};

}  // namespace engine
