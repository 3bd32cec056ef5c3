#pragma once

// For tests that use the library as a host does, through its public header.

#include <zolvy/zolvy.h>

#include <string>
#include <string_view>
#include <vector>

namespace ZolvyTest {

/// A record that frees itself. `&owned` is the pointer that exports take, `*owned` the record, `owned->error` a word.
template <class Record, void (*destroy)(Record*)>
class Owned {
public:
    Owned(Record record) : record_(record) {}
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { destroy(&record_); }

    Record* operator&() { return &record_; }
    Record* operator->() { return &record_; }
    Record operator*() const { return record_; }

private:
    Record record_;
};

using OwnedOptions = Owned<ZOOptions, ZOOptions_delete>;
using OwnedPackageMap = Owned<ZOPackageMap, ZOPackageMap_delete>;
using OwnedStringVector = Owned<ZOStringVector, ZOStringVector_delete>;
using OwnedSelection = Owned<ZOSelection, ZOSelection_delete>;
using OwnedTextSelection = Owned<ZOTextSelection, ZOTextSelection_delete>;

class OwnedString : public Owned<ZOString, ZOString_delete> {
public:
    using Owned::Owned;
    OwnedString(const char* text = "") : Owned(ZOString_newWithCString(text)) {}

    std::string text()
    {
        const char* const bytes = ZOString_c_str(&*this);
        return bytes ? std::string(bytes, ZOString_size(&*this)) : "";
    }
};

class OwnedVector : public Owned<ZOVector, ZOVector_delete> {
public:
    explicit OwnedVector(ZOHandle owner = {}) : Owned(ZOVector_new(owner)) {}

    std::vector<unsigned short> ids()
    {
        std::vector<unsigned short> result;
        for (int i = 0; i < ZOVector_size(&*this); ++i)
            result.push_back(ZOVector_getPartIDAtIndex(&*this, i));
        return result;
    }
};

class OwnedPackage : public Owned<ZOHandle, ZOPackage_destroyPackage> {
public:
    using Owned::Owned;
    /// Opens the bytes of a container, such as PackageBuilder's.
    explicit OwnedPackage(std::string_view zip)
        : Owned(ZOPackage_readPackageFromBuffer("test.xps", zip.data(), static_cast<int>(zip.size())))
    {
    }

    ZOHandle document(unsigned index = 0) { return ZOPackage_getDocument(&*this, index); }
    ZOHandle page(unsigned index = 0, unsigned documentIndex = 0)
    {
        ZOHandle holder = document(documentIndex);
        return ZODocument_getPage(&holder, index);
    }
    /// The pages of all documents.
    std::vector<ZOHandle> pages()
    {
        std::vector<ZOHandle> result;
        for (unsigned i = 0; i < ZOPackage_getNumberOfDocuments(&*this); ++i) {
            ZOHandle holder = document(i);
            for (unsigned j = 0; j < ZODocument_getNumberOfPages(&holder); ++j)
                result.push_back(ZODocument_getPage(&holder, j));
        }
        return result;
    }

    /// The bytes that saving gives.
    std::string zip()
    {
        unsigned size = 0;
        ZOPackage_writePackageToBuffer(&*this, nullptr, 0, &size);
        std::string bytes(size, '\0');
        ZOPackage_writePackageToBuffer(&*this, bytes.data(), static_cast<int>(size), &size);
        return bytes;
    }
};

/// What an export writes into the string that is its last argument: `textFrom(ZOHandler_getPartName, &page)`.
template <class Export, class... Arguments>
std::string textFrom(Export function, Arguments... arguments)
{
    OwnedString out;
    function(arguments..., &out);
    return out.text();
}

/// The current markup of an XML part.
inline std::string contentStreamOf(ZOHandle part)
{
    std::string text(ZOXMLPartBased_getContentStreamLength(&part), '\0');
    ZOXMLPartBased_getContentStream(&part, text.data(), static_cast<int>(text.size()));
    return text;
}

} // namespace ZolvyTest
