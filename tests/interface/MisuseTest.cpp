#include "support/Expect.h"
#include "support/Files.h"
#include "support/Fonts.h"
#include "support/Host.h"
#include "support/PackageBuilder.h"

using namespace ZolvyTest;

namespace {

template <class Result>
void release(Result result)
{
    if constexpr (std::is_same_v<Result, ZOString>)
        ZOString_delete(&result);
    else if constexpr (std::is_same_v<Result, ZOStringVector>)
        ZOStringVector_delete(&result);
    else if constexpr (std::is_same_v<Result, ZOVector>)
        ZOVector_delete(&result);
    else if constexpr (std::is_same_v<Result, ZOPackageMap>)
        ZOPackageMap_delete(&result);
    else if constexpr (std::is_same_v<Result, ZOOptions>)
        ZOOptions_delete(&result);
    else if constexpr (std::is_same_v<Result, ZOSelection>)
        ZOSelection_delete(&result);
    else if constexpr (std::is_same_v<Result, ZOTextSelection>)
        ZOTextSelection_delete(&result);
}

/// Calls a function with this handle, or a navigator on its part, wherever it takes one, and with zero and null for
/// everything else. Returns the handle's error.
template <class Result, class... Parameters>
int32_t misuse(Result (*function)(Parameters...), const ZOHandle* given)
{
    ZOHandle handle = given ? *given : ZOHandle{};
    ZOContentStreamNavigator navigator{handle.owner, handle.partId, 1, handle.error};
    [[maybe_unused]] const auto argument = [&]<class Parameter>(std::type_identity<Parameter>) -> Parameter {
        if constexpr (std::is_same_v<Parameter, ZOHandle>)
            return handle;
        else if constexpr (std::is_same_v<Parameter, ZOHandle*> || std::is_same_v<Parameter, const ZOHandle*>)
            return given ? &handle : nullptr;
        else if constexpr (std::is_same_v<Parameter, ZOContentStreamNavigator*>)
            return given ? &navigator : nullptr;
        else
            return {};
    };
    if constexpr (std::is_void_v<Result>)
        function(argument(std::type_identity<Parameters>())...);
    else
        release(function(argument(std::type_identity<Parameters>())...));
    return handle.error;
}

const struct {
    std::string_view name;
    int32_t (*misuse)(const ZOHandle*);
} kFunctions[] = {
#define FUNCTION(name) {#name, [](const ZOHandle* handle) { return misuse(name, handle); }},
#include "ObjectFunctions.inc"
};

} // namespace

TEST(Misuse, EveryObjectFunctionSurvivesNullArgumentsAndHandlesOfEveryPart)
{
    ASSERT_GE(std::size(kFunctions), 221u);
    const ScratchFolder folder;
    const std::string zip =
        PackageBuilder().page("<Canvas/>", {{"f.ttf", trueTypeFont()}, {"i.png", "no image"}}).zip();

    for (const auto& function : kFunctions) {
        if (function.name == "ZOPackage_create" || function.name == "ZOPackage_destroyPackage")
            continue;
        SCOPED_TRACE(function.name);
        function.misuse(nullptr);
        const ZOHandle empty{};
        EXPECT_EQ(function.misuse(&empty), 0);

        OwnedPackage package(zip);
        ZOPackage_setFilename(&package, folder.path("saved.xps").c_str());
        OwnedVector parts(*package);
        ZOPackage_getParts(&package, *parts);
        ZOVector_addPartID(&parts, 999);
        for (const unsigned short id : parts.ids()) {
            const ZOHandle handle = ZOHandler_new(&package, id, ZO_PART_FIXED_PAGE);
            function.misuse(&handle);
        }
        EXPECT_EQ(OwnedPackage(package.zip())->error, 0);
    }
}
