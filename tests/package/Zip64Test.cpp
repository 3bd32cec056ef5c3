/*
 * Checks that containers past the 16-bit and 32-bit limits of the zip format are written and read
 * correctly, with Zip64 records just where they are needed. Packages or a bare writer produce
 * containers, whose directory is then parsed here independently of the reader under test. Sparse
 * containers keep only the start and the end of their bytes, which lets offsets pass 4 GiB without
 * using that much memory. Damaged entries placed beyond 4 GiB show that the reader checks its data
 * there too.
 */
#include "package/zip/ZipReader.h"
#include "package/zip/ZipWriter.h"
#include "support/Expect.h"
#include "support/Files.h"
#include "support/PackageBuilder.h"
#include "support/Zip64Containers.h"

#include <algorithm>

namespace ZolvyTest {
namespace {

using namespace ZolvyAccess;

// The first value that no longer fits the 32-bit size and offset fields of a zip record.
constexpr std::uint64_t k4GiB = std::uint64_t{1} << 32;

// Reads a little-endian number of up to 8 bytes, starting with its highest byte: 34 12 (hex) gives
// 0x12 and then 0x1234. The cast keeps bytes from 0x80 up from being sign-extended.
std::uint64_t valueAt(std::string_view bytes, std::size_t offset, std::size_t size)
{
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}

/// Where a container uses Zip64: the entries whose directory record has an extra field, and the end records.
struct Zip64Use {
    std::vector<std::string> entries;
    bool endRecords = false;

