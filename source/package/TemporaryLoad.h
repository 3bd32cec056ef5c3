#pragma once

#include "package/XMLPart.h"

namespace ZolvyAccess {

/// Keeps a walk over many pages from filling the memory with their markup: at the end of its scope it unloads a part
/// that was not parsed at the beginning, unless that would lose an edit. The part may be null.
class TemporaryLoad {
public:
    explicit TemporaryLoad(ZAXMLPart* part) : part_(part && !part->isParsed() ? part : nullptr) {}
    TemporaryLoad(const TemporaryLoad&) = delete;
    TemporaryLoad& operator=(const TemporaryLoad&) = delete;

    ~TemporaryLoad()
    {
        if (part_)
            part_->unload();
    }

private:
    ZAXMLPart* part_;
};

} // namespace ZolvyAccess
