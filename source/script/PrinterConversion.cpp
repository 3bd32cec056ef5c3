#include "script/PrinterConversion.h"

#include "common/Files.h"
#include "platform/FileSystem.h"
#include "platform/Printing.h"
#include "platform/System.h"

namespace ZolvyRunner {
namespace {

using namespace ZPlatform;

constexpr std::chrono::milliseconds kPollInterval{100};

bool awaitOutput(PrintCommand& command, const std::string& outputPath, std::chrono::seconds timeout)
{
    // Only whole seconds count, so that even a time-out of 0 gives a quick printer its chance.
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::floor<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    };

    PrinterOutput output(outputPath);
    for (; elapsed() <= timeout; ZPlatform::sleep(kPollInterval)) {
        const PrintCommand::State state = command.poll();
        if (state == PrintCommand::State::Failed)
            return false;
        if (state == PrintCommand::State::Accepted && output.isComplete())
            return true;
    }
    return false;
}

} // namespace

bool convertViaPrinter(const std::string& document, const std::string& target, const XpsPrinter& printer,
                       std::chrono::seconds timeout)
{
    removeFile(printer.outputPath);
    // What is left of an earlier job would pass for this one's.
    if (kindOf(printer.outputPath) != PathKind::Missing)
        return false;

    PrintCommand command(document, printer.name);
    if (!awaitOutput(command, printer.outputPath, timeout))
        return false;
    if (isSameFile(printer.outputPath, target))
        return true;
    if (!ZCommon::copyFile(printer.outputPath, target))
        return false;
    removeFile(printer.outputPath);
    return true;
}

} // namespace ZolvyRunner
