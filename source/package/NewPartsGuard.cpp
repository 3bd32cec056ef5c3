/*
 * Takes back the parts added to a package since the guard was made, relying on ids that follow the
 * part count: the count at the start is the first new id.
 */
#include "package/NewPartsGuard.h"

#include "common/ExportGuard.h"
#include "package/ContentTypesPart.h"
#include "package/Package.h"

namespace ZolvyAccess {

NewPartsGuard::NewPartsGuard(ZAPackage& package) : package_(package), firstId_(package.getPartCount()) {}

NewPartsGuard::~NewPartsGuard()
{
    if (kept_)
        return;
    // With firstId_ 5 and 8 parts, this visits 7, 6 and 5.
    for (std::size_t id = package_.getPartCount(); id-- > firstId_;) {
        ZAPart& part = package_.getPartById(id);
        package_.markDeleted(part);
        ZCommon::errorOf([&] { package_.getContentTypesPart().removeOverride(part.getName()); });
    }
}

} // namespace ZolvyAccess
