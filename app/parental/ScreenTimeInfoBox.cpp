#include "app/parental/ScreenTimeInfoBox.h"

#include <algorithm>

#include "app/catalog/PreferenceKeys.h"
#include "app/core/EventHandler.h"
#include "app/parental/ChildLock.h"
#include "app/parental/ParentalKit.h"
#include "app/shell/TutorialHandling.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

void ScreenTimeInfoBox::Awake() {
    // A lock assigned beforehand is kept; the search only fills an empty reference.
    if (!childLock) childLock = ChildLock::FindAnswering();
    EventHandler::onChildLockError.Subscribe(this, &ScreenTimeInfoBox::OnChildLockError);
    EventHandler::onChildLockUnlocked.Subscribe(this, &ScreenTimeInfoBox::OnChildLockUnlocked);
    subscribed_ = true;
    if (link.empty()) link = Config::Global().GetString("links.screen_time");
    // Only the key's presence counts, not its value. This way out skips Close, so it does not
    // start the tutorial. The subscriptions made above are undone in OnDestroy.
    if (PlayerPrefs::HasKey(PreferenceKeys::kShowedScreenTimeInfo)) Object::Destroy(gameObject());
}

void ScreenTimeInfoBox::OnDestroy() {
    // Without a completed subscription in Awake there is nothing to undo.
    if (!subscribed_) return;
    EventHandler::onChildLockError.Unsubscribe(this, &ScreenTimeInfoBox::OnChildLockError);
    EventHandler::onChildLockUnlocked.Unsubscribe(this, &ScreenTimeInfoBox::OnChildLockUnlocked);
    subscribed_ = false;
}

void ScreenTimeInfoBox::NextPage() {
    if (pages.empty()) return;
    // With two pages the index goes from 0 to 1 and then stays, as min(2, 1) is 1. An empty list
    // would give -1, hence the return above.
    currentPageNr = std::min(currentPageNr + 1, static_cast<int>(pages.size()) - 1);
    ShowCurrentPage();
}

void ScreenTimeInfoBox::ShowCurrentPage() {
    // Hiding every page first means the old index need not be known. The index is public, so it is
    // checked again below; one out of range leaves all pages hidden.
    for (auto& page : pages)
        if (page) page->SetActive(false);
    if (currentPageNr >= 0 && currentPageNr < static_cast<int>(pages.size()) && pages[currentPageNr])
        pages[currentPageNr]->SetActive(true);
}

void ScreenTimeInfoBox::Accept() {
    PlayerPrefs::SetInt(PreferenceKeys::kShowedScreenTimeInfo, 1);
    // Written out at once, so the acceptance does not depend on a later save.
    PlayerPrefs::Save();
}

void ScreenTimeInfoBox::OpenScreenTimeLink() {
    // Raised before the request, so that an unlock reported during the call already finds it.
    isOpeningPage = true;
    EventHandler::OnShowChildLock();
}

void ScreenTimeInfoBox::OnChildLockUnlocked() {
    // The unlock event is shared by all users of the child lock; without this test an unlock meant
    // for something else would open the browser.
    if (!isOpeningPage) return;
    Application::OpenURL(link);
    if (childLock) childLock->Close();
    isOpeningPage = false;
}

void ScreenTimeInfoBox::OnChildLockError() { isOpeningPage = false; }

void ScreenTimeInfoBox::Close() {
    if (auto* tutorial = FindObjectOfType<TutorialHandling>()) tutorial->StartTutorial();
    Object::Destroy(gameObject());
}

GameObject* ScreenTimeInfoBox::Template(Transform* parent) {
    using namespace parentalkit;
    GameObject* root = parent ? ui::CreateUIObject("ScreenTimeInfoBox", parent)
                              : OverlayCanvas("ScreenTimeInfoBox", kPopupSortingOrder);
    if (parent) static_cast<ui::RectTransform*>(root->transform())->StretchToParent();
    auto* box = root->AddComponent<ScreenTimeInfoBox>();
    Blocker(root->transform(), "Backdrop", kInk.WithAlpha(0.55f));
    ui::Image* card = Panel(root->transform(), "Card", {0, 0}, {1240, 720});
    card->raycastTarget = true;
    Transform* body = card->transform();
    Picture(body, "Clock", "parental/Clock.svg", {-470, 250}, {140, 140});
    Label(body, "Title", "SCREENTIME_INFO_TITLE", "Screen time", 48, {0, 260}, {800, 80});

    Ref<ScreenTimeInfoBox> self(box);
    auto page = [&](const char* name) {
        GameObject* go = ui::CreateUIObject(name, body);
        Place(go, {0, -40}, {1240, 560});
        box->pages.emplace_back(go);
        return go->transform();
    };
    Transform* one = page("Page1");
    ui::Text* first = Label(one, "Text", "SCREENTIME_INFO_PAGE_ONE",
                            "You can choose how long your child may use the app. When the time is up, the app takes "
                            "a break until a grown-up unlocks it.",
                            36, {0, 100}, {1040, 240});
    first->alignment = TextAnchor::MiddleCenter;
    Button(one, "NextButton", "parental/NextButton.svg", {0, -150}, {140, 140}, [self] {
        if (self) self->NextPage();
    });

    Transform* two = page("Page2");
    Label(two, "Text", "SCREENTIME_INFO_PAGE_TWO",
          "Set the time under Settings. The limit ends when the app is restarted.", 36, {0, 130}, {1040, 180});
    ui::Button* more = Button(two, "ReadMoreButton", "parental/Wide.svg", {0, -10}, {720, 110}, [self] {
        if (self) self->OpenScreenTimeLink();
    });
    Label(more->transform(), "Label", "SCREENTIME_INFO_READ_MORE", "Read more about children and screens", 32, {0, 0},
          {680, 100});
    ui::Button* accept = Button(two, "AcceptButton", "parental/OkButton.svg", {0, -165}, {320, 120}, [self] {
        if (!self) return;
        self->Accept();
        self->Close();
    });
    Label(accept->transform(), "Label", "SCREENTIME_INFO_ACCEPT", "Got it", 40, {0, 0}, {300, 110});
    two->gameObject()->SetActive(false);

    Button(body, "CloseButton", "Shell/CloseButton.svg", {560, 300}, {120, 120}, [self] {
        if (self) self->Close();
    });
    return root;
}

}  // namespace app
