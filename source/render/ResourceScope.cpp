/*
 * Finds resources by key for the markup being read, through a stack of frames. push adds a frame
 * for an element's dictionary, and enter adds one for the resource it finds, so that references
 * inside the resource are looked up from where it was defined. Dictionaries are indexed once and
 * kept by part and element; reset drops those of the page it leaves and keeps those of other
 * parts. Lookups and indexing are charged to budget_.
 */
#include "render/ResourceScope.h"

#include "package/Package.h"
#include "package/XMLPart.h"

#include <utility>

namespace ZolvyAccess {
namespace {

// What things cost, in the units of WorkBudget.
constexpr double kIndexedResourceWork = 300;
constexpr double kLookupWork = 60;
constexpr double kSourceByteWork = 20;

} // namespace

void ResourceScope::reset(ZAXMLPart* page)
{
    if (!frames_.empty() && frames_.front().holder) {
        const ZAXMLPart* left = frames_.front().holder;
        // Must come before the erase, since opened_ points into dictionaries_. Dictionaries that
        // stay need the mark cleared to be listed again for the next page.
        for (Dictionary* dictionary : opened_)
            dictionary->isOpened = false;
        dictionaries_.erase(dictionaries_.lower_bound({left, 0}), dictionaries_.upper_bound({left, UINT32_MAX}));
    }
    opened_.clear();
    frames_.assign(1, {page});
}

void ResourceScope::push(const std::optional<ZAXResourceDictionary>& dictionary)
{
    // The frame keeps the current holder even when the dictionary comes from another part, so
    // names in the element's content still resolve against its own part.
    const auto pushDictionary = [&](Dictionary& opened) {
        frames_.push_back({&holder(), &opened, frames_.size() - 1});
    };
    // A copy of the top frame keeps the stack in step with the elements: one frame for each push.
    if (!dictionary)
        return frames_.push_back(Frame(frames_.back()));

    const AttributeText source = dictionary->findSource();
    if (!source)
        return pushDictionary(open(dictionary->getNavigator(), holder()));

    budget_.spend(static_cast<double>((*source).size() + holder().getName().size()) * kSourceByteWork);
    // Some producers leave out the leading slash of an absolute name.
    ZAPackage& package = holder().getPackage();
    ZAPart* part = package.findPartByReference(PartReference(*source, holder().getName()));
    auto* markup = dynamic_cast<ZAXMLPart*>(part ? part : package.findPartByName(*source));
    // The cast yields null for a missing part as well as for one that is not XML.
    if (!markup)
        throw ZAException(ERR_OBJECT_RESOURCE_DICTIONARY_NOT_FOUND);
    pushDictionary(open(markup->getRoot("ResourceDictionary", ERR_ACCESS_SYNTAX_ERROR), *markup));
}

ResourceScope::Dictionary& ResourceScope::open(const ZolvyXML::XmlNavigator& element, ZAXMLPart& holder)
{
    // Frames, resources and opened_ keep the address of this entry, so it must not move while they
    // are in use.
    const auto [place, isNew] = dictionaries_.try_emplace({&holder, element.getSlot()}, Dictionary{&holder});
    Dictionary& dictionary = place->second;
    if (!std::exchange(dictionary.isOpened, true))
        opened_.push_back(&dictionary);
    if (!isNew)
        return dictionary;

    for (const ZolvyXML::XmlNavigator child : element.children()) {
        budget_.spend(kIndexedResourceWork);
        // The first of two equal keys wins. The ordinal is the number of keys already stored, so
        // the first resource gets 0 and a duplicate uses up no number.
        if (const auto key = child.findAttribute("x:Key"))
            dictionary.resources.try_emplace(std::string(*key),
                                             Resource{child, &dictionary, dictionary.resources.size()});
    }
    return dictionary;
}

ResourceScope::Resource* ResourceScope::find(Dictionary& dictionary, std::string_view key)
{
    budget_.spend(kLookupWork + static_cast<double>(key.size()));
    const auto found = dictionary.resources.find(key);
    return found == dictionary.resources.end() ? nullptr : &found->second;
}

ResourceScope::Resource* ResourceScope::enter(std::string_view key)
{
    std::pair<Resource*, size_t> definedLater{};
    // Follows outer instead of counting down, because the frames in between may belong to the user
    // of a resource and not to its definition.
    for (size_t index = frames_.size() - 1; index != kNone; index = frames_[index].outer) {
        const Frame& frame = frames_[index];
        Resource* found = frame.dictionary ? find(*frame.dictionary, key) : nullptr;
        // Inside the resource with ordinal 2, those with 0 and 1 are visible at once. Number 2
        // itself and later ones are set aside, and the nearest is taken only if no outer
        // dictionary has a fitting match.
        if (found && found->ordinal < frame.definedBefore)
            return enter(*found, frame.outer);
        if (found && !definedLater.first)
            definedLater = {found, frame.outer};
    }
    if (definedLater.first)
        return enter(*definedLater.first, definedLater.second);

    // Not std::views::reverse, which clang 14 cannot apply to this vector.
    for (auto dictionary = opened_.rbegin(); dictionary != opened_.rend(); ++dictionary)
        if (Resource* found = find(**dictionary, key))
            return enter(*found, frames_.size() - 1);
    return nullptr;
}

ResourceScope::Resource* ResourceScope::enter(Resource& resource, size_t outer)
{
    // A resource that is entered while still in use refers to itself, directly or through others,
    // and would recurse without end. The mark has to be cleared on leaving, or the next use would
    // throw too.
    if (std::exchange(resource.inUse, true))
        throw ZAException(ERR_ACCESS_MALFORMED_XPS);
    // The resource's own ordinal becomes the limit for lookups in its dictionary, and its holder
    // becomes the base for names.
    frames_.push_back({resource.dictionary->holder, resource.dictionary, outer, resource.ordinal});
    return &resource;
}

} // namespace ZolvyAccess
