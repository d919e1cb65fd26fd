/*
 * Turns XML text into key and text pairs. Parse checks the size before parsing, finds the root
 * element and walks its direct children once, while InnerTextOf gathers each text. A failure
 * returns an Error and drops the entries read so far.
 */
#include "app/localization/StringFile.h"

#include <pugixml.hpp>

#include <cstring>
#include <unordered_set>

using namespace engine;

namespace app {
namespace {

// Joins the text below an element (spaces between inline parts kept). The walk is not
// recursive, so deep nesting cannot exhaust the stack.
class InnerText : public pugi::xml_tree_walker {
public:
    bool for_each(pugi::xml_node& node) override {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
        return true;
    }
    std::string text;
};

std::string InnerTextOf(pugi::xml_node element) {
    InnerText walker;
    element.traverse(walker);
    return std::move(walker.text);
}

}  // namespace

Result<StringFile> StringFile::Parse(std::string_view xml) {
    if (xml.size() > kMaxFileBytes)
        return Error{"string file too long (" + std::to_string(xml.size()) + " bytes)"};
    pugi::xml_document doc;
    // Without parse_ws_pcdata, pugixml drops text nodes made only of white space, and "<b>a</b>
    // <b>b</b>" would join as "ab".
    auto options = pugi::parse_default | pugi::parse_ws_pcdata;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), options);
    if (!parsed)
        return Error{std::string("not well-formed XML at offset ") + std::to_string(parsed.offset) + ": " +
                     parsed.description()};
    // The search goes through the whole tree, so the element may sit below another root.
    pugi::xml_node root = doc.find_node([](pugi::xml_node node) {
        return node.type() == pugi::node_element && std::strcmp(node.name(), "localizations") == 0;
    });
    if (!root) return Error{"no \"localizations\" element"};

    StringFile file;
    std::unordered_set<std::string> seen;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        pugi::xml_attribute keyAttribute = child.first_attribute();
        // insert reports false for a key already seen, which keeps the first text.
        if (!keyAttribute || !seen.insert(keyAttribute.value()).second) {
            ++file.skipped;
            continue;
        }
        // Tested before adding: entry 10000 still fits, the next new key fails.
        if (file.entries.size() == kMaxEntries)
            return Error{"more than " + std::to_string(kMaxEntries) + " entries"};
        file.entries.emplace_back(keyAttribute.value(), InnerTextOf(child));
    }
    return file;
}

}  // namespace app
