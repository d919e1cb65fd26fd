#include "app/shell/AndroidBackButtonListener.h"

#include <algorithm>

#include "app/shell/TransitionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"

using namespace engine;

namespace app {

AndroidBackButtonListener* AndroidBackButtonListener::Ensure() {
    // A listener about to be destroyed is replaced; the new one starts with an empty list.
    if (auto* listener = instance_.get(); listener && !listener->IsDestroyPending()) return listener;
    auto* listener = GameObject::Create(kObjectName)->AddComponent<AndroidBackButtonListener>();
    instance_ = listener;
    return listener;
}

void AndroidBackButtonListener::NotifyMe(IAndroidBackButtonHandler* handler) {
    if (!handler) return;
    AndroidBackButtonListener* listener = Ensure();
    // Registering again moves a handler to the front without a duplicate: B on [A, B] gives [B,
    // A].
    listener->Remove(handler);
    auto* object = dynamic_cast<Object*>(handler);
    listener->eventHandlers.insert(listener->eventHandlers.begin(),
                                   Entry{handler, object ? object->lifeToken() : nullptr});
}

void AndroidBackButtonListener::RemoveMe(IAndroidBackButtonHandler* handler) {
    // Skips Ensure, so removing never creates a listener.
    if (auto* listener = instance_.get()) listener->Remove(handler);
}

void AndroidBackButtonListener::LiveForever() { SceneManager::DontDestroyOnLoad(Ensure()->gameObject()); }

void AndroidBackButtonListener::Remove(IAndroidBackButtonHandler* handler) {
    auto it = std::find_if(eventHandlers.begin(), eventHandlers.end(),
                           [handler](const Entry& e) { return e.handler == handler; });
    if (it != eventHandlers.end()) eventHandlers.erase(it);
}

void AndroidBackButtonListener::DropDead() {
    std::erase_if(eventHandlers, [](const Entry& e) { return !e.alive(); });
}

IAndroidBackButtonHandler* AndroidBackButtonListener::current() {
    DropDead();
    return eventHandlers.empty() ? nullptr : eventHandlers.front().handler;
}

void AndroidBackButtonListener::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    // While the screen fades to the next scene the key has nothing left to act on here (and
    // the home screen's handler would quit the app on its way back).
    if (TransitionManager::SceneChangeUnderway()) return;
    if (IAndroidBackButtonHandler* handler = current()) handler->HandleAndroidBackButton();
}

}  // namespace app
