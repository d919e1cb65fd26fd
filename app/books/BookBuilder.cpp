#include "app/books/BookBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "app/books/Book.h"
#include "app/books/BookTextInteractive.h"
#include "app/books/BookTrigger.h"
#include "app/books/PageAligner.h"
#include "app/books/ShowBookItem.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SvgDocument.h"
#include "engine/assets/Texture2D.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using namespace engine;
using nlohmann::json;

namespace app {
namespace {

Color ColorOf(std::uint32_t rgba) {
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f, static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xFF) / 255.0f, static_cast<float>(rgba & 0xFF) / 255.0f};
}

float Number(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

float Element(const json& array, std::size_t i) { return array[i].is_number() ? array[i].get<float>() : 0.0f; }

std::string Text(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Flag(const json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// An enumeration written by name or by number.
template <typename E>
E Choice(const json& j, const char* key, std::initializer_list<const char*> names, E fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_number_integer()) {
        const int v = it->get<int>();
        return v >= 0 && v < static_cast<int>(names.size()) ? static_cast<E>(v) : fallback;
    }
    if (!it->is_string()) return fallback;
    int i = 0;
    for (const char* name : names) {
        if (*it == name) return static_cast<E>(i);
        ++i;
    }
    return fallback;
}

Transform* FindOnPage(Transform* page, const std::string& name) {
    if (!page || name.empty()) return nullptr;
    for (Transform* child : page->children()) {
        if (child->gameObject()->name() == name) return child;
        if (Transform* found = FindOnPage(child, name)) return found;
    }
    return nullptr;
}

class Builder {
public:
    Builder(const BookPackage& package, float ppu, std::int64_t pixelBudget)
        : package_(package), ppu_(ppu), pixelsLeft_(pixelBudget) {}

    GameObject* Root(Transform* parent) {
        GameObject* root = Node(package_.root, parent, nullptr, 0);
        auto* book = root->AddComponent<Book>();
        for (const std::string& name : package_.book.pageClips) book->pageClips.push_back(Clip(name));
        book->signVideoPath = package_.book.signVideoPath;
        book->subtitles = package_.book.subtitles;
        book->signAvaible = package_.book.signAvaible;
        book->fadePageTime = package_.book.fadePageTime;
        book->usesGreenScreen = package_.book.usesGreenScreen;
        for (auto& link : links_) link();
        for (GameObject* go : inactive_) go->SetActive(false);
        return root;
    }

private:
    GameObject* Node(const BookNode& node, Transform* parent, Transform* page, int depth) {
        GameObject* go = GameObject::Create(node.name, parent);
        go->transform()->SetLocalPosition({node.position[0], node.position[1], node.position[2]});
        go->transform()->SetLocalScale({node.scale[0], node.scale[1], node.scale[2]});
        // The root's children are the pages; everything below belongs to its page.
        if (depth == 1) page = go->transform();
        if (node.picture) Picture(go, *node.picture);
        if (node.text) {
            auto* text = go->AddComponent<TextMesh>();
            text->text = node.text->text;
            text->fontSize = node.text->fontSize;
            text->characterSize = node.text->characterSize;
            text->color = ColorOf(node.text->color);
            text->sortingOrder = BookBuilder::kTextSortingOrder;
        }
        if (node.collider) {
            auto* box = go->AddComponent<BoxCollider>();
            box->size = {node.collider->first, node.collider->second, 0.2f};
        }
        for (const BookNode& child : node.children) Node(child, go->transform(), page, depth + 1);
        for (const json& c : node.components) Component(go, c, page);
        if (!node.active) inactive_.push_back(go);
        return go;
    }

    void Picture(GameObject* go, const BookNode::Picture& picture) {
        const int w = std::clamp(static_cast<int>(std::lround(picture.size[0] * ppu_)), 1, BookBuilder::kMaxPicturePixels);
        const int h = std::clamp(static_cast<int>(std::lround(picture.size[1] * ppu_)), 1, BookBuilder::kMaxPicturePixels);
        auto sprite = Raster(picture.image, w, h);
        if (!sprite) return;
        auto* renderer = go->AddComponent<SpriteRenderer>();
        // Shown at the size the book gives, whatever the picture's own pixels.
        auto shown = Sprite::Create(sprite->texture, {}, {0.5f, 0.5f},
                                    static_cast<float>(sprite->texture->width()) / std::max(picture.size[0], 0.001f));
        renderer->sprite = shown;
        renderer->sortingOrder = picture.order;
    }

    std::shared_ptr<Sprite> Raster(const std::string& name, int w, int h) {
        const auto key = std::make_tuple(name, w, h);
        if (auto it = rasters_.find(key); it != rasters_.end()) return it->second;
        std::shared_ptr<Sprite> sprite;
        const std::int64_t pixels = static_cast<std::int64_t>(w) * h;
        if (pixels > pixelsLeft_) {
            Debug::LogError("BOOK PICTURES TOO LARGE: " + name + " left out");
            rasters_[key] = nullptr;
            return nullptr;
        }
        if (const auto* bytes = package_.File(name)) {
            const bool svg = name.ends_with(".svg");
            auto image = svg ? RasterizeSvg(*bytes, w, h) : DecodeImage(*bytes);
            if (image) pixelsLeft_ -= static_cast<std::int64_t>(image->width) * image->height;
            if (image) sprite = Sprite::Create(Texture2D::Create(std::move(*image), name));
            else Debug::LogError("BOOK PICTURE NOT READ: " + name + ": " + image.error());
        }
        rasters_[key] = sprite;
        return sprite;
    }

    std::shared_ptr<AudioClip> Clip(const std::string& name) {
        if (name.empty()) return nullptr;
        if (auto it = clips_.find(name); it != clips_.end()) return it->second;
        std::shared_ptr<AudioClip> clip;
        if (const auto* bytes = package_.File(name)) {
            auto read = AudioClip::FromWav(name, *bytes);
            if (read) clip = *read;
            else Debug::LogError("BOOK CLIP NOT READ: " + name + ": " + read.error());
        }
        clips_[name] = clip;
        return clip;
    }

    void Component(GameObject* go, const json& c, Transform* page) {
        const std::string type = Text(c, "type");
        if (type == "BookTrigger") return Trigger(go, c, page);
        if (type == "BookTextInteractive") {
            auto* t = go->AddComponent<BookTextInteractive>();
            t->triggerCommand = Text(c, "triggerCommand");
            t->text = go->GetComponent<TextMesh>();
            return;
        }
        if (type == "ShowBookItem") {
            go->AddComponent<ShowBookItem>();
            return;
        }
        if (type == "PageAligner") {
            auto* a = go->AddComponent<PageAligner>();
            a->anchorType = Choice(c, "anchorType", {"Top", "Bottom", "Left", "Right"}, AnchorType::Top);
            a->offsetDist = Number(c, "offsetDist", 0);
            return;
        }
        Debug::LogWarning("BOOK COMPONENT UNKNOWN: " + type);
    }

    void Trigger(GameObject* go, const json& c, Transform* page) {
        auto* t = go->AddComponent<BookTrigger>();
        t->bookCommand = Text(c, "bookCommand");
        t->interactionType = Choice(c, "interactionType", {"Press", "DragVertical", "DragHorizontal", "DragFree"},
                                    BookTriggerInteractionType::Press);
        t->bookPressEffect = Choice(c, "bookPressEffect", {"BounceScale", "Rotate"}, BookPressEffect::BounceScale);
        t->nrOfTapsbeforeTriggering = std::max(0, static_cast<int>(Number(c, "nrOfTapsbeforeTriggering", 0)));
        t->waitBeforeTriggered = std::clamp(Number(c, "waitBeforeTriggered", 1.0f), 0.0f, 60.0f);
        t->endTop = Flag(c, "endTop", false);
        t->dragMinimunY = Number(c, "dragMinimunY", 0);
        t->dragMaxY = Number(c, "dragMaxY", 0);
        if (auto it = c.find("bounceScale"); it != c.end() && it->is_array() && it->size() == 3)
            t->bounceScale = {Element(*it, 0), Element(*it, 1), Element(*it, 2)};
        if (auto it = c.find("triggerSound"); it != c.end() && it->is_array())
            for (const json& s : *it)
                if (s.is_string())
                    if (auto clip = Clip(s.get<std::string>())) t->triggerSound.push_back(clip);
        Ref<BookTrigger> ref(t);
        const std::string effect = Text(c, "effectObject");
        const json actions = c.value("onPressed", json::array());
        links_.push_back([ref, effect, actions, page] {
            if (!ref) return;
            if (Transform* e = FindOnPage(page, effect)) ref->effectObject = e->gameObject();
            if (!actions.is_array()) return;
            for (const json& a : actions) {
                if (!a.is_object()) continue;
                Transform* target = FindOnPage(page, Text(a, "target"));
                const std::string action = Text(a, "action");
                if (!target) {
                    Debug::LogWarning("BOOK ACTION TARGET NOT FOUND: " + Text(a, "target"));
                    continue;
                }
                Ref<GameObject> go(target->gameObject());
                ref->onPressed.push_back([go, action] {
                    if (!go) return;
                    if (auto* item = go->GetComponent<ShowBookItem>()) {
                        if (action == "ShowItem") item->ShowItem();
                        if (action == "HideItem") item->HideItem();
                    }
                    if (auto* text = go->GetComponent<BookTextInteractive>()) {
                        if (action == "DisplayText") text->DisplayText();
                        if (action == "HideText") text->HideText();
                    }
                });
            }
        });
    }

    const BookPackage& package_;
    float ppu_;
    std::int64_t pixelsLeft_;
    std::map<std::tuple<std::string, int, int>, std::shared_ptr<Sprite>> rasters_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::vector<std::function<void()>> links_;
    std::vector<GameObject*> inactive_;
};

}  // namespace

GameObject* BookBuilder::Build(const BookPackage& package, float pixelsPerUnit, Transform* parent,
                               std::int64_t maxTotalPixels) {
    for (const std::string& name : package.missing) Debug::LogError("BOOK FILE MISSING: " + name);
    Builder builder(package, pixelsPerUnit, maxTotalPixels);
    return Instantiate([&builder](Transform* p) { return builder.Root(p); }, parent);
}

}  // namespace app
