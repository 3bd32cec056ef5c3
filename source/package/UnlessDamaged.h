#pragma once

#include "common/Exception.h"

namespace ZolvyAccess {

/// Runs an operation on a part that is only a bystander, whose being damaged must not make the work on others fail.
/// Returns whether it succeeded. Lack of memory is still an error.
template <typename Operation>
bool unlessDamaged(Operation&& operation)
{
    try {
        operation();
        return true;
    } catch (const ZCommon::ZException& error) {
        if (error.getCode() == ERR_OUT_OF_MEMORY || error.getCode() == ERR_XML_OUT_OF_MEMORY)
            throw;
        return false;
    }
}

} // namespace ZolvyAccess
