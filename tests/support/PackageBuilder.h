#pragma once

#include "package/FixedPagePart.h"
#include "package/Package.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ZolvyTest {

/// Text or bytes under a name: a part of a package, or an entry of a ZIP container.
struct Entry {
    Entry(std::string name, std::string data) : name(std::move(name)), data(std::move(data)) {}
    Entry(std::string name, const std::vector<std::uint8_t>& bytes)
        : name(std::move(name)), data(bytes.begin(), bytes.end())
    {
    }

    std::string name;
    std::string data;
};

/// The bytes of a ZIP container with exactly these entries.
std::string makeZip(const std::vector<Entry>& entries, bool deflate = true);
/// The entries of a ZIP container by name, pieces joined. Throws when it is damaged or has a name twice.
std::map<std::string, std::string> readZip(std::string_view zip);

/// A whole FixedPage around `content`, with the "x" prefix declared.
std::string pageMarkup(std::string_view content, double width = 100, double height = 100);

struct Related {
    std::string target;
    /// The end of an XPS relationship type ("printticket"), or a whole URI.
    std::string type = "required-resource";
};
std::string relationshipsMarkup(const std::vector<Related>& relationships);

/// Builds an XPS package in memory. Pages are "Documents/D/Pages/P.fpage" and documents
/// "Documents/D/FixedDocument.fdoc", both counted from 1; the usual extensions have content types.
///
///     auto package = PackageBuilder().page(R"(<Path .../>)", {{"Resources/a.png", png}}).open();
class PackageBuilder {
public:
    /// Adds a page of 100 x 100 with this content. The resources become parts and required resources of the page.
    PackageBuilder& page(std::string_view content, const std::vector<Entry>& resources = {});
    /// The same with the page's whole text.
    PackageBuilder& rawPage(std::string markup, const std::vector<Entry>& resources = {});
    /// Lists link targets for the last page.
    PackageBuilder& linkTargets(const std::vector<std::string>& names);
    /// Later pages go into a further document.
    PackageBuilder& nextDocument();

    /// Adds or replaces an entry; it wins over those that the builder makes.
    PackageBuilder& part(Entry entry);
    /// Leaves out an entry that the builder makes.
    PackageBuilder& without(std::string name);
    /// Adds a relationship from the part `source`, or from the package if that is empty.
    PackageBuilder& relate(const std::string& source, Related relationship);
    /// Adds an Override for a part name that starts with "/", else a Default for an extension.
    PackageBuilder& contentType(std::string nameOrExtension, std::string type);

    std::vector<Entry> entries() const;
    std::string zip() const { return makeZip(entries()); }
    std::unique_ptr<ZolvyAccess::ZAPackage> open() const;

private:
    /// For each document, the content of each page's PageContent.
    std::vector<std::vector<std::string>> documents_{1};
    std::vector<Entry> parts_;
    std::vector<std::string> omitted_;
    std::map<std::string, std::vector<Related>> relationships_;
    std::map<std::string, std::string> contentTypes_;
};

std::unique_ptr<ZolvyAccess::ZAPackage> openZip(std::string_view zip);
std::string saveToZip(ZolvyAccess::ZAPackage& package);
ZolvyAccess::ZAFixedPagePart& pageOf(ZolvyAccess::ZAPackage& package, std::size_t page = 0, std::size_t document = 0);
/// The current markup of an XML part.
std::string markupOf(ZolvyAccess::ZAPart& part);

} // namespace ZolvyTest
