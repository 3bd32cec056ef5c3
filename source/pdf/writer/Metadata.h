#pragma once

#include <ctime>
#include <string>

namespace ZolvyPdf {

/// The texts about a document, as TextStrings.h describes them. They are borrowed; null is not set.
struct Metadata {
    const char* creator = nullptr;
    const char* producer = nullptr;
    const char* title = nullptr;
    const char* author = nullptr;
    const char* subject = nullptr;
    const char* keywords = nullptr;
};

/// For PDF/A it says exactly what the XMP packet says.
std::string informationDictionary(const Metadata& metadata, bool pdfA);

/// The XMP packet of a PDF/A-1B document made at the given time.
std::string xmpPacket(const Metadata& metadata, std::time_t time);

} // namespace ZolvyPdf
