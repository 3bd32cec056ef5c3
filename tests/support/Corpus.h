#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ZolvyTest {

/// A real document of the folder that ZOLVY_CORPUS names.
struct CorpusDocument {
    std::string name; ///< the file's name without ".xps"
    std::string path;
    std::size_t documents = 0;
    std::size_t pages = 0;

    /// The picture of a page as another viewer draws it; `page` counts from 0 across all documents.
    std::string referencePath(std::size_t page) const;
};

/// Empty without ZOLVY_CORPUS: a test then skips itself.
const std::vector<CorpusDocument>& corpusDocuments();

} // namespace ZolvyTest
