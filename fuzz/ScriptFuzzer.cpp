// The input is a script, a divider, and the file "data.csv". The script runs in the scratch folder, where it also finds
// "in.xps", and is given the memory packages "in" and "out".

#include "Harness.h"
#include "Operations.h"

#include "support/Fonts.h"
#include "support/PackageBuilder.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

#include <sys/types.h>

namespace ZolvyFuzz {
namespace {

using namespace ZolvyTest;
namespace fs = std::filesystem;

/// While it lives, the folder is the working folder and no file outside it can be opened, renamed or removed: the
/// linker leads those calls through the functions at the end of this file. Afterwards the folder is emptied.
class Confinement {
public:
    explicit Confinement(const ScratchFolder& folder)
    {
        fs::current_path(folder.path());
        current_ = &folder;
    }
    Confinement(const Confinement&) = delete;
    ~Confinement()
    {
        for (const std::string& name : current_->list())
            fs::remove(name);
        current_ = nullptr;
        fs::current_path(outerFolder_);
    }

    /// The folder never has links or subfolders, so a name without a slash cannot lead out of it.
    static bool refuses(std::string_view path)
    {
        if (!current_ || path.find('/') == std::string_view::npos)
            return false;
        errno = EACCES;
        return true;
    }

private:
    static inline const ScratchFolder* current_ = nullptr;
    fs::path outerFolder_ = fs::current_path();
};

std::string templatePackage()
{
    constexpr char kMarkup[] = R"(<Glyphs UnicodeString="NAME" FontUri="/a.otf" FontRenderingEmSize="9"
        OriginX="2" OriginY="20" Fill="#000000"/><Path Data="M0,0 L9,9" Stroke="#000000"/>)";
    const std::vector<Entry> font = {{"a.otf", cffFont()}};
    return makeZip(PackageBuilder().page(kMarkup, font).page("").nextDocument().page(kMarkup, font).entries(), false);
}

} // namespace

void fuzz(std::string_view input, const ScratchFolder& scratch)
{
    static const std::string container = templatePackage();
    const std::string script(takeField(input));
    const Confinement confinement(scratch);
    std::ofstream("in.xps") << container;
    std::ofstream("data.csv") << input;

    OwnedStringVector columns = ZOStringVector_new();
    ZOUtility_getCSVFileColumnNames("data.csv", &columns);

    OwnedPackage in(container), out = ZOPackage_create(true, nullptr);
    OwnedPackageMap inputs = ZOPackageMap_new(), outputs = ZOPackageMap_new();
    ZOPackageMap_addEntry(&inputs, "in", *in);
    ZOPackageMap_addEntry(&outputs, "out", *out);
    OwnedString log;
    ZOUtility_runScript(script.c_str(), &inputs, &outputs, nullptr, nullptr, &log);

    for (int i = 0; i < ZOPackageMap_size(&outputs); ++i) {
        OwnedString name;
        ZOHandle result{};
        ZOPackageMap_getEntry(&outputs, i, &name, &result);
        saveAndReopen(result);
        if (result.owner != out->owner)
            ZOPackage_destroyPackage(&result);
    }
}

} // namespace ZolvyFuzz

using ZolvyFuzz::Confinement;

extern "C" {

int __real_open(const char* path, int flags, ...);
int __real_rename(const char* source, const char* target);
int __real_unlink(const char* path);

int __wrap_open(const char* path, int flags, mode_t mode)
{
    return Confinement::refuses(path) ? -1 : __real_open(path, flags, mode);
}

int __wrap_rename(const char* source, const char* target)
{
    return Confinement::refuses(source) || Confinement::refuses(target) ? -1 : __real_rename(source, target);
}

int __wrap_unlink(const char* path)
{
    return Confinement::refuses(path) ? -1 : __real_unlink(path);
}
}
