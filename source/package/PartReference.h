#pragma once

#include <string>
#include <string_view>

namespace ZolvyAccess {

/// Joins `reference` to the folder of the part `baseName`; an absolute reference is returned as it is. Targets in a
/// relationships part (`inRelationships`) start from the folder of the part that it describes.
std::string resolvePartName(std::string_view reference, std::string_view baseName, bool inRelationships = false);

/// Whether the reference starts with a scheme, as "https:" or "mailto:", and so names no part.
bool isUrl(std::string_view reference);

/// A Source, Target, ImageSource or FontUri, resolved against the name of the part that holds it.
class PartReference {
public:
    /// `text` is the attribute's decoded value.
    PartReference(std::string_view text, std::string_view baseName, bool inRelationships = false);

    /// An absolute reference as written; a relative one resolved, without a leading "/".
    const std::string& getName() const { return name_; }

private:
    std::string name_;
};

} // namespace ZolvyAccess
