#pragma once
// BookItem: the free-standing tile of a book (ItemTile). Its button is in its children. A tap
// hands the book to DataManager — `videoID` = base address + key, the description entries and
// the tile as the entry loader, signing off — and loads "BookPlayer", like every other book.
// Thread: main thread only.
#include "app/browsers/ItemTile.h"

namespace app {

class BookItem : public ItemTile {
public:
    void OpenBook();
    static engine::GameObject* Template(engine::Transform* parent);

protected:
    void OnTap() override { OpenBook(); }
};

}  // namespace app
