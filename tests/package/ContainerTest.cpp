/*
 * Checks how packages are read from and saved to ZIP containers, including damaged and unusual
 * ones. The helpers build a container in memory and then alter its bytes or entries, and the tests
 * open the result, load the page and save it again. Loading and saving are checked separately,
 * because a page that was not loaded can be saved without being parsed.
 */
#include "common/Limits.h"
#include "package/PackageReader.h"
#include "support/Counting.h"
#include "support/Expect.h"
#include "support/Files.h"
#include "support/PackageBuilder.h"
#include "xml/XmlToken.h"

#include <filesystem>
#include <fstream>

namespace ZolvyTest {
namespace {

using namespace ZolvyAccess;
using namespace std::string_literals;

const std::string kPage = "Documents/1/Pages/1.fpage";
// The signature that opens each record of the ZIP directory, used to find the last record and to
// count entries.
const std::string kCentralRecord = "PK\1\2";

std::string littleEndian(std::uint64_t value, int bytes)
{
    std::string text;
    for (int i = 0; i < bytes; ++i)
        text += static_cast<char>(value >> 8 * i);
    return text;
}

std::uint32_t wordAt(const std::string& zip, std::size_t offset)
{
    std::uint32_t value = 0;
    // Starts at the highest byte. The cast keeps a byte of 0x80 or more from being sign-extended
    // into the bits above it.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(zip[offset + i]);
    return value;
}

/// Changes a field of the last entry, both in its header and in the directory.
std::string withField(std::string zip, std::size_t headerOffset, std::uint32_t value)
{
    // The record holds the offset of the entry's header at 42, and its checksum and sizes lie two
    // bytes further on than in that header. Both replacements keep the length, so the position
    // stays valid. The tests rely on the page being the last entry.
    const std::size_t record = zip.rfind(kCentralRecord);
    zip.replace(wordAt(zip, record + 42) + headerOffset, 4, littleEndian(value, 4));
    return zip.replace(record + headerOffset + 2, 4, littleEndian(value, 4));
}

std::string zipWithPieces(const std::vector<Entry>& pieces)
{
    std::vector<Entry> entries = PackageBuilder().page("").without(kPage).entries();
    for (const Entry& piece : pieces)
        entries.emplace_back(kPage + "/" + piece.name, piece.data);
    return makeZip(entries);
}

TEST(Container, PiecesAreJoinedInNumberOrderAndSavedAsPieces)
{
    // The pieces are stored out of order, and the save comes before the page is loaded, so the
    // joining is checked on both ways.
    const auto package =
        openZip(zipWithPieces({{"[1].piece", "Page"}, {"[0].piece", "<Fixed"}, {"[2].last.piece", "/>"}}));
    const std::string saved = saveToZip(*package);
    EXPECT_THAT(saved, testing::HasSubstr(kPage + "/[2].last.piece"));
    EXPECT_EQ(readZip(saved).at(kPage), "<FixedPage/>");
    EXPECT_EQ(markupOf(pageOf(*package)), "<FixedPage/>");
}

TEST(Container, OfEntriesWithOneNameTheFirstStandsAndIsSavedOnce)
{
    for (const std::string& second : {kPage, kPage + "/[0].last.piece"}) {
        std::vector<Entry> entries = PackageBuilder().page("<Path Name='first'/>").entries();
        // Counted before the second entry is added, so an equal count after saving means that the
        // duplicate was dropped.
        const std::size_t records = countOf(makeZip(entries), kCentralRecord);
        entries.emplace_back(second, "<FixedPage><Path Name='second'/></FixedPage>");
        const auto package = openZip(makeZip(entries));
        EXPECT_THAT(markupOf(pageOf(*package)), testing::HasSubstr("first"));
        const std::string saved = saveToZip(*package);
        EXPECT_EQ(countOf(saved, kCentralRecord), records) << second;
        EXPECT_EQ(countOf(saved, "second"), 0u) << second;
    }
}

TEST(Container, PiecesThatDoNotAddUpAreCorrupt)
{
    // In order: a gap, no last piece, two last pieces, a number used twice, a negative number and
    // one too large for an integer. The joined text would be well-formed in each row, so only the
    // numbering can cause the error.
    const std::vector<Entry> cases[] = {
        {{"[0].piece", "<a/>"}, {"[2].last.piece", " "}},
        {{"[0].piece", "<a/>"}, {"[1].piece", " "}},
        {{"[0].last.piece", "<a/>"}, {"[1].last.piece", " "}},
        {{"[0].piece", "<a/>"}, {"[0].piece", " "}, {"[1].last.piece", " "}},
        {{"[0].piece", "<a/>"}, {"[-1].last.piece", " "}},
        {{"[0].piece", "<a/>"}, {"[99999999999999999999999].last.piece", " "}},
    };
    for (const auto& pieces : cases) {
        SCOPED_TRACE(pieces[1].name);
        const auto package = openZip(zipWithPieces(pieces));
        EXPECT_ERROR(pageOf(*package).load(), ERR_ZIP_CORRUPT_READ);
        EXPECT_ERROR(saveToZip(*package), ERR_ZIP_CORRUPT_READ);
    }
}

TEST(Container, SizesAndChecksumsAreNotTrusted)
{
    // The fields are offsets in the entry header: checksum at 14, compressed size at 18, full size
    // at 22. Header and directory get the same wrong value, so the error has to come from checking
    // against the data itself.
    const struct {
        const char* lie;
        std::size_t field;
        std::uint32_t value;
    } cases[] = {
        {"checksum", 14, 1234},        {"compressed size beyond the container", 18, 1 << 30},
        {"too small", 22, 10},         {"too large", 22, 2000},
        {"gigabytes", 22, 0xF0000000},
    };
    const std::string zip = PackageBuilder().page("<Path/>").zip();
    for (const auto& [lie, field, value] : cases) {
        SCOPED_TRACE(lie);
        const auto package = openZip(withField(zip, field, value));
        EXPECT_ERROR(pageOf(*package).load(), ERR_ZIP_CORRUPT_READ);
        EXPECT_ERROR(saveToZip(*package), ERR_ZIP_CORRUPT_READ);
        EXPECT_FALSE(pageOf(*package).isLoaded());
    }
}

TEST(Container, Zip64PlaceholdersAreResolved)
{
    std::string zip = PackageBuilder().page("<Path/>").zip();
    const std::size_t record = zip.rfind(kCentralRecord);
    // Header of the extra field: id 1 and a length of 24 for three values of 8 bytes. The format
    // fixes their order as full size, compressed size, header offset, and each must be copied
    // before its field is filled with FF.
    std::string extra = "\1\0\x18\0"s;
    for (const std::size_t field : {24, 20, 42}) {
        extra += littleEndian(wordAt(zip, record + field), 8);
        zip.replace(record + field, 4, 4, '\xFF');
    }
    zip.replace(record + 30, 2, littleEndian(extra.size(), 2));
    zip.insert(record + 46 + kPage.size(), extra);
    // The closing record is 22 bytes long with the directory size at 12, so 10 from the end. It
    // has to grow by the 28 bytes inserted; the start of the directory lies before them and stays.
    const std::size_t directorySize = zip.size() - 10;
    zip.replace(directorySize, 4, littleEndian(wordAt(zip, directorySize) + extra.size(), 4));

    const auto package = openZip(zip);
    EXPECT_EQ(readZip(saveToZip(*package)).at(kPage), pageMarkup("<Path/>"));
    EXPECT_EQ(markupOf(pageOf(*package)), pageMarkup("<Path/>"));
}

TEST(Container, UntouchedEntriesKeepTheirMethodAndOthersAreDeflated)
{
    const ScratchFolder folder;
    const auto package = openZip(makeZip(PackageBuilder().page("<Path/>").entries(), /*deflate=*/false));
    package->saveToFile(folder.path("saved.xps"));

    EXPECT_EQ(runCommand("unzip -tq " + folder.path("saved.xps")).status, 0);
    const std::string listing = runCommand("unzip -v " + folder.path("saved.xps")).output;
    EXPECT_THAT(listing, testing::ContainsRegex("Stored[^\n]*1.fpage"));
    EXPECT_THAT(listing, testing::ContainsRegex("Defl:N[^\n]*FixedDocument.fdoc"));
    // The page was copied as stored, without being loaded for the save.
    EXPECT_FALSE(pageOf(*package).isLoaded());
}

TEST(Container, ALargeFileIsReadInPlaceAlsoAfterItWasSavedOver)
{
    const ScratchFolder folder;
    const std::string path = folder.write("large.xps", "");
    // A hole in front of the container, which takes no room on the disk.
    std::filesystem::resize_file(path, 500 << 20);
    // Appending keeps the 500 MiB hole. The offsets inside the container count from its own start,
    // so the reader has to allow for what lies in front.
    std::ofstream(path, std::ios::app | std::ios::binary) << PackageBuilder().page("<Path/>").zip();

    const auto package = ZAPackage::readFromFile(path);
    package->saveToFile(path);
    EXPECT_EQ(readZip(folder.read("large.xps")).at(kPage), pageMarkup("<Path/>"));
    // The page is first loaded here, after its file was replaced, so the package must still reach
    // the old content. The listing below shows that no temporary file remains.
    EXPECT_EQ(markupOf(pageOf(*package)), pageMarkup("<Path/>"));
    EXPECT_THAT(folder.list(), testing::ElementsAre("large.xps"));
}

TEST(Container, MarkupThatInflatesOutOfAllProportionIsRefusedButStillSaved)
{
    // The spaces alone fill the limit, and the page element around them goes beyond it. Saving
    // still works, as it does not need the markup parsed.
    const auto package =
        PackageBuilder().page(std::string(static_cast<size_t>(ZCommon::Limits::kMaxMarkupBytes), ' ')).open();
    EXPECT_ERROR(pageOf(*package).load(), ERR_INTERNAL_OVERFLOW);
    EXPECT_GT(package->writeToBuffer({}), 0u);
}

TEST(Container, TheTagsAndAttributesOfMarkupThatInflatesFarCountTowardsItsLimit)
{
    // Beside its byte, each '<' may become a token and each '=' two.
    const double token = sizeof(ZolvyXML::XmlToken);
    const std::pair<char, double> cases[] = {{'<', 1 + token}, {'=', 1 + 2 * token}};
    for (const auto& [c, cost] : cases) {
        for (const double share : {0.99, 1.01}) {
            // The length at which text and tokens together come to 99 or 101 percent of the limit.
            // Such text is no valid markup and may fail otherwise, so only the overflow error is
            // looked at.
            const auto length = static_cast<size_t>(share * ZCommon::Limits::kMaxMarkupBytes / cost);
            const auto package = PackageBuilder().rawPage(std::string(length, c)).open();
            const int32_t error = ZCommon::errorOf([&] { pageOf(*package).load(); });
            EXPECT_EQ(error == ERR_INTERNAL_OVERFLOW, share > 1) << c << " at " << share << " of the limit";
        }
    }
}

TEST(Container, Utf16IsReadAndSavedAsUtf8)
{
    const auto utf16 = [](std::u16string_view text, bool bigEndian = false) {
        std::string bytes;
        // The byte order mark goes first. For big-endian the two bytes are swapped, and
        // littleEndian drops the bits that the shift pushes above 16.
        for (const char16_t unit : u"\uFEFF" + std::u16string(text))
            bytes += littleEndian(bigEndian ? unit >> 8 | unit << 8 : unit, 2);
        return bytes;
    };
    std::string longer = "<a>";
    for (int i = 0; i < 50; ++i)
        longer += "€";
    // Null units at the end are dropped, and the declared encoding is rewritten. The 50 euro signs
    // grow from 100 to 150 bytes, so the result is larger than its source. A lone low surrogate
    // passes as three bytes.
    const std::pair<std::string, std::string> cases[] = {
        {utf16(u"<a>é😀</a>", true), "<a>é😀</a>"},
        {utf16(u"<a/>\0\0"s), "<a/>"},
        {utf16(u"<a>" + std::u16string(50, u'€') + u"</a>"), longer + "</a>"},
        {utf16(u"<?xml version='1.0' encoding='utf-16'?><a/>"), "<?xml version='1.0' encoding='UTF-8'?><a/>"},
        {utf16(u"<a>\xDC00</a>"), "<a>\xED\xB0\x80</a>"},
    };
    for (const auto& [stored, expected] : cases) {
        const auto package = PackageBuilder().rawPage(stored).open();
        pageOf(*package).load();
        EXPECT_EQ(readZip(saveToZip(*package)).at(kPage), expected);
    }
    // A high surrogate with nothing after it is cut short and is refused.
    EXPECT_ERROR(pageOf(*PackageBuilder().rawPage(utf16(u"<a/>\xD800")).open()).load(), ERR_CANNOT_CONVERT_TO_UTF8);
}

} // namespace
} // namespace ZolvyTest
