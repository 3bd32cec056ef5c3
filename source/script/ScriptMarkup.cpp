#include "script/ScriptMarkup.h"

#include "common/Numbers.h"
#include "script/ScriptLog.h"
#include "xml/XmlEscaping.h"

namespace ZolvyRunner {
namespace {

using ZolvyXML::XmlNavigator;

Binding::Type typeOf(std::string_view name)
{
    if (name == "input")
        return Binding::Type::Input;
    return name == "output" ? Binding::Type::Output : Binding::Type::Other;
}

void keepFirstReference(std::optional<std::string>& first, const XmlNavigator& element)
{
    std::string ref = requiredAttribute(element, "ref");
    if (!first)
        first = std::move(ref);
}

} // namespace

std::string requiredAttribute(const XmlNavigator& element, std::string_view name)
{
    std::string value;
    ZolvyXML::decodeReferences(value, element.getAttributeNode(name).getText());
    return value;
}

Binding::Binding(const XmlNavigator& element)
    : ref(requiredAttribute(element, "ref")), type(typeOf(requiredAttribute(element, "type"))),
      inMemory(element.findAttribute("location") == "memory"), isList(element.findAttribute("collection") == "list")
{
    if (!inMemory || element.hasAttribute("path"))
        path = requiredAttribute(element, "path");
}

ActionArguments::ActionArguments(const XmlNavigator& element)
{
    for (const XmlNavigator child : element.children()) {
        const std::string_view name = child.getCurrentNode().getLocalName();
        if (name == "in")
            keepFirstReference(in_, child);
        else if (name == "out")
            keepFirstReference(out_, child);
        else if (name == "parameter")
            parameters_.insert_or_assign(requiredAttribute(child, "name"), requiredAttribute(child, "value"));
        else
            throw ScriptFailure{"unknown action entry"};
    }
}

const std::string& ActionArguments::in() const
{
    return in_ ? *in_ : throw ScriptFailure{"action has no in reference"};
}

const std::string& ActionArguments::out() const
{
    return out_ ? *out_ : throw ScriptFailure{"action has no out reference"};
}

std::string_view ActionArguments::text(std::string_view name) const
{
    const auto found = parameters_.find(name);
    return found == parameters_.end() ? std::string_view() : found->second;
}

int32_t ActionArguments::number(std::string_view name) const
{
    return ZCommon::parseInt(text(name));
}

} // namespace ZolvyRunner
