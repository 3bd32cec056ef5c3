#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ZolvyAccess {

/// An attribute's decoded text, or nothing; it reads like an optional string_view. Only a text with references in it,
/// which is rare, is a copy. Any other points into the markup, so the text lasts no longer than this object and no
/// longer than the next edit of its document.
class AttributeText {
public:
    AttributeText() = default;
    explicit AttributeText(std::string_view stored) : stored_(stored), present_(true) {}
    explicit AttributeText(std::string decoded) : decoded_(std::move(decoded)), present_(true) {}

    explicit operator bool() const { return present_; }

    /// Empty when the attribute is absent.
    std::string_view operator*() const { return decoded_ ? *decoded_ : stored_; }

private:
    std::string_view stored_;
    std::optional<std::string> decoded_;
    bool present_ = false;
};

} // namespace ZolvyAccess
