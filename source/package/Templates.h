/*
 * Holds the starting XML of new parts as constants, each joined from adjacent raw literals into
 * one string without line breaks. Some of the texts depend on each other: the package
 * relationships point to the sequence, the sequence with a document points to that document, and
 * the content types cover the extensions of both. A changed path or extension therefore has to be
 * carried through all of them.
 */
#pragma once

#include <string_view>

/// The texts that new parts start from.
namespace ZolvyAccess::Templates {

// The leading slash makes the target absolute within the package. R1 is taken from the start, and
// relationship ids must be unique within their part.
inline constexpr std::string_view kPackageRelationships =
    R"(<?xml version="1.0" encoding="utf-8"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Target="/FixedDocumentSequence.fdseq" Id="R1" )"
    R"(Type="http://schemas.microsoft.com/xps/2005/06/fixedrepresentation"/>)"
    R"(</Relationships>)";

// Defaults apply by extension, so a part whose extension is not listed here needs an entry of its
// own.
inline constexpr std::string_view kContentTypes =
    R"(<?xml version="1.0" encoding="utf-8"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="fdoc" ContentType="application/vnd.ms-package.xps-fixeddocument+xml"/>)"
    R"(<Default Extension="fdseq" ContentType="application/vnd.ms-package.xps-fixeddocumentsequence+xml"/>)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(</Types>)";

inline constexpr std::string_view kSequenceWithDocument =
    R"(<?xml version="1.0" encoding="utf-8"?>)"
    R"(<FixedDocumentSequence xmlns="http://schemas.microsoft.com/xps/2005/06">)"
    R"(<DocumentReference Source="/Documents/1/FixedDocument.fdoc"/>)"
    R"(</FixedDocumentSequence>)";

// The root is present even without children, because SourceList::insert throws when it finds none.
inline constexpr std::string_view kEmptySequence =
    R"(<?xml version="1.0" encoding="utf-8"?>)"
    R"(<FixedDocumentSequence xmlns="http://schemas.microsoft.com/xps/2005/06"></FixedDocumentSequence>)";

inline constexpr std::string_view kDocument =
    R"(<?xml version="1.0" encoding="utf-8"?>)"
    R"(<FixedDocument xmlns="http://schemas.microsoft.com/xps/2005/06"></FixedDocument>)";

// The x prefix is bound on the root so that an x:Key added further down is in scope.
inline constexpr std::string_view kPage =
    R"(<?xml version="1.0" encoding="utf-8"?>)"
    R"(<FixedPage xmlns="http://schemas.microsoft.com/xps/2005/06" )"
    R"(xmlns:x="http://schemas.microsoft.com/xps/2005/06/resourcedictionary-key" xml:lang="en-us"></FixedPage>)";

inline constexpr std::string_view kRelationships =
    R"(<?xml version="1.0" encoding="utf-8"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"></Relationships>)";

// The dc and dcterms prefixes are bound here for elements such as dc:title and dcterms:created.
inline constexpr std::string_view kCoreProperties =
    R"(<?xml version="1.0" encoding="utf-8"?>)"
    R"(<coreProperties xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" )"
    R"(xmlns="http://schemas.openxmlformats.org/package/2006/metadata/core-properties"></coreProperties>)";

} // namespace ZolvyAccess::Templates
