/*
 * Makes part handles and answers questions about the part behind one. A handle made here is a
 * plain value that holds the source's owner, a part id and a type tag. Making it looks up no part,
 * so whether the id names a live part of that type is settled later, for instance by
 * ZOHandler_doesExist. The document, page, font and core properties constructors go through
 * newFromUsable, while ZOImage_new passes its source straight to ZOHandler_new.
 */
#include "api/Guard.h"
#include "api/Records.h"

using namespace ZCommon;
using namespace ZolvyAccess;
using namespace ZolvyObjects;

namespace {

ZOHandle newFromUsable(const ZOHandle* source, unsigned short partId, ZOPartType tag)
{
    return ZOHandler_new(isUsable(source) ? source : nullptr, partId, tag);
}

} // namespace

void ZOLibrary_GetVersion(int* major, int* minor, int* revision, int* build, int* variant)
{
    store(major, ZOLVY_VERSION_MAJOR);
    store(minor, ZOLVY_VERSION_MINOR);
    store(revision, ZOLVY_VERSION_PATCH);
    store(build, 0);
    store(variant, 0);
}

void ZOLibrary_SetTempFolder(const char*) {}

ZOHandle ZOHandler_empty()
{
    return {};
}

ZOHandle ZOXHandler_empty()
{
    return {};
}

ZOHandle ZOHandler_new(const ZOHandle* source, unsigned short partId, int tag)
{
    // The new handle starts with ERR_NONE and does not inherit an error from the source.
    return source ? ZOHandle{source->owner, partId, tag, ERR_NONE} : ZOHandle{};
}

int ZOHandler_doesExist(const ZOHandle* handle)
{
    // The guard works on a copy, so the host's const handle stays as it was.
    ZOHandle copy = handle ? *handle : ZOHandle{};
    // A part of another type counts as absent: a handle tagged ZO_PART_FONT with the id of a page
    // gives 0.
    return guarded<ZAPart>(&copy, [&](auto& part) { return !part.isDeleted() && part.getType() == copy.tag; });
}

int ZOHandler_isInMemory(ZOHandle* handle)
{
    return guarded<ZAPart>(handle, [](auto& part) { return part.isLoaded(); });
}

void ZOHandler_getPartName(ZOHandle* handle, ZOString* name)
{
    guarded<ZAPart>(handle, [&](auto& part) { assignTo(name, part.getName()); });
}

ZOHandle ZODocument_new(const ZOHandle* source, unsigned short partId)
{
    return newFromUsable(source, partId, ZO_PART_FIXED_DOCUMENT);
}

ZOHandle ZOPage_new(const ZOHandle* source, unsigned short partId)
{
    return newFromUsable(source, partId, ZO_PART_FIXED_PAGE);
}

ZOHandle ZOFont_new(const ZOHandle* source, unsigned short partId)
{
    return newFromUsable(source, partId, ZO_PART_FONT);
}

ZOHandle ZOCoreProperties_new(const ZOHandle* source, unsigned short partId)
{
    return newFromUsable(source, partId, ZO_PART_CORE_PROPERTIES);
}

ZOHandle ZOImage_new(const ZOHandle* source, unsigned short partId)
{
    return ZOHandler_new(source, partId, ZO_PART_IMAGE);
}

ZOHandle ZOImage_new2(const ZOHandle* source, unsigned short partId)
{
    return ZOImage_new(source, partId);
}
