#pragma once

// The frame around every exported function: the null check, the sticky error and the catch.

#include "common/Exception.h"

#include <type_traits>

namespace ZCommon {

/// The error code of the exception being handled, of whatever kind it is.
int32_t currentErrorCode() noexcept;

/// Runs the operation; 0 or the code of its failure. This also keeps exceptions out of a C library's stack frames.
template <class Operation>
int32_t errorOf(Operation&& operation) noexcept
{
    try {
        operation();
        return ERR_NONE;
    } catch (...) {
        return currentErrorCode();
    }
}

/// What an export returns when it does nothing: 0, or an empty record that carries `error`.
template <class Result>
Result neutralResult([[maybe_unused]] int32_t error = ERR_NONE) noexcept
{
    if constexpr (requires { &Result::error; }) {
        Result record{};
        record.error = error;
        return record;
    } else {
        return Result();
    }
}

/// Runs the operation. A failure goes into `error` and gives the neutral result.
template <class Operation, class Result = std::invoke_result_t<Operation>>
Result reportingTo(int32_t& error, Operation&& operation) noexcept
{
    try {
        return operation();
    } catch (...) {
        error = currentErrorCode();
        return neutralResult<Result>(error);
    }
}

/// The guard of an export that is given no record: only a record that it returns can tell of a failure.
template <class Operation>
auto guardedCall(Operation&& operation) noexcept
{
    int32_t error = ERR_NONE;
    return reportingTo(error, operation);
}

/// Whether a host's handle or record is there, names something and carries no error.
template <class Record>
bool isUsable(const Record* record) noexcept
{
    if (!record || record->error != ERR_NONE)
        return false;
    if constexpr (requires { record->payload; })
        return record->payload != nullptr;
    else
        return record->owner != nullptr;
}

/// The guard of an export that works on a handle or record: the operation runs only when that is usable, and a
/// failure stays in it.
template <class Record, class Operation, class Result = std::invoke_result_t<Operation>>
Result guardedCall(Record* record, Operation&& operation) noexcept
{
    return isUsable(record) ? reportingTo(record->error, operation) : neutralResult<Result>();
}

} // namespace ZCommon
