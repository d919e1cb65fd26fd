#include "app/books/ShowBookItem.h"

#include "engine/core/GameObject.h"

namespace app {

void ShowBookItem::Awake() {
    if (transform()->childCount() > 0) item = transform()->GetChild(0)->gameObject();
    if (item) item->SetActive(false);
}

void ShowBookItem::ShowItem() {
    if (item) item->SetActive(true);
}

void ShowBookItem::HideItem() {
    if (item) item->SetActive(false);
}

}  // namespace app
