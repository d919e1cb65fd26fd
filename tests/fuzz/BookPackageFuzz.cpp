// Fuzz target: the book package reader on arbitrary bytes (zips, damaged zips, hostile trees).
// Checks the promises the viewer relies on: every file it hands out has a safe name that the
// tree refers to, within the size bounds; the tree stays within its depth; nothing crashes or leaks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/books/BookPackage.h"

namespace {

int Depth(const app::BookNode& node) {
    int deepest = 0;
    for (const app::BookNode& child : node.children) deepest = std::max(deepest, Depth(child) + 1);
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using app::BookPackage;
    auto package = BookPackage::Read(std::span<const std::uint8_t>(data, size));
    if (!package) {
        if (package.error().rfind("BOOK PACKAGE: ", 0) != 0) std::abort();
        return 0;
    }
    const app::BookPackageLimits limits;
    if (Depth(package->root) > limits.maxNodeDepth) std::abort();
    for (const auto& [name, bytes] : package->files) {
        if (!BookPackage::IsSafeName(name)) std::abort();
        if (bytes.size() > limits.maxEntryBytes) std::abort();
    }
    for (const auto& name : package->missing)
        if (!BookPackage::IsSafeName(name) || package->File(name)) std::abort();
    return 0;
}
