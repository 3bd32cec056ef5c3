#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ZolvyAccess {

/// A colour read from one of its three syntaxes: "#[AA]RRGGBB", "sc#[A,]R,G,B" or "ContextColor URI A,C1,C2,C3[,C4]".
struct ZAXColorAdapter {
    /// Throws ERR_OBJECT_PARSE_ERROR for any other syntax. Digits and numbers that do not parse read as 0.
    explicit ZAXColorAdapter(std::string_view text);

    /// Turns a translucent colour into the opaque one that it shows over white. The raw channels stay.
    void flattenOnWhite();

    /// The text of the colour in the syntax it came in; a three-channel ContextColor comes back as "#RRGGBB".
    std::string toColor() const;

    // sRGB, from 0 to 1
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    std::array<double, 4> channels{}; ///< of a ContextColor, as written
    bool isScRgb = false;
    bool isCmyk = false; ///< a ContextColor with four channels
    std::string profileUri;
};

} // namespace ZolvyAccess
