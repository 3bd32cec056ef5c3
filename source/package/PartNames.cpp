#include "package/PartNames.h"

#include "common/Text.h"
#include "package/Package.h"

#include <array>
#include <charconv>

namespace ZolvyAccess {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::string_view kRelsFolder = "_rels/";
constexpr std::string_view kRelsExtension = ".rels";

/// Takes one character, or one percent escape, off the front of `text`.
char takeCharacter(std::string_view& text)
{
    unsigned char value = static_cast<unsigned char>(text.front());
    std::size_t length = 1;
    if (value == '%' && text.size() >= 3) {
        unsigned char escaped = 0;
        if (std::from_chars(text.data() + 1, text.data() + 3, escaped, 16).ptr == text.data() + 3) {
            value = escaped;
            length = 3;
        }
    }
    text.remove_prefix(length);
    return static_cast<char>(value);
}

std::string_view canonicalFolderOf(PartType type)
{
    switch (type) {
    case ZO_PART_FIXED_DOCUMENT:
        return "";
    case ZO_PART_FIXED_PAGE:
        return "Pages/";
    case ZO_PART_THUMBNAIL:
    case ZO_PART_CORE_PROPERTIES:
    case ZO_PART_PRINT_TICKET:
    case ZO_PART_COLOR_PROFILE:
        return "Metadata/";
    case ZO_PART_FONT:
        return "Resources/Fonts/";
    case ZO_PART_IMAGE:
        return "Resources/Images/";
    case ZO_PART_STORY_FRAGMENTS:
        return "Structure/Fragments/";
    case ZO_PART_DOCUMENT_STRUCTURE:
    case ZO_PART_RESOURCE_DICTIONARY:
        return "Structure/";
    case ZO_PART_REQUIRED_RESOURCE:
        return "Resources/";
    default:
        return "Other/";
    }
}

bool takesSuffix(PartType type, std::string_view fileName)
{
    if (type == ZO_PART_FONT)
        return !isObfuscatedFontName(fileName);
    return type == ZO_PART_IMAGE || type == ZO_PART_PRINT_TICKET || type == ZO_PART_REQUIRED_RESOURCE;
}

std::string canonicalFileName(std::size_t pageIndex, std::string_view fileName, PartType type, int imageKind)
{
    constexpr std::array kImageExtensions = {".png", ".tif", ".jpg", ".wdp"};

    if (type == ZO_PART_FIXED_DOCUMENT)
        return "FixedDocument.fdoc";
    if (type == ZO_PART_STORY_FRAGMENTS)
        return std::to_string(pageIndex + 1) + ".frag";
    if (type == ZO_PART_IMAGE && imageKind >= 1 && imageKind <= std::ssize(kImageExtensions))
        return std::string(fileName.substr(0, fileName.rfind('.'))) + kImageExtensions[imageKind - 1];
    return std::string(fileName);
}

} // namespace

std::string_view withoutLeadingSlash(std::string_view name)
{
    return name.starts_with('/') ? name.substr(1) : name;
}

std::string withLeadingSlash(std::string_view name)
{
    return std::string("/").append(withoutLeadingSlash(name));
}

std::string_view fileNameOf(std::string_view name)
{
    return name.substr(name.rfind('/') + 1);
}

std::string_view folderOf(std::string_view name)
{
    const std::size_t slash = name.rfind('/');
    return name.substr(0, slash == npos ? 0 : slash);
}

std::string_view extensionOf(std::string_view name)
{
    const std::string_view fileName = fileNameOf(name);
    const std::size_t dot = fileName.rfind('.');
    return dot == npos ? std::string_view() : fileName.substr(dot + 1);
}

std::string partNameKey(std::string_view name)
{
    std::string key;
    key.reserve(name.size());
    while (!name.empty()) {
        std::string_view segment = name.substr(0, name.find('/'));
        name.remove_prefix(std::min(segment.size() + 1, name.size()));

        if (segment == "..") {
            key.resize(folderOf(key).size());
        } else if (!segment.empty() && segment != ".") {
            if (!key.empty())
                key.push_back('/');
            while (!segment.empty())
                key.push_back(ZCommon::toLower(takeCharacter(segment)));
        }
    }
    return key;
}

bool isObfuscatedFontName(std::string_view name)
{
    return ZCommon::equalsIgnoreCase(extensionOf(name), "odttf");
}

std::string insertNameSuffix(std::string_view name, std::string_view suffix)
{
    const std::size_t dot = name.find_last_of("./");
    const std::size_t at = dot != npos && name[dot] == '.' ? dot : name.size();
    return std::string(name.substr(0, at)).append("_").append(suffix).append(name.substr(at));
}

std::string relsPartNameFor(std::string_view name)
{
    const std::string_view fileName = fileNameOf(name);
    name.remove_suffix(fileName.size());
    return std::string(name).append(kRelsFolder).append(fileName).append(kRelsExtension);
}

std::string makeCanonicalPartName(std::size_t documentIndex, std::size_t pageIndex, const PartNamingOptions& options,
                                  std::string_view requestedName, PartType type, int imageKind)
{
    std::string fileName = canonicalFileName(pageIndex, fileNameOf(requestedName), type, imageKind);
    if (options.suffixNumber != 0 && takesSuffix(type, fileName))
        fileName = insertNameSuffix(fileName, "x" + std::to_string(options.suffixNumber));

    std::string name = type == ZO_PART_CORE_PROPERTIES ? "/" : "/Documents/" + std::to_string(documentIndex + 1) + "/";
    name.append(canonicalFolderOf(type)).append(fileName);
    return options.package ? options.package->makeUnusedPartName(name) : name;
}

std::string newPageName(std::size_t documentIndex, std::size_t pageIndex)
{
    return makeCanonicalPartName(documentIndex, pageIndex, {}, std::to_string(pageIndex + 1) + ".fpage",
                                 ZO_PART_FIXED_PAGE);
}

} // namespace ZolvyAccess
