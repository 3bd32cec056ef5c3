// Most changes to the bytes of markup only make it unreadable. These keep it XML, and so reach the code behind the
// parser.

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

// Supplied by libFuzzer. It changes the bytes in place, lets them grow up to the capacity and
// returns the new size.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t capacity);

namespace {

/// Numbers at the edges of cairo's and pixman's fixed point, of integers and of doubles.
constexpr std::string_view kNumbers[] = {
    "0",     "1",     "-1",     "0.5",     "2",       "50",       "360",        "0.001",      "0.00001",
    "1e-9",  "1e-30", "1e-160", "1e-308",  "5e-324",  "1000",     "16384",      "32767",      "32768",
    "65535", "65536", "1e6",    "8388607", "8388608", "-8388608", "2147483647", "4294967296", "1e12",
    "1e19",  "1e38",  "1e154",  "1e308",   "-1e308",  "1e999",    "NaN"};

// Makes one change to its own copy of the text. All choices come from the seed, so the same text
// and seed give the same result.
class Mutator {
public:
    Mutator(std::string text, unsigned seed) : text_(std::move(text)), random_(seed) {}

    /// Empty when the text has no place for the change that was drawn.
    std::string mutate()
    {
        // An entry's share of the list is its probability: numbers are replaced in three of seven
        // cases.
        constexpr bool (Mutator::*kChanges[])() = {
            &Mutator::replaceNumber, &Mutator::replaceNumber, &Mutator::replaceNumber, &Mutator::mutateValue,
            &Mutator::copyAttribute, &Mutator::copyElement,   &Mutator::removeElement};
        return (this->*kChanges[random_() % std::size(kChanges)])() ? text_ : "";
    }

private:
    static constexpr size_t kNone = std::string::npos;

    // The end of the text counts as a place, which also keeps the divisor above zero for an empty
    // text.
    size_t anywhere() { return random_() % (text_.size() + 1); }

    bool replaceNumber()
    {
        const size_t digit = text_.find_first_of("0123456789", anywhere());
        if (digit == kNone)
            return false;
        // Searches back from the digit to take in sign, point and exponent, so a hit on the 5 in
        // "-12.5" replaces all of it. If the number opens the text, the search gives npos, and
        // adding one wraps it to 0.
        const size_t start = text_.find_last_not_of("0123456789.e-", digit) + 1;
        const size_t end = text_.find_first_not_of("0123456789.e-", digit);
        text_.replace(start, end - start, kNumbers[random_() % std::size(kNumbers)]);
        return true;
    }

    /// With the blank before it.
    std::string_view anyAttribute()
    {
        const size_t equals = text_.find("=\"", anywhere());
        const size_t start = text_.rfind(' ', equals);
        const size_t end = equals == kNone ? kNone : text_.find('"', equals + 2);
        // The result looks into the text and is valid until the text changes.
        return start == kNone || end == kNone ? "" : std::string_view(text_).substr(start, end + 1 - start);
    }

    std::string_view anyElement()
    {
        const size_t start = text_.find('<', anywhere());
        int depth = 0;
        for (size_t tag = start; tag != kNone; tag = text_.find('<', tag + 1)) {
            const size_t end = text_.find('>', tag);
            if (end == kNone)
                break;
            // An opening tag counts 1, an empty element 0 and a closing tag -1. For "<a><b/></a>"
            // the depth goes 1, 1, 0, and the element is complete. A start at "</a>" gives -1 at
            // once, and so no element.
            depth += text_[tag + 1] == '/' ? -1 : text_[end - 1] != '/';
            if (depth <= 0)
                return depth < 0 ? "" : std::string_view(text_).substr(start, end + 1 - start);
        }
        return "";
    }

    // The piece must be a view into the text itself, so callers first rule out the empty result.
    size_t offsetOf(std::string_view piece) const { return static_cast<size_t>(piece.data() - text_.data()); }

    bool mutateValue()
    {
        const std::string_view attribute = anyAttribute();
        if (attribute.empty())
            return false;
        const size_t start = attribute.find('"') + 1, length = attribute.size() - 1 - start;
        // The blanks are room to grow: the mutator is told the old length as size and the padded
        // length as capacity.
        std::string value = std::string(attribute.substr(start, length)) + std::string(32, ' ');
        value.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(value.data()), length, value.size()));
        text_.replace(offsetOf(attribute) + start, length, value);
        return true;
    }

    bool copyAttribute()
    {
        const std::string_view attribute = anyAttribute(), place = anyAttribute();
        if (attribute.empty() || place.empty())
            return false;
        // The copy is needed because the view looks into the text that is about to grow. Its
        // leading blank keeps it apart from what stands before it.
        text_.insert(offsetOf(place), std::string(attribute));
        return true;
    }

    bool copyElement()
    {
        const std::string element(anyElement());
        const size_t place = text_.find('<', anywhere());
        if (element.empty() || place == kNone)
            return false;
        text_.insert(place, element);
        return true;
    }

    bool removeElement()
    {
        const std::string_view element = anyElement();
        if (!element.empty())
            text_.erase(offsetOf(element), element.size());
        // After the erasure the view may be asked for its size but no longer read.
        return !element.empty();
    }

    std::string text_;
    std::minstd_rand random_;
};

} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t capacity, unsigned seed)
{
    const std::string text(data, data + size);
    // A quarter of the seeds, and every ZIP container, go to the plain byte mutation.
    const bool onBytes = seed % 4 == 0 || text.starts_with("PK");
    const std::string changed = onBytes ? "" : Mutator(text, seed).mutate();
    // The bytes in data are still untouched here, so the fallback starts from the original input.
    if (changed.empty() || changed.size() > capacity)
        return LLVMFuzzerMutate(data, size, capacity);
    std::ranges::copy(changed, data);
    return changed.size();
}
