/*
 * Opens, creates, saves and frees packages, and leads a host from a package to its documents and
 * parts. Reading and creating end in handOver, which makes the handle that the host gets; the
 * package then lives until ZOPackage_destroyPackage deletes it. The exports about documents and
 * page counts take the same package handle, but have the guard give them its
 * ZAFixedDocumentSequencePart.
 */
#include "api/Guard.h"
#include "api/Records.h"
#include "package/FixedDocumentPart.h"
#include "package/FixedDocumentSequencePart.h"

#include <climits>

using namespace ZCommon;
using namespace ZolvyAccess;
using namespace ZolvyObjects;

ZOHandle ZOPackage_readPackageFromFile(const char* path)
{
    return guardedCall([&] { return handOver(ZAPackage::readFromFile(std::string(viewOf(path)))); });
}

ZOHandle ZOPackage_readPackageFromBuffer(const char* name, const void* bytes, int length)
{
    return guardedCall([&] { return handOver(ZAPackage::readFromMemory(viewOf(name), bufferOf(bytes, length))); });
}

ZOHandle ZOPackage_create(int withEmptyDocument, const char* name)
{
    // Only a null name is replaced by kUntitled; an empty string is passed on as it is.
    return guardedCall(
        [&] { return handOver(ZAPackage::create(name ? name : ZAPackage::kUntitled, withEmptyDocument)); });
}

void ZOPackage_destroyPackage(ZOHandle* package)
{
    // Does not look at the error word, so a package can be freed after a failed call. The owner in
    // the handle is not cleared: this handle, its copies and the handles of the package's parts
    // must not be used afterwards.
    if (package)
        delete static_cast<ZAPackage*>(package->owner);
}

void ZOPackage_setDirty(ZOHandle* package, int dirty)
{
    guarded<ZAPackage>(package, [&](auto& self) { self.setDirty(dirty); });
}

int ZOPackage_getDirty(ZOHandle* package)
{
    return guarded<ZAPackage>(package, [](auto& self) { return self.isDirty(); });
}

int ZOPackage_hasFilename(ZOHandle* package)
{
    return guarded<ZAPackage>(package, [](auto& self) { return self.hasFileName(); });
}

void ZOPackage_setFilename(ZOHandle* package, const char* name)
{
    guarded<ZAPackage>(package, [&](auto& self) { self.setFileName(viewOf(name)); });
}

void ZOPackage_getFilename(ZOHandle* package, ZOString* name)
{
    guarded<ZAPackage>(package, [&](auto& self) { assignTo(name, self.getFileName()); });
}

int ZOPackage_getParts(ZOHandle* package, ZOVector parts)
{
    // The vector comes by value, but its payload pointer is shared, so the ids reach the host. The
    // result is the whole size: 2 ids already held and 5 new ones give 7.
    return guarded<ZAPackage>(package, [&](auto& self) { return appendTo(parts, self.getPartIds()); });
}

int ZOPackage_getTypeForID(ZOHandle* package, unsigned short partId)
{
    return guarded<ZAPackage>(package, [&](auto& self) { return self.getPartById(partId).getType(); });
}

unsigned ZOPackage_getNumberOfDocuments(ZOHandle* package)
{
    return guarded<ZAFixedDocumentSequencePart>(package, [](auto& sequence) { return sequence.getDocumentCount(); });
}

ZOHandle ZOPackage_getDocument(ZOHandle* package, unsigned index)
{
    return guarded<ZAFixedDocumentSequencePart>(package, [&](auto& sequence) {
        // The index is unsigned, so one comparison is enough: with 3 documents, 2 is the last that
        // passes.
        if (index >= sequence.getDocumentCount())
            throw ZAException(ERR_OBJECT_DOCUMENT_NOT_FOUND);
        return handleOf(sequence.getDocumentPart(index));
    });
}

int ZOPackage_getDocumentNumberOf(ZOHandle* package, ZOHandle document)
{
    return guarded<ZAFixedDocumentSequencePart>(package, [&](auto& sequence) {
        // A part id means something only within its own package. Without this test, a document of
        // another package could match one here that has the same id.
        if (document.owner != package->owner)
            throw ZAException(ERR_ACCESS_UNKNOWN_DOCUMENT);
        return sequence.getDocumentIndex(document.partId);
    });
}

int ZOPackage_getNumberOfPages(ZOHandle* package)
{
    return guarded<ZAFixedDocumentSequencePart>(package, [](auto& sequence) {
        size_t pages = 0;
        for (size_t index = 0; index < sequence.getDocumentCount(); ++index)
            pages += sequence.getDocumentPart(index).getNumPages();
        return pages;
    });
}

void ZOPackage_save(ZOHandle* package)
{
    guarded<ZAPackage>(package, [](auto& self) {
        self.saveToFile(self.getFileName());
        // Comes after saveToFile, so a save that throws leaves the flag as it was.
        // ZOPackage_writePackageToFile does not clear it.
        self.setDirty(false);
    });
}

void ZOPackage_writePackageToFile(ZOHandle* package, const char* path)
{
    guarded<ZAPackage>(package, [&](auto& self) { self.saveToFile(std::string(viewOf(path))); });
}

int ZOPackage_writePackageToBuffer(ZOHandle* package, void* buffer, int capacity, unsigned* size)
{
    return guarded<ZAPackage>(package, [&](auto& self) {
        const auto target = bufferOf(buffer, capacity);
        const size_t needed = self.writeToBuffer(target);
        // The size must fit in an unsigned before store narrows it.
        if (needed > UINT_MAX)
            throw ZAException(ERR_INTERNAL_OVERFLOW);
        store(size, needed);
        // The size is stored even when the buffer is too small: 5000 bytes needed with a capacity
        // of 4096 store 5000 and return 0.
        return needed <= target.size();
    });
}
