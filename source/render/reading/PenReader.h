#pragma once

#include "markup/Elements.h"
#include "render/painting/Pen.h"

namespace ZolvyAccess {

/// The pen of a stroked path. It has one cap for all ends: the end cap if there is one, else the dash cap.
void readPen(const ZAXPath& path, Pen& pen);

} // namespace ZolvyAccess
