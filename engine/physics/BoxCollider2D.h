#pragma once
// BoxCollider2D: a rectangle of `size` (local units) centred on the offset, turned and scaled
// with its object. A size of zero or below on either axis gives no shape (logged once).
// Thread: main thread. Ownership: a component of its GameObject.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 value);

protected:
    void BuildShape(Vector2 scale, std::vector<ShapePiece2D>& out) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace engine
