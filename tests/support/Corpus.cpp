/*
 * Lists the documents of an external corpus from its table, and builds the paths of the files and
 * their reference pictures. The table is read on the first call of corpusDocuments(); later calls
 * return the same list.
 */
#include "support/Corpus.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ZolvyTest {
namespace {

std::string corpusFolder()
{
    const char* folder = std::getenv("ZOLVY_CORPUS");
    return folder ? folder : "";
}

std::vector<CorpusDocument> readTable()
{
    const std::string folder = corpusFolder();
    if (folder.empty())
        return {};

    std::ifstream table(folder + "/documents.tsv");
    std::string row;
    // This drops the heading row, and fails as well when the file is missing or empty.
    if (!std::getline(table, row))
        throw std::runtime_error("ZOLVY_CORPUS names a folder without documents.tsv");

    std::vector<CorpusDocument> documents;
    while (std::getline(table, row)) {
        CorpusDocument document;
        std::string file;
        // Fields end at white space, so a file name cannot hold a blank; further columns are
        // ignored.
        if (!(std::istringstream(row) >> file >> document.documents >> document.pages))
            throw std::runtime_error("bad row in documents.tsv: " + row);
        document.name = file.substr(0, file.rfind('.'));
        document.path = folder + "/documents/" + file;
        documents.push_back(document);
    }
    return documents;
}

} // namespace

std::string CorpusDocument::referencePath(std::size_t page) const
{
    // Page 0 of a.xps is a-1.png.
    return corpusFolder() + "/pages/" + name + "-" + std::to_string(page + 1) + ".png";
}

const std::vector<CorpusDocument>& corpusDocuments()
{
    static const std::vector<CorpusDocument> documents = readTable();
    return documents;
}

} // namespace ZolvyTest
