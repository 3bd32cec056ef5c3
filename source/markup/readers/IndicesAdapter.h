#pragma once

#include <optional>
#include <string_view>

namespace ZolvyAccess {

/// One entry of an Indices text, "(codeUnits:glyphs)index,advance,uOffset,vOffset", every part of which is optional.
/// Distances are hundredths of the em size. The numbers are as written: nothing has compared them with the font.
struct GlyphMapping {
    std::optional<int> clusterCodeUnits; ///< UTF-16 code units of the UnicodeString
    std::optional<int> clusterGlyphs;
    std::optional<int> glyphIndex;
    std::optional<double> advance;
    std::optional<double> uOffset; ///< along the baseline
    std::optional<double> vOffset; ///< upward
};

/// Reads the entries of an Indices text, which semicolons separate. It never fails: what is malformed is absent.
/// The text must outlive the reader.
class ZAXIndicesAdapter {
public:
    explicit ZAXIndicesAdapter(std::string_view text) : rest_(text), atEnd_(text.empty()) {}

    bool atEnd() const { return atEnd_; }

    /// Past the last entry, an entry with nothing in it.
    GlyphMapping next();

private:
    void readCluster(GlyphMapping& mapping);
    void readOffsets(GlyphMapping& mapping);

    std::string_view rest_;
    bool atEnd_;
};

} // namespace ZolvyAccess
