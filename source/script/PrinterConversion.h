#pragma once

#include <chrono>
#include <string>

namespace ZolvyRunner {

/// A printer that writes XPS to a fixed file.
struct XpsPrinter {
    std::string name;
    std::string outputPath;
};

/// Prints the document, waits for the printer's file and moves that to `target`. False on any failure and after the
/// time-out; when only the move fails, the printer's file stays.
bool convertViaPrinter(const std::string& document, const std::string& target, const XpsPrinter& printer,
                       std::chrono::seconds timeout);

} // namespace ZolvyRunner
