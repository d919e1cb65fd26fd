#pragma once
// EventHandler: the app-wide, static publish/subscribe hub through which components in different
// scenes talk without holding references to each other. It has no instances and no state beyond
// its subscriber lists, which start empty and live for the whole run (scene loads keep them).
//
// For every event there is one delegate type named after it (app::OnLoadScene, ...), one static
// subscriber list named with a lower-case initial (EventHandler::onLoadScene, ...) and one static
// raise operation named like the delegate type (EventHandler::OnLoadScene(sceneName)).
//
// Subscribing: a component subscribes when it wakes or starts and unsubscribes the same handler
// in OnDestroy:
//   EventHandler::onReloadScroller.Subscribe(this, &VideoBrowser::OnReloadScroller);
//   EventHandler::onReloadScroller.Unsubscribe(this, &VideoBrowser::OnReloadScroller);
// A handler is identified by (owner object, handler key): the member operation, or an explicit
// key for a lambda. Subscribe appends; Unsubscribe removes the last equal entry; the same handler
// subscribed twice runs twice. Raising calls the handlers in subscription order before it returns;
// an event without subscribers does nothing. Subscribing, unsubscribing and raising from inside
// a handler are safe: a raise walks the list as it was when it began, skipping entries removed
// meanwhile (details and the rule for destroyed owners: HubEvent.h). A destroyed component's
// handler never runs; the hub drops it with a warning, since the component forgot to unsubscribe.
// Thread: main thread only; handlers that start long work start it and return.
#include <string>
#include <vector>

#include "app/core/HubEvent.h"

namespace engine {
class GameObject;
}

namespace app {

class ColorSelectionButton;

// Delegate types, one per event: the event's argument list.
using OnLoadScene = void(const std::string& sceneName);
using OnReloadScroller = void();
using OnDescriptionDowloaded = void(const std::vector<std::string>& descData);
using OnAssetDownloaded = void(const std::string& assetPath);
using OnDownloading = void(const std::string& downloadID, float progress);
using OnStreamVideo = void(const std::string& videoPath);
using OnVideoDownloaded = void(const std::string& videoPath);
using OnVideoCached = void(const std::string& videoPath);
using OnLanguageChanged = void();
using OnShowChildLock = void();
using OnChildLockUnlocked = void();
using OnChildLockError = void();
using OnCalculatorCorrect = void();
using OnTimeLockActivated = void();
using OnLockDeletion = void();
using OnUnlockDeletion = void();
using OnMessageHandlerUpdated = void();
using OnBookTrigger = void(const std::string& command);
using OnPlaySoundByString = void(const std::string& id);
using OnPlaySoundByIndex = void(int index);
using OnColorSelected = void(ColorSelectionButton* colorSelectionButton);
using OnToolSelected = void(engine::GameObject* toolSelected);
using OnCrayonSelected = void();
using OnActivityBarOpened = void();
using OnActivityBarClosed = void();
using OnUploadedItem = void();

class EventHandler {
public:
    EventHandler() = delete;

