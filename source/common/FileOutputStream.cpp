/*
 * The constructor picks a route, a draft or the target itself, and every later call works on
 * whichever file that is. Small writes gather in a buffer that is flushed before larger writes,
 * seeks and the commit, so bytes reach the file in call order. Destruction flushes nothing, so
 * only `commit` completes the file.
 */
#include "common/FileOutputStream.h"

#include "common/Exception.h"
#include "platform/FileSystem.h"

#include <algorithm>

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

/// A draft is made in the target's folder, and renaming it gives the target's name, not its other names.
bool draftCanReplace(const std::string& target)
{
    return ZPlatform::mayReplaceByRenaming(target) && !ZPlatform::hasOtherNames(target);
}

} // namespace

ZFileOutputStream::ZFileOutputStream(const std::string& path)
{
    check(!path.empty());
    pending_.reserve(kBufferSize);
    const PathKind kind = ZPlatform::kindOf(path);
    if (kind == PathKind::Other) {
        openDirect(File::openForWrite(path));
        return;
    }
    target_ = ZPlatform::followLinks(path);
    replacesFile_ = kind == PathKind::RegularFile;
    // Renaming would get past a write protection.
    check(!replacesFile_ || ZPlatform::mayWrite(target_));
    if (replacesFile_ && !draftCanReplace(target_)) {
        openDirect(File::openForOverwrite(target_));
        // Setting this, even to 0, makes `commit` cut the old tail: 100 new bytes over a file of
        // 300 leave 100.
        end_ = 0;
        return;
    }
    createDraft();
}

void ZFileOutputStream::openDirect(File file)
{
    direct_ = std::move(file);
    check(static_cast<bool>(direct_));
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
    // With 65,000 bytes pending, 600 more would pass 65,536, so the pending ones go out first and
    // the 600 start a new batch.
    if (pending_.size() + length > kBufferSize)
        flush();
    if (length < kBufferSize)
        pending_ += bytes;
    else
        writeThrough(bytes);
}

void ZFileOutputStream::seek(uint64_t offset)
{
    // The pending bytes belong at the old place and must go out before it moves.
    flush();
    check(file().seek(offset));
    flushedUpTo_ = offset;
}

void ZFileOutputStream::commit()
{
    flush();
    if (!draft_) {
        check((!end_ || direct_.truncate(*end_)) && direct_.close());
        return;
    }
    // The old file may only go once the new one would survive a power cut.
    if (replacesFile_)
        check(file().copyPermissionsFrom(target_) && file().sync());
    check(draft_->keepAs(target_));
}

void ZFileOutputStream::writeThrough(std::string_view bytes)
{
    check(file().write(bytes.data(), bytes.size()));
    flushedUpTo_ += bytes.size();
    // Going back to patch a header must not shorten the file: with the end at 5000, 4 bytes
    // written at 10 give 14, and the end stays 5000.
    if (end_)
        end_ = std::max(*end_, flushedUpTo_);
}

void ZFileOutputStream::flush()
{
    writeThrough(pending_);
    pending_.clear();
}

} // namespace ZCommon
