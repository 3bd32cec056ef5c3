/*
 * Makes a file under a fresh name, removes it on destruction, and lets keepAs turn it into a
 * lasting file by renaming. An empty path_ means that nothing is left to remove.
 */
#include "common/TemporaryFile.h"

#include "common/Exception.h"
#include "platform/FileSystem.h"
#include "platform/System.h"

namespace ZCommon {
namespace {

std::string makeTempFileName(const std::string& folder)
{
    constexpr unsigned kLastCount = 100'000;
    static unsigned counter = 0;
    // The counter runs from 1 to 100000 and then returns to 1, as 100000 % 100000 + 1 = 1.
    counter = counter % kLastCount + 1;
    return folder + "temp" + std::to_string(ZPlatform::secondsSinceEpoch()) + std::to_string(counter) +
           std::to_string(ZPlatform::processId());
}

} // namespace

ZTemporaryFile::ZTemporaryFile(const std::string& folder, ZPlatform::File::Access access)
{
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        path_ = makeTempFileName(folder);
        file_ = ZPlatform::File::createNew(path_, access);
        if (file_)
            return;
    }
    throw ZException(ERR_GENERIC_ERROR, "Cannot create temp file");
}

ZTemporaryFile::~ZTemporaryFile()
{
    if (!path_.empty())
        ZPlatform::removeFile(path_);
}

bool ZTemporaryFile::keepAs(const std::string& target)
{
    // If closing or renaming fails, path_ stays set and the destructor still removes the file.
    if (!file_.close() || !ZPlatform::renameFile(path_, target))
        return false;
    path_.clear();
    return true;
}

} // namespace ZCommon
