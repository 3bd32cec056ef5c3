#pragma once

// From a host's handles to the parts that they name, and back.

#include "common/ExportGuard.h"
#include "package/Package.h"

#include <zolvy/zolvy.h>

#include <memory>

namespace ZolvyObjects {

/// The part that a handle names, as the class `Part`, or with ZAPackage the package that holds it. The tag is not
/// trusted: a part of another class is ERR_OBJECT_TYPE_MISMATCH.
template <class Part>
Part& partOf(const ZOHandle& handle)
{
    using namespace ZolvyAccess;
    if (!handle.owner)
        throw ZAException(handle.error ? handle.error : ERR_ACCESS_PART_NOT_FOUND);
    ZAPart& part = static_cast<ZAPackage*>(handle.owner)->getPartById(handle.partId);
    if constexpr (std::is_same_v<Part, ZAPackage>)
        return part.getPackage();
    else
        return part.as<Part>();
}

/// The guard of an export that works on a handle: runs the operation on `partOf<Part>` when the handle is usable.
/// A failure stays in the handle, and in the result if that has an error word.
template <class Part, class Operation>
auto guarded(ZOHandle* handle, Operation&& operation) noexcept
{
    return ZCommon::guardedCall(handle, [&] { return operation(partOf<Part>(*handle)); });
}

inline ZOHandle handleOf(const ZolvyAccess::ZAPart& part, ZOPartType tag) noexcept
{
    return {&part.getPackage(), part.getId(), tag, ERR_NONE};
}

inline ZOHandle handleOf(const ZolvyAccess::ZAPart& part) noexcept
{
    return handleOf(part, part.getType());
}

/// A package without a FixedDocumentSequence gets a handle that is good only for destroying it.
inline ZOHandle handleOf(ZolvyAccess::ZAPackage& package) noexcept
{
    if (const ZolvyAccess::ZAPart* sequence = package.findPartByType(ZO_PART_FIXED_DOCUMENT_SEQUENCE))
        return handleOf(*sequence);
    return {&package, 0, ZO_PART_FIXED_DOCUMENT_SEQUENCE, ERR_OBJECT_NO_FIXED_DOCUMENT_SEQUENCE};
}

/// Makes the package the host's, until ZOPackage_destroyPackage.
inline ZOHandle handOver(std::unique_ptr<ZolvyAccess::ZAPackage> package) noexcept
{
    return handleOf(*package.release());
}

} // namespace ZolvyObjects
