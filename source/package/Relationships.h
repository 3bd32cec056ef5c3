#pragma once

#include "package/XMLPart.h"

#include <unordered_set>
#include <vector>

namespace ZolvyAccess {

/// The relationship types that the library tells apart.
enum class RelationshipType {
    Other,
    FixedRepresentation,
    Thumbnail,
    CoreProperties,
    ExtendedProperties,
    Signature,
    SignatureCertificate,
    SignatureOrigin,
    SignatureDefinitions,
    DiscardControl,
    DocumentStructure,
    PrintTicket,
    RequiredResource,
    RestrictedFont,
    StoryFragments,
};

RelationshipType relationshipTypeOf(std::string_view uri);
std::string_view relationshipTypeUri(RelationshipType type);

struct Relationship {
    RelationshipType type;
    PartId target;
};

/// A Relationship element that has both a Type and a Target.
struct RelationshipElement {
    ZolvyXML::XmlNavigator element;
    std::string typeUri;
    PartReference target;
    bool external; ///< the target is a URL, not a part
};

/// A relationships part. Its list holds the relationships whose targets exist; it is made on first use and follows
/// the operations here, but not edits made to the markup itself.
class ZARelationshipBase : public ZAXMLPart {
public:
    using ZAXMLPart::ZAXMLPart;

    const std::vector<Relationship>& getAllTargets();
    std::vector<PartId> getTargetsOfType(RelationshipType type);
    std::vector<PartId> getImageTargets() { return getTargetsOfPartType(ZO_PART_IMAGE); }
    std::vector<PartId> getFontTargets() { return getTargetsOfPartType(ZO_PART_FONT); }
    bool hasTarget(PartId id);
    ZAPart* findImageTargetByReference(const PartReference& reference);

    void addRelationship(const ZAPart& target, RelationshipType type);
    void addRelationship(const ZAPart& target, std::string_view typeUri);
    /// Removes every relationship to the part, if there is any.
    void removeRelationshipTo(const ZAPart& target);

    /// Has the list made anew on its next use, for targets that did not exist when it was made.
    void forgetTargets() noexcept { listed_ = false; }

    /// The relationships as they are written, whether or not their targets exist.
    std::vector<RelationshipElement> getElements() { return getElements(getName()); }
    /// The same for a copy of the relationships part `originalName`, whose targets are still the original's.
    std::vector<RelationshipElement> getElements(std::string_view originalName);

private:
    void parse();
    std::vector<PartId> getTargetsOfPartType(PartType type);
    std::string makeUnusedId(const ZolvyXML::XmlNavigator& root);

    bool listed_ = false;
    std::vector<Relationship> list_;
    std::unordered_set<PartId> targets_;
    std::unordered_set<std::string> ids_;
    std::optional<std::uint64_t> idsRevision_;
};

/// The relationships of one part.
class ZARelationship : public ZARelationshipBase {
public:
    ZARelationship(ZAPackage& package, std::string_view name);

    void accept(ZAVisitor& visitor) override;
};

/// The relationships of the package itself.
class ZAPackageRelationship : public ZARelationshipBase {
public:
    explicit ZAPackageRelationship(ZAPackage& package);
};

} // namespace ZolvyAccess
