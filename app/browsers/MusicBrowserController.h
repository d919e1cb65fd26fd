#pragma once
// MusicBrowserController: the row of every song in the content language (ItemBrowserRow). When
// it starts it listens to the hub's OnReloadScroller, takes the list's notices, sets and
// registers its browser id "_" + scene name + "_OnlyMusic", and has the catalog loader list
// "Music" into a fresh `_data`. Nothing shows until the loader's reload event.
// Thread: main thread only. Unsubscribes when destroyed.
#include <string>

#include "app/browsers/ItemBrowserRow.h"
#include "app/browsers/MusicItemCellView.h"
#include "app/catalog/ItemData.h"

namespace app {

class MusicBrowserController : public ItemBrowserRow<MusicItemData, MusicItemCellView> {
public:
    static constexpr const char* kListingPrefix = "Music";

    std::string browserID;

    const std::string& RowId() const override { return browserID; }

    void Start() override;
    void OnDestroy() override;
};

}  // namespace app
