#pragma once
// NavigationPromoLoader: the beta navigation's promotion tile, which shows one item picked at
// random from the brand rows of its scene and opens it when tapped.
//
// - When it wakes it finds the brand rows (BrandBrowserController), the language keeper and its
//   own entry loader (AWSItem), and starts choosing: frame by frame until every row holds an
//   entry, then a row and an entry in it uniformly at random; an entry whose file path holds a
//   character no path may hold is passed over for another of the same row on the next frame.
//   With no rows, or a row without any usable entry, nothing is promoted (logged) and the tile
//   stays as it is.
// - Taking an entry copies its keys, loads its thumbnail (a game: its icon from the app's
//   "GameIcons/" resources) and, when it has one, its description, and binds OpenPromoItem to
//   the tile's button. Pictures come in transparent and fade in over 0.5 s; a fetched thumbnail
//   is cached under its key unless a copy is there. Keys that could never be a safe path are
//   not fetched.
// - OpenPromoItem: a game opens its scene; otherwise the description's "type:" decides between
//   the video player, the book player and the music player (anything else does nothing).
// Log lines: "TRYING TO DOWNLOAD: " + address, "WWW ERROR: " + error, "Getting Description: " +
// address, "Loading GAME ICON AT PATH: GameIcons/" + name, "sign-----> " + scene, "SIGNING IS
// ON" / "SIGNING IS OFF".
// Thread: main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/browsers/BrandItemData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Texture2D;
namespace ui {
class Button;
class RawImage;
}  // namespace ui
}  // namespace engine

namespace app {

class AWSItem;
class BrandBrowserController;
class Localizer;

class NavigationPromoLoader : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kDescriptionTimeoutSeconds = 6.0f;
    static constexpr float kThumbnailTimeoutSeconds = 30.0f;
    static constexpr const char* kGameIconFolder = "GameIcons/";

    std::vector<engine::Ref<BrandBrowserController>> allBrowsers;
    engine::Ref<AWSItem> awsItem;
    engine::Ref<Localizer> localizer;
    int dataIndex = 0;
    std::string awsBase;  // from the catalog loader (or the settings) when empty
    std::string filePath;
    std::string thumbPath;
    std::string descPath;
    std::string title;
    std::string gameSceneName;
    bool isGame = false;
    std::vector<std::string> descriptionData;
    std::string lastModified;
    engine::Ref<engine::ui::RawImage> thumbDisplay;
    engine::Ref<engine::ui::Button> button;

    void OpenPromoItem();
    void LoadImageFromResources(const std::string& path);
    // Whether a file path holds a character that no path may hold (control characters,
    // '"', '<', '>', '|').
    static bool HasInvalidPathCharacters(std::string_view path);

    void Awake() override;

private:
    engine::Routine Choose();
    void TakeRecord(const BrandItemData& record, int index);
    engine::Routine LoadThumbnail();
    engine::Routine LoadDescription();
    void ShowPicture(const std::shared_ptr<engine::Texture2D>& texture);
    std::string TypeOfFile() const;
    void PrepareOpening();
    bool clickBound_ = false;
};

}  // namespace app
