// Prints the element tree of one page of a package, as the library's visitors walk it: a line for each element that
// they are shown and for each that they leave. For whoever wonders why a document draws or edits as it does.

#include "render/visitors/ElementTree.h"

#include "common/Exception.h"
#include "package/FixedDocumentPart.h"
#include "package/FixedDocumentSequencePart.h"
#include "package/FixedPagePart.h"
#include "package/Package.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string_view>

using namespace ZolvyAccess;

namespace {

/// Nothing but digits, from 1 on.
std::size_t pageNumberOf(std::string_view text)
{
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t number = argc == 3 ? pageNumberOf(argv[2]) : 1;
    if (argc < 2 || argc > 3 || number == 0) {
        std::fprintf(stderr, "usage: %s FILE.xps [PAGE]\n", argv[0]);
        return 2;
    }

    const char* const path = argv[1];
    try {
        const auto package = ZAPackage::readFromFile(path);
        const ZAFixedDocumentSequencePart& sequence = package->getFixedDocumentSequencePart();
        if (sequence.getDocumentCount() == 0) {
            std::fprintf(stderr, "%s: the package holds no document\n", path);
            return 1;
        }
        ZAFixedDocumentPart& document = sequence.getDocumentPart(0);
        if (number > document.getNumPages()) {
            std::fprintf(stderr, "%s: no page %zu, the first document has %zu\n", path, number, document.getNumPages());
            return 1;
        }
        ZAXVisitorTest printer(std::cout);
        document.getPagePart(number - 1).getFixedPage().accept(printer);
    } catch (const ZCommon::ZException& failure) {
        std::fprintf(stderr, "%s: %s (0x%04x)\n", path, failure.what(), static_cast<unsigned>(failure.getCode()));
        return 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", path, failure.what());
        return 1;
    }
    return 0;
}
