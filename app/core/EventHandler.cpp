#include "app/core/EventHandler.h"

#include <typeinfo>

#include "engine/core/Log.h"

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>

#include <cstdlib>
#endif

namespace app {

namespace hubdetail {

namespace {
std::string TypeName(const std::type_info& type) {
#if __has_include(<cxxabi.h>)
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && readable) {
        std::string out(readable);
        std::free(readable);
        return out;
    }
    std::free(readable);
#endif
    return type.name();
}
}  // namespace

std::string DescribeOwner(const engine::Object& owner) {
    return "\"" + owner.name() + "\" (" + TypeName(typeid(owner)) + ")";
}

void WarnDeadHandler(std::string_view eventName, const std::string& ownerDescription) {
    engine::Debug::LogWarning("EventHandler." + std::string(eventName) + ": dropped a handler of destroyed " +
                              ownerDescription + ", which never unsubscribed");
}

}  // namespace hubdetail

void EventHandler::ClearAll() {
    onLoadScene.Clear();
    onReloadScroller.Clear();
    onDescriptionDowloaded.Clear();
    onAssetDownloaded.Clear();
    onDownloading.Clear();
    onStreamVideo.Clear();
    onVideoDownloaded.Clear();
    onVideoCached.Clear();
    onLanguageChanged.Clear();
    onShowChildLock.Clear();
    onChildLockUnlocked.Clear();
    onChildLockError.Clear();
    onCalculatorCorrect.Clear();
    onTimeLockActivated.Clear();
    onLockDeletion.Clear();
    onUnlockDeletion.Clear();
    onMessageHandlerUpdated.Clear();
    onBookTrigger.Clear();
    onPlaySoundByString.Clear();
    onPlaySoundByIndex.Clear();
    onColorSelected.Clear();
    onToolSelected.Clear();
    onCrayonSelected.Clear();
    onActivityBarOpened.Clear();
    onActivityBarClosed.Clear();
    onUploadedItem.Clear();
}

}  // namespace app
