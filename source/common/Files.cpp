/*
 * Reading and copying whole files share one block loop that feeds an output stream, while
 * everything written goes through a ZFileOutputStream and needs its `commit`. Failures surface
 * differently: `readFile` and `writeFile` throw, `copyFile` returns false, and the size and head
 * queries fall back to 0 or no bytes.
 */
#include "common/Files.h"

#include "common/Exception.h"
#include "common/FileOutputStream.h"
#include "platform/File.h"

namespace ZCommon {
namespace {

using ZolvyAccess::ZAException;
using ZPlatform::File;

File openOrFail(const std::string& path)
{
    File file = File::openForRead(path);
    if (!file)
        throw ZAException(ERR_FILE_CANNOT_READ);
    return file;
}

void copyRest(File& source, ZOutputStream& target)
{
    char block[16 * 1024];
    for (;;) {
        const auto count = source.read(block, sizeof block);
        if (!count)
            throw ZAException(ERR_FILE_CANNOT_READ);
        target.write(block, *count);
        // A short block ends the copy: 40,000 bytes come as 16,384, 16,384 and 7,232. An exact
        // multiple of the block size takes one more read, which yields 0.
        if (*count < sizeof block)
            return;
    }
}

} // namespace

bool fileExists(const std::string& path)
{
    return static_cast<bool>(File::openForRead(path));
}

uint64_t getFileSize(const std::string& path)
{
    return File::openForRead(path).size().value_or(0);
}

std::string readFile(const std::string& path)
{
    File file = openOrFail(path);
    std::string bytes;
    // The size only saves reallocations; the loop reads on whatever it says.
    bytes.reserve(file.size().value_or(0));
    ZStringOutputStream stream(bytes);
    copyRest(file, stream);
    return bytes;
}

std::string readFileHead(const std::string& path, size_t size)
{
    std::string bytes(size, '\0');
    bytes.resize(File::openForRead(path).read(bytes.data(), size).value_or(0));
    return bytes;
}

void writeFile(const std::string& path, std::string_view bytes)
{
    ZFileOutputStream stream(path);
    stream.writeString(bytes);
    stream.commit();
}

bool copyFile(const std::string& source, const std::string& target)
{
    try {
        File file = openOrFail(source);
        ZFileOutputStream stream(target);
        copyRest(file, stream);
        stream.commit();
        return true;
    } catch (const ZException&) {
        return false;
    }
}

} // namespace ZCommon
