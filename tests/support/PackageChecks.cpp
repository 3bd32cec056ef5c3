/*
 * Searches the text of a saved package for references and checks that they lead to parts, without
 * an XML parser. Checker does all its work in the constructor: it stores the parts under
 * normalized names, reads the content types and then checks one part after the other. The parts
 * must be complete before the first reference is followed. Faults are collected as lines of text,
 * so one run reports them all, and isValidPackage fails if there are any.
 */
#include "support/PackageChecks.h"

#include "common/Text.h"
#include "support/PackageBuilder.h"

#include <filesystem>
#include <set>

namespace ZolvyTest {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

/// Every stretch of `text` between `start` and the next of the characters `ends`.
Texts between(const std::string& text, const std::string& start, const char* ends = "\"")
{
    // The search goes on from the found text, not from behind its end, so an end character can
    // also be the next start. With the start " " and the ends " }", "{X a.jpg b.icc}" gives a.jpg
    // and b.icc. If no end follows, the rest of the text is taken.
    Texts found;
    for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at)) {
        at += start.size();
        found.push_back(text.substr(at, text.find_first_of(ends, at) - at));
    }
    return found;
}

std::string valueOf(const std::string& tag, const std::string& attribute)
{
    const Texts values = between(tag, attribute + "=\"");
    return values.empty() ? "" : values.front();
}

// Makes names comparable. From "/Documents/1/Pages/1.fpage", the URI
// "../../../Resources/A%20b.png#x" becomes "/resources/a b.png". An absolute URI replaces the
// holder's folder.
std::string resolve(const fs::path& holder, std::string uri)
{
    uri = uri.substr(0, uri.find('#'));
    for (std::size_t at; (at = uri.find("%20")) != std::string::npos;)
        uri.replace(at, 3, " ");
    return ZCommon::toLowerCopy((holder.parent_path() / uri).lexically_normal().string());
}

Texts resourcesNamedIn(const std::string& markup)
{
    Texts uris = between(markup, "FontUri=\"");
    const auto add = [&](const Texts& more) { uris.insert(uris.end(), more.begin(), more.end()); };
    add(between(markup, "\"ContextColor ", " "));
    add(between(markup, "<ResourceDictionary Source=\""));
    // A value in braces names its URIs after the first space, an image and a colour profile for
    // example; a plain value is the URI itself.
    for (const std::string& source : between(markup, "ImageSource=\""))
        add(source.starts_with('{') ? between(source, " ", " }") : Texts{source});
    return uris;
}

class Checker {
public:
    explicit Checker(std::string_view zip)
    {
        for (auto& [name, data] : readZip(zip)) {
            // Enough of a conversion from UTF-16 for the ASCII that is looked for.
            std::erase(data, '\0');
            // The names are already in lower case, so "A.png" and "a.png" collide here.
            if (!parts_.emplace(resolve("/", name), data).second)
                faults += "two parts are named " + name + "\n";
        }
        // Taken out of the map, because this entry is no part and needs no content type.
        readContentTypes(parts_.extract("/[content_types].xml").mapped());
        for (const auto& [name, data] : parts_)
            check(name, data);
    }

    std::string faults;

private:
    void readContentTypes(const std::string& markup)
    {
        // The keys ".png" and "/a/b.png" share one map without clashing, as they start
        // differently.
        for (const std::string& tag : between(markup, "<Default ", ">"))
            contentTypes_["." + ZCommon::toLowerCopy(valueOf(tag, "Extension"))] = valueOf(tag, "ContentType");
        for (const std::string& tag : between(markup, "<Override ", ">"))
            contentTypes_[require("/", valueOf(tag, "PartName"))] = valueOf(tag, "ContentType");
    }

    std::string require(const fs::path& holder, const std::string& uri)
    {
        // Returned even when the part is missing, so that the caller can go on checking.
        const std::string name = resolve(holder, uri);
        if (!parts_.contains(name))
            faults += holder.string() + " names the missing " + uri + "\n";
        return name;
    }

    std::set<std::string> requireTargetsOf(const fs::path& source)
    {
        std::set<std::string> targets;
        // "/a/1.fpage" has its relationships in "/a/_rels/1.fpage.rels". The root has an empty
        // file name, which gives "/_rels/.rels". Targets with a colon are external and are
        // skipped.
        const auto part = parts_.find(source.parent_path() / "_rels" / (source.filename().string() + ".rels"));
        if (part != parts_.end())
            for (const std::string& tag : between(part->second, "<Relationship ", ">"))
                if (const std::string target = valueOf(tag, "Target"); target.find(':') == std::string::npos)
                    targets.insert(require(source, target));
        return targets;
    }

    void check(const std::string& name, const std::string& data)
    {
        const std::string extension = name.substr(std::min(name.rfind('.'), name.size()));
        // An Override for the full name goes before the Default of the extension.
        const std::string type = contentTypes_.contains(name) ? contentTypes_[name] : contentTypes_[extension];
        if (type.empty())
            faults += name + " has no content type\n";
        // The package's own relationships belong to no part. For others, "../" and the stem lead
        // from "/a/_rels/1.fpage.rels" back to "/a/1.fpage", which must exist.
        if (name == "/_rels/.rels")
            requireTargetsOf("/");
        else if (extension == ".rels")
            require(name, "../" + fs::path(name).stem().string());

        const std::set<std::string> related = requireTargetsOf(name);
        if (!type.starts_with("application/vnd.ms-package.xps-"))
            return;
        for (const std::string& uri : resourcesNamedIn(data))
            if (!related.contains(require(name, uri)))
                faults += name + " is not related to " + uri + "\n";
        // The space before Source keeps ImageSource out, which was handled above and may hold
        // braces.
        for (const char* link : {" Source=\"", "NavigateUri=\"", "OutlineTarget=\""})
            for (const std::string& uri : between(data, link))
                if (!uri.starts_with('#') && uri.find(':') == std::string::npos)
                    require(name, uri);
    }

    std::map<std::string, std::string> parts_;
    std::map<std::string, std::string> contentTypes_;
};

} // namespace

testing::AssertionResult isValidPackage(std::string_view zip)
{
    const std::string faults = Checker(zip).faults;
    return faults.empty() ? testing::AssertionSuccess() : testing::AssertionFailure() << faults;
}

} // namespace ZolvyTest
