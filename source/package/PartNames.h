#pragma once

#include "package/PartType.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace ZolvyAccess {

class ZAPackage;

inline constexpr std::string_view kContentTypesName = "[Content_Types].xml";
inline constexpr std::string_view kPackageRelationshipsName = "_rels/.rels";

std::string_view withoutLeadingSlash(std::string_view name);
std::string withLeadingSlash(std::string_view name);

/// The text after the last "/".
std::string_view fileNameOf(std::string_view name);
/// The text before the last "/"; empty when there is none.
std::string_view folderOf(std::string_view name);
/// The text after the file name's last "."; empty when there is none.
std::string_view extensionOf(std::string_view name);

/// The form that all spellings of one part name share: no leading "/", lower case, percent escapes decoded, and "."
/// and ".." segments applied. A valid package has no two parts with the same key.
std::string partNameKey(std::string_view name);

/// An obfuscated font's key is its file name, which therefore can never change.
bool isObfuscatedFontName(std::string_view name);

/// "a/b.png" and "x2" give "a/b_x2.png". A file name without extension gets the suffix at its end.
std::string insertNameSuffix(std::string_view name, std::string_view suffix);

/// "a/b.fpage" gives "a/_rels/b.fpage.rels", and "b.fdseq" gives "_rels/b.fdseq.rels".
std::string relsPartNameFor(std::string_view name);

struct PartNamingOptions {
    /// When not 0, images, fonts, print tickets and required resources get "_x" and this number before the extension.
    unsigned suffixNumber = 0;
    /// The package in which the name must be free, if any.
    ZAPackage* package = nullptr;
};

/// The name, with a leading "/", under which the library files a new part. An `imageKind` of 1 to 4 (PNG, TIFF, JPEG,
/// HD Photo) gives an image that kind's extension.
std::string makeCanonicalPartName(std::size_t documentIndex, std::size_t pageIndex, const PartNamingOptions& options,
                                  std::string_view requestedName, PartType type, int imageKind = 0);

/// "/Documents/1/Pages/4.fpage" for the fourth page of the first document.
std::string newPageName(std::size_t documentIndex, std::size_t pageIndex);

} // namespace ZolvyAccess
