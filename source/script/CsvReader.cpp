#include "script/CsvReader.h"

#include <algorithm>

namespace ZolvyRunner {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

size_t CsvReader::scanColumns()
{
    const size_t byComma = countFields(',');
    const size_t bySemicolon = countFields(';');
    separator_ = bySemicolon > byComma ? ';' : ',';
    return std::max(byComma, bySemicolon);
}

std::vector<std::string> CsvReader::readRow()
{
    std::vector<std::string> row;
    while (auto field = readField()) {
        row.push_back(std::move(field->text));
        if (field->endsRow)
            break;
    }
    return row;
}

void CsvReader::skipBlankLines()
{
    while (consume("\r") || consume("\n") || consume(kByteOrderMark)) {
    }
}

std::optional<CsvReader::Field> CsvReader::readField()
{
    if (rest_.empty() || rest_.front() == '\0')
        return std::nullopt;

    Field field;
    bool quoted = false;
    while (!rest_.empty()) {
        if (!quoted && consume(kByteOrderMark))
            continue;
        const char byte = rest_.front();
        rest_.remove_prefix(1);

        if (byte == '\0' || (!quoted && byte == separator_))
            break;
        if (!quoted && (byte == '\r' || byte == '\n')) {
            if (byte == '\r')
                consume("\n");
            field.endsRow = true;
            break;
        }
        if (byte != '"' || (quoted && consume("\"")))
            field.text += byte;
        else
            quoted = !quoted;
    }
    return field;
}

bool CsvReader::consume(std::string_view expected)
{
    if (!rest_.starts_with(expected))
        return false;
    rest_.remove_prefix(expected.size());
    return true;
}

size_t CsvReader::countFields(char separator) const
{
    CsvReader trial = *this;
    trial.separator_ = separator;
    return trial.readRow().size();
}

} // namespace ZolvyRunner
