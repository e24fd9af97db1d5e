/*
 * Turns the text of one template into a parsed document that its builder can query. Parse records
 * where each line starts before it runs the XML parser, because a syntax error already needs a
 * line number. It then gathers the named styles and the included names. Offsets and nodes both
 * become line numbers through LineOfOffset.
 */
#include "engine/templates/TemplateDocument.h"

#include <algorithm>

namespace eng {

namespace {

void CollectIncludes(pugi::xml_node node, std::vector<std::string>& out) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) == IncludeElement) {
            std::string name = child.attribute("template").value();
            // The search keeps each name once, in the order of first appearance, and an Include
            // without a template name is passed over silently.
            if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
        }
        CollectIncludes(child, out);
    }
}

}  // namespace

std::shared_ptr<TemplateDocument> TemplateDocument::Parse(std::string name, std::string address, std::string_view text,
                                                          std::string& error) {
    auto doc = std::make_shared<TemplateDocument>();
    doc->Name = std::move(name);
    doc->Address = std::move(address);
    doc->LineStarts.push_back(0);
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') doc->LineStarts.push_back(i + 1);

    const pugi::xml_parse_result result = doc->Xml.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        error = doc->Address + ":" + std::to_string(doc->LineOfOffset(result.offset)) + ": " + result.description();
        return nullptr;
    }
    if (!doc->Root()) {
        error = doc->Address + ":1: the file holds no element";
        return nullptr;
    }
    // Styles live in a <Styles> section: the whole shared file, or a child of a template's root.
    auto takeStyles = [&](pugi::xml_node section) {
        // A later style of the same name replaces the earlier one, and a style without a name is
        // dropped. The stored nodes are handles into Xml, so they are valid only while this
        // document lives.
        for (pugi::xml_node style : section.children(StyleElement.data()))
            if (const char* styleName = style.attribute("name").value(); *styleName) doc->Styles.insert_or_assign(styleName, style);
    };
    if (std::string_view(doc->Root().name()) == StylesElement) takeStyles(doc->Root());
    for (pugi::xml_node section : doc->Root().children(StylesElement.data())) takeStyles(section);
    CollectIncludes(doc->Xml, doc->Includes);
    return doc;
}

int TemplateDocument::LineOfOffset(ptrdiff_t offset) const {
    if (offset < 0) return 1;
    auto after = std::upper_bound(LineStarts.begin(), LineStarts.end(), size_t(offset));
    return int(after - LineStarts.begin());
}

int TemplateDocument::LineOf(pugi::xml_node node) const { return LineOfOffset(node.offset_debug()); }

}  // namespace eng
