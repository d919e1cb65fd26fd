#include "app/painting/AlbumIcon.h"

#include <cstdio>

#include "app/painting/PaintingManager.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/FileSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

using namespace engine;

namespace app {

std::string AlbumIcon::PicturePath(const std::string& jsonPath) {
    const std::string ext = ".json";
    if (jsonPath.size() >= ext.size() && jsonPath.compare(jsonPath.size() - ext.size(), ext.size(), ext) == 0)
        return jsonPath.substr(0, jsonPath.size() - ext.size()) + ".jpg";
    return jsonPath + ".jpg";
}

std::string AlbumIcon::FileUrl(const std::string& path) {
    std::string out = "file://";
    for (unsigned char c : path) {
        if (c <= 0x20 || c == '%' || c == '?' || c == '#' || c >= 0x7F) {
            char esc[4];
            std::snprintf(esc, sizeof(esc), "%%%02X", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void AlbumIcon::SetManager(PaintingManager* manager) { manager_ = Ref<PaintingManager>(manager); }

void AlbumIcon::Start() {
    if (!manager_) SetManager(FindObjectOfType<PaintingManager>());
    if (frame && !frameSprites.empty())
        frame->sprite = frameSprites[static_cast<size_t>(Random::Range(0, static_cast<int>(frameSprites.size())))];
    const std::string picture = PicturePath(pathToJson);
    if (FileSystem::Exists(picture)) StartCoroutine(LoadPreview(picture));
}

Routine AlbumIcon::LoadPreview(std::string picture) {
    auto request = WebRequest::GetTexture(FileUrl(picture));
    request->Send();
    co_await request;
    if (request->result() != WebRequestResult::Success || !request->texture()) {
        Debug::LogWarning("Painting picture skipped: " + picture + ": " + request->error());
        co_return;
    }
    if (previewImage) previewImage->texture = request->texture();
    Debug::Log("Painting picture shown: " + picture);
}

void AlbumIcon::Open() {
    if (manager_) manager_->LoadImage(pathToJson);
}

void AlbumIcon::Delete() {
    if (!manager_) return;
    manager_->imageToDelete = pathToJson;
    manager_->StartClearing();
}

}  // namespace app
