/*
 * Runs action scripts and judges them by return value, log text, error code and the texts of the
 * pages that come out. Markup is put together by small helpers and mostly goes through runJob to
 * runText, which calls the C interface; one test drives the runner class directly. Packages travel
 * through files in a scratch folder or through two maps of handles, and textsOf reduces a package
 * to nested lists of strings that can be compared. Log and error describe the last run, whereas
 * progress grows until a test clears it.
 */
#include "script/Script.h"
#include "support/Expect.h"
#include "support/Files.h"
#include "support/Fonts.h"
#include "support/Host.h"
#include "support/PackageBuilder.h"

#include <filesystem>

using namespace ZolvyTest;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

namespace {

using Parameters = std::vector<std::pair<std::string, std::string>>;
/// For each document, for each page, its runs' texts joined by "|".
using Texts = std::vector<std::vector<std::string>>;

// The text goes into the attribute unescaped, so callers write entities themselves, as in
// "R&amp;D".
std::string run(const std::string& text, int y = 20)
{
    return R"(<Glyphs FontUri="/f.ttf" FontRenderingEmSize="10" Fill="#000000" OriginX="50" OriginY=")" +
           std::to_string(y) + R"(" UnicodeString=")" + text + R"("/>)";
}

// Document 0 has the three pages "one", "two" and "R&D"; document 1 has one page with the runs
// "name" and "town", which serves as the generator's template.
std::string sourceZip()
{
    const Entry font("f.ttf", trueTypeFont());
    PackageBuilder builder;
    builder.page(run("one"), {font}).page(run("two"), {font}).page(run("R&amp;D"), {font});
    return builder.nextDocument().page(run("name") + run("town", 40), {font}).zip();
}

// Two steps down from the start reach the first Glyphs of the page, and its siblings are the other
// runs. The page must therefore consist of runs directly below its root, as those made by run()
// do.
std::string textOf(ZOHandle page)
{
    OwnedString attribute("UnicodeString");
    ZOContentStreamNavigator cursor = ZOContentStreamNavigator_new(&page);
    ZOContentStreamNavigator_toChild(&cursor, 0);
    ZOContentStreamNavigator_toChild(&cursor, 0);
    std::string text = textFrom(ZOContentStreamNavigator_getAttributeValue, &cursor, &attribute);
    while (ZOContentStreamNavigator_toSibling(&cursor))
        text += '|' + textFrom(ZOContentStreamNavigator_getAttributeValue, &cursor, &attribute);
    return text;
}

Texts textsOf(const std::string& zip)
{
    OwnedPackage package(zip);
    // Sized by documents before any page is read, so a document without pages still counts:
    // Texts(1) is one empty document, while an empty Texts is a package with none.
    Texts texts(ZOPackage_getNumberOfDocuments(&package));
    for (ZOHandle page : package.pages()) {
        ZOHandle document = ZOPage_getDocument(&page);
        texts[ZODocument_getDocumentNumber(&document)].push_back(textOf(page));
    }
    return texts;
}

// Parameters are a list of pairs, not a map, so a test can repeat a name and choose the order.
// Values are placed between single quotes unescaped.
std::string action(const std::string& id, const Parameters& parameters = {},
                   const std::string& references = "<in ref='in'/><out ref='out'/>")
{
    std::string markup = "<action ver='1' id='" + id + "'>" + references;
    for (const auto& [name, value] : parameters)
        markup += "<parameter name='" + name + "' value='" + value + "'/>";
    return markup + "</action>";
}

// The empty document gives later page_add actions a document 0 to add to; without the parameter
// the new package has no documents at all.
const std::string kCreate = action("package_create", {{"addEmptyDocument", "true"}});
const std::string kFileIn = "<file ref='in' type='input' path='in.xps'/>";
const std::string kFileOut = "<file ref='out' type='output' path='out.xps'/>";
// A list output takes numbered packages such as "out[0]" and writes each to a file of its own,
// here out_0.xps.
const std::string kListOut = "<file ref='out' type='output' path='out.xps' collection='list'/>";
const std::string kMemoryIn = "<file ref='in' type='input' location='memory'/>";
const std::string kMemoryOut = "<file ref='out' type='output' location='memory'/>";

