#pragma once

#include "common/Geometry.h"
#include "package/TextSelectionEntry.h"

namespace ZolvyAccess {

struct GlyphRun;

/// Narrows the entry of a whole run to what a drag from one corner of the rectangle, in page units, to the other
/// selects. As in a text editor, the corners count only on the lines in which they lie. False when it misses the run.
bool narrowToMarquee(ZATextSelectionEntry& entry, const GlyphRun& run, const ZCommon::Box& rectangle);

} // namespace ZolvyAccess
