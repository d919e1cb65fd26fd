#pragma once
// Resources: loads assets by path from the assets root, like "UI/Button" or "Logo/Sounds/PopZ".
// The path has no extension: the exact name is tried first, then the known extensions in order
// (pictures .png .jpg .jpeg .svg; text .txt .xml .json .csv .toml).
// SVGs are rasterised at the size asked for; by default at their intrinsic size times the SVG
// scale (the app sets it to screen height / 1080).
// Textures are cached by (path, size) and stay loaded until UnloadUnused() finds nobody else
// holding them; UnloadAll() must run before the renderer shuts down (it frees GPU copies).
// Refusals: paths with a ".." part or absolute paths log "Resources: refused path: <path>";
// a missing asset logs the warning "Resources: not found: <path>"; both give nullptr/nullopt.
// Thread: any thread (state is locked), but textures belong to the main thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"

namespace engine {

class Resources {
public:
    static constexpr size_t kMaxFileBytes = 64u << 20;

    // Changing the root empties the cache.
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();
    static void SetSvgScale(float scale);
    static float SvgScale();

    // width/height only matter for SVGs (≤ 0: not given; one given keeps the aspect).
    static std::shared_ptr<Texture2D> LoadTexture(const std::string& path, int width = 0, int height = 0);
    // The whole texture, pivot in the centre, 100 pixels per unit; SVGs at targetHeightPx if > 0.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path, int targetHeightPx = 0);
    static std::optional<std::string> LoadText(const std::string& path);
    // Any file: exact name, then .bytes, .wav, then the text and picture extensions.
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);

    // Silent lookup for other loaders (sounds, videos): the file `path` names with the first
    // matching extension (exact name first), or nullopt when refused or missing.
    static std::optional<std::filesystem::path> Find(const std::string& path,
                                                     std::span<const std::string_view> extensions);
    // False for empty names, absolute paths and any ".." part.
    static bool IsSafePath(std::string_view path);

    // Drops cached textures nobody else holds; returns how many were dropped.
    static size_t UnloadUnused();
    static void UnloadAll();
    static size_t CachedTextureCount();
};

}  // namespace engine
