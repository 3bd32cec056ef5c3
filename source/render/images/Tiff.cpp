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
    const auto handled = [](TIFF*, void*, const char*, const char*, va_list) { return 1; };
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), handled, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), handled, nullptr);
    return options;
}

} // namespace

TiffPtr TiffDiskFile::open(const char* mode)
{
    failed_ = !file_;
    if (failed_)
        return nullptr;
    const OptionsPtr options = makeOptions();
    const auto onClose = [](thandle_t) { return 0; };
    return TiffPtr(TIFFClientOpenExt("file", mode, this, onRead, onWrite, onSeek, onClose, onSize, nullptr, nullptr,
                                     options.get()));
}

bool TiffDiskFile::close()
{
    const bool closed = file_.close();
    return closed && !failed_;
}

tmsize_t TiffDiskFile::onRead(thandle_t file, void* target, tmsize_t size)
{
    auto& self = *static_cast<TiffDiskFile*>(file);
    const std::optional<size_t> count =
        self.file_.seek(self.position_) ? self.file_.read(target, static_cast<size_t>(size)) : std::nullopt;
    if (!count) {
        self.failed_ = true;
        return -1;
    }
    self.position_ += *count;
    return static_cast<tmsize_t>(*count);
}

tmsize_t TiffDiskFile::onWrite(thandle_t file, void* source, tmsize_t size)
{
    auto& self = *static_cast<TiffDiskFile*>(file);
    if (!self.file_.seek(self.position_) || !self.file_.write(source, static_cast<size_t>(size))) {
        self.failed_ = true;
        return -1;
    }
    self.position_ += size;
    return size;
}

toff_t TiffDiskFile::onSeek(thandle_t file, toff_t offset, int whence)
{
    auto& self = *static_cast<TiffDiskFile*>(file);
    const toff_t origin = whence == SEEK_CUR ? self.position_ : whence == SEEK_END ? onSize(file) : 0;
    return self.position_ = origin + offset;
}

toff_t TiffDiskFile::onSize(thandle_t file)
{
    auto& self = *static_cast<TiffDiskFile*>(file);
    const std::optional<uint64_t> size = self.file_.size();
    self.failed_ = self.failed_ || !size;
    return size.value_or(0);
}

TiffPtr TiffMemoryFile::open(const char* mode)
{
    const OptionsPtr options = makeOptions();
    if (*mode == 'r')
        TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), ZCommon::Limits::kMaxTiffDataSize);
    position_ = 0;
    const auto onClose = [](thandle_t) { return 0; };
    return TiffPtr(TIFFClientOpenExt("dummy", mode, this, onRead, onWrite, onSeek, onClose, onSize, nullptr, nullptr,
                                     options.get()));
}

tmsize_t TiffMemoryFile::onRead(thandle_t file, void* target, tmsize_t size)
{
    auto& self = *static_cast<TiffMemoryFile*>(file);
    if (self.position_ >= self.bytes().size())
        return 0;
    const size_t count = self.bytes().copy(static_cast<char*>(target), size, self.position_);
    self.position_ += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t TiffMemoryFile::onWrite(thandle_t file, void* source, tmsize_t size)
{
    auto& self = *static_cast<TiffMemoryFile*>(file);
    if (!self.write(self.position_, {static_cast<const char*>(source), static_cast<size_t>(size)}))
        return 0;
    self.position_ += size;
    return size;
}

toff_t TiffMemoryFile::onSeek(thandle_t file, toff_t offset, int whence)
{
    auto& self = *static_cast<TiffMemoryFile*>(file);
    const toff_t origin = whence == SEEK_CUR ? self.position_ : whence == SEEK_END ? self.bytes().size() : 0;
    return self.position_ = origin + offset;
}

toff_t TiffMemoryFile::onSize(thandle_t file)
{
    return static_cast<TiffMemoryFile*>(file)->bytes().size();
}

} // namespace ZolvyAccess
