/*
 * Rethrows the exception being handled to sort it by type, so it must run inside a catch block:
 * without a current exception, `throw;` terminates the program.
 */
#include "common/ExportGuard.h"

#include <new>
#include <stdexcept>

namespace ZCommon {

int32_t currentErrorCode() noexcept
{
    try {
        throw;
    } catch (const ZException& exception) {
        return exception.getCode();
    } catch (const std::bad_alloc&) {
        return ERR_OUT_OF_MEMORY;
    } catch (const std::length_error&) {
        return ERR_OUT_OF_MEMORY;
    } catch (...) {
        return ERR_GENERIC_ERROR;
    }
}

} // namespace ZCommon
