#pragma once

#include "package/Package.h"

#include <map>
#include <memory>
#include <string>

namespace ZolvyRunner {

/// The packages of a running script by reference: its own, which go when their reference is bound again or the script
/// ends, and those that the caller lent.
class NamedPackages {
public:
    using Package = ZolvyAccess::ZAPackage;

    Package* find(const std::string& ref) const
    {
        const auto found = entries_.find(ref);
        return found == entries_.end() ? nullptr : found->second.package;
    }

    Package& own(const std::string& ref, std::unique_ptr<Package> package)
    {
        Package* const address = package.get();
        entries_[ref] = {address, std::move(package)};
        return *address;
    }

    /// Null leaves the reference without a package.
    void borrow(const std::string& ref, Package* package) { entries_[ref] = {package, nullptr}; }

    bool owns(const std::string& ref) const { return find(ref) && entries_.at(ref).owned; }

    /// From now on the package is only borrowed: someone else has taken it.
    void disown(const std::string& ref) { static_cast<void>(entries_.at(ref).owned.release()); }

private:
    struct Entry {
        Package* package = nullptr;
        std::unique_ptr<Package> owned;
    };

    std::map<std::string, Entry> entries_;
};

/// The reference of one of several packages that an action makes: "out[2]".
inline std::string numbered(const std::string& ref, int64_t number)
{
    return ref + '[' + std::to_string(number) + ']';
}

inline std::string describeMissing(const std::string& ref)
{
    return "package refered to by " + ref + " does not exist";
}

} // namespace ZolvyRunner
