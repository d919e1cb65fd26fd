#include "engine/storage/SafePath.h"

#include <string>
#include <vector>

#include "engine/storage/DataDirectory.h"

namespace engine {
namespace {

// Quotes a refused key for an error message: bounded and with control bytes escaped, so a
// hostile key cannot flood or forge log lines.
std::string Shown(std::string_view key) {
    constexpr std::size_t kShown = 80;
    std::string out = "\"";
    for (std::size_t i = 0; i < key.size() && i < kShown; ++i) {
        auto c = static_cast<unsigned char>(key[i]);
        if (c < 0x20 || c == 0x7F) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (key.size() > kShown) out += "...";
    return out + "\"";
}

Error Refuse(std::string_view key, const char* reason) {
    return Error{"SafePath: refused " + Shown(key) + ": " + reason};
}

// True when `inner` lies strictly below `outer` (both normalised, absolute).
bool StrictlyUnder(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // trailing separator of the root
        if (i == inner.end() || *i != *o) return false;
    }
    for (; i != inner.end(); ++i)
        if (!i->empty()) return true;
    return false;
}

// Walks the parts that already exist; every link met must resolve (even dangling) inside the
// canonical root. Parts past the first missing one cannot be links.
Result<void> LeavesThroughLink(const std::filesystem::path& base, const std::vector<std::string_view>& parts) {
    std::error_code ec;
    std::filesystem::path canonicalRoot;  // worked out only when a link is met (it costs)
    std::filesystem::path at = base;
    for (auto part : parts) {
        at /= std::filesystem::path(std::string(part));
        auto status = std::filesystem::symlink_status(at, ec);
        if (ec || !std::filesystem::exists(status)) return Ok();
        if (!std::filesystem::is_symlink(status)) continue;
        if (canonicalRoot.empty()) {
            canonicalRoot = std::filesystem::weakly_canonical(base, ec).lexically_normal();
            if (ec) return Error{"cannot resolve the root"};
        }
        // Follow the chain by hand: weakly_canonical stops at a dangling link, yet creating a
        // file through it would follow it.
        std::filesystem::path link = at;
        for (int hop = 0;; ++hop) {
            auto target = std::filesystem::read_symlink(link, ec);
            if (ec || hop == 16) return Error{"unreadable symbolic link"};
            if (target.is_relative()) target = link.parent_path() / target;
            auto resolved = std::filesystem::weakly_canonical(target, ec);
            if (ec || !StrictlyUnder(resolved.lexically_normal(), canonicalRoot))
                return Error{"leaves the root through a symbolic link"};
            if (!std::filesystem::is_symlink(std::filesystem::symlink_status(resolved, ec))) break;
            link = resolved;
        }
    }
    return Ok();
}

}  // namespace

Result<std::filesystem::path> SafePath::Resolve(const std::filesystem::path& root,
                                                std::string_view relative) {
    if (relative.empty()) return Refuse(relative, "empty name");
    if (relative.size() > kMaxTotalBytes) return Refuse(relative, "name too long");
    if (relative.front() == '/') return Refuse(relative, "absolute path");
    for (char ch : relative) {
        auto c = static_cast<unsigned char>(ch);
        if (c == 0) return Refuse(relative, "NUL byte");
        if (c < 0x20 || c == 0x7F) return Refuse(relative, "control character");
        if (c == '\\') return Refuse(relative, "backslash");
    }

    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = relative.find('/', start);
        std::string_view part = relative.substr(start, end == std::string_view::npos ? end : end - start);
        if (part.empty()) return Refuse(relative, "empty path part");
        if (part == "." || part == "..") return Refuse(relative, "'.' or '..' part");
        if (part.size() > kMaxPartBytes) return Refuse(relative, "path part too long");
        parts.push_back(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }

    if (root.empty()) return Error{"SafePath: no root directory"};
    std::error_code ec;
    std::filesystem::path base = std::filesystem::absolute(root, ec).lexically_normal();
    if (ec) return Error{"SafePath: cannot use root " + root.string() + ": " + ec.message()};
    std::filesystem::path result = base;
    for (auto part : parts) result /= std::filesystem::path(std::string(part));
    if (result.native().size() > kMaxTotalBytes) return Refuse(relative, "resulting path too long");

    // Belt and braces: by construction the lexical result is inside, but check what we return.
    if (!StrictlyUnder(result.lexically_normal(), base)) return Refuse(relative, "outside the root");

    // Symbolic links already on disk (a linked folder, a dangling link) must not lead out of it.
    if (auto escape = LeavesThroughLink(base, parts); !escape.ok()) return Refuse(relative, escape.error().c_str());
    return result;
}

Result<std::filesystem::path> SafePath::UnderDataDir(std::string_view relative) {
    return Resolve(DataDirectory::Get(), relative);
}

}  // namespace engine
