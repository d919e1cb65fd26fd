// The makers' gallery of the cast (CastGallery): the eight characters in the front view along
// the top and in the side view below, on the sky, with a row of action buttons
// along the bottom and the back button. Reached from the developer console.
#include <string>

#include "app/cast/Cast.h"
#include "app/cast/CastGallery.h"
#include "app/cast/FaceController.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/shell/BackButton.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

namespace {
constexpr float kSpacing = 2.15f;  // world units between characters (the camera shows 10 high)
constexpr float kHeight = 1.5f;
constexpr float kFrontY = 1.75f;
constexpr float kSideY = -1.45f;
constexpr float kPixelsPerUnit = 108.0f;  // of the 1080-high reference canvas
}  // namespace

void BuildCastGallery(Scene&) {
    // Screen canvases draw over the world, so the sky is the camera's own colour.
    kit::MainCamera(kit::palette::sky);
    Transform* canvas = kit::ScreenCanvas("Canvas", 10)->transform();

    auto* gallery = GameObject::Create("CastGallery")->AddComponent<CastGallery>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetPosition({6.0f, 0.2f, 0});
    sun->transform()->SetLocalScale({0.7f, 0.7f, 1});
    auto* sunRenderer = sun->AddComponent<SpriteRenderer>();
    sunRenderer->sprite = Resources::LoadSprite("Logo/Star", 76);
    sunRenderer->sortingOrder = 200;
    gallery->sun = sun->transform();

    for (size_t i = 0; i < Cast::kNames.size(); ++i) {
        const float x = (static_cast<float>(i) - 3.5f) * kSpacing;
        for (CastView view : {CastView::Front, CastView::Side}) {
            CastOptions o;
            o.view = view;
            o.height = kHeight;
            o.position = {x, view == CastView::Front ? kFrontY : kSideY, 0};
            o.sortingOrder = static_cast<int>(i) * 10;
            gallery->faces.emplace_back(Cast::BuildFace(Cast::kNames[i], o));
        }
        kit::Label(canvas, std::string(Cast::kNames[i]) + "Label", Cast::kNames[i], 28,
                   {x * kPixelsPerUnit, (kFrontY - 1.0f) * kPixelsPerUnit}, {220, 40});
    }

    const int n = static_cast<int>(std::size(CastGallery::kActions));
    for (int i = 0; i < n; ++i) {
        const std::string action = CastGallery::kActions[i];
        const float x = (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * 170.0f;
        Ref<CastGallery> ref(gallery);
        ui::Image* panel = kit::Panel(canvas, action + "Button", kit::palette::cream, {x, -470}, {150, 96});
        panel->raycastTarget = true;
        auto* button = panel->gameObject()->AddComponent<ui::Button>();
        button->onClick.Add([ref, action] {
            if (ref) ref->Do(action);
        });
        kit::Label(panel->transform(), "Label", action, 28, {0, 0}, {150, 90});
    }

    BackButton* backButton = kit::BackButton(canvas);
    backButton->sceneToLoad = kHomeScene;
    kit::SceneTransitions();
}

}  // namespace app
