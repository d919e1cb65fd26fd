#include "app/books/TextSoundTrigger.h"

#include "app/books/BookViewer.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace app {

void TextSoundTrigger::Start() {
    if (!viewer) viewer = FindObjectOfType<BookViewer>();
    if (!mesh) mesh = gameObject()->GetComponent<TextMesh>();
}

void TextSoundTrigger::Update() {
    if (!viewer || !mesh || !Input::GetMouseButton(0)) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector2 mouse = Input::mousePosition();
    const Ray ray = camera->ScreenPointToRay({mouse.x, mouse.y, 0});
    const Bounds box = mesh->bounds();
    const Vector3 at{ray.origin.x, ray.origin.y, box.center.z};
    if (!box.Contains(at)) return;
    viewer->RestartPageRoutine();
    if (viewer->signingIsOn) {
        viewer->UpdateSubtitle();
        viewer->PlaySignVideo();
    }
}

}  // namespace app
