#include "app/painting/ImageData.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// A float as the double whose shortest text is the float's own shortest text, so 0.45f is
// written "0.45" and not "0.44999998807907104".
double Num(float value) {
    if (!std::isfinite(value)) return 0.0;
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof(text) - 1, value);
    if (ec != std::errc()) return value;
    *end = '\0';
    return std::strtod(text, nullptr);
}

Json ColorJson(const engine::Color& c) {
    Json j = Json::object();
    j["r"] = Num(c.r);
    j["g"] = Num(c.g);
    j["b"] = Num(c.b);
    j["a"] = Num(c.a);
    return j;
}

Json VectorJson(const engine::Vector3& v) {
    Json j = Json::object();
    j["x"] = Num(v.x);
    j["y"] = Num(v.y);
    j["z"] = Num(v.z);
    return j;
}

// Readers: each names the field that is wrong.
engine::Error Wrong(const std::string& where, const char* what) { return engine::Error{"ImageData: " + where + " " + what}; }

const Json* Field(const Json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

engine::Result<float> ReadFloat(const Json& object, const char* name, const std::string& where) {
    const Json* f = Field(object, name);
    if (!f) return Wrong(where + "." + name, "is missing");
    if (!f->is_number()) return Wrong(where + "." + name, "is not a number");
    const double d = f->get<double>();
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return Wrong(where + "." + name, "is out of range");
    return static_cast<float>(d);
}

engine::Result<std::int32_t> ReadInt(const Json& object, const char* name, const std::string& where) {
    const Json* f = Field(object, name);
    if (!f) return Wrong(where + "." + name, "is missing");
    if (!f->is_number_integer()) return Wrong(where + "." + name, "is not a whole number");
    const auto v = f->get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) return Wrong(where + "." + name, "is out of range");
    return static_cast<std::int32_t>(v);
}

engine::Result<engine::Color> ReadColor(const Json& j, const std::string& where) {
    if (!j.is_object()) return Wrong(where, "is not a colour");
    engine::Color c;
    float* parts[] = {&c.r, &c.g, &c.b, &c.a};
    const char* names[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
        auto v = ReadFloat(j, names[i], where);
        if (!v) return engine::Error{v.error()};
        *parts[i] = *v;
    }
    return c;
}

engine::Result<engine::Vector3> ReadVector(const Json& object, const char* name, const std::string& where) {
    const Json* j = Field(object, name);
    const std::string at = where + "." + name;
    if (!j) return Wrong(at, "is missing");
    if (!j->is_object()) return Wrong(at, "is not a point");
    engine::Vector3 v;
    float* parts[] = {&v.x, &v.y, &v.z};
    const char* names[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        auto f = ReadFloat(*j, names[i], at);
        if (!f) return engine::Error{f.error()};
        *parts[i] = *f;
    }
    return v;
}

const Json* ReadArray(const Json& object, const char* name) {
    const Json* j = Field(object, name);
    return j && j->is_array() ? j : nullptr;
}

}  // namespace

