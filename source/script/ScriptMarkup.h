#pragma once

// What the elements of a script say. A required attribute that is missing is ERR_NAV_ATTRIBUTE_NOT_FOUND.

#include "xml/XmlNavigator.h"

#include <map>
#include <optional>
#include <string>

namespace ZolvyRunner {

/// A `file` element: it ties a reference to a file or to a package of the caller.
struct Binding {
    enum class Type { Input, Output, Other };

    explicit Binding(const ZolvyXML::XmlNavigator& element);

    /// Whether the numbered packages of an output are saved in place of its own.
    bool savesList() const { return isList && path; }

    std::string ref;
    Type type;
    bool inMemory;
    bool isList;
    /// A memory binding needs none.
    std::optional<std::string> path;
};

/// The children of an `action` element. Its constructor and the references throw ScriptFailure.
class ActionArguments {
public:
    using Parameters = std::map<std::string, std::string, std::less<>>;

    explicit ActionArguments(const ZolvyXML::XmlNavigator& element);

    const std::string& in() const;
    const std::string& out() const;

    /// Empty for a parameter that is missing.
    std::string_view text(std::string_view name) const;
    /// 0 for a parameter that is missing or no number.
    int32_t number(std::string_view name) const;
    const Parameters& getParameters() const { return parameters_; }

private:
    std::optional<std::string> in_;
    std::optional<std::string> out_;
    Parameters parameters_;
};

/// With its entities decoded.
std::string requiredAttribute(const ZolvyXML::XmlNavigator& element, std::string_view name);

} // namespace ZolvyRunner
