#include "app/books/BookPackage.h"

#include <zip.h>

#include <algorithm>
#include <set>

using engine::Error;
using engine::Result;
using nlohmann::json;

namespace app {
namespace {

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;
using FilePtr = std::unique_ptr<zip_file_t, FileCloser>;

Error Fail(std::string message) { return Error{"BOOK PACKAGE: " + std::move(message)}; }

// One entry's bytes; the declared size is checked against the limits before anything is read,
// and the bytes read must match it (a zip that lies about a size is refused).
Result<std::vector<std::uint8_t>> ReadEntry(zip_t* zip, zip_uint64_t index, const std::string& name,
                                            std::size_t limit) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return Fail("cannot read the size of " + name);
    if (st.size > limit) return Fail(name + " is too large (" + std::to_string(st.size) + " bytes)");
    FilePtr file(zip_fopen_index(zip, index, 0));
    if (!file) return Fail(std::string("cannot open ") + name + ": " + zip_strerror(zip));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const zip_int64_t n = zip_fread(file.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0) return Fail(name + " is damaged: " + zip_file_strerror(file.get()));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    std::uint8_t extra;
    if (got != bytes.size() || zip_fread(file.get(), &extra, 1) != 0) return Fail(name + " does not match its size");
    return bytes;
}

void ReadVector(const json& j, const char* key, float* out, int n) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    for (int i = 0; i < n && i < static_cast<int>(it->size()); ++i)
        if ((*it)[static_cast<std::size_t>(i)].is_number()) out[i] = (*it)[static_cast<std::size_t>(i)].get<float>();
}

