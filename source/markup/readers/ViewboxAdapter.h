#pragma once

#include <string_view>

namespace ZolvyAccess {

/// The numbers of a text "x,y,width,height". Missing fields are 0; reading never fails.
struct ZAXViewboxAdapter {
    explicit ZAXViewboxAdapter(std::string_view text);

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

} // namespace ZolvyAccess
