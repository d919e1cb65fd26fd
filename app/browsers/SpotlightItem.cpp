#include "app/browsers/SpotlightItem.h"

#include "app/catalog/AWSHandler.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/ContentSettings.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/ThumbnailFetch.h"
#include "app/core/EventHandler.h"
#include "app/shell/SceneLoadButton.h"
#include "engine/anim/UITweens.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {
namespace {

constexpr std::size_t kMaxDescriptionBytes = 16 * 1024;

}  // namespace

void SpotlightItem::Awake() {
    if (awsBase.empty()) {
        AWSHandler* loader = AWSHandler::instance();
        awsBase = loader ? loader->baseAWSPath : ContentSettings::FromConfig().baseUrl;
    }
}

void SpotlightItem::Start() {
    if (!button) button = GetComponent<ui::Button>();
    if (button) {
        button->onClick.Add(this, [self = Ref<SpotlightItem>(this)] {
            if (self) self->OpenItem();
        });
    }
    loading = StartCoroutine(Load());
}

Routine SpotlightItem::Load() {
    const std::string folder = "Spotlight/" + AWSHandler::ContentFolder() + "/";
    imagePath = "Spotlight_" + std::to_string(spotlightIndex);
    std::shared_ptr<WebRequest> picture;
    co_await ThumbnailFetch::Fetch(awsBase + folder + imagePath + ".jpg", kTimeoutSeconds, &picture);
    if (!picture || picture->result() != WebRequestResult::Success || !picture->texture()) {
        Debug::LogWarning("WWW ERROR: " + (picture ? picture->error() : std::string("no request")));
    } else if (image) {
        image->texture = picture->texture();
        image->color = image->color.WithAlpha(0.0f);
        image->SetEnabled(true);
        DOFade(image.get(), 1.0f, kFadeSeconds);
    }
    picture.reset();

    descPath = awsBase + folder + "Desc_" + std::to_string(spotlightIndex) + ".txt";
    Debug::Log("Downloading: " + descPath);
    auto request = WebRequest::Get(descPath);
    request->SetTimeout(kTimeoutSeconds);
    request->SetMaxBytes(kMaxDescriptionBytes);
    request->Send();
    co_await request;
    if (request->result() != WebRequestResult::Success) {
        Debug::LogWarning("WWW ERROR: " + request->error());
        co_return;
    }
    SetupConnections(request->text());
}

void SpotlightItem::SetupConnections(const std::string& data) {
    Debug::Log("SETUP CONNECTIONS: " + data);
    size_t start = 0;
    while (start <= data.size()) {
        const size_t end = std::min(data.find(';', start), data.size());
        const std::string_view entry = CatalogText::Trim(std::string_view(data).substr(start, end - start));
        start = end + 1;
        if (entry.starts_with("type:")) {
            const std::string_view type = CatalogText::Trim(entry.substr(5));
            if (type == "Category") itemType = 2;
            if (type == "Books") itemType = 1;
            if (type == "Game") itemType = 3;
        } else if (entry.starts_with("path:")) {
            itemPath = std::string(CatalogText::Trim(entry.substr(5)));
        }
    }
}

void SpotlightItem::OpenItem() {
    if (itemType == 0) return;
    SceneLoadButton* target = nullptr;
    for (SceneLoadButton* candidate : FindObjectsOfType<SceneLoadButton>()) {
        const bool match = (itemType == 1 && candidate->sceneToLoad == "BookBrowser") ||
                           (itemType == 2 && !itemPath.empty() && candidate->brandName == itemPath) ||
                           (itemType == 3 && candidate->sceneToLoad == kGameBrowserScene);
        if (match) {
            target = candidate;
            break;
        }
    }
    if (itemType == 2 && target) {
        Debug::Log("OPEN SPOTLIGHT: " + itemPath);
        DataManager::brandName = itemPath;
    }
    if (target) {
        target->LoadLevel();
        return;
    }
    if (itemType == 3) {
        // As the home menu's buttons do: the menu comes back where the child left it.
        for (SceneLoadButton* any : FindObjectsOfType<SceneLoadButton>()) {
            if (!any->content) continue;
            DataManager::scrollRectPosition = any->content->anchoredPosition();
            DataManager::mainMenuOpen = true;
            break;
        }
        DataManager::lastScene = SceneManager::GetActiveScene().name();
        EventHandler::OnLoadScene(kGameBrowserScene);
    }
}

GameObject* SpotlightItem::Template(Transform* parent, int index) {
    GameObject* root = ui::CreateUIObject("Spotlight" + std::to_string(index), parent);
    static_cast<RectTransform*>(root->transform())->SetSizeDelta({440, 270});
    auto* card = root->AddComponent<ui::Image>();
    card->sprite = Resources::LoadSprite("UI/Card.svg", 120);
    card->type = ui::Image::Type::Sliced;
    card->border = {48, 48, 48, 48};
    auto* button = root->AddComponent<ui::Button>();
    GameObject* picture = ui::CreateUIObject("Picture", root->transform());
    auto* rt = static_cast<RectTransform*>(picture->transform());
    rt->SetSizeDelta({400, 225});
    auto* raw = picture->AddComponent<ui::RawImage>();
    raw->raycastTarget = false;
    raw->SetEnabled(false);
    auto* slot = root->AddComponent<SpotlightItem>();
    slot->spotlightIndex = index;
    slot->image = raw;
    slot->button = button;
    return root;
}

}  // namespace app
