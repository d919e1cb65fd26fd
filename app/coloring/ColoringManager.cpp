#include "app/coloring/ColoringManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/coloring/ColorButton.h"
#include "app/coloring/ColoringImageButton.h"
#include "app/shell/SceneHistory.h"
#include "app/shell/TransitionManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

namespace app {

namespace {

void SetActive(const Ref<GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

std::string Hex(Color c) {
    const Color32 p = c.ToColor32();
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", p.r, p.g, p.b);
    return text;
}

}  // namespace

void ColoringManager::Start() {
    camera_ = Camera::main();
    audio_ = gameObject()->AddComponent<AudioSource>();
    transition_ = FindObjectOfType<TransitionManager>();
    ShowImageSelection();
}

void ColoringManager::PlayAtPitch(const std::shared_ptr<AudioClip>& clip, float maxPitch) {
    if (!audio_ || !clip) return;
    // A pitch in [1, maxPitch): the top end itself is left out.
    float pitch = Random::Range(1.0f, maxPitch);
    if (pitch >= maxPitch) pitch = std::nextafter(maxPitch, 1.0f);
    audio_->SetPitch(pitch);
    audio_->PlayOneShot(clip);
}

void ColoringManager::MoveCamera(float x) {
    if (!camera_) return;
    DOKill(camera_->transform());
    DOMoveX(camera_->transform(), x, 1.0f);
}

void ColoringManager::ShowImageSelection() {
    SetActive(prevButton, false);
    SetActive(nextButton, true);
    // The chooser opens on its first page whatever page it was left on, so the page buttons
    // and the camera agree.
    positionIndex = 0;
    if (camera_) {
        DOKill(camera_->transform());
        Transform* t = camera_->transform();
        const Vector3 p = t->position();
        t->SetPosition({kChooserX, p.y, p.z});
    }
    isShowingImageSelection = true;
    if (buttonAnimator) buttonAnimator->SetBool("isShowing", false);
}

void ColoringManager::ShowColorMode() {
    SetActive(prevButton, false);
    SetActive(nextButton, false);
    if (camera_) {
        Transform* t = camera_->transform();
        const Vector3 p = t->position();
        t->SetPosition({0, p.y, p.z});
    }
    isShowingImageSelection = false;
    if (buttonAnimator) buttonAnimator->SetBool("isShowing", true);
    if (paperBackground) paperBackground->color = Color::white();
}

void ColoringManager::ShowImage(int index) {
    if (index < 0 || index >= static_cast<int>(images.size()) || !images[static_cast<std::size_t>(index)]) {
        Debug::LogWarning("Colouring book: there is no picture " + std::to_string(index));
        return;
    }
    for (std::size_t i = 0; i < images.size(); ++i) SetActive(images[i], static_cast<int>(i) == index);
    if (camera_) DOKill(camera_->transform());
    ShowColorMode();
    PlayAtPitch(changeImageSound, 1.4f);
    Debug::Log("Colouring book: picture " + images[static_cast<std::size_t>(index)]->name());
}

void ColoringManager::NextImageSet() {
    if (setPositions.empty()) return;
    const int last = static_cast<int>(setPositions.size()) - 1;
    ++positionIndex;
    if (positionIndex < last) {
        SetActive(prevButton, true);
        SetActive(nextButton, true);
    } else {
        positionIndex = last;
        SetActive(nextButton, false);
        // With only two pages the last one is also the second: the way back must show.
        SetActive(prevButton, last > 0);
    }
    MoveCamera(setPositions[static_cast<std::size_t>(positionIndex)]);
    Debug::Log("Colouring book: page " + std::to_string(positionIndex));
}

void ColoringManager::PrevImageSet() {
    if (setPositions.empty()) return;
    --positionIndex;
    if (positionIndex <= 0) {
        positionIndex = 0;
        SetActive(prevButton, false);
        SetActive(nextButton, true);
    } else {
        positionIndex = std::min(positionIndex, static_cast<int>(setPositions.size()) - 1);
        SetActive(prevButton, true);
        SetActive(nextButton, true);
    }
    MoveCamera(setPositions[static_cast<std::size_t>(positionIndex)]);
    Debug::Log("Colouring book: page " + std::to_string(positionIndex));
}

void ColoringManager::ChooseColor(ColorButton* button) {
    if (!button) return;
    if (currentButton) currentButton->SetHighlighted(false);
    color = button->color;
    currentButton = button;
    button->SetHighlighted(true);
    PlayAtPitch(chooseColorSound, 1.5f);
}

void ColoringManager::GoBack() {
    if (isShowingImageSelection) {
        const std::string& scene = gameBrowserScene;
        // Leaving is a step back: the book leaves the history first, so that the games page's own
        // back leads to where the child came from and not into the book again.
        SceneHistory::StepBack(SceneManager::GetActiveScene().name());
        Debug::Log("Colouring book: leaving for " + scene);
        if (transition_) {
            transition_->LoadScene(scene);
        } else {
            SceneManager::LoadScene(scene);
        }
        return;
    }
    ShowImageSelection();
    Debug::Log("Colouring book: back to the pictures");
}

bool ColoringManager::TapAt(Vector2 world) {
    const RaycastHit2D hit = Physics2D::Raycast(world, Vector2{0, 0}, 0.0f, tapLayers);
    if (!hit) return false;
    GameObject* go = hit.gameObject();
    if (go->CompareTag(kColoringTag)) {
        if (auto* sprite = go->GetComponent<SpriteRenderer>()) sprite->color = color;
        for (const auto& splash : splashEffect) {
            if (splash) splash->startColor = ColorRange{color, color};
        }
        if (!splashEffect.empty() && splashEffect.front()) {
            ParticleSystem* first = splashEffect.front().get();
            first->transform()->SetPosition({world.x, world.y, 0});
            first->Stop();  // a burst for every tap, even during the last one
            first->Play();
        }
        PlayAtPitch(bubbleSound, 1.5f);
        Debug::Log("Colouring book: coloured " + go->name() + " " + Hex(color));
        return true;
    }
    if (auto* picture = go->GetComponent<ColoringImageButton>()) {
        ShowImage(picture->imageIndex);
        return true;
    }
    return false;
}

void ColoringManager::Update() {
    const bool touch = Input::touchCount() > 0;
    const bool pressed = touch ? Input::GetTouch(0).phase == TouchPhase::Began : Input::GetMouseButtonDown(0);
    if (!pressed || !camera_) return;
    const Vector2 screen = touch ? Input::GetTouch(0).position : Input::mousePosition();
    // The buttons and the colour panel take their own touches.
    const ui::EventSystem* events = ui::EventSystem::current();
    if (events && events->RaycastTop(screen) != nullptr) return;
    const Vector3 world = camera_->ScreenToWorldPoint({screen.x, screen.y, 0});
    TapAt({world.x, world.y});
}

}  // namespace app
