// Fuzz target: the description-file reading rule (split, trim, key lookups) on arbitrary bytes.
// Checks that every piece is trimmed and that the piece count follows the commas.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/catalog/CatalogText.h"
#include "app/catalog/DescriptionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using app::DescriptionFile;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto entries = DescriptionFile::Parse(text);
    if (!entries) return 0;

    std::size_t commas = 0;
    for (char c : text) commas += c == ',';
    if (entries->size() != commas + 1) std::abort();
    for (const auto& e : *entries)
        if (!e.empty() && (app::CatalogText::IsSpace(e.front()) || app::CatalogText::IsSpace(e.back()))) std::abort();

    for (auto lang : {"Swedish", "Norwegian", "Danish", "Finnish", "German", "English", "French"})
        (void)DescriptionFile::FindTitle(*entries, lang);
    for (auto key : {DescriptionFile::kTypeKey, DescriptionFile::kBrandKey, std::string_view{}})
        (void)DescriptionFile::Find(*entries, key);
    if (auto credits = DescriptionFile::FindCredits(*entries); credits && credits->find('!') != std::string::npos)
        std::abort();
    return 0;
}