std::string String(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<std::string> Strings(const json& j, const char* key) {
    std::vector<std::string> out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (const json& v : *it) out.push_back(v.is_string() ? v.get<std::string>() : std::string());
    return out;
}

std::uint32_t ParseColor(const std::string& hex, std::uint32_t fallback) {
    if (hex.size() != 7 && hex.size() != 9) return fallback;
    if (hex[0] != '#') return fallback;
    std::uint32_t v = 0;
    for (std::size_t i = 1; i < hex.size(); ++i) {
        const char c = hex[i];
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return fallback;
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    return hex.size() == 7 ? (v << 8) | 0xFF : v;
}

struct TreeReader {
    const BookPackageLimits& limits;
    std::set<std::string> referenced;
    std::size_t nodes = 0;

    Result<std::string> Name(const std::string& name) {
        if (name.empty()) return name;
        if (!BookPackage::IsSafeName(name, limits.maxNameBytes)) return Fail("unsafe file name in the tree: " + name);
        referenced.insert(name);
        return name;
    }

    Result<BookNode> Node(const json& j, int depth) {
        if (!j.is_object()) return Fail("an object of the tree is not a JSON object");
        if (depth > limits.maxNodeDepth) return Fail("the tree is nested too deeply");
        if (++nodes > limits.maxNodes) return Fail("the tree has too many objects");
        BookNode node;
        node.name = String(j, "name");
        ReadVector(j, "position", node.position, 3);
        ReadVector(j, "scale", node.scale, 3);
        if (auto it = j.find("active"); it != j.end() && it->is_boolean()) node.active = it->get<bool>();
        if (auto it = j.find("picture"); it != j.end() && it->is_object()) {
            BookNode::Picture p;
            auto image = Name(String(*it, "image"));
            if (!image) return Error{image.error()};
            p.image = *image;
            ReadVector(*it, "size", p.size, 2);
            if (auto o = it->find("order"); o != it->end() && o->is_number_integer()) p.order = o->get<int>();
            node.picture = p;
        }
        if (auto it = j.find("text"); it != j.end() && it->is_object()) {
            BookNode::Words w;
            w.text = String(*it, "text");
            if (auto f = it->find("fontSize"); f != it->end() && f->is_number())
                w.fontSize = std::clamp(f->get<int>(), 4, 400);
            if (auto c = it->find("characterSize"); c != it->end() && c->is_number())
                w.characterSize = std::clamp(c->get<float>(), 0.01f, 100.0f);
            w.color = ParseColor(String(*it, "color"), w.color);
            node.text = w;
        }
        if (auto it = j.find("collider"); it != j.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() &&
                                          (*it)[1].is_number())
            node.collider = std::pair{(*it)[0].get<float>(), (*it)[1].get<float>()};
        if (auto it = j.find("components"); it != j.end() && it->is_array())
            for (const json& c : *it)
                if (c.is_object() && c.contains("type") && c["type"].is_string()) node.components.push_back(c);
        if (auto it = j.find("children"); it != j.end() && it->is_array()) {
            for (const json& c : *it) {
                auto child = Node(c, depth + 1);
                if (!child) return child;
                node.children.push_back(std::move(*child));
            }
        }
        return node;
    }

    Result<BookRecordData> Record(const json& j) {
        BookRecordData b;
        if (!j.is_object()) return b;
        b.pageClips = Strings(j, "pageClips");
        for (const std::string& clip : b.pageClips) {
            auto ok = Name(clip);
            if (!ok) return Error{ok.error()};
        }
        b.signVideoPath = Strings(j, "signVideoPath");
        b.subtitles = Strings(j, "subtitles");
        if (auto it = j.find("signAvaible"); it != j.end() && it->is_boolean()) b.signAvaible = it->get<bool>();
        if (auto it = j.find("usesGreenScreen"); it != j.end() && it->is_boolean()) b.usesGreenScreen = it->get<bool>();
        if (auto it = j.find("fadePageTime"); it != j.end() && it->is_number())
            b.fadePageTime = std::clamp(it->get<float>(), 0.0f, 10.0f);
        return b;
    }
};

}  // namespace

bool BookPackage::IsSafeName(std::string_view name, std::size_t maxBytes) {
    if (name.empty() || name.size() > maxBytes || name.front() == '/') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

int BookPackage::JsonDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

Result<BookPackage> BookPackage::Read(std::span<const std::uint8_t> bytes, const BookPackageLimits& limits) {
    if (bytes.empty()) return Fail("the file is empty");
    if (bytes.size() > limits.maxPackageBytes) return Fail("the file is too large (" + std::to_string(bytes.size()) + " bytes)");
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return Fail("cannot read the file");
    }
    ZipPtr zip(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!zip) {
        std::string why = zip_error_strerror(&error);
        zip_source_free(source);
        zip_error_fini(&error);
        return Fail("not a book package (" + why + ")");
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count < 0 || static_cast<std::size_t>(count) > limits.maxEntries)
        return Fail("the package has too many entries (" + std::to_string(count) + ")");
    std::map<std::string, zip_uint64_t> entries;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        std::string name = raw ? raw : "";
        if (!name.empty() && name.back() == '/') continue;  // a folder entry holds nothing
        if (!IsSafeName(name, limits.maxNameBytes)) return Fail("unsafe entry name: " + name);
        entries.emplace(name, static_cast<zip_uint64_t>(i));
    }

    auto treeEntry = entries.find(kTreeEntry);
    if (treeEntry == entries.end()) return Fail(std::string("no ") + kTreeEntry + " in the package");
    auto treeBytes = ReadEntry(zip.get(), treeEntry->second, kTreeEntry, limits.maxTreeBytes);
    if (!treeBytes) return Error{treeBytes.error()};
    const std::string_view treeText(reinterpret_cast<const char*>(treeBytes->data()), treeBytes->size());
    if (JsonDepth(treeText) > limits.maxJsonDepth) return Fail(std::string(kTreeEntry) + " is nested too deeply");
    json doc = json::parse(treeText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Fail(std::string(kTreeEntry) + " is not a JSON object");
    if (String(doc, "format") != kFormat) return Fail("not a book package (format)");
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<int>() != kVersion)
        return Fail("unsupported package version");
    auto rootJson = doc.find("root");
    if (rootJson == doc.end()) return Fail("the package has no root object");

    TreeReader reader{limits, {}, 0};
    BookPackage package;
    auto root = reader.Node(*rootJson, 0);
    if (!root) return Error{root.error()};
    package.root = std::move(*root);
    auto record = reader.Record(rootJson->value("book", json::object()));
    if (!record) return Error{record.error()};
    package.book = std::move(*record);

    std::size_t total = treeBytes->size();
    for (const std::string& name : reader.referenced) {
        auto it = entries.find(name);
        if (it == entries.end()) {
            package.missing.push_back(name);
            continue;
        }
        auto file = ReadEntry(zip.get(), it->second, name, limits.maxEntryBytes);
        if (!file) return Error{file.error()};
        total += file->size();
        if (total > limits.maxTotalBytes) return Fail("the package's files are too large together");
        package.files.emplace(name, std::move(*file));
    }
    return package;
}

}  // namespace app
