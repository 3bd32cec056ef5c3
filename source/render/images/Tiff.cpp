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

TiffPtr openTiffFile(const std::string& path, const char* mode)
{
    return TiffPtr(TIFFOpenExt(path.c_str(), mode, makeOptions().get()));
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
