#pragma once
// ScreenTimeInfoBox: the one-time notice that introduces screen time to the parent, in pages
// shown one at a time. Once accepted ("showedScreenTimeInfo" = 1 in the preference store) it
// never appears again: a notice that wakes with the key stored destroys itself.
//  - NextPage(): the next page, never past the last.
//  - Accept(): stores the key; the notice stays until closed.
//  - OpenScreenTimeLink(): asks the child lock (OnShowChildLock); on OnChildLockUnlocked while
//    asking it opens `link` (setting links.screen_time when empty) in the system browser and
//    closes the lock; OnChildLockError (the lock closed) forgets the request.
//  - Close(): starts the home screen's video-view tutorial, if the scene has one, and removes
//    the notice.
// Template(): a dimmed screen with a cream card, two pages, "NextButton", "ReadMoreButton",
// "AcceptButton" (accepts and closes) and "CloseButton"; with no parent it brings its own
// overlay canvas (under the child lock's, which the link asks).
// Thread: main thread only.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace app {

class ChildLock;

class ScreenTimeInfoBox : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> pages;
    int currentPageNr = 0;
    std::string link;
    bool isOpeningPage = false;
    engine::Ref<ChildLock> childLock;

    void NextPage();
    void Accept();
    void OpenScreenTimeLink();
    void Close();
    void OnChildLockUnlocked();
    void OnChildLockError();

    void Awake() override;
    void OnDestroy() override;

    static engine::GameObject* Template(engine::Transform* parent = nullptr);

private:
    void ShowCurrentPage();
    bool subscribed_ = false;
};

}  // namespace app
