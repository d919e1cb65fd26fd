#pragma once
// MusicItemCellView: a cell of a song row (MusicBrowserController). It shows one listed song
// (ItemCellView) and opens the music player on it: the row's index is saved, and DataManager
// gets the song's address (`musicID`), thumbnail key and picture as shown, title as shown,
// description entries and entry loader before the hub is asked for "MusicPlayer". A song whose
// description could not be read still opens, with its address and an empty title.
// A stored thumbnail logs "PATH EXIST: " + key; a failed one "ERROR: " + the error.
// Thread: main thread only.
#include <chrono>
#include <string>

#include "app/browsers/ItemCellView.h"
#include "app/catalog/ItemData.h"
#include "engine/core/Routine.h"

namespace app {

class MusicItemCellView : public ItemCellView {
public:
    std::chrono::system_clock::time_point lastModified{};
    std::string lastModifiedString;

    MusicItemCellView() : ItemCellView(AWS_ITEM_TYPE::MUSIC) {}

    void SetData(const MusicItemData& record);
    engine::Routine LoadRemoteImage(const MusicItemData& record);
    void OpenSong();

    static engine::ui::CellViewPrefab Template(std::string identifier = "");

protected:
    Clock::time_point ModifiedTime() const override { return lastModified; }
    void OnTap() override { OpenSong(); }
};

}  // namespace app