std::string ImageData::ToJson() const {
    Json root = Json::object();
    Json stickers = Json::array();
    for (const StickerData& s : stickerData) {
        Json j = Json::object();
        j["stickerID"] = s.stickerID;
        j["position"] = VectorJson(s.position);
        j["rotation"] = VectorJson(s.rotation);
        j["localScale"] = VectorJson(s.localScale);
        stickers.push_back(std::move(j));
    }
    root["stickerData"] = std::move(stickers);
    Json brushes = Json::array();
    for (const BrushData& b : brushData) {
        Json j = Json::object();
        j["width"] = Num(b.width);
        j["color"] = ColorJson(b.color);
        Json points = Json::array();
        for (const engine::Vector3& p : b.linepoints) points.push_back(VectorJson(p));
        j["linepoints"] = std::move(points);
        brushes.push_back(std::move(j));
    }
    root["brushData"] = std::move(brushes);
    Json tmpl = Json::object();
    Json colours = Json::array();
    for (const engine::Color& c : templateData.templateColor) colours.push_back(ColorJson(c));
    tmpl["templateColor"] = std::move(colours);
    tmpl["templateID"] = templateData.templateID;
    root["templateData"] = std::move(tmpl);
    root["thumbPath"] = thumbPath;
    root["backgroundColor"] = ColorJson(backgroundColor);
    // Paths are the app's own, but a name that is not UTF-8 must not throw: replace it.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

engine::Result<ImageData> ImageData::FromJson(std::string_view json) {
    if (json.size() > kMaxJsonBytes) return Wrong("file", "is too large");
    Json root = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return Wrong("file", "is not JSON");
    if (!root.is_object()) return Wrong("file", "is not a painting");
    ImageData out;

    const Json* stickers = ReadArray(root, "stickerData");
    if (!stickers) return Wrong("stickerData", "is not a list");
    for (size_t i = 0; i < stickers->size(); ++i) {
        const Json& j = (*stickers)[i];
        const std::string at = "stickerData[" + std::to_string(i) + "]";
        if (!j.is_object()) return Wrong(at, "is not a sticker");
        StickerData s;
        auto id = ReadInt(j, "stickerID", at);
        if (!id) return engine::Error{id.error()};
        s.stickerID = *id;
        auto pos = ReadVector(j, "position", at);
        if (!pos) return engine::Error{pos.error()};
        auto rot = ReadVector(j, "rotation", at);
        if (!rot) return engine::Error{rot.error()};
        auto scale = ReadVector(j, "localScale", at);
        if (!scale) return engine::Error{scale.error()};
        s.position = *pos;
        s.rotation = *rot;
        s.localScale = *scale;
        out.stickerData.push_back(s);
    }

    const Json* brushes = ReadArray(root, "brushData");
    if (!brushes) return Wrong("brushData", "is not a list");
    for (size_t i = 0; i < brushes->size(); ++i) {
        const Json& j = (*brushes)[i];
        const std::string at = "brushData[" + std::to_string(i) + "]";
        if (!j.is_object()) return Wrong(at, "is not a stroke");
        BrushData b;
        auto width = ReadFloat(j, "width", at);
        if (!width) return engine::Error{width.error()};
        b.width = *width;
        const Json* colour = Field(j, "color");
        if (!colour) return Wrong(at + ".color", "is missing");
        auto c = ReadColor(*colour, at + ".color");
        if (!c) return engine::Error{c.error()};
        b.color = *c;
        const Json* points = ReadArray(j, "linepoints");
        if (!points) return Wrong(at + ".linepoints", "is not a list");
        b.linepoints.reserve(points->size());
        for (size_t k = 0; k < points->size(); ++k) {
            const Json& p = (*points)[k];
            const std::string pat = at + ".linepoints[" + std::to_string(k) + "]";
            if (!p.is_object()) return Wrong(pat, "is not a point");
            engine::Vector3 v;
            float* parts[] = {&v.x, &v.y, &v.z};
            const char* names[] = {"x", "y", "z"};
            for (int n = 0; n < 3; ++n) {
                auto f = ReadFloat(p, names[n], pat);
                if (!f) return engine::Error{f.error()};
                *parts[n] = *f;
            }
            b.linepoints.push_back(v);
        }
        out.brushData.push_back(std::move(b));
    }

    const Json* tmpl = Field(root, "templateData");
    if (!tmpl || !tmpl->is_object()) return Wrong("templateData", "is not a record");
    const Json* colours = ReadArray(*tmpl, "templateColor");
    if (!colours) return Wrong("templateData.templateColor", "is not a list");
    for (size_t i = 0; i < colours->size(); ++i) {
        auto c = ReadColor((*colours)[i], "templateData.templateColor[" + std::to_string(i) + "]");
        if (!c) return engine::Error{c.error()};
        out.templateData.templateColor.push_back(*c);
    }
    auto id = ReadInt(*tmpl, "templateID", "templateData");
    if (!id) return engine::Error{id.error()};
    out.templateData.templateID = *id;

    const Json* thumb = Field(root, "thumbPath");
    if (!thumb || !thumb->is_string()) return Wrong("thumbPath", "is not a text");
    out.thumbPath = thumb->get<std::string>();
    const Json* bg = Field(root, "backgroundColor");
    if (!bg) return Wrong("backgroundColor", "is missing");
    auto c = ReadColor(*bg, "backgroundColor");
    if (!c) return engine::Error{c.error()};
    out.backgroundColor = *c;
    return out;
}

}  // namespace app
