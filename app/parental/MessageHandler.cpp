#include "app/parental/MessageHandler.h"

#include <optional>
#include <utility>

#include "app/catalog/AWSHandler.h"
#include "app/catalog/AWSItemType.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/ContentSettings.h"
#include "app/catalog/NetworkChecker.h"
#include "app/core/EventHandler.h"
#include "app/localization/LocalizedText.h"
#include "app/localization/Localizer.h"
#include "app/parental/INewContentStar.h"
#include "app/shell/AndroidBackButtonListener.h"
#include "app/shell/UIControl.h"
#include "app/tracking/UsageClock.h"
#include "engine/assets/Resources.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Locale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {
namespace {

// The one slot that says which handler is in use; Awake overwrites it with the newcomer.
Ref<MessageHandler>& Current() {
    static Ref<MessageHandler> current;
    return current;
}

// Empty pieces are kept: "a;b;" gives "a", "b" and "", and an empty text gives one empty entry.
// They match no lookup, since every lookup needs a key such as "videos:" in the entry.
std::vector<std::string> SplitEntries(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(';', start);
        out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

bool Contains(std::string_view text, std::string_view part) { return CatalogText::Find(text, part) != std::string_view::npos; }

// The entry key and log prefix of the kinds that can be new.
struct NewKind {
    std::string_view key;
    std::string_view logPrefix;
};

std::optional<NewKind> NewKindOf(int itemType) {
    // A number that is no known item type is treated as CUSTOM and so falls to the default: never
    // new.
    switch (ItemTypeFromValue(itemType).value_or(AWS_ITEM_TYPE::CUSTOM)) {
        case AWS_ITEM_TYPE::VIDEO: return NewKind{"videos:", "FOUND NEW VIDEO: "};
        case AWS_ITEM_TYPE::BOOK: return NewKind{"books:", "FOUND NEW BOOK: "};
        case AWS_ITEM_TYPE::MUSIC: return NewKind{"music:", "FOUND NEW MUSIC: "};
        default: return std::nullopt;
    }
}

// --- The notice box (1920x1080 reference units, the house style) ---

const Color kInk{0x2D / 255.0f, 0x30 / 255.0f, 0x47 / 255.0f};
const Color kCoral{0xFF / 255.0f, 0x6B / 255.0f, 0x6B / 255.0f};

// Position is the offset of the element's centre from its parent's centre, provided the pivot is
// in the middle.
ui::RectTransform* Place(GameObject* go, Vector2 position, Vector2 size) {
    auto* rt = static_cast<ui::RectTransform*>(go->transform());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// The card at its drawn size, nine-sliced, so that its 6 px outline and round corners keep
// their size on a panel of any shape.
void SliceCard(ui::Image* image) {
    image->sprite = Resources::LoadSprite("UI/Card.svg", 360);
    image->type = ui::Image::Type::Sliced;
    image->border = {48, 48, 48, 48};
}

ui::Text* AddText(Transform* parent, const std::string& name, int fontSize, Vector2 position, Vector2 size) {
    auto* go = ui::CreateUIObject(name, parent);
    Place(go, position, size);
    auto* text = go->AddComponent<ui::Text>();
    text->fontSize = fontSize;
    text->color = kInk;
    text->alignment = TextAnchor::MiddleCenter;
    // Labels let presses through to what lies beneath them, such as the close button's image.
    text->raycastTarget = false;
    return text;
}

}  // namespace

MessageHandler* MessageHandler::instance() {
    if (MessageHandler* current = Current().get()) return current;
    // Covers the time before a handler has woken, and after the current one is gone.
    return FindObjectOfType<MessageHandler>(true);
}

// --- Lifecycle ---

void MessageHandler::Awake() {
    localizer = Localizer::instance();
    if (!localizer) localizer = FindObjectOfType<Localizer>(true);
    awsHandler = AWSHandler::instance();
    if (!awsHandler) awsHandler = FindObjectOfType<AWSHandler>(true);
    // The newcomer answers at once with what the app already knows; its own fetch follows.
    if (MessageHandler* older = Current().get(); older && older != this) {
        older_ = older;
        TakeOver(*older);
    }
    // Written after the older handler was read from the same slot. From here on the older one's
    // Update and scene callback return early, though its object lives until this one starts.
    Current() = this;
    RegisterOperation("ShowInfoBox", [this] { ShowInfoBox(); });
    RegisterOperation("CloseInfoBox", [this] { CloseInfoBox(); });
    RegisterOperation("CheckIfNewInfo", [this] { CheckIfNewInfo(); });
}

// lastCheck is not copied, because Start sets it anew and schedules a fetch of its own.
void MessageHandler::TakeOver(const MessageHandler& older) {
    messageInfo = older.messageInfo;
    newMessage = older.newMessage;
}

void MessageHandler::OnEnable() {
    // An id of 0 means not subscribed; the check keeps a repeated enable from adding a second
    // callback.
    if (sceneLoadedSubscription_) return;
    sceneLoadedSubscription_ = SceneManager::sceneLoaded().Add(this, [this](Scene& scene) { OnSceneLoaded(scene); });
}

void MessageHandler::OnDisable() {
    if (sceneLoadedSubscription_) SceneManager::sceneLoaded().Remove(sceneLoadedSubscription_);
    sceneLoadedSubscription_ = 0;
}

void MessageHandler::Start() {
    if (instance() != this) return;  // a newer handler woke meanwhile; it removes this one
    // The box is wired after the handler woke, so the shown text is taken over only now.
    if (older_ && older_->messageText && messageText && messageText->text().empty())
        messageText->SetText(older_->messageText->text());
    // The older text has been read by now; the loop below destroys the object it came from.
    older_ = nullptr;
    for (MessageHandler* other : FindObjectsOfType<MessageHandler>(true))
        if (other != this) Object::Destroy(other->gameObject());
    SceneManager::DontDestroyOnLoad(gameObject());
    messageUrl = FormMessageUrl();
    // Starts the day here. Left at its default, the epoch, lastCheck would make the first Update
    // see more than 24 hours and fetch at once, ahead of the delayed check.
    lastCheck = UsageClock::Now().utc;
    Invoke("CheckIfNewInfo", kFirstCheckDelaySeconds, [this] { CheckIfNewInfo(); });
}

void MessageHandler::Update() {
    if (instance() != this) return;
    const auto now = UsageClock::Now().utc;
    if (now < lastCheck) {
        lastCheck = now;  // the device clock was set back: count the day from here
        return;
    }
    if (now - lastCheck > kRecheckInterval) {
        CheckIfNewInfo();
        // Moved on whatever the fetch brings, so a failure is not retried every frame but after
        // another 24 hours.
        lastCheck = now;
    }
}

void MessageHandler::OnDestroy() {
    // The callback captures this, so it must not outlive the handler. If OnDisable has already
    // run, the id is 0 and nothing is removed twice.
    OnDisable();
    AndroidBackButtonListener::RemoveMe(this);
}

// Looks for the localizer and AWS handler again, as neither need have existed at Awake, and falls
// back to the configured base address and Locale::Selected(). The base has to end in a slash,
// because "Messages/" is appended directly.
std::string MessageHandler::FormMessageUrl() {
    if (!localizer) localizer = Localizer::instance();
    if (!awsHandler) awsHandler = AWSHandler::instance();
    const std::string base = awsHandler ? awsHandler->baseAWSPath : ContentSettings::FromConfig().baseUrl;
    const SystemLanguage language = localizer ? localizer->currentLanguage : Locale::Selected();
    return base + "Messages/" + CatalogText::ToLower(SystemLanguageName(language)) + "/message.txt";
}

// --- Fetching ---

void MessageHandler::CheckIfNewInfo() {
    // The flag alone could stay set if the routine was stopped with the object switched off.
    if (checkingAfterNewInfo && IsRunningCoroutine(kFetchRoutine)) return;
    // Started under a name so that the check above can ask whether this very routine still runs.
    StartCoroutine(kFetchRoutine, GetMessage(messageUrl));
}

// The address is taken by value: the coroutine keeps its own copy while it is suspended on the
// request.
Routine MessageHandler::GetMessage(std::string address) {
    checkingAfterNewInfo = true;
    Debug::Log("Getting Message: " + address);
    auto request = WebRequest::Get(address);
    request->SetTimeout(kTimeoutSeconds);
    request->SetMaxBytes(kMaxBytes);
    request->Send();
    co_await request;
    if (request->result() != WebRequestResult::Success) {
        if (request->result() == WebRequestResult::ConnectionError) NetworkChecker::ReportConnectionLost();
        Debug::LogWarning("Error: " + request->error());
        // Only the flag is cleared. messageInfo stays, so both lookups go on answering from the
        // last notice that arrived.
        newMessage = false;
    } else {
        const std::string text = request->text();
        Debug::Log(text);
        messageInfo = SplitEntries(text);
        if (messageText) messageText->SetText(text);
        // Counts the next 24 hours from the arrival of the notice rather than from the start of
        // the request.
        lastCheck = UsageClock::Now().utc;
        // Set before the announcement, so that listeners asking already see the new state.
        newMessage = true;
        EventHandler::OnMessageHandlerUpdated();
        // With no star in the scene the reference is null and the cast yields null, so nothing is
        // shown.
        if (auto* star = dynamic_cast<INewContentStar*>(newContentStar.get())) star->ShowStar();
    }
    request.reset();
    checkingAfterNewInfo = false;
}

void MessageHandler::OnSceneLoaded(Scene&) {
    if (instance() != this) return;  // the newer handler speaks to the star
    auto* star = FindObjectOfType<INewContentStar>(true);
    if (!star) return;
    // Held as a Component because the interface is no engine object; GetMessage casts it back when
    // a notice arrives after the scene has loaded.
    newContentStar = dynamic_cast<Component*>(star);
    // The star gets its handler first, then is shown if a notice is already here; otherwise a
    // later fetch shows it.
    star->Initiate(this);
    if (newMessage) star->ShowStar();
}

// --- Queries ---

bool MessageHandler::CheckIfIsNew(std::string_view fileName, int itemType) const {
    const std::string_view name = CatalogText::Trim(fileName);
    if (name.empty()) return false;  // a blank name would be "in" every entry
    const auto kind = NewKindOf(itemType);
    if (!kind) return false;
    for (const std::string& entry : messageInfo) {
        // Kind and name must stand in the same entry. With "videos: a.mp4;books: b.book", a.mp4 is
        // new as a video but not as a book.
        if (Contains(entry, kind->key) && Contains(entry, name)) {
            Debug::Log(std::string(kind->logPrefix) + entry);
            return true;
        }
    }
    return false;
}

bool MessageHandler::CheckIfContentEnabled(std::string_view contentID) const {
    const std::string_view id = CatalogText::Trim(contentID);
    if (id.empty()) return false;
    for (const std::string& entry : messageInfo) {
        // newMessage plays no part here, so content switched on by an earlier notice stays on
        // after a failed fetch.
        if (Contains(entry, "unlocked:") && Contains(entry, id)) {
            Debug::Log("Content unlocked " + std::string(id) + " " + entry);
            return true;
        }
    }
    return false;
}

// --- The notice box ---

void MessageHandler::ShowInfoBox() {
    // Without a box the handler does not register for the back button, which would then have
    // nothing to close.
    if (!messageBox) return;
    messageBox->Show();
    AndroidBackButtonListener::NotifyMe(this);
}

void MessageHandler::CloseInfoBox() {
    if (messageBox) messageBox->Hide();
    // The close button and the back button both end here, so the registration made by ShowInfoBox
    // goes with the box.
    AndroidBackButtonListener::RemoveMe(this);
}

void MessageHandler::HandleAndroidBackButton() { CloseInfoBox(); }

GameObject* MessageHandler::Template(Transform* parent) {
    // The close button needs an event system to receive presses.
    ui::EventSystem::Ensure();
    auto* root = ui::CreateUIObject("MessageHandler", parent);
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->sortingOrder = 850;  // above the scenes, below the lost-network dialog
    auto* scaler = root->AddComponent<ui::CanvasScaler>();
    scaler->uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    // Matching height alone keeps the canvas 1080 units high at any aspect ratio, which the box's
    // hidden position relies on.
    scaler->matchWidthOrHeight = 1.0f;
    root->AddComponent<ui::GraphicRaycaster>();
    auto* handler = root->AddComponent<MessageHandler>();

    // The box waits below the screen and slides up to the middle.
    auto* boxObject = ui::CreateUIObject("MessageBox", root->transform());
    // At y = -1100 with a height of 680 the card's top edge is at -760, well below the screen's
    // lower edge at -540.
    Place(boxObject, {0, -1100}, {1200, 680});
    auto* card = boxObject->AddComponent<ui::Image>();
    SliceCard(card);
    auto* box = boxObject->AddComponent<UIControl>();
    // The parent's centre, since Place anchors the box there.
    box->anchoredShowPosition = {0, 0, 0};
    box->smoothShow = true;
    handler->messageBox = box;

    Transform* panel = boxObject->transform();
    ui::Text* title = AddText(panel, "TitleText", 48, {0, 250}, {1040, 80});
    title->gameObject()->AddComponent<LocalizedText>()->textID = "NOTICE_TITLE";
    handler->titleText = title;
    ui::Text* message = AddText(panel, "MessageText", 32, {0, 40}, {1040, 300});
    message->supportRichText = false;  // the text comes from outside: show it as written
    handler->messageText = message;

    auto* closeObject = ui::CreateUIObject("CloseButton", panel);
    Place(closeObject, {0, -230}, {310, 120});
    auto* closeImage = closeObject->AddComponent<ui::Image>();
    SliceCard(closeImage);
    closeImage->color = kCoral;
    // The click callback holds a Ref and tests it, so a press does nothing once the handler is
    // gone.
    Ref<MessageHandler> self(handler);
    closeObject->AddComponent<ui::Button>()->onClick.Add([self] {
        if (self) self->CloseInfoBox();
    });
    AddText(closeObject->transform(), "CloseButtonLabel", 32, {0, 0}, {280, 110})
        ->gameObject()
        ->AddComponent<LocalizedText>()
        ->textID = "COMMON_CLOSE";
    return root;
}

}  // namespace app
