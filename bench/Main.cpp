/*
 * Prints what a few jobs cost on each file given, next to the cost of inflating that file, and
 * then how the time per page changes between documents of 500 and 5,000 pages. Jobs run in child
 * processes, so one can hand its result to another only as a file in the scratch folder. The jobs
 * of the second table depend on their order: the first writes the document that the others read.
 */
#include "Jobs.h"
#include "Measure.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <unistd.h>

namespace ZolvyBench {
namespace {

namespace fs = std::filesystem;

struct Job {
    const char* name;
    std::function<void(const std::string& input, const std::string& output)> run;
};

void reportFile(const std::string& path, const fs::path& scratch)
{
    const Job jobs[] = {
        {"render", [](auto& input, auto&) { render(input, false); }},
        {"render, antialias", [](auto& input, auto&) { render(input, true); }},
        {"export to PDF", exportToPdf},
        {"save unchanged", save},
    };
    const double inflating = measureInflating(path).seconds;
    std::printf("%s: unzip -tq takes %.3f s\n", path.c_str(), inflating);
    std::printf("  %-18s %9s %9s %9s %10s\n", "", "seconds", "x unzip", "peak MiB", "output MB");

    const std::string output = scratch / "output";
    for (const Job& job : jobs) {
        // Clears what the job before left, so that the size below is printed only for a job that
        // wrote something itself.
        fs::remove(output);
        // The job runs several times, so the removal is part of it: each run then starts without
        // an output file.
        const Cost cost = measure([&] { fs::remove(output), job.run(path, output); });
        std::printf("  %-18s %9.3f %9.1f %9.1f", job.name, cost.seconds, cost.seconds / inflating, cost.peakMiB);
        if (fs::exists(output))
            std::printf(" %10.2f", static_cast<double>(fs::file_size(output)) / 1e6);
        std::printf("\n");
    }
    std::printf("\n");
}

/// The pages are as light as can be, so that a cost which grows with their number has nothing to hide behind.
void reportGrowth(const fs::path& scratch)
{
    const Job jobs[] = {
        {"generate from CSV", [font = findFont()](auto& input, auto&) { generate(input + ".csv", font, input); }},
        {"open", [](auto& input, auto&) { open(input); }},
        {"fetch every page", [](auto& input, auto&) { fetchPages(input); }},
        {"save", save},
        {"merge", merge},
        {"export to PDF", exportToPdf},
    };
    const auto microsecondsPerPage = [&](const Job& job, int pages) {
        const std::string input = scratch / (std::to_string(pages) + ".xps"), output = scratch / "output";
        std::ofstream csv(input + ".csv");
        // One row makes one page. The stream is still open while the job reads the file, so the
        // flush in std::endl is what puts the last rows there.
        for (int row = 0; row < pages; ++row)
            csv << "Customer " << row << std::endl;
        return measure([&] { fs::remove(output), job.run(input, output); }).seconds * 1e6 / pages;
    };

    std::printf("%-20s %9s %9s %9s\n", "microseconds a page", "of 500", "of 5,000", "ratio");
    for (const Job& job : jobs) {
        // A cost in proportion to the pages gives a ratio near 1; one that grows with their square
        // comes near 10.
        const double few = microsecondsPerPage(job, 500), many = microsecondsPerPage(job, 5'000);
        std::printf("  %-18s %9.1f %9.1f %9.2f\n", job.name, few, many, many / few);
    }
}

int run(std::span<char*> paths)
{
    const fs::path scratch = fs::temp_directory_path() / ("zolvy-bench-" + std::to_string(::getpid()));
    // False if the folder exists already. Stopping here keeps remove_all below from deleting a
    // folder that this run did not make.
    if (!fs::create_directory(scratch))
        return 1;
    int status = 0;
    try {
        for (const char* path : paths)
            reportFile(path, scratch);
        reportGrowth(scratch);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        status = 1;
    }
    fs::remove_all(scratch);
    return status;
}

} // namespace
} // namespace ZolvyBench

int main(int argc, char** argv)
{
    // Without arguments the span is empty and only the growth table is printed.
    return ZolvyBench::run({argv + 1, argv + argc});
}
