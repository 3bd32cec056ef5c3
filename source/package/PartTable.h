#pragma once

#include "package/Part.h"
#include "package/PartReference.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ZolvyAccess {

/// The parts of a package by id, with the indexes that keep every lookup and every new name cheap.
///
/// Lookups see only parts that are not deleted, prefer the lowest id, and give null when nothing matches.
class PartTable {
public:
    static constexpr std::size_t kCapacity = 65'536;

    /// The number of ids handed out, those of deleted parts included.
    std::size_t getPartCount() const { return parts_.size(); }
    /// Also a deleted part; ERR_ACCESS_PART_ID_OUT_OF_RANGE for an id never handed out.
    ZAPart& getPartById(std::size_t id) const;
    std::vector<PartId> getPartIds() const;
    const std::set<PartId>& getPartIdsOfType(PartType type) const { return idsByType_.at(type); }
    /// Lets every part accept the visitor, in id order.
    void visitParts(ZAVisitor& visitor) const;

    ZAPart* findPartByType(PartType type) const;
    /// Compares byte for byte, but for one leading "/". For names out of markup, use findPartByReference.
    ZAPart* findPartByName(std::string_view name) const;
    /// Accepts every spelling of the name: case and percent escapes do not matter.
    ZAPart* findPartByReference(const PartReference& reference) const;
    /// ZO_PART_OTHER stands for any type, ZO_PART_REQUIRED_RESOURCE for an image or else any type.
    ZAPart* findPartByTypeAndReference(PartType type, const PartReference& reference) const;
    /// The newest part of the same type and with the same content as `part`, which may be of another package.
    ZAPart* findPartByContent(ZAPart& part);

    /// Whether a new part, and a relationships part for it, can take the name.
    bool isPartNameFree(std::string_view name) const;
    /// `name` if it is free, else the first free one of "name_0.ext", "name_1.ext" and so on. An obfuscated font keeps
    /// its file name and goes into a numbered folder instead.
    std::string makeUnusedPartName(std::string_view name);
    /// The smallest n from 1 such that no part's name contains "x", n and ".".
    unsigned findUnusedPartNumber();

    /// Gives the part its id; ERR_INIT_TOO_MANY_PARTS when the table is full.
    ZAPart& addPart(std::unique_ptr<ZAPart> part);
    void markDeleted(ZAPart& part) noexcept;
    /// To be called when a part's content changes.
    void forgetContentHashes() noexcept;

protected:
    PartTable() = default;
    ~PartTable() = default;

    struct NewName {
        ZAPart* part;
        std::string name; ///< without a leading slash
    };
    /// Renames all of the parts or none, and leaves their old names in the list.
    void swapPartNames(std::vector<NewName>& names);

private:
    struct Slot {
        std::unique_ptr<ZAPart> part;
        std::string key; ///< of its name; kept so that removing a part cannot fail
    };

    struct ContentIndex {
        std::unordered_map<std::string, PartId> idByHash;
        std::size_t nextId = 0;
    };

    template <typename Predicate>
    ZAPart* findByKey(std::string_view name, Predicate accepts) const;
    void indexName(const std::string& key, PartId id);
    void unindexName(const std::string& key, PartId id) noexcept;

    std::vector<Slot> parts_;
    std::unordered_map<std::string, std::vector<PartId>> idsByKey_;
    std::array<std::set<PartId>, ZO_PART_REQUIRED_RESOURCE + 1> idsByType_;
    std::map<PartType, ContentIndex> contents_;

    // Where the searches for unused names and numbers go on, as long as no name has been given up.
    std::unordered_map<std::string, unsigned> nextVariant_;
    std::set<unsigned> usedNumbers_;
    std::size_t numberedParts_ = 0;
    unsigned nextNumber_ = 1;
};

/// Whether two parts, of any packages, are of one type and hold the same. A damaged part equals no other.
bool haveEqualContent(ZAPart& a, ZAPart& b);

} // namespace ZolvyAccess
