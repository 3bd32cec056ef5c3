#pragma once

#include "platform/File.h"

#include <string>

namespace ZCommon {

/// A new, empty, open file under a name that nobody could have planted. It is deleted with this object.
class ZTemporaryFile {
public:
    /// `folder` is empty or ends in a separator. ERR_GENERIC_ERROR when the file cannot be created.
    ZTemporaryFile(const std::string& folder, ZPlatform::File::Access access);
    ZTemporaryFile(const ZTemporaryFile&) = delete;
    ZTemporaryFile& operator=(const ZTemporaryFile&) = delete;
    ~ZTemporaryFile();

    const std::string& getPath() const { return path_; }
    ZPlatform::File& getFile() { return file_; }

    /// Closes the file and makes it the lasting file `target`.
    [[nodiscard]] bool keepAs(const std::string& target);

private:
    std::string path_;
    ZPlatform::File file_;
};

} // namespace ZCommon
