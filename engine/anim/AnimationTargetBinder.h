#pragma once
// AnimationTargetBinder: finds what an animation's float, colour and sprite tracks write on an
// object. A resolver looks at a GameObject and returns a setter, or an empty function when the
// object has nothing for it; resolvers added by the app are asked first, then the built-in
// ones. Built in: "alpha" (a CanvasGroup's alpha, else a UI graphic's colour alpha — Image,
// RawImage, Text —, else a sprite renderer's), "orthographicSize" (a camera's), colour (a UI
// graphic, else a sprite renderer), sprite (a UI image, else a sprite renderer).
// Setters hold the component by Ref and do nothing once it is gone.
// Thread: main thread only.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

class GameObject;
class Sprite;

class AnimationTargetBinder {
public:
    using FloatSetter = std::function<void(float)>;
    using ColorSetter = std::function<void(Color)>;
    using SpriteSetter = std::function<void(const std::shared_ptr<Sprite>&)>;
    using FloatResolver = std::function<FloatSetter(GameObject*, std::string_view property)>;
    using ColorResolver = std::function<ColorSetter(GameObject*)>;
    using SpriteResolver = std::function<SpriteSetter(GameObject*)>;

    static void AddFloatResolver(FloatResolver resolver);
    static void AddColorResolver(ColorResolver resolver);
    static void AddSpriteResolver(SpriteResolver resolver);
    // Drops the resolvers the app added (tests).
    static void ClearAddedResolvers();

    static FloatSetter ResolveFloat(GameObject* go, std::string_view property);
    static ColorSetter ResolveColor(GameObject* go);
    static SpriteSetter ResolveSprite(GameObject* go);
};

}  // namespace engine
