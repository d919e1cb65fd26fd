#pragma once
// IVideoItemCell: what the navigation scene's row of all videos needs of its cells (the item
// browsers' video cells provide it): take a record when the cell comes into view, let go of
// the picture when it leaves, stop a running load before the cell is recycled.
// Thread: main thread only.
#include "app/catalog/ItemData.h"

namespace app {

class IVideoItemCell {
public:
    virtual ~IVideoItemCell() = default;
    virtual void SetData(const VideoItemData& record) = 0;
    virtual void ClearImage() = 0;
    virtual void WillRecycle() = 0;
};

}  // namespace app
