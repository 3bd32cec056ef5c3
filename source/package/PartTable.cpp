#include "package/PartTable.h"

#include "common/Text.h"
#include "package/PartNames.h"
#include "package/UnlessDamaged.h"

#include <algorithm>
#include <utility>
#include <charconv>

namespace ZolvyAccess {
namespace {

/// Adds every n for which `name` contains "x", n and ".".
void collectSuffixNumbers(std::string_view name, std::set<unsigned>& numbers)
{
    const char* const end = name.data() + name.size();
    for (std::size_t x = name.find('x'); x != std::string_view::npos; x = name.find('x', x + 1)) {
        const char* const digits = name.data() + x + 1;
        unsigned number = 0;
        const auto [next, error] = std::from_chars(digits, end, number);
        if (error == std::errc() && *digits != '0' && next != end && *next == '.')
            numbers.insert(number);
    }
}

std::string nameVariant(std::string_view name, unsigned number)
{
    if (!isObfuscatedFontName(name))
        return insertNameSuffix(name, std::to_string(number));
    return std::string(folderOf(name)).append("/" + std::to_string(number) + "/").append(fileNameOf(name));
}

/// Null for a part that is damaged.
const std::string* tryContentHash(ZAPart& part)
{
    const std::string* hash = nullptr;
    unlessDamaged([&] { hash = &part.getContentHash(); });
    return hash;
}

} // namespace

ZAPart& PartTable::getPartById(std::size_t id) const
{
    if (id >= parts_.size())
        throw ZAException(ERR_ACCESS_PART_ID_OUT_OF_RANGE);
    return *parts_[id].part;
}

std::vector<PartId> PartTable::getPartIds() const
{
    std::vector<PartId> ids;
    for (const Slot& slot : parts_)
        if (!slot.part->isDeleted())
            ids.push_back(slot.part->getId());
    return ids;
}

void PartTable::visitParts(ZAVisitor& visitor) const
{
    for (std::size_t id = 0; id < parts_.size(); ++id)
        if (ZAPart& part = *parts_[id].part; !part.isDeleted())
            part.accept(visitor);
}

template <typename Predicate>
ZAPart* PartTable::findByKey(std::string_view name, Predicate accepts) const
{
    const auto bucket = idsByKey_.find(partNameKey(name));
    if (bucket == idsByKey_.end())
        return nullptr;

    // A name that differs at most in case is a better match than one that is escaped differently.
    ZAPart* found = nullptr;
    for (const PartId id : bucket->second) {
        ZAPart& part = *parts_[id].part;
        if (!accepts(part))
            continue;
        if (ZCommon::equalsIgnoreCase(withoutLeadingSlash(part.getName()), withoutLeadingSlash(name)))
            return &part;
        if (!found)
            found = &part;
    }
    return found;
}

ZAPart* PartTable::findPartByType(PartType type) const
{
    const std::set<PartId>& ids = getPartIdsOfType(type);
    return ids.empty() ? nullptr : &getPartById(*ids.begin());
}

ZAPart* PartTable::findPartByName(std::string_view name) const
{
    return findByKey(
        name, [name](const ZAPart& part) { return withoutLeadingSlash(part.getName()) == withoutLeadingSlash(name); });
}

ZAPart* PartTable::findPartByReference(const PartReference& reference) const
{
    return findByKey(reference.getName(), [](const ZAPart&) { return true; });
}

ZAPart* PartTable::findPartByTypeAndReference(PartType type, const PartReference& reference) const
{
    if (type == ZO_PART_OTHER)
        return findPartByReference(reference);
    if (type == ZO_PART_REQUIRED_RESOURCE) {
        ZAPart* image = findPartByTypeAndReference(ZO_PART_IMAGE, reference);
        return image ? image : findPartByReference(reference);
    }
    return findByKey(reference.getName(), [type](const ZAPart& part) { return part.getType() == type; });
}

ZAPart* PartTable::findPartByContent(ZAPart& part)
{
    ContentIndex& index = contents_[part.getType()];
    for (; index.nextId < parts_.size(); ++index.nextId) {
        ZAPart& candidate = *parts_[index.nextId].part;
        if (candidate.getType() != part.getType() || candidate.isDeleted())
            continue;
        if (const std::string* hash = tryContentHash(candidate))
            index.idByHash[*hash] = candidate.getId();
    }

    const std::string* hash = index.idByHash.empty() ? nullptr : tryContentHash(part);
    const auto found = hash ? index.idByHash.find(*hash) : index.idByHash.end();
    return found == index.idByHash.end() ? nullptr : &getPartById(found->second);
}

bool haveEqualContent(ZAPart& a, ZAPart& b)
{
    if (a.getType() != b.getType())
        return false;
    const std::string* first = tryContentHash(a);
    const std::string* second = tryContentHash(b);
    return first && second && *first == *second;
}

bool PartTable::isPartNameFree(std::string_view name) const
{
    const std::string key = partNameKey(name);
    return !idsByKey_.contains(key) && !idsByKey_.contains(relsPartNameFor(key));
}

std::string PartTable::makeUnusedPartName(std::string_view name)
{
    if (isPartNameFree(name))
        return std::string(name);
    for (unsigned& number = nextVariant_[partNameKey(name)];; ++number)
        if (std::string variant = nameVariant(name, number); isPartNameFree(variant))
            return variant;
}

unsigned PartTable::findUnusedPartNumber()
{
    for (; numberedParts_ < parts_.size(); ++numberedParts_)
        if (const ZAPart& part = *parts_[numberedParts_].part; !part.isDeleted())
            collectSuffixNumbers(part.getName(), usedNumbers_);
    while (usedNumbers_.contains(nextNumber_))
        ++nextNumber_;
    return nextNumber_;
}

ZAPart& PartTable::addPart(std::unique_ptr<ZAPart> part)
{
    if (parts_.size() == kCapacity)
        throw ZAException(ERR_INIT_TOO_MANY_PARTS);

    const auto id = static_cast<PartId>(parts_.size());
    part->id_ = id;
    std::string key = partNameKey(part->getName());
    const Slot& slot = parts_.emplace_back(Slot{std::move(part), std::move(key)});
    try {
        idsByType_.at(slot.part->getType()).insert(id);
        indexName(slot.key, id);
    } catch (...) {
        idsByType_.at(slot.part->getType()).erase(id);
        parts_.pop_back();
        throw;
    }
    return *slot.part;
}

void PartTable::markDeleted(ZAPart& part) noexcept
{
    if (part.deleted_)
        return;
    part.deleted_ = true;
    idsByType_[part.getType()].erase(part.getId());
    contents_.erase(part.getType());
    unindexName(parts_[part.getId()].key, part.getId());
}

void PartTable::forgetContentHashes() noexcept
{
    contents_.clear();
}

void PartTable::swapPartNames(std::vector<NewName>& names)
{
    std::vector<std::string> keys;
    keys.reserve(names.size());
    try {
        for (const NewName& renamed : names) {
            std::string key = partNameKey(renamed.name);
            indexName(key, renamed.part->getId());
            keys.push_back(std::move(key));
        }
    } catch (...) {
        for (std::size_t i = 0; i < keys.size(); ++i)
            unindexName(keys[i], names[i].part->getId());
        throw;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ZAPart& part = *names[i].part;
        unindexName(std::exchange(parts_[part.getId()].key, std::move(keys[i])), part.getId());
        part.name_.swap(names[i].name);
    }
}

void PartTable::indexName(const std::string& key, PartId id)
{
    if (const auto bucket = idsByKey_.find(key); bucket != idsByKey_.end())
        bucket->second.insert(std::ranges::upper_bound(bucket->second, id), id);
    else
        idsByKey_.emplace(key, std::vector{id});
}

void PartTable::unindexName(const std::string& key, PartId id) noexcept
{
    const auto bucket = idsByKey_.find(key);
    bucket->second.erase(std::ranges::find(bucket->second, id));
    if (bucket->second.empty())
        idsByKey_.erase(bucket);

    nextVariant_.clear();
    usedNumbers_.clear();
    numberedParts_ = 0;
    nextNumber_ = 1;
}

} // namespace ZolvyAccess
