#pragma once
// BookBuilder: makes a book's object tree from a read package — one object per node with its
// picture (SVG rasterised, or PNG decoded, at `pixelsPerUnit` screen pixels per world unit),
// world text, touch box and page components with their settings, and the Book record on the
// root. The tree is built as one instantiation, so the components wake once it is complete.
// Settings that name objects (a trigger's effectObject and onPressed targets) are looked up on
// the same page. A picture or clip that cannot be decoded is logged and left out.
// Thread: main thread.
#include "app/books/BookPackage.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace app {

class BookBuilder {
public:
    static constexpr int kMaxPicturePixels = 4096;  // per side
    static constexpr int kTextSortingOrder = 10;

    static engine::GameObject* Build(const BookPackage& package, float pixelsPerUnit, engine::Transform* parent = nullptr);
};

}  // namespace app
