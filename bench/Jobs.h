#pragma once

// What the benchmark times. Each job goes through the public interface, from opening to the end, and throws on failure.

#include <string>

namespace ZolvyBench {

void open(const std::string& input);
void fetchPages(const std::string& input);
/// Every page to RGB at 96 dpi, releasing each.
void render(const std::string& input, bool antialias);
void exportToPdf(const std::string& input, const std::string& output);
void save(const std::string& input, const std::string& output);
void merge(const std::string& input, const std::string& output);
/// One page for each row of the CSV file, from a template of one line of text.
void generate(const std::string& csv, const std::string& font, const std::string& output);

/// A font file for `generate`. The search is no part of any job.
std::string findFont();

} // namespace ZolvyBench