/// Scripts run in a scratch folder that holds "in.xps"; the same package is the memory input "in".
class Script : public testing::Test {
protected:
    Script()
    {
        // Scripts name their files by relative paths, which resolve against the current folder of
        // the whole process.
        std::filesystem::current_path(folder.path());
        folder.write("in.xps", sourceZip());
        ZOPackageMap_addEntry(&inputs, "in", *source);
    }
    // The body runs before the members are destroyed, so the process has left the scratch folder
    // by the time that object goes.
    ~Script() override { std::filesystem::current_path(outerFolder); }

    int runText(const std::string& script)
    {
        // A lambda without captures converts to the plain function pointer the C interface takes;
        // the vector to fill comes in through the untyped pointer instead.
        const auto hear = [](void* heard, int32_t current, int32_t total) {
            static_cast<decltype(progress)*>(heard)->emplace_back(current, total);
        };
        OwnedString out;
        const int result = ZOUtility_runScript(script.c_str(), &inputs, &outputs, hear, &progress, &out);
        log = out.text();
        // A run can fail with 0 here: some failures show only in the return value and the log.
        error = out->error;
        return result;
    }

    int runJob(const std::string& files, const std::string& actions)
    {
        return runText("<job>" + files + "<script><actions>" + actions + "</actions></script></job>");
    }

    /// Saves and destroys what the output map holds.
    std::map<std::string, Texts> takeOutputs()
    {
        std::map<std::string, Texts> texts;
        for (int i = 0; i < ZOPackageMap_size(&outputs); ++i) {
            OwnedString name;
            // Starts as an empty handle for getEntry to fill, and from then on owns the package,
            // which is destroyed at the end of each turn of the loop.
            OwnedPackage package = ZOHandle{};
            ZOPackageMap_getEntry(&outputs, i, &name, &package);
            texts[name.text()] = textsOf(package.zip());
        }
        // The packages behind these entries are gone by now, so the entries must go too, or the
        // next run would meet dead handles.
        ZOPackageMap_clear(&outputs);
        return texts;
    }

    /// Fills the two runs of the second document's page from the columns 0 and 1.
    std::string generator(const std::string& csv, const std::string& alignment = "0",
                          const std::string& selections = "2")
    {
        // Looks up the run by its text in the fixture's own package. The resulting ID also fits
        // "in.xps", because both come from sourceZip().
        const auto idOf = [&](const char* text) {
            ZOHandle page = source.page(0, 1);
            ZOPage_findAndSelectText(&page, text, 0);
            return std::to_string(ZOPage_getIDForTextSelection(&page));
        };
        // The first selection names no column and gets column 0. Passing "3" as the number of
        // selections announces a third one whose parameters are absent, which makes the action
        // fail.
        return action("document_generator", {{"src_doc", "1"},
                                             {"csv", csv},
                                             {"numberOfSelections", selections},
                                             {"selectedID[0]", idOf("name")},
                                             {"selectedAlignment[0]", alignment},
                                             {"selectedID[1]", idOf("town")},
                                             {"selectedColumn[1]", "1"}});
    }

    // Initialised before the constructor's body changes the current folder, so it remembers the
    // one to return to.
    const std::filesystem::path outerFolder = std::filesystem::current_path();
    const ScratchFolder folder;
    // Declared before the maps and so destroyed after them: the input map holds a handle to this
    // package but does not own it.
    OwnedPackage source{sourceZip()};
    OwnedPackageMap inputs = ZOPackageMap_new();
    OwnedPackageMap outputs = ZOPackageMap_new();
    std::string log;
    int32_t error = 0;
    std::vector<std::pair<int, int>> progress;
};

} // namespace

