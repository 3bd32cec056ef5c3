#include "render/ResourceScope.h"

#include "package/Package.h"
#include "package/XMLPart.h"

#include <utility>

namespace ZolvyAccess {

void ResourceScope::reset(ZAXMLPart* page)
{
    frames_.assign(1, {page});
    lastResort_.clear();
    dictionaries_.clear();
}

void ResourceScope::push(const std::optional<ZAXResourceDictionary>& dictionary)
{
    const auto pushDictionary = [&](Dictionary& opened) {
        frames_.push_back({&holder(), &opened, frames_.size() - 1});
    };
    if (!dictionary)
        return frames_.push_back(Frame(frames_.back()));

    const AttributeText source = dictionary->findSource();
    if (!source)
        return pushDictionary(open(dictionary->getNavigator(), holder()));

    // Some producers leave out the leading slash of an absolute name.
    ZAPackage& package = holder().getPackage();
    ZAPart* part = package.findPartByReference(PartReference(*source, holder().getName()));
    auto* markup = dynamic_cast<ZAXMLPart*>(part ? part : package.findPartByName(*source));
    if (!markup)
        throw ZAException(ERR_OBJECT_RESOURCE_DICTIONARY_NOT_FOUND);
    pushDictionary(open(markup->getRoot("ResourceDictionary", ERR_ACCESS_SYNTAX_ERROR), *markup));
}

ResourceScope::Dictionary& ResourceScope::open(const ZolvyXML::XmlNavigator& element, ZAXMLPart& holder)
{
    const auto [place, isNew] = dictionaries_.try_emplace({&holder, element.getSlot()}, Dictionary{&holder});
    Dictionary& dictionary = place->second;
    if (!isNew)
        return dictionary;

    for (const ZolvyXML::XmlNavigator child : element.children()) {
        if (const auto key = child.findAttribute("x:Key")) {
            auto& [name, resource] =
                *dictionary.resources
                     .try_emplace(std::string(*key), Resource{child, &dictionary, dictionary.resources.size()})
                     .first;
            lastResort_[name] = &resource;
        }
    }
    return dictionary;
}

ResourceScope::Resource* ResourceScope::enter(std::string_view key)
{
    std::pair<Resource*, size_t> definedLater{};
    for (size_t index = frames_.size() - 1; index != kNone; index = frames_[index].outer) {
        const Frame& frame = frames_[index];
        if (!frame.dictionary)
            continue;
        const auto found = frame.dictionary->resources.find(key);
        if (found == frame.dictionary->resources.end())
            continue;
        if (found->second.ordinal < frame.definedBefore)
            return enter(found->second, frame.outer);
        if (!definedLater.first)
            definedLater = {&found->second, frame.outer};
    }
    if (definedLater.first)
        return enter(*definedLater.first, definedLater.second);

    const auto found = lastResort_.find(key);
    return found == lastResort_.end() ? nullptr : enter(*found->second, frames_.size() - 1);
}

ResourceScope::Resource* ResourceScope::enter(Resource& resource, size_t outer)
{
    if (std::exchange(resource.inUse, true))
        throw ZAException(ERR_ACCESS_MALFORMED_XPS);
    frames_.push_back({resource.dictionary->holder, resource.dictionary, outer, resource.ordinal});
    return &resource;
}

} // namespace ZolvyAccess
