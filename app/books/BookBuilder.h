#pragma once
// BookBuilder: makes a book's object tree from a read package — one object per node with its
// picture (SVG rasterised, or PNG decoded, at `pixelsPerUnit` screen pixels per world unit),
// world text, touch box and page components with their settings, and the Book record on the
// root. The tree is built as one instantiation, so the components wake once it is complete.
// Settings that name objects (a trigger's effectObject and onPressed targets) are looked up on
// the same page. A picture or clip that cannot be decoded is logged and left out, and so are
// pictures beyond the pixel budget (a tree naming many huge pictures cannot exhaust memory).
// Thread: main thread.
#include <cstdint>

#include "app/books/BookPackage.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace app {

class BookBuilder {
public:
    static constexpr int kMaxPicturePixels = 4096;                // per side
    static constexpr std::int64_t kMaxTotalPixels = 64ll << 20;  // all pictures of a book
    static constexpr int kTextSortingOrder = 10;

    static engine::GameObject* Build(const BookPackage& package, float pixelsPerUnit, engine::Transform* parent = nullptr,
                                     std::int64_t maxTotalPixels = kMaxTotalPixels);
};

}  // namespace app
