#pragma once

#include "markup/Visitor.h"
#include "render/ResourceScope.h"

namespace ZolvyAccess {

class ZAFixedPagePart;

/// A page walker that can follow references to resources. Dictionaries are not walked as content: a resource is
/// visited where it is used. A subclass that overrides one of the operations below calls it, too.
class ZAXVisitorBase : public ZAXVisitor {
public:
    explicit ZAXVisitorBase(const WorkBudget& budget) : budget_(budget) {}

    void walk(ZAFixedPagePart& page);

    bool visitFixedPage(ZAXFixedPage page) override;
    void leaveFixedPage(ZAXFixedPage page) override;
    /// A Canvas.Resources without a dictionary is ERR_OBJECT_NOT_FOUND.
    bool visitCanvas(ZAXCanvas canvas) override;
    void leaveCanvas(ZAXCanvas canvas) override;
    bool visitResourceDictionary(ZAXResourceDictionary) override { return false; }

protected:
    WorkBudget budget_;
    ResourceScope scope_{budget_};
};

} // namespace ZolvyAccess
