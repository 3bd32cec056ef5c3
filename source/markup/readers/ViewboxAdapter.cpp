/*
 * Copies four parsed numbers without repeating the last, so "5,6" gives a width and height of 0.
 */
#include "markup/readers/ViewboxAdapter.h"

#include "markup/readers/Scanning.h"

namespace ZolvyAccess {

ZAXViewboxAdapter::ZAXViewboxAdapter(std::string_view text)
{
    const Scanning::NumberFields<4> fields(text);
    x = fields.values[0];
    y = fields.values[1];
    width = fields.values[2];
    height = fields.values[3];
}

} // namespace ZolvyAccess