    bool operator==(const Zip64Use&) const = default;
    // Lets a failed comparison print both values in readable form.
    friend std::ostream& operator<<(std::ostream& out, const Zip64Use& use)
    {
        return out << testing::PrintToString(use.entries) << (use.endRecords ? " and end records" : "");
    }
};

/// Reads the directory at the end of a container, of which `tail` holds the bytes from `tailStart` on.
Zip64Use zip64Use(std::string_view tail, std::uint64_t tailStart = 0)
{
    Zip64Use use;
    // The end record is the last structure in a container, so the search runs backwards;
    // compressed data might contain the same four bytes.
    const std::size_t end = tail.rfind("PK\5\6");
    std::uint64_t count = valueAt(tail, end + 10, 2);
    std::uint64_t directory = valueAt(tail, end + 16, 4);
    // The Zip64 locator takes up the 20 bytes right before the end record. The size check comes
    // first, as end - 20 would wrap around in a shorter container.
    use.endRecords = end >= 20 && tail.substr(end - 20, 4) == "PK\6\7";
    if (use.endRecords) {
        // The locator holds an offset from the start of the container, so tailStart is subtracted
        // to get an index into the tail.
        const std::size_t record = valueAt(tail, end - 12, 8) - tailStart;
        // These 64-bit values replace the ones read above, whose fields may be too narrow for the
        // real numbers.
        count = valueAt(tail, record + 32, 8);
        directory = valueAt(tail, record + 48, 8);
    }
    for (std::size_t record = directory - tailStart; count-- > 0;) {
        const std::size_t nameLength = valueAt(tail, record + 28, 2), extraLength = valueAt(tail, record + 30, 2);
        // Any extra field counts as Zip64 here, so an entry written with another kind of extra
        // field would be reported too.
        if (extraLength != 0)
            use.entries.emplace_back(tail.substr(record + 46, nameLength));
        // A directory record has 46 fixed bytes, followed by the name, the extra field and a
        // comment, whose length is added last.
        record += 46 + nameLength + extraLength + valueAt(tail, record + 32, 2);
    }
    return use;
}

/// The entries of a small package, stored, and filler entries up to `count`.
std::vector<StoredEntry> packageEntries(std::size_t count = 0)
{
    std::vector<StoredEntry> entries;
    for (const Entry& entry : PackageBuilder().page("<Path/>").entries())
        entries.push_back(storedEntry(entry.name, entry.data));
    // The running size serves as name and content, which makes each filler distinct; an entry
    // swapped with another would show up in the comparison.
    while (entries.size() < count)
        entries.push_back(storedEntry("Resources/" + std::to_string(entries.size()), std::to_string(entries.size())));
    return entries;
}

// Maps names to the bytes as they are in the container, which equal the content only for stored
// entries.
std::map<std::string, std::string> contentsOf(const std::vector<StoredEntry>& entries)
{
    std::map<std::string, std::string> contents;
    for (const StoredEntry& entry : entries)
        contents[entry.name] = entry.bytes;
    return contents;
}

TEST(Zip64, TheEndRecordsAreWrittenForMoreThan65535Entries)
{
    // Both sides of the limit: 65,535 still fits the 16-bit count and must do without Zip64 end
    // records, while one more needs them.
    for (const std::size_t count : {65'535, 65'536}) {
        SCOPED_TRACE(count);
        const std::vector<StoredEntry> entries = packageEntries(count);
        const auto package = openZip(makeZip64(entries));
        ASSERT_EQ(package->getPartCount(), count);

        const ScratchFolder folder;
        package->saveToFile(folder.path("saved.xps"));
        // An independent tool has to accept the saved file too, so that the writer and the reader
        // cannot agree on a shared mistake.
        EXPECT_EQ(runCommand("unzip -tq " + folder.path("saved.xps")).status, 0);
        const std::string saved = folder.read("saved.xps");
        EXPECT_EQ(zip64Use(saved), (Zip64Use{{}, count > 65'535}));
        EXPECT_EQ(readZip(saved), contentsOf(entries));
        EXPECT_EQ(openZip(saved)->getPartCount(), count);
    }
}

TEST(Zip64, AnEntryOf4GiBOrMoreIsSavedWithZip64FieldsOfItsOwn)
{
    std::vector<StoredEntry> entries = packageEntries();
    // Only the uncompressed size passes 4 GiB, since zeros deflate to a small fraction. The
    // reference stays valid because nothing is added to the vector afterwards.
    const StoredEntry& zeros = entries.emplace_back(deflatedZeros("Resources/zeros.bin", k4GiB + (100 << 20)));
    const auto package = openZip(makeZip64(entries));

    const ScratchFolder folder;
    const std::string path = folder.path("saved.xps");
    package->saveToFile(path);
    EXPECT_EQ(runCommand("unzip -tq " + path).status, 0);
    // The entry count and the offsets remain small, so the large entry alone has an extra field
    // and the end records are the plain ones.
    EXPECT_EQ(zip64Use(folder.read("saved.xps")), (Zip64Use{{zeros.name}, false}));

    const auto reopened = ZAPackage::readFromFile(path);
    EXPECT_EQ(reopened->getPartCount(), package->getPartCount());
    ZipReader reader(ZipInput::fromFile(path));
    std::map<std::string, std::string> contents;
    for (const ZipEntry& entry : reader.listEntries()) {
        // unzip has inflated the zeros again; they are copied as they were stored.
        if (entry.name == zeros.name) {
            EXPECT_EQ(entry.info.size, zeros.size);
            EXPECT_EQ(entry.info.compressedSize, zeros.bytes.size());
            // Puts the compressed bytes in place of the content, to match what contentsOf gives
            // for this entry in the final comparison.
            contents[entry.name] = zeros.bytes;
            continue;
        }
        ZCommon::ZStringOutputStream out(contents[entry.name]);
        reader.stream(entry, out);
    }
    EXPECT_EQ(contents, contentsOf(entries));
}

/// A container whose bytes are zero but for its first ones and those from `tailStart` on.
struct SparseContainer {
    // Has to cover the local header of the first entry, as the bytes between head and tail are not
    // kept.
    static constexpr std::size_t kHeadSize = 4096;

    std::string head;
    std::string tail;
    // Must be set before anything is written, because the output uses it to decide which bytes to
    // keep.
    std::uint64_t tailStart = 0;
    std::uint64_t size = 0;
};

// Keeps the first bytes and those from tailStart on, and merely counts the others. Whatever is
// dropped must be zero, since SparseInput returns zeros in its place.
class SparseOutput final : public ZCommon::ZOutputStream {
public:
    explicit SparseOutput(SparseContainer& container) : container_(container) {}

    void write(const void* data, std::size_t length) override
    {
        const std::string_view bytes(static_cast<const char*>(data), length);
        if (container_.size < SparseContainer::kHeadSize)
            container_.head += bytes.substr(0, SparseContainer::kHeadSize - container_.size);
        // Skips the part of a write that lies before the tail: with tailStart 100, 30 bytes
        // written at 90 lose their first 10. Once the position is past tailStart, nothing is
        // skipped.
        if (container_.size + length > container_.tailStart)
            container_.tail += bytes.substr(container_.tailStart - std::min(container_.tailStart, container_.size));
        // Advanced last, as both conditions above use the old size as the position of this write.
        container_.size += length;
    }

private:
    SparseContainer& container_;
};

class SparseInput final : public ZipInput {
    static void copyFrom(std::string_view bytes, std::uint64_t offset, std::span<std::uint8_t> buffer)
    {
        // Copying from beyond the end of a string_view throws, which readAt, being noexcept, could
        // not pass on; a shorter source just fills less of the buffer.
        if (offset < bytes.size())
            bytes.copy(reinterpret_cast<char*>(buffer.data()), buffer.size(), offset);
    }

public:
    explicit SparseInput(const SparseContainer& container) : container_(container) {}

    std::uint64_t getSize() const noexcept override { return container_.size; }

    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) noexcept override
    {
        // Cuts the request at the end of the container: of 30 bytes wanted at 90 in a size of 100,
        // 10 remain. An offset past the end leaves an empty buffer.
        buffer = buffer.first(std::min<std::uint64_t>(buffer.size(), getSize() - std::min(offset, getSize())));
        std::ranges::fill(buffer, 0);
        copyFrom(container_.head, offset, buffer);
        if (offset + buffer.size() > container_.tailStart) {
            // Counts the buffer bytes that lie before the tail. With tailStart 100, a read at 90
            // skips 10 and starts at tail offset 0; a read at 130 skips none and starts at 30.
            const std::uint64_t skipped = container_.tailStart - std::min(offset, container_.tailStart);
            copyFrom(container_.tail, offset + skipped - container_.tailStart, buffer.subspan(skipped));
        }
        return buffer.size();
    }

private:
    const SparseContainer& container_;
};

TEST(Zip64, EntriesBeyond4GiBHaveTheirOffsetInZip64Fields)
{
    const ZipEntryInfo big{.size = k4GiB + 1,
                           .compressedSize = k4GiB + 1,
                           .crc = crcOfZeros(k4GiB + 1),
                           .method = ZipEntryInfo::kStored,
                           .versionMadeBy = 0x031E};
    // The data of the first entry starts after its local header, so the tail begins slightly
    // before that data ends and holds all records after it.
    SparseContainer container{.tailStart = big.size};
    SparseOutput out(container);
    ZipWriter zip(out);
    zip.add("big", big, [&](ZCommon::ZOutputStream& entry) {
        const std::string zeros(kZipBlockSize, '\0');
        // Writes whole blocks and then the remainder, so the total matches the size announced in
        // big.
        for (std::uint64_t rest = big.size; rest > 0; rest -= std::min<std::uint64_t>(rest, zeros.size()))
            entry.write(zeros.data(), std::min<std::uint64_t>(rest, zeros.size()));
    });
    zip.add("after", DeflatedData([](ZCommon::ZOutputStream& entry) { entry.writeString("after 4 GiB"); }));
    zip.finish();
    // The first entry needs the extra field for its sizes, the second for its offset, and the end
    // records are needed because the directory itself starts beyond 4 GiB.
    EXPECT_EQ(zip64Use(container.tail, container.tailStart), (Zip64Use{{"big", "after"}, true}));

    ZipReader reader(std::make_unique<SparseInput>(container));
    const std::vector<ZipEntry> entries = reader.listEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].info.size, big.size);
    EXPECT_EQ(entries[0].info.versionMadeBy, big.versionMadeBy);
    // Counts the bytes instead of storing more than 4 GiB of zeros.
    ZCommon::ZOutputStreamCounter counter;
    reader.stream(entries[0], counter);
    EXPECT_EQ(counter.getTotal(), big.size);
    std::string after;
    ZCommon::ZStringOutputStream afterOut(after);
    reader.stream(entries[1], afterOut);
    EXPECT_EQ(after, "after 4 GiB");
}

/// A container at 5 GiB in its file: beyond what minizip can read.
SparseContainer beyond4GiB(const StoredEntry& entry)
{
    // Multiplying before dividing keeps this exact: 5 times 4 GiB over 4 is 5 GiB. The same start
    // goes to makeZip64, so that the offsets it records fit the shifted container.
    constexpr std::uint64_t kStart = 5 * k4GiB / 4;
    std::string zip = makeZip64({entry}, kStart);
    return {.tail = zip, .tailStart = kStart, .size = kStart + zip.size()};
}

const std::string kText = std::string(1000, 'a') + "end";

// Takes only the name from the entry and rebuilds the rest from kText, so changes to the entry
// must follow this call, as in the checksum case below.
StoredEntry stored(const StoredEntry& entry)
{
    return storedEntry(entry.name, kText);
}

TEST(Zip64, EntriesThatMinizipCannotReadAreCheckedAsTheOthers)
{
    const DeflatedData deflated([&](ZCommon::ZOutputStream& out) { out.writeString(kText); });
    const StoredEntry intact{.name = "a.txt",
                             .bytes = std::string(deflated.getDeflatedBytes()),
                             .size = kText.size(),
                             .crc = deflated.getInfo().crc,
                             .method = StoredEntry::kDeflated};
    const struct {
        const char* lie;
        // Takes the entry by value, so the damage done in one case does not reach the next.
        SparseContainer (*make)(StoredEntry);
        // Zero stands for a read that must succeed.
        int error;
    } cases[] = {
        {"none", [](StoredEntry entry) { return beyond4GiB(entry); }, 0},
        {"none, stored", [](StoredEntry entry) { return beyond4GiB(stored(entry)); }, 0},
        {"checksum",
         [](StoredEntry entry) {
             entry.crc ^= 1;
             return beyond4GiB(entry);
         },
         ERR_ZIP_CORRUPT_READ},
        {"checksum, stored",
         [](StoredEntry entry) {
             entry = stored(entry);
             entry.crc ^= 1;
             return beyond4GiB(entry);
         },
         ERR_ZIP_CORRUPT_READ},
        {"too small",
         [](StoredEntry entry) {
             --entry.size;
             return beyond4GiB(entry);
         },
         ERR_ZIP_CORRUPT_READ},
        {"too large",
         [](StoredEntry entry) {
             ++entry.size;
             return beyond4GiB(entry);
         },
         ERR_ZIP_CORRUPT_READ},
        {"not deflated",
         [](StoredEntry entry) {
             // The first byte already asks for a block type that deflate reserves, so inflating
             // fails before any size or checksum can be compared.
             entry.bytes.assign(16, '\xFF');
             return beyond4GiB(entry);
         },
         ERR_ZIP_CANNOT_READ},
        {"header",
         [](StoredEntry entry) {
             SparseContainer container = beyond4GiB(entry);
             // Changes the last signature byte of the local header. The directory stays intact, so
             // listing still works and the damage shows only when the entry is read.
             container.tail[3] = 5;
             return container;
         },
         ERR_ZIP_CORRUPT_READ},
    };
    for (const auto& [lie, make, error] : cases) {
        SCOPED_TRACE(lie);
        // The input keeps a reference to the container, which therefore has to outlive the reader.
        const SparseContainer container = make(intact);
        ZipReader reader(std::make_unique<SparseInput>(container));
        const std::vector<ZipEntry> entries = reader.listEntries();
        ASSERT_EQ(entries.size(), 1u);
        std::string read;
        ZCommon::ZStringOutputStream out(read);
        EXPECT_ERROR(reader.stream(entries[0], out), error);
        // After an error the output may hold part of the text, so it is compared only on success.
        if (error == 0) {
            EXPECT_EQ(read, kText);
        }
    }
}

} // namespace
} // namespace ZolvyTest
