#pragma once
// MusicItem: the free-standing tile of a song (ItemTile). Its button is in its children. A tap
// hands the song to DataManager — `musicID` = base address + key, the thumbnail key and the
// picture as shown, the title, the description entries and the tile as the entry loader — and
// loads "MusicPlayer".
// Thread: main thread only.
#include "app/browsers/ItemTile.h"

namespace app {

class MusicItem : public ItemTile {
public:
    void OpenSong();
    static engine::GameObject* Template(engine::Transform* parent);

protected:
    void OnTap() override { OpenSong(); }
};

}  // namespace app
