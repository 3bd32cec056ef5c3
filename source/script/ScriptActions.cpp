#include "common/Files.h"
#include "common/Numbers.h"
#include "package/FixedDocumentPart.h"
#include "package/FixedDocumentSequencePart.h"
#include "package/FixedPagePart.h"
#include "package/FontPart.h"
#include "package/PartNames.h"
#include "package/TextReplacement.h"
#include "script/MailMerge.h"
#include "script/Script.h"

namespace ZolvyRunner {
namespace {

using namespace ZolvyAccess;

/// A negative index, here and for pages, wraps around to one past the end and fails like that.
ZAFixedDocumentPart& documentOf(const ZAPackage& package, int64_t index)
{
    return package.getFixedDocumentSequencePart().getDocumentPart(static_cast<size_t>(index));
}

void appendDocument(ZAPackage& target, ZAFixedDocumentPart& document)
{
    ZCommon::ZProgressReporter unheard;
    target.mergeDocument(document, unheard);
}

/// A selection without an id names object 0, which is no object of a page, so the first such one ends the merge with
/// that error; none after it needs reading, however many the count claims.
std::vector<MergeField> mergeFieldsOf(const ActionArguments& action)
{
    std::vector<MergeField> fields;
    for (int32_t i = 0, count = action.number("numberOfSelections"); i < count; ++i) {
        const std::string id = numbered("selectedID", i);
        fields.push_back({.object = action.number(id),
                          .column = action.number(numbered("selectedColumn", i)),
                          .alignment = Alignment{action.number(numbered("selectedAlignment", i))}});
        if (action.text(id).empty())
            break;
    }
    return fields;
}

/// What a replacement did, for the progress reporter's caption: the count, and a line for each font that could not
/// show the replacement.
std::string reportOf(const TextReplacement& job, ZAPackage& package)
{
    if (job.replaceCount == 0 && job.skippedFonts.empty())
        return "Could not find " + std::string(job.search);

    std::string report = "Replaced " + std::to_string(job.replaceCount) + " occurrences.";
    for (const auto& [id, runs] : job.skippedFonts) {
        auto& font = package.getPartById(id).as<ZAFontPart>();
        report.append("\nSkipped ").append(std::to_string(runs)).append(" occurrences of font ");
        report.append(fileNameOf(font.getName())).append(" (").append(font.getFamilyName());
        report.append(") due to font subsetting.");
    }
    if (!job.skippedFonts.empty())
        report += "\nYou can use the Lumen to replace this subset with the full font.";
    return report;
}

} // namespace

void ZRScript::runAction(const ZolvyXML::XmlNavigator& element)
{
    static constexpr struct {
        std::string_view id;
        void (ZRScript::*perform)(const ActionArguments&);
    } kActions[] = {
        {"package_create", &ZRScript::actionPackageCreate},
        {"document_add", &ZRScript::actionDocumentAdd},
        {"document_replace_text", &ZRScript::actionDocumentReplaceText},
        {"document_split_pages", &ZRScript::actionDocumentSplitPages},
        {"page_add", &ZRScript::actionPageAdd},
        {"package_split_documents", &ZRScript::actionPackageSplitDocuments},
        {"document_generator", &ZRScript::actionDocumentGenerator},
    };

    const int32_t version = ZCommon::parseInt(requiredAttribute(element, "ver"));
    const std::string id = requiredAttribute(element, "id");
    log_.info("+ ", id, " version ", version);

    const ActionArguments arguments(element);
    for (const auto& action : kActions) {
        if (action.id == id)
            return (this->*action.perform)(arguments);
    }
    throw ScriptFailure{"unknown action"};
}

void ZRScript::actionPackageCreate(const ActionArguments& action)
{
    const std::string& out = action.out();
    if (packages_.find(out))
        log_.warning("package refered to by ", out, " already exists");
    log_.info("creating package for ", out);
    packages_.own(out, ZAPackage::create(ZAPackage::kUntitled, action.text("addEmptyDocument") == "true"));
}

void ZRScript::actionDocumentAdd(const ActionArguments& action)
{
    ZAPackage& source = requirePackage(action.in());
    ZAPackage& target = requirePackage(action.out());
    const int32_t document = action.number("doc");
    log_.info("adding document ", document, " from ", action.in(), " to ", action.out());
    appendDocument(target, documentOf(source, document));
}

void ZRScript::actionDocumentReplaceText(const ActionArguments& action)
{
    ZAPackage& package = requirePackage(action.in());
    const int32_t document = action.number("doc");
    TextReplacement job{.search = action.text("search"), .replacement = action.text("replace")};
    log_.info("replacing \"", job.search, "\" by \"", *job.replacement, "\" in document ", document, " from ",
              action.in());
    documentOf(package, document).replaceText(job, &progress_);
    progress_.setCaption(reportOf(job, package));
}

void ZRScript::actionDocumentSplitPages(const ActionArguments& action)
{
    ZAPackage& source = requirePackage(action.in());
    const std::string& out = action.out();
    const int32_t document = action.number("doc");
    log_.info("splitting document ", document, " from ", action.in());
    const int64_t first = action.number("first");
    for (int64_t page = first, last = action.number("last"); page <= last; ++page) {
        const std::string name = numbered(out, page - first);
        log_.info("page ", page, " stored in ", name);
        ZAPackage& target = findOrCreatePackage(name, true);
        documentOf(target, 0).insertPage(0, documentOf(source, document).getPagePart(page));
    }
}

void ZRScript::actionPageAdd(const ActionArguments& action)
{
    ZAPackage& source = requirePackage(action.in());
    ZAPackage& target = requirePackage(action.out());
    const int32_t sourceDocument = action.number("src_doc");
    const int32_t sourcePage = action.number("src_page");
    const int32_t targetDocument = action.number("dest_doc");
    log_.info("adding page ", sourcePage, " from document ", sourceDocument, " from ", action.in(),
              " to the back from document ", targetDocument, " from ", action.out());
    ZAFixedPagePart& page = documentOf(source, sourceDocument).getPagePart(sourcePage);
    ZAFixedDocumentPart& document = documentOf(target, targetDocument);
    document.insertPage(document.getNumPages(), page);
}

void ZRScript::actionPackageSplitDocuments(const ActionArguments& action)
{
    ZAPackage& source = requirePackage(action.in());
    const std::string& out = action.out();
    log_.info("splitting package ", action.in(), " into seperate documents");
    const int64_t first = action.number("first");
    for (int64_t document = first, last = action.number("last"); document <= last; ++document) {
        const std::string name = numbered(out, document - first);
        log_.info("document ", document, " stored in ", name);
        ZAPackage& target = findOrCreatePackage(name, false);
        appendDocument(target, documentOf(source, document));
    }
}

void ZRScript::actionDocumentGenerator(const ActionArguments& action)
{
    const int32_t document = action.number("src_doc");
    const int32_t page = action.number("src_page");
    log_.info("adding page ", page, " from document ", document);
    ZAPackage& source = requirePackage(action.in());
    ZAPackage& target = requirePackage(action.out());
    ZAFixedPagePart& pattern = documentOf(source, document).getPagePart(page);
    ZAFixedDocumentPart& letters = documentOf(target, 0);
    mergeMail(pattern, mergeFieldsOf(action), ZCommon::readFile(std::string(action.text("csv"))), letters);
}

ZAPackage& ZRScript::requirePackage(const std::string& ref) const
{
    ZAPackage* const package = packages_.find(ref);
    return package ? *package : throw ScriptFailure{describeMissing(ref)};
}

ZAPackage& ZRScript::findOrCreatePackage(const std::string& ref, bool withDocument)
{
    ZAPackage* const package = packages_.find(ref);
    return package ? *package : packages_.own(ref, ZAPackage::create(ZAPackage::kUntitled, withDocument));
}

} // namespace ZolvyRunner
