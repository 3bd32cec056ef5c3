#include "script/MailMerge.h"

#include "script/CsvReader.h"

namespace ZolvyRunner {

void mergeMail(ZolvyAccess::ZAFixedPagePart& page, std::span<const MergeField> fields, std::string_view csv,
               ZolvyAccess::ZAFixedDocumentPart& target)
{
    CsvReader reader(csv);
    reader.skipBlankLines();
    const size_t columns = reader.scanColumns();
    for (auto row = reader.readRow(); !row.empty(); reader.skipBlankLines(), row = reader.readRow()) {
        row.resize(std::min(row.size(), columns));
        const ZolvyXML::XmlDocument::ScratchVersion filled(page.getDocument());
        for (const MergeField& field : fields) {
            const bool present = field.column >= 0 && field.column < std::ssize(row);
            page.alignObject(field.alignment, field.object, present ? row[field.column] : std::string_view());
        }
        target.insertPage(target.getNumPages(), page).compact();
    }
}

} // namespace ZolvyRunner
