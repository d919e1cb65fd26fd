#pragma once
// FavoriteBrowser: the favourites page's tiles — one free-standing tile (VideoItem, BookItem,
// MusicItem) per stored favourite, in the order they were added, under `uiParent`, and the
// empty-page picture (`backgroundObject`) while there is none. Rebuilt from the preference store
// each time the page starts, so a favourite removed elsewhere is gone on the next visit.
//
// - Each favourite's thumbnail and description keys are its path with ".mp4", ".book" or ".wav"
//   replaced by "_thumb.jpg" and "_desc.txt"; the tile reads the stored thumbnail when there is
//   one, else fetches it (ItemTile).
// - Each favourite is also appended to the catalog loader's list of its kind (index = the kind's
//   running count, url = its path), so the player it opens finds it there.
// - Records that do not parse, and kinds other than video, book and song, are skipped (logged).
// Thread: main thread only.
#include <string>
#include <vector>

#include "app/catalog/AWSData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace app {

class AWSHandler;
class Localizer;

class FavoriteBrowser : public engine::Behaviour {
public:
    engine::Prefab videoTemplate;
    engine::Prefab bookTemplate;
    engine::Prefab songTemplate;
    engine::Ref<engine::Transform> uiParent;
    engine::Ref<engine::GameObject> backgroundObject;
    engine::Ref<AWSHandler> awsHandler;
    engine::Ref<Localizer> localizer;
    std::vector<AWSData> dataList;

    void GetFavoriteItems();

    // The thumbnail and description keys of a favourite's path.
    static std::string ThumbnailOf(const AWSData& favourite);
    static std::string DescriptionOf(const AWSData& favourite);

    void Start() override;

private:
    std::vector<engine::Ref<engine::GameObject>> tiles_;
};

}  // namespace app
