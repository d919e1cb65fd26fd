#pragma once
// AlbumIcon: one saved painting in the album: a frame (one of `frameSprites`, at random), the
// painting's picture as its preview (read through a file:// request; an entry whose picture is
// missing or unreadable keeps an empty preview and can still be opened and deleted), an open
// control (LoadImage) and a delete control (asks the studio's confirmation).
// Log lines: "Painting picture shown: <path>", "Painting picture skipped: <path>: <reason>".
// Thread: main thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
class WebRequest;
namespace ui {
class Image;
class RawImage;
}  // namespace ui
}  // namespace engine

namespace app {

class PaintingManager;

class AlbumIcon : public engine::Behaviour {
public:
    std::string pathToJson;
    engine::Ref<engine::ui::RawImage> previewImage;
    engine::Ref<engine::ui::Image> frame;
    std::vector<std::shared_ptr<engine::Sprite>> frameSprites;

    void SetManager(PaintingManager* manager);
    void Open();
    void Delete();
    // The ".jpg" beside a ".json" path.
    static std::string PicturePath(const std::string& jsonPath);
    // A file:// address for a local path (escaping what an address cannot hold).
    static std::string FileUrl(const std::string& path);

    void Start() override;

private:
    engine::Routine LoadPreview(std::string picture);
    engine::Ref<PaintingManager> manager_;
};

}  // namespace app
