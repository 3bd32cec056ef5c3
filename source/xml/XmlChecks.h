#pragma once

// The checks that the engine's files share.

#include "common/Exception.h"

#include <new>

namespace ZolvyXML {

/// Runs an operation that grows a text or a table: the engine has its own code for a lack of memory.
template <class Operation>
auto allocating(Operation&& operation)
{
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        throw XMLException(ERR_XML_OUT_OF_MEMORY);
    }
}

/// A depth or a prefix length as a token holds it. A negative one converts to a value that is refused too.
inline uint8_t toTokenByte(size_t value)
{
    if (value > UINT8_MAX)
        throw XMLException(ERR_PARSE_INTERNAL_OVERFLOW);
    return static_cast<uint8_t>(value);
}

} // namespace ZolvyXML
