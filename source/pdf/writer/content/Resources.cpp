/*
 * Collects the names that a content stream uses and writes them as its resource dictionary.
 * Patterns, XObjects and soft masks are named after their object numbers, so /x12 stands for
 * object 12, while alphas are numbered in order of first use.
 */
#include "pdf/writer/content/Resources.h"

namespace ZolvyPdf {
namespace {

void appendSection(std::string& out, std::string_view key, std::string_view prefix, const auto& objects)
{
    if (objects.empty())
        return;
    appendFormat(out, "   /%s <<", key);
    for (const PdfResource object : objects)
        appendFormat(out, " /%s%d %d 0 R", prefix, object, object);
    out += " >>\n";
}

} // namespace

// Equal alphas share a name: 0.5, 1 and 0.5 again return 0, 1 and 0, and two entries are written.
std::size_t Resources::addAlpha(double alpha)
{
    const auto [entry, isNew] = alphaIndexes_.try_emplace(alpha, alphas_.size());
    if (isNew)
        alphas_.push_back(alpha);
    return entry->second;
}

void Resources::addFont(unsigned fontId, unsigned subsetId, PdfResource font)
{
    // The entry is written at the first use of a font object; later calls add nothing.
    if (fonts_.insert(font).second)
        appendFormat(fontEntries_, "      /f-%d-%d %d 0 R\n", fontId, subsetId, font);
}

std::string Resources::dictionary() const
{
    std::string out = "<<\n";
    if (!alphas_.empty() || !softMasks_.empty()) {
        out += "   /ExtGState <<\n";
        for (std::size_t i = 0; i < alphas_.size(); ++i)
            appendFormat(out, "      /a%d << /CA %f /ca %f >>\n", i, alphas_[i], alphas_[i]);
        for (const PdfResource state : softMasks_)
            appendFormat(out, "      /s%d %d 0 R\n", state, state);
        out += "   >>\n";
    }
    appendSection(out, "Pattern", "p", patterns_);
    appendSection(out, "XObject", "x", xObjects_);
    if (!fonts_.empty())
        appendFormat(out, "   /Font <<\n%s   >>\n", fontEntries_);
    return out += ">>\n";
}

} // namespace ZolvyPdf
