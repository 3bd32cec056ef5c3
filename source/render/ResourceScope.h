#pragma once

#include "markup/Elements.h"
#include "render/painting/WorkBudget.h"

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace ZolvyAccess {

class ZAXMLPart;

/// The resource dictionaries in force at one point of a page's walk.
///
/// A key is looked up from the innermost dictionary outward. References inside a resource start from the place where
/// that is defined, so it may build on an outer resource of its own name. A key that is in scope nowhere is taken from
/// the last dictionary of the page that had it.
class ResourceScope {
public:
    explicit ResourceScope(WorkBudget& budget) : budget_(budget) {}

    /// The walk of a page begins. Only the indexes of remote dictionaries are kept, which other pages may share.
    void reset(ZAXMLPart* page = nullptr);

    ZAXMLPart& page() const { return *frames_.front().holder; }
    /// The part that holds the markup being walked, from which its relative names start.
    ZAXMLPart& holder() const { return *frames_.back().holder; }

    /// Opens the scope of a page or canvas. A Source that names no dictionary part is
    /// ERR_OBJECT_RESOURCE_DICTIONARY_NOT_FOUND.
    void push(const std::optional<ZAXResourceDictionary>& dictionary);
    void pop() { frames_.pop_back(); }

    /// Calls `use(ZAXBase)` on the resource, within the scope of its definition; false when there is none. A resource
    /// that leads back to itself is ERR_ACCESS_MALFORMED_XPS, one of no known kind ERR_OBJECT_PARSE_ERROR.
    bool withResource(std::string_view key, auto&& use)
    {
        Resource* resource = enter(key);
        if (!resource)
            return false;
        use(ZAXResourceDictionary::viewOfChild(resource->element));
        resource->inUse = false;
        pop();
        return true;
    }

private:
    struct Dictionary;

    struct Resource {
        ZolvyXML::XmlNavigator element;
        Dictionary* dictionary;
        size_t ordinal;
        bool inUse = false;
    };

    struct Dictionary {
        ZAXMLPart* holder;
        std::map<std::string, Resource, std::less<>> resources;
        bool isOpened = false; ///< on this page
    };

    static constexpr size_t kNone = std::numeric_limits<size_t>::max();

    struct Frame {
        ZAXMLPart* holder;
        Dictionary* dictionary = nullptr;
        size_t outer = kNone;         ///< the frame that a search goes on with
        size_t definedBefore = kNone; ///< inside a resource, its ordinal
    };

    Dictionary& open(const ZolvyXML::XmlNavigator& element, ZAXMLPart& holder);
    Resource* find(Dictionary& dictionary, std::string_view key);
    Resource* enter(std::string_view key);
    Resource* enter(Resource& resource, size_t outer);

    WorkBudget& budget_;
    std::vector<Frame> frames_;
    /// Each is indexed once, however often it is opened.
    std::map<std::pair<const ZAXMLPart*, uint32_t>, Dictionary> dictionaries_;
    std::vector<Dictionary*> opened_;
};

} // namespace ZolvyAccess
