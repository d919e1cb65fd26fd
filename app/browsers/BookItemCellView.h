#pragma once
// BookItemCellView: a cell of a book row (BookBrowserController). It shows one listed book
// (ItemCellView) and opens the book player on it: signing starts on when the row is in the
// "SignBrowser" scene ("sign-----> " + scene, then "SIGNING IS ON" / "SIGNING IS OFF" are
// logged), the row's index is saved, and DataManager gets the book's address (`videoID`), its
// description entries and entry loader before the hub is asked for "BookPlayer".
// A stored thumbnail logs "PATH EXIST: " + key; a failed one "ERROR: " + the error.
// Thread: main thread only.
#include <chrono>
#include <string>

#include "app/browsers/ItemCellView.h"
#include "app/catalog/ItemData.h"
#include "engine/core/Routine.h"

namespace app {

class BookItemCellView : public ItemCellView {
public:
    std::chrono::system_clock::time_point lastModified{};
    std::string lastModifiedString;

    BookItemCellView() : ItemCellView(AWS_ITEM_TYPE::BOOK) {}

    void SetData(const BookItemData& record);
    engine::Routine LoadRemoteImage(const BookItemData& record);
    void OpenBook();

    static engine::ui::CellViewPrefab Template(std::string identifier = "");

protected:
    Clock::time_point ModifiedTime() const override { return lastModified; }
    void OnTap() override { OpenBook(); }
};

}  // namespace app