    // Subscriber lists.
    static inline HubEvent<app::OnLoadScene> onLoadScene{"onLoadScene"};
    static inline HubEvent<app::OnReloadScroller> onReloadScroller{"onReloadScroller"};
    static inline HubEvent<app::OnDescriptionDowloaded> onDescriptionDowloaded{"onDescriptionDowloaded"};
    static inline HubEvent<app::OnAssetDownloaded> onAssetDownloaded{"onAssetDownloaded"};
    static inline HubEvent<app::OnDownloading> onDownloading{"onDownloading"};
    static inline HubEvent<app::OnStreamVideo> onStreamVideo{"onStreamVideo"};
    static inline HubEvent<app::OnVideoDownloaded> onVideoDownloaded{"onVideoDownloaded"};
    static inline HubEvent<app::OnVideoCached> onVideoCached{"onVideoCached"};
    static inline HubEvent<app::OnLanguageChanged> onLanguageChanged{"onLanguageChanged"};
    static inline HubEvent<app::OnShowChildLock> onShowChildLock{"onShowChildLock"};
    static inline HubEvent<app::OnChildLockUnlocked> onChildLockUnlocked{"onChildLockUnlocked"};
    static inline HubEvent<app::OnChildLockError> onChildLockError{"onChildLockError"};
    static inline HubEvent<app::OnCalculatorCorrect> onCalculatorCorrect{"onCalculatorCorrect"};
    static inline HubEvent<app::OnTimeLockActivated> onTimeLockActivated{"onTimeLockActivated"};
    static inline HubEvent<app::OnLockDeletion> onLockDeletion{"onLockDeletion"};
    static inline HubEvent<app::OnUnlockDeletion> onUnlockDeletion{"onUnlockDeletion"};
    static inline HubEvent<app::OnMessageHandlerUpdated> onMessageHandlerUpdated{"onMessageHandlerUpdated"};
    static inline HubEvent<app::OnBookTrigger> onBookTrigger{"onBookTrigger"};
    static inline HubEvent<app::OnPlaySoundByString> onPlaySoundByString{"onPlaySoundByString"};
    static inline HubEvent<app::OnPlaySoundByIndex> onPlaySoundByIndex{"onPlaySoundByIndex"};
    static inline HubEvent<app::OnColorSelected> onColorSelected{"onColorSelected"};
    static inline HubEvent<app::OnToolSelected> onToolSelected{"onToolSelected"};
    static inline HubEvent<app::OnCrayonSelected> onCrayonSelected{"onCrayonSelected"};
    static inline HubEvent<app::OnActivityBarOpened> onActivityBarOpened{"onActivityBarOpened"};
    static inline HubEvent<app::OnActivityBarClosed> onActivityBarClosed{"onActivityBarClosed"};
    static inline HubEvent<app::OnUploadedItem> onUploadedItem{"onUploadedItem"};

    // Raise operations.
    static void OnLoadScene(const std::string& sceneName) { onLoadScene.Raise(sceneName); }
    static void OnReloadScroller() { onReloadScroller.Raise(); }
    static void OnDescriptionDowloaded(const std::vector<std::string>& descData) {
        onDescriptionDowloaded.Raise(descData);
    }
    static void OnAssetDownloaded(const std::string& assetPath) { onAssetDownloaded.Raise(assetPath); }
    static void OnDownloading(const std::string& downloadID, float progress) {
        onDownloading.Raise(downloadID, progress);
    }
    static void OnStreamVideo(const std::string& videoPath) { onStreamVideo.Raise(videoPath); }
    static void OnVideoDownloaded(const std::string& videoPath) { onVideoDownloaded.Raise(videoPath); }
    static void OnVideoCached(const std::string& videoPath) { onVideoCached.Raise(videoPath); }
    static void OnLanguageChanged() { onLanguageChanged.Raise(); }
    static void OnShowChildLock() { onShowChildLock.Raise(); }
    static void OnChildLockUnlocked() { onChildLockUnlocked.Raise(); }
    static void OnChildLockError() { onChildLockError.Raise(); }
    static void OnCalculatorCorrect() { onCalculatorCorrect.Raise(); }
    static void OnTimeLockActivated() { onTimeLockActivated.Raise(); }
    static void OnLockDeletion() { onLockDeletion.Raise(); }
    static void OnUnlockDeletion() { onUnlockDeletion.Raise(); }
    static void OnMessageHandlerUpdated() { onMessageHandlerUpdated.Raise(); }
    static void OnBookTrigger(const std::string& command) { onBookTrigger.Raise(command); }
    static void OnPlaySoundByString(const std::string& id) { onPlaySoundByString.Raise(id); }
    static void OnPlaySoundByIndex(int index) { onPlaySoundByIndex.Raise(index); }
    static void OnColorSelected(ColorSelectionButton* colorSelectionButton) {
        onColorSelected.Raise(colorSelectionButton);
    }
    static void OnToolSelected(engine::GameObject* toolSelected) { onToolSelected.Raise(toolSelected); }
    static void OnCrayonSelected() { onCrayonSelected.Raise(); }
    static void OnActivityBarOpened() { onActivityBarOpened.Raise(); }
    static void OnActivityBarClosed() { onActivityBarClosed.Raise(); }
    static void OnUploadedItem() { onUploadedItem.Raise(); }

    // Empties every list (tests, and a shut-down that starts a new run in the same process).
    static void ClearAll();
};

}  // namespace app
