/*
 * Fills the six matrix members from a comma-separated text; "2" alone sets all six, offsets
 * included, to 2.
 */
#include "markup/readers/MatrixAdapter.h"

#include "markup/readers/Scanning.h"

namespace ZolvyAccess {

ZAXMatrixAdapter::ZAXMatrixAdapter(std::string_view text)
{
    const Scanning::NumberFields<6> fields(text);
    xx = fields.orLast(0);
    yx = fields.orLast(1);
    xy = fields.orLast(2);
    yy = fields.orLast(3);
    x0 = fields.orLast(4);
    y0 = fields.orLast(5);
}

} // namespace ZolvyAccess
