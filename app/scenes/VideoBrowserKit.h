#pragma once
// The pieces the item browser scenes ("VideoBrowser", "VideoBrowser_Layered", "MusicBrowser",
// "BookBrowser", "SignBrowser") share: the run's managers for a scene opened on its own, the
// outdoor page with its header (the kind's picture and name), row lists and the row of a
// single-row browser, and the video row controller template of the layered page. Used by the
// scenes and by the tests, so that these exercise what a child sees.
//
// Geometry (canvas units at a 1080-px-high screen): a row is kRowHeight high; a video cell is
// kVideoCellSize along its row with kVideoSpacing between cells (cards 30 apart), a book or song
// cell kSquareCellSize with kSquareSpacing (cards 24 apart).
#include <string>

#include "engine/core/Prefab.h"
#include "engine/ui/RecyclingCellView.h"

namespace engine {
class Transform;
namespace ui {
class RecyclingList;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace app::itembrowser {

inline constexpr float kRowHeight = 460;
inline constexpr float kVideoCellSize = 330;
inline constexpr float kVideoSpacing = 50;
inline constexpr float kSquareCellSize = 240;
inline constexpr float kSquareSpacing = 40;
inline constexpr float kRowPadding = 60;
inline constexpr float kPageTop = 200;  // the layered page's rows start below the header

// BrowserManager, Localizer, AWSHandler, NetworkChecker, MessageHandler, DownloadManager and
// VideoCacheHandler, each unless the run has one (they normally come with the logo scenes).
void EnsureRunManagers();

// The camera, the screen canvas with the outdoor backdrop and the header: the kind's picture
// (`picture`, an asset) and its name (`textId`, localized) at the top. Returns the canvas.
engine::Transform* Page(const std::string& picture, const std::string& textId);

// A horizontal recycling list kRowHeight high, spaced for video or square cards.
engine::ui::RecyclingList* RowList(engine::Transform* parent, const std::string& name, bool video);
// The layered page's row list (for a vertical layout) and row controller (a
// VideoBrowserController with customDataLoading, whose cells are "Cell " + index).
engine::Prefab LayeredRowListTemplate();
engine::Prefab LayeredRowControllerTemplate();

// The one row of a single-row browser, across the screen below the header.
engine::ui::RecyclingList* SingleRow(engine::Transform* canvas, bool video);

// The whole page of a book browser ("BookBrowser", "SignBrowser"): one row of every book.
void BookPage(const std::string& picture, const std::string& textId);

// The back button, the back key and the scene's transitions: what every browser scene ends with.
void Finish(engine::Transform* canvas);

}  // namespace app::itembrowser
