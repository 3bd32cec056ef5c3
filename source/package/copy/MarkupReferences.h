#pragma once

#include "package/Part.h"
#include "xml/XmlDocument.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZolvyAccess {

enum class ReferenceKind {
    Resource, ///< to an image, font, colour profile or dictionary that the markup needs in order to be drawn
    Link,     ///< to a page or a document
};

/// Gives the text that is to replace a URI, or nothing to leave it as it is. The empty text removes a hyperlink.
using ReferenceRewriter = std::function<std::optional<std::string>(std::string_view uri, ReferenceKind kind)>;

/// Shows `rewrite` every URI by which the markup of a page, dictionary, document or outline can name another part, also
/// those inside a colour or a colour-converted bitmap. URLs and bare "#name" links are left out.
void rewriteReferences(ZolvyXML::XmlDocument& markup, const ReferenceRewriter& rewrite);

/// The part names in the hyperlinks and outline entries of a text, each once and without its "#name". The text is
/// searched, not parsed, so a link in a comment counts too.
std::vector<std::string> findLinkedNames(std::string_view markup);

struct ReferencedPart {
    ZAPart* part = nullptr;
    std::string_view fragment; ///< from the "#" on: the face of a font, or the target of a link
};

/// The part that a URI in the markup of `holder` names.
ReferencedPart findReferencedPart(std::string_view uri, const ZAPart& holder);

} // namespace ZolvyAccess
