#pragma once

#include <cstddef>

namespace ZolvyAccess {

class ZAPackage;

/// Makes the adding of several parts all or nothing: unless it is told to keep them, it removes the parts that were
/// added while it lived.
class NewPartsGuard {
public:
    explicit NewPartsGuard(ZAPackage& package);
    NewPartsGuard(const NewPartsGuard&) = delete;
    NewPartsGuard& operator=(const NewPartsGuard&) = delete;
    ~NewPartsGuard();

    bool isNew(std::size_t partId) const { return partId >= firstId_; }
    void keep() noexcept { kept_ = true; }

private:
    ZAPackage& package_;
    std::size_t firstId_;
    bool kept_ = false;
};

} // namespace ZolvyAccess
