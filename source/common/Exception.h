#pragma once

#include <zolvy/errors.h>

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace ZCommon {

/// Every failure inside the library. Only its code reaches the host.
class ZException : public std::exception {
public:
    /// The message is the code's name.
    explicit ZException(int32_t code) noexcept : code_(code) {}
    ZException(int32_t code, std::string message) noexcept : code_(code), message_(std::move(message)) {}

    int32_t getCode() const noexcept { return code_; }
    /// The message and the code, as the script runner logs them.
    std::string getDescription() const;

    const char* what() const noexcept override;

private:
    int32_t code_;
    std::string message_;
};

} // namespace ZCommon

namespace ZolvyXML {

/// A failure of the XML engine.
class XMLException : public ZCommon::ZException {
public:
    using ZException::ZException;
};

} // namespace ZolvyXML

namespace ZolvyAccess {

/// A failure of the package, markup, rendering or object layer.
class ZAException : public ZCommon::ZException {
public:
    using ZException::ZException;
};

} // namespace ZolvyAccess
