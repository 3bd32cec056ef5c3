#pragma once

// What stands behind the payload word of a host's records, and the host's buffers and out-parameters.

#include "common/ExportGuard.h"
#include "common/HostString.h"
#include "package/PartType.h"

#include <zolvy/zolvy.h>

#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace ZolvyObjects {

using PartIds = std::vector<ZolvyAccess::PartId>;
using Strings = std::vector<std::string>;
using PackageMap = std::map<std::string, ZOHandle, std::less<>>;
using OptionMap = std::map<std::string, std::string, std::less<>>;

/// Names, as `Type`, what a record's payload points to.
template <class Record>
struct Payload;

template <>
struct Payload<ZOString> {
    using Type = std::string;
};
template <>
struct Payload<ZOStringVector> {
    using Type = Strings;
};
template <>
struct Payload<ZOVector> {
    using Type = PartIds;
};
template <>
struct Payload<ZOPackageMap> {
    using Type = PackageMap;
};
template <>
struct Payload<ZOOptions> {
    using Type = OptionMap;
};

/// Null unless the record is usable.
template <class Record>
auto* contentOf(const Record* record) noexcept
{
    return static_cast<typename Payload<Record>::Type*>(ZCommon::isUsable(record) ? record->payload : nullptr);
}

/// A new record, which the host frees. It carries the error when there is no memory for it.
template <class Record, class... Arguments>
Record newRecord(Arguments&&... arguments) noexcept
{
    return ZCommon::guardedCall([&] {
        Record record{};
        record.payload = new typename Payload<Record>::Type(std::forward<Arguments>(arguments)...);
        return record;
    });
}

/// Frees the payload whatever the error word says.
template <class Record>
void deleteRecord(Record* record) noexcept
{
    if (record)
        delete static_cast<typename Payload<Record>::Type*>(std::exchange(record->payload, nullptr));
}

/// The guard of an export that works on a record: runs the operation on its payload when the record is usable.
template <class Record, class Operation>
auto guardedRecord(Record* record, Operation&& operation) noexcept
{
    return ZCommon::guardedCall(record, [&] { return operation(*contentOf(record)); });
}

/// Appends to a vector that the host passed by value and returns its new size; 0 when it is not usable.
inline int appendTo(ZOVector vector, const PartIds& ids)
{
    PartIds* target = contentOf(&vector);
    if (!target)
        return 0;
    target->insert(target->end(), ids.begin(), ids.end());
    return static_cast<int>(target->size());
}

/// Empty for a record without payload.
inline const OptionMap& optionsOf(ZOOptions options) noexcept
{
    static const OptionMap none;
    return options.payload ? *static_cast<const OptionMap*>(options.payload) : none;
}

/// A host's buffer; empty when it is null or its size negative.
inline std::span<uint8_t> bufferOf(void* buffer, int capacity) noexcept
{
    return {static_cast<uint8_t*>(buffer), buffer && capacity > 0 ? static_cast<size_t>(capacity) : 0};
}

inline std::span<const uint8_t> bufferOf(const void* bytes, int length) noexcept
{
    return bufferOf(const_cast<void*>(bytes), length);
}

/// Writes an out-parameter, unless the host passed null.
template <class Value>
void store(Value* out, std::type_identity_t<Value> value) noexcept
{
    if (out)
        *out = value;
}

} // namespace ZolvyObjects
