#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZolvyRunner {

/// Reads CSV text as it stands, without transcoding. Rows end with CR, LF or both; the first row is data like any
/// other.
class CsvReader {
public:
    /// The text must outlive the reader.
    explicit CsvReader(std::string_view text) : rest_(text) {}

    /// Counts the fields of the next row, without consuming it, and settles on the separator that yields more of them:
    /// the comma, also in a tie, or the semicolon.
    size_t scanColumns();

    /// The fields of the next row; none at the end of the text. A blank line is one empty field.
    std::vector<std::string> readRow();

    void skipBlankLines();

private:
    struct Field {
        std::string text;
        bool endsRow = false;
    };

    std::optional<Field> readField();
    bool consume(std::string_view expected);
    size_t countFields(char separator) const;

    std::string_view rest_;
    char separator_ = ',';
};

} // namespace ZolvyRunner
