#include "package/PartReference.h"

#include "package/PartNames.h"

namespace ZolvyAccess {

std::string resolvePartName(std::string_view reference, std::string_view baseName, bool inRelationships)
{
    if (reference.starts_with('/'))
        return std::string(reference);

    std::string_view folder = folderOf(withoutLeadingSlash(baseName));
    if (inRelationships)
        folder = folderOf(folder);
    for (constexpr std::string_view up = "../"; reference.starts_with(up); reference.remove_prefix(up.size()))
        folder = folderOf(folder);

    std::string name;
    name.reserve(folder.size() + 1 + reference.size());
    if (!folder.empty())
        name.append(folder).push_back('/');
    return std::move(name.append(reference));
}

bool isUrl(std::string_view reference)
{
    const std::size_t end = reference.find_first_of(":/#");
    return end != std::string_view::npos && reference[end] == ':';
}

PartReference::PartReference(std::string_view text, std::string_view baseName, bool inRelationships)
    : name_(resolvePartName(text, baseName, inRelationships))
{
}

} // namespace ZolvyAccess
