/*
 * Forwards the visits for particular kinds of part to visitPart, so a visitor that overrides only
 * visitPart still receives them. The part headers are needed for the conversion to the base class.
 */
#include "package/Visitor.h"

#include "package/FixedDocumentPart.h"
#include "package/FixedPagePart.h"
#include "package/FontPart.h"
#include "package/ImagePart.h"
#include "package/Relationships.h"

namespace ZolvyAccess {

void ZAVisitor::visitRelationship(ZARelationship& part)
{
    visitPart(part);
}

void ZAVisitor::visitImage(ZAImagePart& part)
{
    visitPart(part);
}

void ZAVisitor::visitFont(ZAFontPart& part)
{
    visitPart(part);
}

void ZAVisitor::visitFixedPage(ZAFixedPagePart& part)
{
    visitPart(part);
}

void ZAVisitor::visitFixedDocument(ZAFixedDocumentPart& part)
{
    visitPart(part);
}

} // namespace ZolvyAccess
