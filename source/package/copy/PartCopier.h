#pragma once

#include "package/NewPartsGuard.h"
#include "package/XMLPart.h"
#include "package/copy/MarkupReferences.h"

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace ZolvyAccess {

class ZAFixedPagePart;
struct RelationshipElement;

/// Copies parts of one package into a document of another, or of the same, so that each copy means what its original
/// meant: all that a part refers to comes along, once, under a canonical name that no other part has, and every
/// reference is made to name the copy. Unless told to keep them, it takes the copies out again when it is destroyed.
class PartCopier {
public:
    /// What becomes of a resource.
    enum class Policy {
        Copy,       ///< it is copied
        ShareEqual, ///< an image, font or profile that the target has already, under any name, is used in its place
        Normalize,  ///< it is copied only if its canonical name is free; within one package
    };

    PartCopier(ZAPackage& target, std::size_t documentIndex, Policy policy, unsigned suffixNumber = 0);

    /// The page after which story fragments are named, and where a dictionary's references are looked for last.
    void setPage(const ZAPart& source, std::size_t pageIndex);
    /// Makes links and relationships to a page or document lead to the part that has, or will have, that name.
    void redirect(const ZAPart& source, std::string_view name);
    /// A page that leaves its package takes its links to its own document along to the new one.
    void redirectDocumentOf(const ZAFixedPagePart& page, const ZAPart& newDocument);

    /// The part that stands for `source` in the target. Null for a page, a document or another part that cannot be a
    /// resource.
    ZAPart* copyResource(ZAPart& source);
    /// ERR_ACCESS_PART_NAME_ALREADY_IN_USE unless the canonical name of `source` was free when the copying began.
    void requireFreeName(const ZAPart& source) const;

    /// Copies the relationships of a page or document that has been redirected, and the parts that they lead to.
    void copyRelationships(const ZAPart& source);
    /// Copies a page or document that has been redirected, after its relationships.
    ZAXMLPart& copyListedPart(ZAXMLPart& source);
    /// Copies the resources that `markup`, which is or was that of `source`, refers to, makes it refer to the copies,
    /// and returns them.
    std::vector<ZAPart*> copyResourcesOf(ZolvyXML::XmlDocument& markup, const ZAPart& source);

    /// What stands for a resource that has been met, else null.
    ZAPart* findCopy(PartId source) const;
    void keep() noexcept { guard_.keep(); }

private:
    struct Copied {
        ZAPart* source;
        ZAPart* copy;
    };

    const std::string& getDestination(const ZAPart& source) const { return destinations_.at(source.getId()); }
    std::string canonicalNameOf(const ZAPart& source) const;
    ZAPart* findStandIn(ZAPart& source, const std::string& name);
    ZAPart* importResource(ZAPart& source);
    void importRelationships(const ZAPart& source, std::string_view copyName);
    std::vector<ZAPart*> importResourcesOf(ZolvyXML::XmlDocument& markup, const ZAPart& source);
    ReferencedPart findResource(std::string_view uri, const ZAPart& holder) const;
    ReferencedPart findAddedResource(std::string_view uri) const;
    std::optional<std::string> findDestination(const ZAPart& linked) const;
    std::optional<std::string> rewriteLink(std::string_view uri, const ZAPart& holder) const;
    bool retarget(RelationshipElement& relationship, const ZAPackage& source);
    void completeCopies();

    ZAPackage& target_;
    std::size_t documentIndex_;
    Policy policy_;
    unsigned suffixNumber_;
    const ZAPart* page_ = nullptr;
    std::size_t pageIndex_ = 0;

    NewPartsGuard guard_;
    std::unordered_map<PartId, std::string> destinations_;
    std::unordered_map<PartId, ZAPart*> copies_;
    /// Copies whose own references have yet to be followed. A queue, as a chain of them can be of any length.
    std::deque<Copied> incomplete_;
};

/// Gives `holder` a required-resource relationship to each of the resources to which it has no relationship yet.
void relateResources(ZAPart& holder, const std::vector<ZAPart*>& resources);

} // namespace ZolvyAccess
