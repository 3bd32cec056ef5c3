#include "render/TiffWriter.h"

#include "common/Exception.h"
#include "common/ExportGuard.h"
#include "common/Files.h"
#include "render/images/Tiff.h"

#include <algorithm>

#include <fcntl.h>

namespace ZolvyAccess {
namespace {

/// A new file, as large as it needs to be.
class GrowingTiff : public TiffMemoryFile {
public:
    std::string_view bytes() const noexcept override { return data_; }
    bool lackedMemory() const { return lackedMemory_; }

private:
    bool write(size_t offset, std::string_view bytes) noexcept override
    {
        const auto store = [&] {
            data_.resize(std::max(data_.size(), offset + bytes.size()));
            bytes.copy(&data_[offset], bytes.size());
        };
        lackedMemory_ = lackedMemory_ || ZCommon::errorOf(store) != ERR_NONE;
        return !lackedMemory_;
    }

    std::string data_;
    bool lackedMemory_ = false;
};

/// A file in a caller's buffer, to which a page is appended.
class BufferedTiff : public TiffMemoryFile {
public:
    BufferedTiff(std::span<uint8_t> buffer, size_t size) : buffer_(buffer), oldSize_(size), size_(size) {}

    std::string_view bytes() const noexcept override { return {reinterpret_cast<const char*>(buffer_.data()), size_}; }

    /// Of the old bytes, appending changes only the link behind the last page.
    void unlinkNewPage() { std::ranges::fill(link_, 0); }

private:
    bool write(size_t offset, std::string_view bytes) noexcept override
    {
        if (offset > buffer_.size() || bytes.size() > buffer_.size() - offset)
            return false;
        if (offset > size_)
            std::ranges::fill(buffer_.subspan(size_, offset - size_), 0);
        if (offset < oldSize_)
            link_ = buffer_.subspan(offset, bytes.size());
        std::ranges::copy(bytes, buffer_.begin() + offset);
        size_ = std::max(size_, offset + bytes.size());
        return true;
    }

    std::span<uint8_t> buffer_;
    std::span<uint8_t> link_;
    size_t oldSize_;
    size_t size_;
};

/// Whether the page has pixels, and no more bytes than a TIFF file can address.
bool isWritable(const TiffPage& page)
{
    return page.pixels && page.width > 0 && page.height > 0 && page.width <= UINT32_MAX / 3 / page.height;
}

void setFields(TIFF* tiff, const TiffPage& page)
{
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, page.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, page.height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    if (page.statesRowsPerStrip)
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, page.height);
    if (page.compressed)
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, page.resolution);
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, page.resolution);
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
}

bool writePage(TiffPtr tiff, const TiffPage& page)
{
    if (!tiff)
        return false;
    setFields(tiff.get(), page);
    // Without a predictor or a byte swap, libtiff does not change the pixels.
    const auto size = static_cast<tmsize_t>(size_t{page.width} * page.height * 3);
    if (TIFFWriteEncodedStrip(tiff.get(), 0, const_cast<void*>(page.pixels), size) == size &&
        TIFFWriteDirectory(tiff.get()))
        return true;
    // Closing flushes a file that is open for writing, which would add a page without its pixels.
    TIFFSetMode(tiff.get(), O_RDONLY);
    return false;
}

} // namespace

void writeTiffFile(const std::string& path, const TiffPage& page)
{
    GrowingTiff file;
    if (!isWritable(page) || !writePage(file.open("w"), page))
        throw ZAException(file.lackedMemory() ? ERR_OUT_OF_MEMORY : ERR_FILE_CANNOT_WRITE);
    ZCommon::writeFile(path, file.bytes());
}

void appendTiffFile(const std::string& path, const TiffPage& page)
{
    if (!isWritable(page))
        throw ZAException(ERR_FILE_CANNOT_WRITE);
    TiffDiskFile file(ZPlatform::File::openForUpdate(path));
    const bool written = writePage(file.open("a"), page);
    if (!file.close() || !written)
        throw ZAException(ERR_FILE_CANNOT_WRITE);
}

size_t appendTiffToMemory(std::span<uint8_t> buffer, size_t size, const TiffPage& page)
{
    if (size > buffer.size() || !isWritable(page))
        return size;
    BufferedTiff file(buffer, size);
    if (writePage(file.open("a"), page))
        return file.bytes().size();
    file.unlinkNewPage();
    return size;
}

} // namespace ZolvyAccess
