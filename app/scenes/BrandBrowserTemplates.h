#pragma once
// The brand page's templates: its rows (a controller and a horizontal list), the three cell
// looks and the spacer after the last row. The scene "BrandBrowser_Layered" uses them, and so do
// the tests and the benchmark, so that they exercise the page a child sees.
//
// Geometry (canvas units at a 1080-px-high screen): a row is kRowHeight high. A video cell takes
// 330 along its row (its card is 350 wide, so with the rows' spacing of 50 cards stand 30
// apart), a book or song cell 220 (its card 236, spacing 40). Book and song rows get a left
// padding of -45 from the page, so their cards sit kItemFaceShift into the cell and line up
// with the video cards; every row keeps kRowRightPadding at its end for the shifted last card.
#include "engine/core/Prefab.h"
#include "engine/ui/RecyclingCellView.h"

namespace app::brandpage {

inline constexpr float kRowHeight = 356;
inline constexpr float kVideoCellSize = 330;
inline constexpr float kItemCellSize = 220;
inline constexpr float kItemRowSpacing = 40;
inline constexpr float kItemFaceShift = 90;
inline constexpr float kRowRightPadding = 140;

engine::ui::CellViewPrefab VideoCellTemplate();
engine::ui::CellViewPrefab BookCellTemplate();
engine::ui::CellViewPrefab MusicCellTemplate();

// An object with a BrandBrowserController that knows the three cell templates.
engine::Prefab RowControllerTemplate();
// A horizontal RecyclingList kRowHeight high with a BrandBrowserUILink, for a vertical layout.
engine::Prefab RowListTemplate();
// Room below the last row.
engine::Prefab SpacerTemplate();

}  // namespace app::brandpage
