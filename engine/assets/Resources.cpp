/*
 * Turns a path relative to the assets root into a texture, sprite, text or raw bytes. The loaders
 * go through Locate, which vets the path and tries the extensions, and then ReadFile; pictures are
 * also decoded and cached. The root, the SVG scale and the cache share one State behind one mutex.
 * That lock is held for lookups and swaps but not while reading or decoding, so two threads may
 * decode the same picture at once and StoreCached settles which copy stays.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/SvgDocument.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

// The order decides which file wins: with Button.png and Button.svg side by side, "UI/Button"
// gives the PNG.
constexpr std::array<std::string_view, 4> kPictureExtensions = {".png"sv, ".jpg"sv, ".jpeg"sv, ".svg"sv};
constexpr std::array<std::string_view, 5> kTextExtensions = {".txt"sv, ".xml"sv, ".json"sv, ".csv"sv, ".toml"sv};
constexpr std::array<std::string_view, 11> kByteExtensions = {".bytes"sv, ".wav"sv, ".txt"sv, ".xml"sv,
                                                              ".json"sv, ".csv"sv, ".toml"sv, ".png"sv,
                                                              ".jpg"sv, ".jpeg"sv, ".svg"sv};

// Size 0×0 at scale 0 stands for "the file's own size" (every raster picture, whatever was asked).
using CacheKey = std::tuple<std::string, int, int, float>;

struct State {
    std::mutex mutex;
    fs::path root = "assets";
    float svgScale = 1.0f;
    std::map<CacheKey, std::shared_ptr<Texture2D>> textures;
};

// A function-local static is built on first use, and the language makes that safe when several
// threads arrive together.
State& Shared() {
    static State state;
    return state;
}

bool IsSvg(const fs::path& file) {
    auto ext = file.extension().string();
    // tolower is undefined for negative values, which a plain char above 127 may have, hence the
    // cast to unsigned char.
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

std::string AssetName(const std::string& path) {
    return fs::path(path).stem().string();
}

// The size is checked before the buffer is allocated. An empty file gives an empty vector, not
// nullopt, and a file that shrinks before the read counts as unreadable. path serves only for the
// log.
std::optional<std::vector<uint8_t>> ReadFile(const fs::path& file, const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || size > Resources::kMaxFileBytes) {
        Debug::LogError("Resources: cannot read " + path + (ec ? "" : " (file too large)"));
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(size);
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        Debug::LogError("Resources: cannot read " + path);
        return std::nullopt;
    }
    return bytes;
}

// Logs the refusal or the miss, so every loader reports the same way.
std::optional<fs::path> Locate(const std::string& path, std::span<const std::string_view> extensions) {
    if (!Resources::IsSafePath(path)) {
        Debug::LogWarning("Resources: refused path: " + path);
        return std::nullopt;
    }
    auto file = Resources::Find(path, extensions);
    if (!file) Debug::LogWarning("Resources: not found: " + path);
    return file;
}

Result<Image> DecodePicture(const fs::path& file, std::span<const uint8_t> bytes, int width, int height,
                            float scale) {
    // Raster pictures ignore the requested size and scale. For an SVG, a failure in parsing,
    // sizing or rasterising goes back as an Error, which LoadTexture logs.
    if (!IsSvg(file)) return DecodeImage(bytes);
    auto document = SvgDocument::Parse(bytes);
    if (!document) return Error{document.error()};
    if (auto sized = document->ResolveSize(width, height, scale); !sized) return Error{sized.error()};
    return document->Rasterize(width, height);
}

std::shared_ptr<Texture2D> FindCached(const CacheKey& key) {
    std::lock_guard lock(Shared().mutex);
    auto it = Shared().textures.find(key);
    return it == Shared().textures.end() ? nullptr : it->second;
}

// Another thread may have loaded the same key meanwhile; the first one stored wins.
std::shared_ptr<Texture2D> StoreCached(const CacheKey& key, std::shared_ptr<Texture2D> texture) {
    std::lock_guard lock(Shared().mutex);
    // emplace leaves an existing entry alone, so callers must use the returned pointer rather than
    // the one they passed in.
    auto [it, inserted] = Shared().textures.emplace(key, std::move(texture));
    return it->second;
}

}  // namespace

void Resources::SetRoot(fs::path root) {
    // Declared before the lock so that it is destroyed after the lock is released; the old
    // textures are then freed without holding the mutex.
    std::map<CacheKey, std::shared_ptr<Texture2D>> dropped;
    std::lock_guard lock(Shared().mutex);
    Shared().root = std::move(root);
    dropped.swap(Shared().textures);
}

fs::path Resources::Root() {
    std::lock_guard lock(Shared().mutex);
    return Shared().root;
}

void Resources::SetSvgScale(float scale) {
    std::lock_guard lock(Shared().mutex);
    // NaN also fails this test and becomes 1. A NaN in a CacheKey would break the ordering the map
    // relies on.
    Shared().svgScale = scale > 0 ? scale : 1.0f;
}

float Resources::SvgScale() {
    std::lock_guard lock(Shared().mutex);
    return Shared().svgScale;
}

bool Resources::IsSafePath(std::string_view path) {
    // Joining an absolute path to the root with the / operator discards the root, so such paths
    // must be stopped here.
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
    if (path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Splits on both kinds of slash and compares whole parts. "UI/../x" yields "UI" and then "..",
    // so it is refused, while "a..b" is a single part and passes. After the last part, start moves
    // beyond size() and the loop ends.
    while (start <= path.size()) {
        const size_t end = std::min(path.find_first_of("/\\", start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> Resources::Find(const std::string& path, std::span<const std::string_view> extensions) {
    if (!IsSafePath(path)) return std::nullopt;
    const fs::path base = Root() / path;
    // With an error_code, is_regular_file does not throw; a file that cannot be examined counts as
    // no match.
    std::error_code ec;
    if (fs::is_regular_file(base, ec)) return base;
    for (auto ext : extensions) {
        fs::path candidate = base;
        // Appends to the name rather than replacing an extension, so "icon.v2" becomes
        // "icon.v2.png" and not "icon.png".
        candidate += ext;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::shared_ptr<Texture2D> Resources::LoadTexture(const std::string& path, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const float scale = SvgScale();
    // The scale is part of the key only when no size is given. At scale 1.5 a plain load uses
    // (path, 0, 0, 1.5), while a height of 200 uses (path, 0, 200, 0), which stays valid when the
    // scale changes.
    const CacheKey askedKey{path, width, height, width == 0 && height == 0 ? scale : 0.0f};
    if (auto cached = FindCached(askedKey)) return cached;

    auto file = Locate(path, kPictureExtensions);
    if (!file) return nullptr;
    // All requests for a raster picture share one entry, whatever size was asked. Its key never
    // equals askedKey, so a cached raster picture is found only by this second lookup, after
    // Locate has checked the disk.
    const CacheKey key = IsSvg(*file) ? askedKey : CacheKey{path, 0, 0, 0.0f};
    if (auto cached = FindCached(key)) return cached;

    auto bytes = ReadFile(*file, path);
    if (!bytes) return nullptr;
    auto image = DecodePicture(*file, *bytes, width, height, scale);
    if (!image) {
        Debug::LogError("Resources: cannot load " + path + ": " + image.error());
        return nullptr;
    }
    return StoreCached(key, Texture2D::Create(std::move(*image), AssetName(path)));
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path, int targetHeightPx) {
    // Width 0 leaves the height as the only given side; a height of 0 or less asks for the default
    // size.
    return Sprite::Create(LoadTexture(path, 0, targetHeightPx));
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = Locate(path, kTextExtensions);
    if (!file) return std::nullopt;
    auto bytes = ReadFile(*file, path);
    if (!bytes) return std::nullopt;
    // The bytes are copied unchanged: a byte order mark and the file's line endings stay in the
    // text.
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& path) {
    auto file = Locate(path, kByteExtensions);
    if (!file) return std::nullopt;
    return ReadFile(*file, path);
}

size_t Resources::UnloadUnused() {
    std::vector<std::shared_ptr<Texture2D>> dropped;  // destroyed after the lock is released
    std::lock_guard lock(Shared().mutex);
    auto& textures = Shared().textures;
    for (auto it = textures.begin(); it != textures.end();) {
        // A count of 1 means only the map holds the texture. Copies out of the map are made under
        // this same lock, so none can appear between the test and the erase.
        if (it->second.use_count() == 1) {
            dropped.push_back(std::move(it->second));
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
    return dropped.size();
}

// Only the cache's references go. A texture still held elsewhere lives on, and loading its path
// again creates a second one.
void Resources::UnloadAll() {
    std::map<CacheKey, std::shared_ptr<Texture2D>> dropped;
    std::lock_guard lock(Shared().mutex);
    dropped.swap(Shared().textures);
}

size_t Resources::CachedTextureCount() {
    std::lock_guard lock(Shared().mutex);
    return Shared().textures.size();
}

}  // namespace engine
