#pragma once

#include "package/XMLPart.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace ZolvyAccess {

/// The content type that suits a new part of that type and name.
std::string_view usualContentType(PartType type, std::string_view name);

/// "[Content_Types].xml": the content type of each part, by its name (an Override) or its extension (a Default).
/// Another root element than Types is ERR_ACCESS_SYNTAX_ERROR.
class ZAContentTypesPart : public ZAXMLPart {
public:
    ZAContentTypesPart(ZAPackage& package, std::string_view name);

    /// By the declared content type, else by the extension.
    PartType getPartTypeForName(std::string_view name);
    /// The content type that a copy of the part needs: the declared one, unless that would make it another sort.
    std::string getContentTypeOf(const ZAPart& part);

    /// Sees to it that a part of that name has that content type, and changes that of no other part.
    void registerContentType(std::string_view name, std::string_view contentType);
    /// Does its best: the part is gone by now, and an Override that names no part does no harm.
    void removeOverride(std::string_view name) noexcept;

private:
    struct Row {
        std::string contentType;
        std::uint32_t slot;
    };
    using Rows = std::unordered_map<std::string, Row>;

    void refresh();
    const Row* findRow(std::string_view name);
    void addRow(Rows& rows, std::string key, const ZolvyXML::XmlNavigator& element, std::string_view contentType);

    std::optional<std::uint64_t> revision_;
    Rows defaults_;  ///< by lower-case extension
    Rows overrides_; ///< by the key of the part name
};

} // namespace ZolvyAccess
