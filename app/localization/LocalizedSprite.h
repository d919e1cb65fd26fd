#pragma once
// LocalizedSprite: shows one picture per language — in the UI image of its object, or else in
// its sprite renderer. On start and on every language change the first record for the current
// language gives its sprite; with no record for it the picture stays as it was.
// It subscribes when it wakes and unsubscribes when destroyed.
// Thread: main thread only. Ownership: shares its sprites.
#include <memory>
#include <vector>

#include "app/localization/Localizer.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/platform/Locale.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace app {

struct LocaleSprite {
    std::shared_ptr<engine::Sprite> sprite;
    engine::SystemLanguage language = engine::SystemLanguage::English;
};

class LocalizedSprite : public engine::Behaviour {
public:
    std::vector<LocaleSprite> spriteLocale;

    void OnLanguageChanged();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Localizer* Keeper();

    engine::Ref<Localizer> keeper_;
    engine::Ref<engine::ui::Image> image_;
    engine::Ref<engine::SpriteRenderer> renderer_;
    int subscription_ = 0;
};

}  // namespace app
