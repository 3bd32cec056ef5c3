/*
 * Makes, fills, reads and frees the records that a host holds: strings, vectors, package maps and
 * options. A record is a plain value whose payload points to a C++ object that newRecord allocates
 * and deleteRecord frees. Copies of a record share that object, so it must be deleted through just
 * one of them. Most edits go through guardedRecord, which reaches the object only when the record
 * is usable.
 */
#include "api/Records.h"

#include <unordered_set>

using namespace ZCommon;
using namespace ZolvyObjects;

namespace {

template <class Record>
int sizeOf(const Record* record)
{
    const auto* content = contentOf(record);
    // An unusable record and an empty one both give 0.
    return content ? static_cast<int>(content->size()) : 0;
}

} // namespace

ZOString ZOString_new()
{
    return newRecord<ZOString>();
}

ZOString ZOString_newWithCString(const char* text)
{
    return newRecord<ZOString>(viewOf(text));
}

int ZOString_size(const ZOString* string)
{
    return sizeOf(string);
}

const char* ZOString_c_str(const ZOString* string)
{
    const std::string* text = contentOf(string);
    // The pointer belongs to the string and lasts until that is changed or deleted. Null means an
    // unusable record; an empty string gives a pointer to its terminator.
    return text ? text->c_str() : nullptr;
}

void ZOString_delete(ZOString* string)
{
    deleteRecord(string);
}

ZOStringVector ZOStringVector_new()
{
    return newRecord<ZOStringVector>();
}

void ZOStringVector_delete(ZOStringVector* vector)
{
    deleteRecord(vector);
}

int ZOStringVector_getSize(ZOStringVector* vector)
{
    return sizeOf(vector);
}

void ZOStringVector_getString(ZOStringVector* vector, unsigned index, ZOString* text)
{
    guardedRecord(vector, [&](Strings& strings) {
        // An index past the end leaves the host's string as it was and throws nothing.
        if (index < strings.size())
            assignTo(text, strings[index]);
    });
}

void ZOStringVector_pushBack(ZOStringVector* vector, const char* text)
{
    guardedRecord(vector, [&](Strings& strings) { strings.emplace_back(viewOf(text)); });
}

void ZOStringVector_clear(ZOStringVector* vector)
{
    guardedRecord(vector, [](Strings& strings) { strings.clear(); });
}

ZOVector ZOVector_new(ZOHandle owner)
{
    ZOVector vector = newRecord<ZOVector>();
    // Only the owner is set, so an error that newRecord left in the record is kept.
    vector.owner = owner.owner;
    return vector;
}

void ZOVector_delete(ZOVector* vector)
{
    deleteRecord(vector);
}

int ZOVector_size(ZOVector* vector)
{
    return sizeOf(vector);
}

unsigned short ZOVector_getPartIDAtIndex(ZOVector* vector, unsigned index)
{
    // An index past the end gives PartId{} and throws nothing.
    return guardedRecord(vector, [&](PartIds& ids) { return index < ids.size() ? ids[index] : ZolvyAccess::PartId{}; });
}

void ZOVector_addPartID(ZOVector* vector, unsigned short partId)
{
    guardedRecord(vector, [&](PartIds& ids) { ids.push_back(partId); });
}

void ZOVector_addPart(ZOVector* vector, ZOHandle part)
{
    // Only the id is kept; the part's owner is not compared with the vector's.
    ZOVector_addPartID(vector, static_cast<unsigned short>(part.partId));
}

void ZOVector_add(ZOVector* target, ZOVector source)
{
    guardedRecord(target, [&](PartIds& ids) {
        if (const PartIds* added = contentOf(&source)) {
            // The set starts with the ids already held and grows with each one added, so repeats
            // within the source are dropped too: 1, 2 plus 2, 3, 3 gives 1, 2, 3. Adding a vector
            // to itself pushes nothing, so the loop does not run over a vector that grows.
            std::unordered_set held(ids.begin(), ids.end());
            for (const auto id : *added) {
                if (held.insert(id).second)
                    ids.push_back(id);
            }
        }
    });
}

void ZOVector_copy(ZOVector* target, ZOVector source)
{
    guardedRecord(target, [&](PartIds& ids) {
        // An unusable source leaves the target untouched, while a usable but empty one empties it.
        if (const PartIds* copied = contentOf(&source))
            ids = *copied;
    });
}

ZOPackageMap ZOPackageMap_new()
{
    return newRecord<ZOPackageMap>();
}

void ZOPackageMap_delete(ZOPackageMap* map)
{
    deleteRecord(map);
}

int ZOPackageMap_size(ZOPackageMap* map)
{
    return sizeOf(map);
}

void ZOPackageMap_clear(ZOPackageMap* map)
{
    guardedRecord(map, [](PackageMap& packages) { packages.clear(); });
}

void ZOPackageMap_addEntry(ZOPackageMap* map, const char* name, ZOHandle package)
{
    // A name that is already there gets the new handle. The map stores handles only, so clearing
    // or deleting it frees no package.
    guardedRecord(map, [&](PackageMap& packages) { packages[std::string(viewOf(name))] = package; });
}

void ZOPackageMap_getEntry(ZOPackageMap* map, int index, ZOString* name, ZOHandle* package)
{
    guardedRecord(map, [&](PackageMap& packages) {
        if (index < 0 || index >= std::ssize(packages))
            return;
        // Entries are ordered by name, so an index can shift after an insertion: with a and c,
        // index 1 is c, but once b is added it is b.
        const auto& [key, handle] = *std::next(packages.begin(), index);
        if (name) {
            // The new string is made before the old one is freed, so a failure leaves the host's
            // string intact. Since the old payload is deleted, name must point to an initialised
            // record.
            const ZOString fresh = makeHostString(key);
            deleteRecord(name);
            *name = fresh;
        }
        store(package, handle);
    });
}

ZOOptions ZOOptions_new()
{
    return newRecord<ZOOptions>();
}

void ZOOptions_setOption(ZOOptions* options, const char* key, const char* value)
{
    // Tests the payload and not the error word, so options can still be set after an earlier
    // failure. A null key is ignored without an error.
    if (options && options->payload && key) {
        auto& map = *static_cast<OptionMap*>(options->payload);
        // Setting a key again replaces its value.
        reportingTo(options->error, [&] { map.insert_or_assign(key, std::string(viewOf(value))); });
    }
}

void ZOOptions_delete(ZOOptions* options)
{
    deleteRecord(options);
}
