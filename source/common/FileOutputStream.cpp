#include "common/FileOutputStream.h"

#include "common/Exception.h"
#include "platform/FileSystem.h"

namespace ZCommon {
namespace {

using ZPlatform::File;
using ZPlatform::PathKind;

constexpr size_t kBufferSize = 64 * 1024;

void check(bool succeeded)
{
    if (!succeeded)
        throw ZolvyAccess::ZAException(ERR_FILE_CANNOT_WRITE);
}

} // namespace

ZFileOutputStream::ZFileOutputStream(const std::string& path)
{
    check(!path.empty());
    pending_.reserve(kBufferSize);
    const PathKind kind = ZPlatform::kindOf(path);
    if (kind == PathKind::Other) {
        direct_ = File::openForWrite(path);
        check(static_cast<bool>(direct_));
        return;
    }
    target_ = ZPlatform::followLinks(path);
    replacesFile_ = kind == PathKind::RegularFile;
    // Renaming would get past a write protection.
    check(!replacesFile_ || ZPlatform::mayWrite(target_));
    createDraft();
}

void ZFileOutputStream::createDraft()
{
    try {
        draft_.emplace(ZPlatform::folderOf(target_), replacesFile_ ? File::Access::Owner : File::Access::Default);
    } catch (const ZException&) {
        check(false);
    }
}

void ZFileOutputStream::write(const void* data, size_t length)
{
    const std::string_view bytes(static_cast<const char*>(data), length);
    if (pending_.size() + length > kBufferSize)
        flush();
    if (length < kBufferSize)
        pending_ += bytes;
    else
        writeThrough(bytes);
}

void ZFileOutputStream::seek(uint64_t offset)
{
    flush();
    check(file().seek(offset));
    flushedUpTo_ = offset;
}

void ZFileOutputStream::commit()
{
    flush();
    // The old file may only go once the new one would survive a power cut.
    if (replacesFile_)
        check(file().copyPermissionsFrom(target_) && file().sync());
    check(draft_ ? draft_->keepAs(target_) : direct_.close());
}

void ZFileOutputStream::writeThrough(std::string_view bytes)
{
    check(file().write(bytes.data(), bytes.size()));
    flushedUpTo_ += bytes.size();
}

void ZFileOutputStream::flush()
{
    writeThrough(pending_);
    pending_.clear();
}

} // namespace ZCommon
