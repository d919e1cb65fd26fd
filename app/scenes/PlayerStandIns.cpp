// "MusicPlayer" until the player comes: a friendly page that shows what the
// child chose — its picture and title, with the file's name in small print — beside Gukko in
// his hard hat, and a back button (and back key) to return. What they show comes from
// DataManager, exactly as the players will read it.
#include <string>

#include "app/browsers/BookItem.h"
#include "app/browsers/ItemTile.h"
#include "app/browsers/MusicItem.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/AWSItem.h"
#include "app/catalog/CatalogKeys.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/DescriptionFile.h"
#include "app/localization/LocalizedText.h"
#include "app/localization/Localizer.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/VideoBrowserKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Locale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {
namespace {

std::string FileNameOf(std::string_view address) {
    const std::string_view trimmed = CatalogText::Trim(address);
    const size_t slash = trimmed.find_last_of('/');
    return std::string(slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1));
}

// The store keys of a chosen item's thumbnail and description, from the address it was opened
// with: below the content base address its key; a downloaded file (a local path) keeps only its
// name, whose stored thumbnail lies in the kind's folder of the content language.
struct Keys {
    std::string thumb;
    std::string desc;
};

Keys KeysOf(std::string_view address, AWS_ITEM_TYPE kind) {
    AWSHandler* loader = AWSHandler::instance();
    std::string_view key = CatalogText::Trim(address);
    const std::string base = loader ? loader->baseAWSPath : std::string();
    if (!base.empty() && key.starts_with(base)) {
        key.remove_prefix(base.size());
        return {CatalogKeys::ThumbnailKey(key, kind), CatalogKeys::DescriptionKey(key, kind)};
    }
    const LanguageType language = loader ? loader->languageType : LanguageType::SWEDISH;
    const std::string folder = kind == AWS_ITEM_TYPE::BOOK  ? CatalogKeys::BookFolder(language, AWSHandler::GetPlatformType())
                               : kind == AWS_ITEM_TYPE::MUSIC ? CatalogKeys::MusicFolder(language)
                                                               : CatalogKeys::VideoFolder(language);
    const std::string media = folder + FileNameOf(key);
    return {CatalogKeys::ThumbnailKey(media, kind), {}};
}

struct Chosen {
    std::string title;
    std::string fileName;
    std::string thumbKey;
    std::string descKey;
    std::shared_ptr<Texture2D> picture;  // the picture as the cell showed it, when known
    bool signing = false;                // a book opened with the signer on
};

std::string TitleFromEntries() {
    Localizer* localizer = Localizer::instance();
    const SystemLanguage language = localizer ? localizer->currentLanguage : Locale::Selected();
    return DescriptionFile::FindTitle(DataManager::descriptionData, SystemLanguageName(language)).value_or("");
}

// The card: the chosen item as a tile (picture fading in, title), and the "coming soon" words.
void StandIn(Scene& scene, const Chosen& chosen, bool square, ItemTile* (*attach)(GameObject*)) {
    Debug::Log("Player stand-in " + scene.name() + ": " + chosen.title + " (" + chosen.fileName + ")");
    itembrowser::EnsureRunManagers();
    kit::MainCamera(kit::palette::night);
    Transform* canvas = kit::ScreenCanvas()->transform();
    kit::OutdoorBackdrop(canvas);
    auto* card = static_cast<RectTransform*>(kit::Picture(canvas, "Card", "UI/Card", {0, -20}, {1300, 800})->transform());

    ui::Text* title = kit::Label(card, "ChosenTitle", chosen.title, 48, {0, 300}, {1160, 90});
    title->fontStyle = FontStyle::Bold;
    kit::Label(card, "ChosenFile", chosen.fileName, 28, {-290, -262}, {560, 50});

    // The chosen item as a tile, as on the favourites page; it loads its picture itself.
    RectTransform* frame = kit::Group(card, "ChosenFrame", {-290, -10}, {0, 0});
    frame->SetLocalScale({1.4f, 1.4f, 1});
    GameObject* tile = ItemTile::BuildTile(frame, "ChosenItem", square, true, attach);
    auto* item = tile->GetComponent<ItemTile>();
    item->thumbnailPath = chosen.thumbKey;
    item->descPath = chosen.descKey;
    item->descriptionData = DataManager::descriptionData;
    item->title = chosen.title;
    if (auto* shown = tile->GetComponentInChildren<ui::Text>(true)) shown->SetText(chosen.title);
    if (chosen.picture)
        if (auto* raw = tile->GetComponentInChildren<ui::RawImage>(true)) raw->texture = chosen.picture;
    // Shown, not tapped: the player it would open is this page.
    if (auto* b = tile->GetComponent<ui::Button>()) Object::Destroy(b);

    if (chosen.signing) kit::Picture(card, "Signing", "home/SignBooks", {-100, 180}, {110, 110});
    kit::Picture(card, "ComingSoon", "home/ComingSoon", {300, 40}, {400, 325});
    auto* text = kit::Label(card, "Text", "", 36, {300, -230}, {560, 140});
    text->gameObject()->AddComponent<LocalizedText>()->textID = "COMINGSOON_TEXT";

    itembrowser::Finish(canvas);
}

}  // namespace

void BuildMusicPlayerStandIn(Scene& scene) {
    Chosen chosen;
    chosen.fileName = FileNameOf(DataManager::musicID);
    chosen.title = !DataManager::title.empty() ? DataManager::title : TitleFromEntries();
    if (chosen.title.empty()) chosen.title = chosen.fileName;
    const Keys keys = KeysOf(DataManager::musicID, AWS_ITEM_TYPE::MUSIC);
    chosen.thumbKey = !DataManager::thumbPath.empty() ? DataManager::thumbPath : keys.thumb;
    chosen.descKey = keys.desc;
    chosen.picture = DataManager::thumbImage;
    StandIn(scene, chosen, true, [](GameObject* go) -> ItemTile* { return go->AddComponent<MusicItem>(); });
}

}  // namespace app
