#pragma once
// StickerSelectButton: opens the sticker drawer (SelectStickers): shows its highlight, shakes,
// pops at a random pitch, and tells the other tools, which unselect. The studio also runs it when
// the child picks up a placed sticker. Another tool's choice hides its highlight.
// Thread: main thread.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace app {

class PaintingManager;

class StickerSelectButton : public engine::Behaviour {
public:
    void SelectStickers();
    void Start() override;
    void OnDestroy() override;

private:
    void OnToolSelected(engine::GameObject* tool);

    engine::Ref<PaintingManager> manager_;
    engine::Ref<engine::ui::Image> selection_;
};

}  // namespace app
