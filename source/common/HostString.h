#pragma once

// Texts that cross the interface. The payload of a ZOString is a std::string.

#include <zolvy/types.h>

#include <string>
#include <string_view>

namespace ZCommon {

/// Null for a null pointer and for a string without payload.
inline std::string* payloadOf(const ZOString* string) noexcept
{
    return string ? static_cast<std::string*>(string->payload) : nullptr;
}

/// Replaces the text of a host's out string; one that is null or has no payload is left alone.
inline void assignTo(ZOString* out, std::string_view text)
{
    if (std::string* payload = payloadOf(out))
        payload->assign(text);
}

/// A new string, which the host frees.
inline ZOString makeHostString(std::string_view text)
{
    return {new std::string(text), 0};
}

/// A host's zero-terminated text; null counts as empty.
inline std::string_view viewOf(const char* text) noexcept
{
    return text ? text : "";
}

} // namespace ZCommon
