#pragma once
// BookPackage: reads a ".book" file — a zip holding "book.json" (the book's object tree with its
// Book record) and the pictures and narration clips the tree names — into plain records. The
// format is described in docs/book-package.md; this reader accepts format "tumsbook" version 1.
// A package is data only: nothing in it is run, nothing is written anywhere, and every entry
// name and every name the tree refers to must be a plain relative path ("pages/p1.svg"; no "..",
// no absolute path, no backslash). Limits (kLimits) bound the entries, their sizes and the
// tree's nesting, so a hostile file is refused with an error instead of exhausting memory.
// Names that the tree refers to but the package lacks are not an error: they are listed in
// `missing`, and the book shows without them.
// Thread: any (pure function of the bytes). Needs only libzip and the JSON reader.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace app {

struct BookPackageLimits {
    std::size_t maxPackageBytes = 64u << 20;  // the whole zip file
    std::size_t maxEntries = 512;
    std::size_t maxEntryBytes = 16u << 20;    // one entry, uncompressed
    std::size_t maxTotalBytes = 96u << 20;    // all entries, uncompressed
    std::size_t maxTreeBytes = 1u << 20;      // book.json
    int maxJsonDepth = 64;                    // brackets open at once in book.json
    int maxNodeDepth = 16;                    // object levels below the root
    std::size_t maxNodes = 4096;
    std::size_t maxNameBytes = 255;
};

inline constexpr BookPackageLimits kBookPackageLimits{};

// One object of the book's tree. Positions are local, in world units; sizes of pictures are in
// world units too. Components are kept as their JSON objects ({"type": "BookTrigger", ...}):
// the viewer reads each one's settings with their defaults.
struct BookNode {
    std::string name;
    float position[3] = {0, 0, 0};
    float scale[3] = {1, 1, 1};
    bool active = true;
    struct Picture {
        std::string image;        // entry name of an SVG or PNG picture
        float size[2] = {1, 1};   // world units
        int order = 0;            // drawing order among the page's pictures
    };
    std::optional<Picture> picture;
    struct Words {
        std::string text;
        int fontSize = 48;
        float characterSize = 1;
        std::uint32_t color = 0x2D3047FF;  // RGBA
    };
    std::optional<Words> text;
    std::optional<std::pair<float, float>> collider;  // a touch box (width, height)
    std::vector<nlohmann::json> components;
    std::vector<BookNode> children;
};

// The Book record of the root.
struct BookRecordData {
    std::vector<std::string> pageClips;  // entry names of WAV clips, by page ("" for none)
    std::vector<std::string> signVideoPath;
    std::vector<std::string> subtitles;
    bool signAvaible = false;
    float fadePageTime = 0.5f;
    bool usesGreenScreen = false;
};

struct BookPackage {
    static constexpr const char* kFormat = "tumsbook";
    static constexpr int kVersion = 1;
    static constexpr const char* kTreeEntry = "book.json";

    BookNode root;
    BookRecordData book;
    // Entry name -> bytes of every picture and clip the tree names (and the package holds).
    std::map<std::string, std::vector<std::uint8_t>> files;
    std::vector<std::string> missing;  // names the tree refers to that the package lacks

    // Reads a package from its bytes.
    static engine::Result<BookPackage> Read(std::span<const std::uint8_t> bytes,
                                            const BookPackageLimits& limits = kBookPackageLimits);
    // A name is usable inside a package: relative, '/'-separated, no empty, "." or ".." part, no
    // backslash, colon or control character, not too long.
    static bool IsSafeName(std::string_view name, std::size_t maxBytes = kBookPackageLimits.maxNameBytes);
    // The deepest bracket nesting of a JSON text (strings skipped), without parsing it.
    static int JsonDepth(std::string_view json);

    const std::vector<std::uint8_t>* File(const std::string& name) const {
        auto it = files.find(name);
        return it == files.end() ? nullptr : &it->second;
    }
};

}  // namespace app
