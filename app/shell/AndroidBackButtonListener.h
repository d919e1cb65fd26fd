#pragma once
// AndroidBackButtonListener: the stack of back-key handlers. Every frame in which the back key
// (Escape) goes down it calls HandleAndroidBackButton() of the first handler in `eventHandlers`,
// if there is one; NotifyMe puts a handler first, so the newest open popup takes the key and,
// once it has removed itself, the one opened before it. While a scene change is under way
// (TransitionManager::SceneChangeUnderway) the key is ignored.
// The listener is made on first use as a new object "AndroidBackButtonListener" in the active
// scene and goes with that scene unless LiveForever() keeps it across loads.
// Handlers are held with the life token of their component: a handler destroyed without
// RemoveMe is skipped and dropped, never called.
// Thread: main thread only.
#include <memory>
#include <vector>

#include "app/shell/IAndroidBackButtonHandler.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace app {

class AndroidBackButtonListener : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "AndroidBackButtonListener";

    static AndroidBackButtonListener* instance() { return instance_.get(); }

    static void NotifyMe(IAndroidBackButtonHandler* handler);
    static void RemoveMe(IAndroidBackButtonHandler* handler);
    static void LiveForever();

    struct Entry {
        IAndroidBackButtonHandler* handler = nullptr;
        std::shared_ptr<engine::LifeToken> life;  // null for handlers that are not components
        bool alive() const { return !life || life->alive; }
    };
    // First element: the handler that receives the back key.
    std::vector<Entry> eventHandlers;

    // The handler that would get the key now (null when none).
    IAndroidBackButtonHandler* current();

    void Update() override;

private:
    static AndroidBackButtonListener* Ensure();
    void DropDead();
    void Remove(IAndroidBackButtonHandler* handler);

    static inline engine::Ref<AndroidBackButtonListener> instance_;
};

}  // namespace app
