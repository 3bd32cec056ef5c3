/*
 * Turns the entries of a ZIP container into the parts of a package and later hands out their
 * bytes. Scanning comes first: entries are grouped by part name, with the pieces of an interleaved
 * part joined, and then parts are created, the content types before the parts whose types depend
 * on them. Each part keeps the index of its entry, and later calls for sizes, bytes or copies come
 * back with it, so entries must not be reordered. Parsing markup also draws on one allowance for
 * the whole container, which only shrinks.
 */
#include "package/PackageReader.h"

#include "common/Limits.h"
#include "common/Text.h"
#include "package/ContentTypesPart.h"
#include "package/FixedDocumentPart.h"
#include "package/FixedDocumentSequencePart.h"
#include "package/FixedPagePart.h"
#include "package/Package.h"
#include "package/PartNames.h"
#include "package/zip/ZipWriter.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <span>

namespace ZolvyAccess {
namespace {

// Both parsePieceName and copyEntryToZip use these, so that names taken apart on reading are put
// together the same way on saving: "a/[0].piece", then "a/[1].last.piece".
constexpr std::string_view kPieceStart = "/[";
constexpr std::string_view kPieceEnd = "].piece";
constexpr std::string_view kLastPieceEnd = "].last.piece";

// `part` is a view into the parsed name, so it is valid only as long as that string is.
struct PieceName {
    std::string_view part;
    std::size_t number = SIZE_MAX; ///< stays out of every range when it cannot be read
    bool last = false;
};

/// Takes "part/[2].piece" apart.
std::optional<PieceName> parsePieceName(std::string_view name)
{
    PieceName piece;
    // Both endings have to be tested, since "].last.piece" does not end in "].piece".
    piece.last = ZCommon::endsWithIgnoreCase(name, kLastPieceEnd);
    // The last "/[" counts, so a part name that contains one itself stays whole.
    const std::size_t start = name.rfind(kPieceStart);
    if (start == std::string_view::npos || !(piece.last || ZCommon::endsWithIgnoreCase(name, kPieceEnd)))
        return std::nullopt;

    piece.part = name.substr(0, start);
    name.remove_prefix(start + kPieceStart.size());
    // Parsing stops at the "]", so "2].piece" gives 2. On failure the number keeps its initial
    // SIZE_MAX, which getPieces later refuses.
    std::from_chars(name.data(), name.data() + name.size(), piece.number);
    return piece;
}

/// Tells, without parsing, the most that some markup can hold.
struct MarkupCounter final : ZCommon::ZOutputStream {
    // Each tag has a "<" and each attribute a "=", while text may hold further "=" signs, so the
    // counts may be too high but not too low for well-formed markup. Calls add up, whatever the
    // sizes of their chunks.
    void write(const void* data, std::size_t length) override
    {
        // Pages of text inflate to megabytes, so sixteen bytes go at a time. A lane of the counts, a byte, is added up
        // before it can overflow.
        using Bytes [[gnu::vector_size(16)]] = std::uint8_t;
        // A lane grows by at most one per block, and 255 is the most that a byte holds.
        constexpr std::size_t kBlocksPerRound = 255;
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        // For 5000 bytes, the first round takes 255 blocks (4080 bytes), the second 57 (912
        // bytes), and the last 8 bytes are left to the plain loop below.
        while (length >= sizeof(Bytes)) {
            Bytes tagCounts{}, attributeCounts{};
            const std::size_t blocks = std::min(length / sizeof(Bytes), kBlocksPerRound);
            for (std::size_t block = 0; block < blocks; ++block, bytes += sizeof(Bytes)) {
                Bytes chunk;
                // Copied because `data` need not be aligned for a vector.
                std::memcpy(&chunk, bytes, sizeof chunk);
                // A match is all ones, which is minus one.
                tagCounts -= std::bit_cast<Bytes>(chunk == '<');
                attributeCounts -= std::bit_cast<Bytes>(chunk == '=');
            }
            length -= blocks * sizeof(Bytes);
            for (std::size_t lane = 0; lane < sizeof(Bytes); ++lane) {
                tags += tagCounts[lane];
                attributes += attributeCounts[lane];
            }
        }
        for (const std::uint8_t c : std::span(bytes, length)) {
            tags += c == '<';
            attributes += c == '=';
        }
    }

