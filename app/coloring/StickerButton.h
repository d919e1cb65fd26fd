#pragma once
// StickerButton: a sticker of the free painting scene's sticker menu. Its number comes from its
// object's name — the digits after the last "_" ("Sticker_3" is sticker 3) — and a click selects
// that sticker (Paint_Program1::SetStickerSelected). A name without such digits is number -1 and
// selects nothing.
// Thread: main thread.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace app {

class Paint_Program1;

class StickerButton : public engine::Behaviour {
public:
    int buttonNumber = -1;
    engine::Ref<Paint_Program1> program;  // found in the scene when not set

    static int NumberFromName(std::string_view name);

    void Start() override;
    void OnClick();
};

}  // namespace app
