/*
 * Checks the length against the room left instead of adding it to the count, a sum that a huge
 * length could wrap round.
 */
#include "common/OutputStream.h"

#include "common/Exception.h"

#include <algorithm>

namespace ZCommon {

void ZMemoryOutputStream::write(const void* data, size_t length)
{
    if (length > buffer_.size() - written_)
        throw ZException(ERR_BUFFER_OVERFLOW, "buffer overflow");
    std::copy_n(static_cast<const char*>(data), length, buffer_.data() + written_);
    written_ += length;
}

} // namespace ZCommon
