#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace ZolvyAccess {

/// Values by glyph index. The low indexes, which most text uses, have an array; the others take room only when they
/// are used, however many glyphs a font claims.
template <class Value>
class GlyphCache {
public:
    /// Calls `make` when the glyph has no value yet. The reference lasts until the next call.
    Value& get(uint32_t glyph, auto&& make)
    {
        std::optional<Value>& slot = glyph < low_.size() ? low_[glyph] : findSlot(glyph);
        if (!slot)
            slot = make();
        return *slot;
    }

private:
    static constexpr uint32_t kLowGlyphs = 512;

    std::optional<Value>& findSlot(uint32_t glyph)
    {
        if (glyph >= kLowGlyphs)
            return high_[glyph];
        low_.resize(glyph + 1);
        return low_.back();
    }

    std::vector<std::optional<Value>> low_;
    std::unordered_map<uint32_t, std::optional<Value>> high_;
};

} // namespace ZolvyAccess
