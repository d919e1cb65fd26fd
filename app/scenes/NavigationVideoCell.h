#pragma once
// NavigationVideoCell: STAND-IN cell of the beta navigation's row of all videos, until the item
// browsers' video cell takes its place in the row's template. One video: its thumbnail (the
// stored copy when there is one, else from the content host) fading in, its title in the UI
// language from the description, and a tap that opens the video player on it.
// Thread: main thread only.
#include <memory>
#include <string>

#include "app/catalog/ItemData.h"
#include "app/shell/IVideoItemCell.h"
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingCellView.h"

namespace engine {
class Texture2D;
}
namespace engine::ui {
class RawImage;
class Text;
}  // namespace engine::ui

namespace app {

class AWSItem;

class NavigationVideoCell : public engine::ui::RecyclingCellView, public IVideoItemCell {
public:
    static constexpr const char* kIdentifier = "video";

    engine::Ref<AWSItem> awsItem;
    engine::Ref<engine::ui::RawImage> thumbDisplay;
    engine::Ref<engine::ui::Text> titleDisplayText;
    VideoItemData record;

    void SetData(const VideoItemData& data) override;
    void ClearImage() override;
    void WillRecycle() override;
    void OpenVideo();

    // The cell template: a cream frame with the thumbnail and the title below it.
    static engine::ui::CellViewPrefab Template();

    void Update() override;

private:
    std::string shownTitle_;
    std::shared_ptr<engine::Texture2D> fadedIn_;  // the picture last brought in
};

}  // namespace app
