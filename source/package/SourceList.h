#pragma once

#include "package/XMLPart.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ZolvyAccess {

/// An index over a root element whose children name parts in their Source: the pages of a document or the documents
/// of a sequence. The markup stays the truth: the index is made anew whenever someone else has changed it.
class SourceList {
public:
    struct Item {
        std::uint32_t slot;
        bool hasSource; ///< false for a child of another name or without Source
        ZAPart* part;   ///< null when the Source names no part
    };

    SourceList(ZAXMLPart& owner, std::string_view rootName, std::string_view itemName, PartType itemType);

    bool hasRoot();
    /// One item for each child element of the root.
    const std::vector<Item>& getItems();
    /// The position of the first child that names the part.
    std::optional<std::size_t> findPosition(PartId id);
    /// The Sources as written, resolved; for use before the parts that they name exist.
    std::vector<PartReference> getSources();

    /// Appends when `position` is past the end. ERR_ACCESS_SYNTAX_ERROR without a root.
    void insert(std::size_t position, ZAPart& part);
    /// Removes every child that names the part.
    void remove(PartId id);

private:
    void refresh();
    void forgetPositions() noexcept;
    std::optional<PartReference> sourceOf(const ZolvyXML::XmlNavigator& child) const;

    ZAXMLPart& owner_;
    std::string_view rootName_;
    std::string_view itemName_;
    PartType itemType_;

    std::optional<std::uint64_t> revision_;
    /// While a Source names no part: the size of the part table, since a new part may be the one.
    std::optional<std::size_t> unresolvedAt_;
    std::optional<std::uint32_t> rootSlot_;
    std::vector<Item> items_;
    /// Of the first `positioned_` items.
    std::unordered_map<PartId, std::size_t> positions_;
    std::size_t positioned_ = 0;
};

} // namespace ZolvyAccess