TEST_F(Script, EveryActionWorksOnFilesAndInMemory)
{
    folder.write("data.csv", "Ann,Oslo\nBo,Rome\n");
    // Defaults and parsing are covered along the way. When "doc" is given twice the last one
    // counts, and " 1st" reads as 1. Left out, document and page numbers are 0. The bounds of a
    // split are inclusive, so first 1 and last 2 store two pages. Replacing needs just an "in"
    // reference and changes that package in place.
    const struct {
        std::string actions;
        std::map<std::string, Texts> outputs;
        std::string logged;
    } cases[] = {
        {action("package_create"), {{"out", {}}}, "  + package_create version 1\n  creating package for out\n"},
        {action("package_create") + action("document_add", {{"doc", "0"}, {"doc", " 1st"}}),
         {{"out", {{"name|town"}}}},
         "  adding document 1 from in to out\n"},
        {kCreate + action("page_add", {{"src_page", "1"}}) + action("page_add", {{"src_doc", "1"}}),
         {{"out", {{"two", "name|town"}}}},
         "  adding page 1 from document 0 from in to the back from document 0 from out\n"},
        {action("package_create") + action("document_add") +
             action("document_replace_text", {{"search", "R&amp;D"}, {"replace", "&lt;3"}}, "<in ref='out'/>"),
         {{"out", {{"one", "two", "<3"}}}},
         "  replacing \"R&D\" by \"<3\" in document 0 from out\n"},
        {action("document_split_pages", {{"first", "1"}, {"last", "2"}}),
         {{"out[0]", {{"two"}}}, {"out[1]", {{"R&D"}}}},
         "  splitting document 0 from in\n  page 1 stored in out[0]\n  page 2 stored in out[1]\n"},
        {action("package_split_documents", {{"last", "1"}}),
         {{"out[0]", {{"one", "two", "R&D"}}}, {"out[1]", {{"name|town"}}}},
         "  splitting package in into seperate documents\n  document 0 stored in out[0]\n"},
        {kCreate + generator("data.csv"), {{"out", {{"Ann|Oslo", "Bo|Rome"}}}}, "  adding page 0 from document 1\n"},
    };
    const std::map<std::string, std::string> fileOf = {
        {"out", "out.xps"}, {"out[0]", "out_0.xps"}, {"out[1]", "out_1.xps"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        // Cases that expect plain "out" save to one file; the splitting ones produce numbered
        // names and need the list output.
        ASSERT_EQ(runJob(kFileIn + (c.outputs.contains("out") ? kFileOut : kListOut), c.actions), 1) << log;
        EXPECT_THAT(log, HasSubstr(c.logged));
        for (const auto& [name, texts] : c.outputs)
            EXPECT_EQ(textsOf(folder.read(fileOf.at(name))), texts);

        ASSERT_EQ(runJob(kMemoryIn + kMemoryOut, c.actions), 1) << log;
        // Comparing the whole map also catches outputs that should not be there, and taking them
        // leaves the map empty for the next case.
        EXPECT_EQ(takeOutputs(), c.outputs);
    }
}

TEST_F(Script, TheLogTellsTheWholeRun)
{
    // Elements with a foreign prefix are passed over: neither the missing file nor the unknown
    // action fails the run or leaves a line in the log.
    const std::string foreign = "<x:file ref='x' type='input' path='missing.xps'/><x:action ver='1' id='shred'/>";
    // The memory input "m" has no entry in the input map. That alone is no failure, and the log
    // has no closing line for it. Creating "out" a second time logs a line with "!" and carries
    // on.
    EXPECT_EQ(
        runJob(kFileIn + kFileOut + "<file ref='m' type='input' location='memory'/>", kCreate + kCreate + foreign), 1);
    EXPECT_EQ(log, "  (init) in = in.xps\n"
                   "  (init) out = out.xps\n"
                   "  (init) m = from memory\n"
                   "  + package_create version 1\n"
                   "  creating package for out\n"
                   "  + package_create version 1\n"
                   "! package refered to by out already exists\n"
                   "  creating package for out\n"
                   "  (close) freeing package in\n"
                   "  (close) save package out to out.xps\n"
                   "  (close) freeing package out\n");
}

TEST_F(Script, AFailureStopsTheScriptButWhatCameBeforeIsSaved)
{
    // Failures come in two kinds. Some are logged with an X and leave the error code at 0; the
    // last two set the code instead, and their empty text matches any log.
    const struct {
        std::string action;
        std::string logged;
        int32_t error = 0;
    } cases[] = {
        {action("shred"), "X unknown action\n"},
        {action("shred", {}, "<sideways/>"), "X unknown action entry\n"},
        {action("page_add", {}, "<in ref='x'/><in ref='in'/><out ref='out'/>"),
         "X package refered to by x does not exist\n"},
        {action("package_create", {}, ""), "X action has no out reference\n"},
        {action("page_add", {{"src_page", "-1"}}), "X Exception thrown: \n\tERR_INTERNAL_OVERFLOW (0x1007)\n"},
        {generator("missing.csv"), "ERR_FILE_CANNOT_READ (0x1103)\n"},
        {generator(folder.write("data.csv", "a,b"), "0", "3"), "", ERR_NAV_NO_CHILDS},
        {"<action id='page_add'/>", "", ERR_NAV_ATTRIBUTE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Emptied each time, so that the package saved by the previous case cannot satisfy the
        // check below.
        folder.write("out.xps", "");
        EXPECT_EQ(runJob(kFileIn + kFileOut, kCreate + action("page_add") + c.action + action("page_add")), 0);
        EXPECT_THAT(log, HasSubstr(c.logged));
        EXPECT_EQ(error, c.error);
        // One page proves both halves: the page_add before the failure was saved, and the one
        // after it never ran.
        EXPECT_EQ(textsOf(folder.read("out.xps")), Texts{{"one"}});
    }
    EXPECT_EQ(runText("<job <"), 0);
    EXPECT_EQ(error, ERR_PARSE);
}

TEST_F(Script, AnOutputWithoutAPackageLeavesItsFileAlone)
{
    folder.write("out.xps", "precious");
    // The input cannot be read, so the actions never start and package_create does not get to make
    // "out". At closing time there is nothing to save, and the file is not even opened for
    // writing, which would have emptied it.
    EXPECT_EQ(runJob("<file ref='in' type='input' path='missing.xps'/>" + kFileOut, kCreate), 0);
    EXPECT_THAT(log, EndsWith("(0x1103)\n  (close) freeing package in\nX package refered to by out does not exist\n"));
    EXPECT_EQ(folder.read("out.xps"), "precious");
}

TEST_F(Script, AFailedSaveEndsTheSavingAndAnEarlierErrorWins)
{
    // Both entries bind the same package, and the first path lies in a folder that does not exist.
    // The second file could be written, but must not appear after the first save fails.
    const std::string files = "<file ref='out' type='output' path='missing/out.xps'/>" + kFileOut;
    EXPECT_EQ(runJob(files, kCreate), 0);
    EXPECT_NE(error, 0);
    // An action without an id fails before the saving starts, so its code must survive the failed
    // save that follows.
    EXPECT_EQ(runJob(files, kCreate + "<action/>"), 0);
    EXPECT_EQ(error, ERR_NAV_ATTRIBUTE_NOT_FOUND);
    EXPECT_THAT(folder.list(), ElementsAre("in.xps"));
}

// The sanitizers judge these runs too: nothing leaks, nothing is freed twice.
TEST_F(Script, EachPackageHasOneOwnerHoweverItIsBound)
{
    const std::string split = action("document_split_pages", {{"last", "1"}});
    EXPECT_EQ(runJob(kFileIn + kFileIn, split), 1) << "bound twice, and numbered packages that nobody saves";
    // No maps and no callback are needed, and the action is found although it stands directly
    // below an arbitrary root.
    EXPECT_EQ(ZOUtility_runScript(("<j>" + kMemoryOut + kCreate + "</j>").c_str(), nullptr, nullptr, nullptr, nullptr,
                                  &OwnedString()),
              1);

    // The same name is an output file and a memory input, so the package being saved belongs to
    // the fixture, which still uses it in the next line.
    EXPECT_EQ(runJob("<file ref='in' type='output' path='copy.xps'/>" + kMemoryIn, ""), 1);
    EXPECT_EQ(textsOf(folder.read("copy.xps")), textsOf(source.zip())) << "the caller's package is saved, not freed";

    EXPECT_EQ(runJob("<file ref='out' type='input' path='in.xps'/>" + kFileOut, kCreate), 1);
    EXPECT_EQ(textsOf(folder.read("out.xps")), Texts(1)) << "closing the input does not take the output away";

    // The second package_create replaces the input "in" after one of its pages was copied to
    // "out"; that page must not depend on the package it came from.
    EXPECT_EQ(
        runJob(kFileIn + kFileOut, kCreate + action("page_add") + action("package_create", {}, "<out ref='in'/>")), 1);
    EXPECT_EQ(textsOf(folder.read("out.xps")), Texts{{"one"}}) << "a package created again goes, but not its copies";

    // The caller puts a package of its own into the output map. page_add fills that one, then the
    // first package_create takes its place without destroying it, and the second replaces the
    // first. What stays in the map is the newest package, even though the script ends in a
    // failure.
    OwnedPackage lent = ZOPackage_create(1, nullptr);
    ZOPackageMap_addEntry(&outputs, "out", *lent);
    ZOPackageMap_addEntry(&outputs, "nothing", ZOHandler_empty());
    EXPECT_EQ(runJob(kMemoryIn + kMemoryOut, action("page_add") + kCreate + kCreate + action("shred")), 0);
    EXPECT_EQ(textsOf(lent.zip()), Texts{{"one"}});
    // The entry with the empty handle must have vanished from the map as well.
    EXPECT_EQ(takeOutputs(), (std::map<std::string, Texts>{{"out", Texts(1)}}));
}

TEST_F(Script, AListWithoutExtensionStaysInItsFolder)
{
    // The dot of "./" must not be taken for the start of an extension; the number goes behind "p"
    // and ".xps" is added. Without parameters the split stores page 0 alone.
    EXPECT_EQ(runJob(kMemoryIn + "<file ref='out' type='output' path='./p' collection='list'/>",
                     action("document_split_pages")),
              1);
    EXPECT_THAT(folder.list(), ElementsAre("in.xps", "p_0.xps"));
}

TEST_F(Script, ReplacingReportsItsPagesAgainstTheNumberOfActions)
{
    EXPECT_EQ(runJob(kMemoryIn, kCreate + kCreate + action("document_replace_text", {{"search", "two"}})), 1);
    // Document 0 has three pages, so the first number climbs by thirds, rounded down: 0, 33, 66,
    // 100.
    EXPECT_EQ(progress, (decltype(progress){{0, 2}, {33, 2}, {66, 2}, {100, 2}}));

    // runText appends to the vector, so the reports of the first run have to go.
    progress.clear();
    // The prefixed element does not count as the script, yet the actions inside it still run; the
    // total is then 100.
    EXPECT_EQ(runText("<job>" + kMemoryIn + "<x:script><actions>" + kCreate + action("document_replace_text") +
                      "</actions></x:script></job>"),
              1);
    EXPECT_EQ(progress, (decltype(progress){{0, 100}, {33, 100}, {66, 100}, {100, 100}})) << "no script, no total";
}

// The report goes to the progress reporter's caption, which a host's callback never sees, so the runner is run here
// with a reporter of the test's own.
TEST_F(Script, ReplacingReportsWhatItDidAndWhichFontsLackedTheLetters)
{
    const auto runIn = [](const std::string& font, const std::string& text, int y = 20) {
        return "<Glyphs FontUri='/Resources/" + font + "' FontRenderingEmSize='10' Fill='#000' OriginX='5' OriginY='" +
               std::to_string(y) + "' UnicodeString='" + text + "'/>";
    };
    // Neither Liberation font has the letter "ǎ", as a subset would not; DejaVu Sans Mono has it.
    const Entry sans("Resources/f.ttf", fontBytes(kLiberationSans));
    const Entry serif("Resources/serif.ttf", fontBytes(kLiberationSerif));
    const Entry mono("Resources/mono.ttf", fontBytes(kDejaVuSansMono));
    // The letter "o" occurs once in f.ttf, three times in mono.ttf ("two" and "boo") and twice in
    // serif.ttf, which yields the counts of the first case: 3 replaced, 1 and 2 skipped.
    folder.write("fonts.xps", PackageBuilder()
                                  .page(runIn("f.ttf", "one"), {sans})
                                  .page(runIn("mono.ttf", "two") + runIn("mono.ttf", "boo", 40), {mono})
                                  .page(runIn("serif.ttf", "no") + runIn("serif.ttf", "so", 40), {serif})
                                  .zip());
    const std::string advice = "You can use the Lumen to replace this subset with the full font.";
    const struct {
        std::string search;
        std::string replacement;
        std::string report;
    } cases[] = {
        {"o", "ǎ",
         "Replaced 3 occurrences.\n"
         "Skipped 1 occurrences of font f.ttf (Liberation Sans) due to font subsetting.\n"
         "Skipped 2 occurrences of font serif.ttf (Liberation Serif) due to font subsetting.\n" +
             advice},
        {"one", "ǎ",
         "Replaced 0 occurrences.\nSkipped 1 occurrences of font f.ttf (Liberation Sans) due to font subsetting.\n" +
             advice},
        {"two", "2", "Replaced 1 occurrences."},
        {"three", "3", "Could not find three"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        const std::string script =
            "<job><file ref='in' type='input' path='fonts.xps'/>" +
            action("document_replace_text", {{"search", c.search}, {"replace", c.replacement}}, "<in ref='in'/>") +
            "</job>";
        ZCommon::ZProgressReporter progress;
        ZolvyRunner::ScriptLog lines;
        ZolvyRunner::ZRScript runner(script, {}, progress, lines);
        // Skipped letters and a search without a match are no failures; the caption alone tells of
        // them.
        EXPECT_TRUE(runner.run());
        EXPECT_EQ(progress.caption(), c.report);
        const std::string logged =
            "  replacing \"" + c.search + "\" by \"" + c.replacement + "\" in document 0 from in\n";
        // The runner is still alive at this point and has logged no closing lines yet.
        EXPECT_EQ(lines.getText(), "  (init) in = fonts.xps\n  + document_replace_text version 1\n" + logged);
    }
}

TEST_F(Script, TheGeneratorMakesAPageOfEachRowAndKeepsItsTemplate)
{
    const std::string before = contentStreamOf(source.page(0, 1));
    // Blank rows make no page. A short row empties the run it has no value for, and surplus
    // columns are dropped. The first row also sets how many columns count: after "one column", the
    // row "a,b" fills just the first run and gives "a|".
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {}},
        {"\r\na;b\nshort\n\nx;y;long\r\n\"say \"\"hi\"\"\";<&>", {"a|b", "short|", "x|y", "say \"hi\"|<&>"}},
        {"one column\na,b\n", {"one column|", "a|"}},
    };
    for (const auto& [csv, pages] : cases) {
        EXPECT_EQ(runJob(kMemoryIn + kMemoryOut, kCreate + generator(folder.write("data.csv", csv))), 1) << log;
        EXPECT_EQ(takeOutputs()["out"], Texts{pages});
    }
    // With a memory input the template is the caller's own page, so filling it in place instead of
    // a copy would show here.
    EXPECT_EQ(contentStreamOf(source.page(0, 1)), before);
}

TEST_F(Script, TheGeneratorKeepsTheEdgeThatWasAskedFor)
{
    // All values but the right edge land in one throwaway variable. If the text is not found, the
    // edge may stay at its initial 0.
    const auto rightEdgeOf = [](ZOHandle page, const char* text) {
        double right = 0, other = 0;
        ZOPage_findAndSelectText(&page, text, 0);
        ZOPage_getTextProperties(&page, ZOPage_getIDForTextSelection(&page), &other, &other, &right, &other, &other,
                                 &other, &other, &other, &other);
        return right;
    };
    // Alignment "1" keeps the right edge. "Alexandra" is wider than "name", so the new run has to
    // start further left than its template.
    ASSERT_EQ(runJob(kFileIn + kFileOut, kCreate + generator(folder.write("data.csv", "Alexandra,Oslo"), "1")), 1);
    const double edge = rightEdgeOf(source.page(0, 1), "name");
    // The template run starts at 50, so this makes sure that a real edge was measured before two
    // edges are compared.
    EXPECT_GT(edge, 70);
    // The temporary package lives until the end of the statement, as long as the page taken from
    // it is in use.
    EXPECT_NEAR(rightEdgeOf(OwnedPackage(folder.read("out.xps")).page(), "Alexandra"), edge, 0.01);
}
