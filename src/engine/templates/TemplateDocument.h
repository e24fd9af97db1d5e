#pragma once
// One parsed template file, kept while anything built from it may build more (its prefabs): the
// XML, where each line starts (for messages with file and line), its own named styles and the
// other templates it includes. Internal to the template builder.

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <tsl/ordered_map.h>
#include <vector>

namespace eng {

struct TemplateDocument {
    std::string Name;     // "UIRelive", "Cells/CardCell"
    std::string Address;  // "Assets/Templates/UIRelive.xml", for messages
    pugi::xml_document Xml;
    std::vector<size_t> LineStarts;
    tsl::ordered_map<std::string, pugi::xml_node> Styles;
    std::vector<std::string> Includes;  // names of the templates it includes, each once

    /// Parses `text`; on failure returns none and sets `error` to a message with file and line.
    static std::shared_ptr<TemplateDocument> Parse(std::string name, std::string address, std::string_view text,
                                                   std::string& error);

    pugi::xml_node Root() const { return Xml.document_element(); }
    int LineOf(pugi::xml_node node) const;
    int LineOfOffset(ptrdiff_t offset) const;
    std::string Where(pugi::xml_node node) const { return Address + ":" + std::to_string(LineOf(node)); }
};

/// A template's own `<Styles>` section, or the shared style file, is a list of these:
///     <Style name="title" base="label" fontSize="44" color="#f2d48a"/>
inline constexpr std::string_view StylesElement = "Styles";
inline constexpr std::string_view StyleElement = "Style";
inline constexpr std::string_view IncludeElement = "Include";
/// The shared style file's template name.
inline constexpr std::string_view SharedStylesName = "Styles";

}  // namespace eng