    std::uint64_t tags = 0;
    std::uint64_t attributes = 0;
};

} // namespace

// The order of the members matters: `input_` is bound before the pointer is moved into `zip_`, and
// the allowance is worked out from `zip_` once that exists.
ZAPackageReader::ZAPackageReader(ZAPackage& package, std::unique_ptr<ZipInput> input)
    : package_(package), input_(*input), zip_(std::move(input)),
      markupAllowance_(ZCommon::Limits::kMaxMarkupBytes * ZCommon::Limits::memoryFactor(zip_.getContainerSize()))
{
}

void ZAPackageReader::scanEntries()
{
    // All entries are gathered before any part is made, since the pieces of a part may be
    // scattered over the container in any order.
    for (ZipEntry& stored : zip_.listEntries())
        addZipEntry(std::move(stored));
    // Sorting only puts the pieces in order; gaps and duplicates are found by getPieces when the
    // part is used.
    for (Entry& entry : entries_)
        std::ranges::sort(entry.pieces, {}, &Piece::number);

    createRequiredPart(kContentTypesName, ZO_PART_CONTENT_TYPES, ERR_ACCESS_CANNOT_FIND_CONTENT_TYPES_PART);
    createRequiredPart(kPackageRelationshipsName, ZO_PART_PACKAGE_RELATIONSHIPS,
                       ERR_ACCESS_CANNOT_FIND_PACKAGE_RELATIONSHIP);
    ZAContentTypesPart& contentTypes = package_.getContentTypesPart();
    // Parts that a sequence or document has already created through its references are skipped;
    // those took their type from the reference, not from the content types.
    for (std::size_t index = 0; index < entries_.size(); ++index)
        if (!entries_[index].created)
            createPartForEntry(index, contentTypes.getPartTypeForName(entries_[index].name));
    // From here on findEntry finds nothing, so no part can be created by name after the scan.
    entriesByKey_ = {};
}

void ZAPackageReader::addZipEntry(ZipEntry stored)
{
    // An empty entry whose name ends in a slash is how ZIP stores a folder, which is no part.
    if (stored.name.ends_with('/') && stored.info.size == 0)
        return;
    if (stored.name.size() > ZCommon::Limits::kMaxEntryNameLength)
        throw ZAException(ERR_INTERNAL_OVERFLOW);

    const std::optional<PieceName> piece = parsePieceName(stored.name);
    // Only a further piece of a part that began as pieces may join an existing entry. A plain
    // entry after pieces, or a piece after a plain entry, is dropped like any other duplicate.
    std::optional<std::size_t> index = findEntry(piece ? piece->part : std::string_view(stored.name));
    // A second part of a name in use would be written again on saving, as a container that no reader agrees on. The
    // first one stands, since every lookup by name finds it.
    if (index && !(piece && entries_[*index].interleaved))
        return;
    if (!index) {
        if (entries_.size() == PartTable::kCapacity)
            throw ZAException(ERR_INIT_TOO_MANY_PARTS);
        index = entries_.size();
        entries_.push_back({.name = std::string(piece ? piece->part : stored.name), .interleaved = piece.has_value()});
        // Namesakes share a key but differ in spelling. Each lookup goes through them one by one,
        // so their number is limited.
        std::vector<std::size_t>& namesakes = entriesByKey_[partNameKey(entries_.back().name)];
        if (namesakes.size() == ZCommon::Limits::kMaxNamesakes)
            throw ZAException(ERR_INTERNAL_OVERFLOW);
        namesakes.push_back(*index);
    }
    // Moving `stored` may invalidate the view in `piece->part`, so this comes after its last use.
    // A plain entry keeps the defaults, number 0 and last, and so counts as a complete sequence of
    // one.
    entries_[*index].pieces.push_back(piece ? Piece{std::move(stored), piece->number, piece->last}
                                            : Piece{std::move(stored)});
}

// The key only picks the bucket and the exact spelling decides, unlike in
// getOrCreatePartForReference, which accepts any namesake.
std::optional<std::size_t> ZAPackageReader::findEntry(std::string_view name) const
{
    if (const auto bucket = entriesByKey_.find(partNameKey(name)); bucket != entriesByKey_.end())
        for (const std::size_t index : bucket->second)
            if (entries_[index].name == name)
                return index;
    return std::nullopt;
}

void ZAPackageReader::createRequiredPart(std::string_view name, PartType type, int missingError)
{
    const std::optional<std::size_t> index = findEntry(name);
    if (!index)
        throw ZAException(missingError);
    createPartForEntry(*index, type);
}

// Creates the part and, for a sequence or document, whatever it references: a sequence leads to
// its documents and each of those to its pages, by recursion through getOrCreatePartForReference.
ZAPart& ZAPackageReader::createPartForEntry(std::size_t index, PartType type)
{
    ZAPart& part = package_.addPart(createPartForType(type, package_, entries_[index].name));
    // Must precede the reading of references below, which needs the part's bytes.
    part.setDataSource(index);
    // Set before the part's own references are followed, so that a cycle ends as a reference to the wrong type.
    entries_[index].created = true;

    if (type == ZO_PART_FIXED_DOCUMENT_SEQUENCE) {
        auto& sequence = part.as<ZAFixedDocumentSequencePart>();
        for (const PartReference& source : sequence.getDocumentSources())
            sequence.registerDocument(getOrCreatePartForReference(source, ZO_PART_FIXED_DOCUMENT).getId());
    } else if (type == ZO_PART_FIXED_DOCUMENT) {
        for (const PartReference& source : part.as<ZAFixedDocumentPart>().getPageContents().getSources())
            getOrCreatePartForReference(source, ZO_PART_FIXED_PAGE)
                .as<ZAFixedPagePart>()
                .setOwnerDocumentId(part.getId());
    }
    return part;
}

// A part that exists with the right type is reused; otherwise the first entry of that key without
// a part is created as `type`. A document that lists itself as a page fails both ways and ends in
// the error.
ZAPart& ZAPackageReader::getOrCreatePartForReference(const PartReference& reference, PartType type)
{
    if (ZAPart* part = package_.findPartByTypeAndReference(type, reference))
        return *part;
    if (const auto bucket = entriesByKey_.find(partNameKey(reference.getName())); bucket != entriesByKey_.end())
        for (const std::size_t index : bucket->second)
            if (!entries_[index].created)
                return createPartForEntry(index, type);
    throw ZAException(ERR_INIT_DOCUMENTPART_NOT_FOUND, "ERR_INIT_DOCUMENTPART_NOT_FOUND: part:" + reference.getName());
}

const std::vector<ZAPackageReader::Piece>& ZAPackageReader::getPieces(std::size_t index) const
{
    // Three pieces must be numbered 0, 1, 2, with only the 2 marked as last. With 0, 1, 1 the
    // third position fails. Checking here instead of during the grouping means that a broken part
    // matters only once its bytes are wanted.
    const std::vector<Piece>& pieces = entries_[index].pieces;
    for (std::size_t number = 0; number < pieces.size(); ++number) {
        const Piece& piece = pieces[number];
        if (piece.number != number || piece.last != (number + 1 == pieces.size()) || !piece.stored.plausible)
            throw ZAException(ERR_ZIP_CORRUPT_READ);
    }
    return pieces;
}

std::size_t ZAPackageReader::getEntrySize(std::size_t index) const
{
    // Summed in 64 bits and bounded before the cast, since pieces that are plausible one by one
    // may be too large together.
    std::uint64_t size = 0;
    for (const Piece& piece : getPieces(index))
        size += piece.stored.info.size;
    if (size >= kZip64Placeholder)
        throw ZAException(ERR_ZIP_CORRUPT_READ);
    return static_cast<std::size_t>(size);
}

void ZAPackageReader::admitMarkup(std::size_t index)
{
    admit(index, [&](ZCommon::ZOutputStream& count) { streamEntry(index, count); });
}

std::string ZAPackageReader::readMarkup(std::size_t index)
{
    const std::size_t size = getEntrySize(index);
    std::string text;
    bool isRead = false;
    // Runs once, either inside admit or after it. The text is allocated in here so that admit can
    // refuse an oversized entry before memory is taken for it.
    const auto read = [&] {
        text.resize(size);
        readEntry(index, {reinterpret_cast<std::uint8_t*>(text.data()), text.size()});
        isRead = true;
    };
    // Markup that has to be counted is counted as it stands read, so that it is inflated and checked once.
    admit(index, [&](ZCommon::ZOutputStream& count) { read(), count.write(text.data(), text.size()); });
    if (!isRead)
        read();
    return text;
}

void ZAPackageReader::admit(std::size_t index, const std::function<void(ZCommon::ZOutputStream&)>& countMarkup)
{
    // An entry is charged once, so reading it again costs nothing.
    if (entries_[index].admitted)
        return;
    const std::size_t size = getEntrySize(index);
    std::uint64_t storedSize = 0;
    for (const Piece& piece : getPieces(index))
        storedSize += piece.stored.info.compressedSize;

    // Counting costs a pass over the markup, and inflating it once more unless it is being read; ordinary parts are
    // spared that. Any attribute may be joined to the part's name.
    constexpr std::uint64_t kUsualRatio = 12, kUsualNameLength = 100;
    // Taking the maximum first keeps the unsigned subtraction from wrapping: a name of 130 bytes
    // gives 30, one of 40 gives 0.
    const std::uint64_t longName =
        std::max<std::uint64_t>(entries_[index].name.size(), kUsualNameLength) - kUsualNameLength;
    MarkupCounter count;
    // An entry that is larger than the allowance by its size alone is not counted, as it is
    // refused below anyway.
    if ((size > kUsualRatio * storedSize || longName > 0) && static_cast<double>(size) <= markupAllowance_)
        countMarkup(count);
    // With 1000 bytes, 10 tags, 20 attributes and a `longName` of 30, this is 1000 + 50 tokens +
    // 600. Uncounted markup costs just its size.
    const auto cost = static_cast<double>(size + (count.tags + 2 * count.attributes) * sizeof(ZolvyXML::XmlToken) +
                                          count.attributes * longName);
    if (cost > markupAllowance_)
        throw ZAException(ERR_INTERNAL_OVERFLOW);
    markupAllowance_ -= cost;
    entries_[index].admitted = true;
}

void ZAPackageReader::readEntry(std::size_t index, std::span<std::uint8_t> buffer)
{
    // A buffer of 150 bytes over two pieces of 100 takes 100 from the first and 50 from the
    // second.
    for (const Piece& piece : getPieces(index)) {
        const std::size_t count = std::min<std::uint64_t>(piece.stored.info.size, buffer.size());
        zip_.read(piece.stored, buffer.first(count));
        buffer = buffer.subspan(count);
    }
}

void ZAPackageReader::streamEntry(std::size_t index, ZCommon::ZOutputStream& out)
{
    for (const Piece& piece : getPieces(index))
        zip_.stream(piece.stored, out);
}

DeflatedData ZAPackageReader::copyEntry(std::size_t index)
{
    const std::vector<Piece>& pieces = getPieces(index);
    const ZipEntry& first = pieces.front().stored;
    // Only a single deflated piece can be taken over as it is. Several pieces are separate streams
    // with their own checksums, so they are inflated and joined into one.
    if (pieces.size() > 1 || first.info.method != ZipEntryInfo::kDeflated || first.info.size == 0)
        return DeflatedData([&](ZCommon::ZOutputStream& out) { streamEntry(index, out); });

    std::string deflated;
    deflated.reserve(first.info.compressedSize);
    ZCommon::ZStringOutputStream out(deflated);
    zip_.streamCompressed(first, out);
    return {std::move(deflated), first.info.size, first.info.crc};
}

void ZAPackageReader::copyEntryToZip(std::size_t index, std::string_view newName, ZipWriter& zip)
{
    for (const Piece& piece : getPieces(index)) {
        std::string name(newName);
        // An interleaved part stays interleaved under its new name, even when it has just one
        // piece.
        if (entries_[index].interleaved)
            name.append(kPieceStart)
                .append(std::to_string(piece.number))
                .append(piece.last ? kLastPieceEnd : kPieceEnd);
        zip.add(name, piece.stored.info,
                [&](ZCommon::ZOutputStream& out) { zip_.streamCompressed(piece.stored, out); });
    }
}

} // namespace ZolvyAccess
