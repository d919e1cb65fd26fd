#pragma once
// BookBrowserController: the row of every book in the content language (ItemBrowserRow). When
// it starts it listens to the hub's OnReloadScroller, takes the list's notices, sets and
// registers its browser id "_" + scene name + "_OnlyBooks", and has the catalog loader list
// "Books" (its language and platform folder) into a fresh `_data`. Nothing shows until the
// loader's reload event.
// Thread: main thread only. Unsubscribes when destroyed.
#include <string>

#include "app/browsers/BookItemCellView.h"
#include "app/browsers/ItemBrowserRow.h"
#include "app/catalog/ItemData.h"

namespace app {

class BookBrowserController : public ItemBrowserRow<BookItemData, BookItemCellView> {
public:
    static constexpr const char* kListingPrefix = "Books";

    std::string browserID;

    const std::string& RowId() const override { return browserID; }

    void Start() override;
    void OnDestroy() override;
};

}  // namespace app
