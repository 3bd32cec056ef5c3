/*
 * Runs the library's jobs on the packages from the hostile and honest lists. Hostile ones may
 * fail, but only with a listed error, without output or leftover files, within limits of time and
 * memory, and without spoiling the next job. Honest ones must succeed. Each test builds its
 * package through zipOf() or sets isFullSize itself, since the recipes read that global while they
 * build; then run() opens the package and does one job.
 */
#include "common/Exception.h"
#include "hostile/Ingredients.h"
#include "hostile/Jobs.h"
#include "support/Files.h"
#include "support/Fonts.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/resource.h>

namespace ZolvyTest {
namespace {

using std::string;

constexpr size_t kMegabyte = 1 << 20;
/// The sanitizers slow the library down and multiply its memory, so under them all inputs are small.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kCostsCount = false;
#else
constexpr bool kCostsCount = true;
#endif
/// Twice what we promise, because a busy machine slows even the processor. What these inputs guard against takes
/// minutes.
constexpr double kMostSeconds = 20;
// The type of the 2 matters, as an int would overflow in this shift.
constexpr size_t kMostMemory = size_t{2} << 30;

/// Of the processor, which other programs do not affect as they do the clock. Child processes count.
double secondsUsed()
{
    double seconds = 0;
    // Children are included once they have ended and been waited for.
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        for (const timeval& time : {usage.ru_utime, usage.ru_stime})
            seconds += static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    }
    return seconds;
}

/// The most bytes that the process has held since the last call.
size_t takePeakMemory()
{
    std::ifstream status("/proc/self/status");
    size_t kilobytes = 0;
    for (string word; status >> word;)
        if (word == "VmHWM:")
            status >> kilobytes;
    // Writing 5 resets the peak that VmHWM reports, so the next call covers only what happens from
    // here on. The value read above is in kilobytes.
    std::ofstream("/proc/self/clear_refs") << 5;
    return kilobytes << 10;
}

bool isListed(int32_t error)
{
    // A code is taken as listed if the message of its exception starts with its name.
    return error == ERR_NONE || std::string_view(ZCommon::ZException(error).what()).starts_with("ERR_");
}

/// Opens the package anew and does the job, which must print nothing and leave no file but a finished result.
int32_t run(const Job& job, const string& zip)
{
    const ScratchFolder folder;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Opened after the capture has begun, so that what opening prints is caught too.
    OwnedPackage package(zip);
    // A package that does not open keeps its error, and the job is not tried.
    const int32_t error = package->error != ERR_NONE ? package->error : job.run(package, folder.path("result"));
    EXPECT_EQ(testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout(), "");
    for (const string& name : folder.list())
        EXPECT_TRUE(name == "result" && error == ERR_NONE) << name << " was left behind";
    return error;
}

string zipOf(const Input& input, bool fullSize)
{
    // Has to be set before zip(), which builds the package only now and takes its sizes from it.
    isFullSize = fullSize;
    return input.zip();
}

const Job& hardestJobOf(const Input& input)
{
    // The result is used without a check, so hardestJob must be the exact name of a job in the
    // list.
    return *std::ranges::find(allJobs(), std::string_view(input.hardestJob), &Job::name);
}

string nameOf(const testing::TestParamInfo<Input>& input)
{
    // GoogleTest accepts letters, digits and underscores here, and each name once in a suite.
    return input.param.name;
}

class Hostile : public testing::TestWithParam<Input> {};

TEST_P(Hostile, EveryJobEndsWithAResultOrAnErrorAndHarmsNoOther)
{
    const string sound = onePage(glyphs("OriginX='9' OriginY='99' FontRenderingEmSize='90' Indices='0'"),
                                 {{"font.ttf", trueTypeFontOf({scribbledGlyph(4)})}})
                             .zip();
    const string zip = zipOf(GetParam(), false);
    for (const Job& job : allJobs()) {
        EXPECT_PRED1(isListed, run(job, zip)) << job.name;
        // A plain package goes through the same job straight afterwards, which shows whether the
        // hostile one left anything broken in the process.
        EXPECT_EQ(run(job, sound), ERR_NONE) << job.name;
    }
}

TEST_P(Hostile, TakesLimitedTimeAndMemory)
{
    if (!kCostsCount)
        GTEST_SKIP();
    // Built before measuring starts, so the cost of making the input is not charged to the
    // library.
    const string zip = zipOf(GetParam(), true);
    ASSERT_LE(zip.size(), kMegabyte);

    // Called for its side effect: it forgets the peak reached so far.
    takePeakMemory();
    const double start = secondsUsed();
    EXPECT_PRED1(isListed, run(hardestJobOf(GetParam()), zip));
    EXPECT_LT(secondsUsed() - start, kMostSeconds);
    EXPECT_LT(takePeakMemory(), kMostMemory);
}

INSTANTIATE_TEST_SUITE_P(, Hostile, testing::ValuesIn(hostileInputs()), nameOf);

class Honest : public testing::TestWithParam<Input> {};

TEST_P(Honest, MeetsNoLimit)
{
    EXPECT_EQ(run(hardestJobOf(GetParam()), zipOf(GetParam(), kCostsCount)), ERR_NONE);
}

INSTANTIATE_TEST_SUITE_P(, Honest, testing::ValuesIn(honestInputs()), nameOf);

string honestZip(std::string_view name)
{
    // Also leaves isFullSize set, on which later calls of scaled() in the same test depend.
    return zipOf(*std::ranges::find(honestInputs(), name, &Input::name), kCostsCount);
}

TEST(HonestUse, PrintResolutionMeetsNoLimit)
{
    // A page of 1000 units of 1/96 inch is 10.42 inches wide, which makes 6250 dots.
    const int side = kCostsCount ? 6250 : 300; // 600 dots per inch
    std::vector<uint8_t> rgb(size_t{3} * side * side);
    for (const char* name : {"Drawing", "SlidesWithShadows", "TiledBrushes"}) {
        OwnedPackage package(honestZip(name));
        ZOHandle page = package.page();
        ZOPage_renderToImage(&page, rgb.data(), side, side, true, false);
        EXPECT_EQ(page.error, ERR_NONE) << name;
    }
}

TEST(HonestUse, MergedDocumentsBringTheirAllowanceAlong)
{
    const ScratchFolder folder;
    const string zip = honestZip("SlidesWithShadows");
    OwnedPackage merged(ZOPackage_create(false, "merged.xps"));
    for (int i = 0; i < scaled(60); ++i)
        ZOPackage_addDocument(&merged, OwnedPackage(zip).document(), nullptr, nullptr);
    ZOPackage_exportToPDF(&merged, folder.path("merged.pdf").c_str(), nullptr, nullptr);
    EXPECT_EQ(merged->error, ERR_NONE);
}

TEST(HonestUse, ReloadingAPageUsesNothingUp)
{
    // Set by hand, as this package is not built through zipOf().
    isFullSize = kCostsCount;
    OwnedPackage package(onePage(glyphs("OriginX='9' OriginY='99' FontRenderingEmSize='90' UnicodeString='abc'") +
                                     filledWith(imageBrush("/a.png")) + string(50'000, ' '),
                                 {{"font.ttf", trueTypeFont()}, {"a.png", bilevelPng(200, 200, "a")}})
                             .zip());
    ZOHandle page = package.page();
    // Stops at the first error, which the check below then reports.
    for (int i = 0; i < scaled(5000) && page.error == ERR_NONE; ++i) {
        renderPage(page, 20, 20);
        ZOPage_releaseMemoryFromImages(&page);
    }
    EXPECT_EQ(page.error, ERR_NONE);
}

} // namespace
} // namespace ZolvyTest
