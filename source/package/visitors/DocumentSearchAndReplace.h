#pragma once

#include "package/PartType.h"
#include "package/Visitor.h"

#include <map>
#include <string_view>

namespace ZolvyAccess {

/// Replaces a text on every page of a document, or only counts its occurrences. The texts must outlive the visitor.
class ZAVDocumentSearchAndReplace : public ZADocumentVisitor {
public:
    ZAVDocumentSearchAndReplace(bool countOnly, std::string_view search, std::string_view replacement)
        : countOnly_(countOnly), search_(search), replacement_(replacement)
    {
    }

    void visitFixedPage(ZAFixedPagePart& page) override;

    int getMatchCount() const { return matchCount_; }
    /// For each font that cannot show the replacement, the number of runs left unchanged.
    const std::map<PartId, int>& getFontsLackingGlyphs() const { return fontsLackingGlyphs_; }

private:
    bool countOnly_;
    std::string_view search_;
    std::string_view replacement_;
    int matchCount_ = 0;
    std::map<PartId, int> fontsLackingGlyphs_;
};

} // namespace ZolvyAccess
