#pragma once

#include "package/XMLPart.h"

#include <string>
#include <vector>

namespace ZolvyAccess {

class ZAXVisitor;

/// A resource dictionary that pages name in a Source. Another root element is ERR_ACCESS_SYNTAX_ERROR.
class ZAResourceDictionaryPart : public ZAXMLPart {
public:
    ZAResourceDictionaryPart(ZAPackage& package, std::string_view name);

    /// In document order, duplicates included.
    std::vector<std::string> getKeys();
    /// Lets the first resource with that key, if any, accept the visitor.
    void acceptResourceByKey(ZAXVisitor& visitor, std::string_view key);
};

} // namespace ZolvyAccess
