/*
 * Connects libtiff to files of ours. TiffFile::open passes the object as libtiff's handle, and
 * static callbacks turn the sequential reads, writes and seeks into calls with an explicit offset,
 * for which the object keeps the position. Memory and disk files supply the access itself.
 */
#include "render/images/Tiff.h"

#include "common/Limits.h"

#include <cstdio>
#include <new>

namespace ZolvyAccess {
namespace {

using OptionsPtr = std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)>;

OptionsPtr makeOptions()
{
    OptionsPtr options(TIFFOpenOptionsAlloc(), TIFFOpenOptionsFree);
    if (!options)
        throw std::bad_alloc();
    // Returning 1 marks the message as handled, so libtiff doesn't go on to the process-wide
    // handlers.
    const auto handled = [](TIFF*, void*, const char*, const char*, va_list) { return 1; };
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), handled, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), handled, nullptr);
    return options;
}

} // namespace

TiffPtr TiffFile::open(const char* mode)
{
    const OptionsPtr options = makeOptions();
    // Sizes in a file being read can ask for any amount of memory, so single allocations are
    // capped.
    if (*mode == 'r')
        TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), ZCommon::Limits::kMaxTiffDataSize);
    position_ = 0;
    // Closing the TIFF leaves the file open, since TiffDiskFile::close must still report on it.
    const auto onClose = [](thandle_t) { return 0; };
    return TiffPtr(TIFFClientOpenExt("file", mode, this, onRead, onWrite, onSeek, onClose, onSize, nullptr, nullptr,
                                     options.get()));
}

tmsize_t TiffFile::onRead(thandle_t file, void* target, tmsize_t size)
{
    auto& self = *static_cast<TiffFile*>(file);
    const std::optional<size_t> count = self.read(self.position_, target, static_cast<size_t>(size));
    // A failure is -1 and leaves the position alone, while a count of zero means the end.
    if (!count)
        return -1;
    self.position_ += *count;
    return static_cast<tmsize_t>(*count);
}

tmsize_t TiffFile::onWrite(thandle_t file, void* source, tmsize_t size)
{
    auto& self = *static_cast<TiffFile*>(file);
    if (!self.write(self.position_, {static_cast<const char*>(source), static_cast<size_t>(size)}))
        return 0;
    self.position_ += size;
    return size;
}

toff_t TiffFile::onSeek(thandle_t file, toff_t offset, int whence)
{
    auto& self = *static_cast<TiffFile*>(file);
    const toff_t origin = whence == SEEK_CUR ? self.position_ : whence == SEEK_END ? self.size() : 0;
    // The offset is unsigned, so a step back arrives as a huge number and the sum wraps to the
    // right place: -4 from 10 gives 6.
    return self.position_ = origin + offset;
}

toff_t TiffFile::onSize(thandle_t file)
{
    return static_cast<TiffFile*>(file)->size();
}

std::optional<size_t> TiffMemoryFile::read(size_t offset, void* target, size_t size) noexcept
{
    const std::string_view all = bytes();
    // The test must come first: copy throws for an offset beyond the end, which would terminate
    // the program here. It shortens a read that crosses the end.
    return offset >= all.size() ? 0 : all.copy(static_cast<char*>(target), size, offset);
}

bool TiffDiskFile::close()
{
    // Closed before the flag is consulted, so an earlier failure doesn't leave the file open.
    const bool closed = file_.close();
    return closed && !failed_;
}

std::optional<size_t> TiffDiskFile::read(size_t offset, void* target, size_t size) noexcept
{
    // Seeks each time, because the position is kept in TiffFile and not taken from the file.
    const std::optional<size_t> count = file_.seek(offset) ? file_.read(target, size) : std::nullopt;
    failed_ = failed_ || !count;
    return count;
}

bool TiffDiskFile::write(size_t offset, std::string_view bytes) noexcept
{
    const bool written = file_.seek(offset) && file_.write(bytes.data(), bytes.size());
    failed_ = failed_ || !written;
    return written;
}

size_t TiffDiskFile::size() noexcept
{
    const std::optional<uint64_t> size = file_.size();
    failed_ = failed_ || !size;
    // libtiff gets zero for an unknown size, and the flag keeps the failure for close.
    return size.value_or(0);
}

} // namespace ZolvyAccess
