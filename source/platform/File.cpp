/*
 * Wraps a POSIX descriptor so that failures come back as results. The functions that open a file
 * share openDescriptor, and the loops in read and write carry on after a partial transfer. A File
 * owns its descriptor, and -1 stands for none, both after a failed open and after close.
 */
#include "platform/File.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZPlatform {
namespace {

constexpr mode_t kOwnerMode = 0600;
constexpr mode_t kDefaultMode = 0666;

// For calls that report failure by a negative result and errno. A signal handler that interrupts
// one is no failure, so the call is made again.
template <class Call>
auto retried(Call call)
{
    auto result = call();
    while (result < 0 && errno == EINTR)
        result = call();
    return result;
}

int openDescriptor(const std::string& path, int flags, mode_t mode = kDefaultMode)
{
    return retried([&] { return ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode); });
}

/// A write to a pipe without a reader, or past the process's file size limit, raises a signal that ends the process.
/// While this object lives, such a write only fails.
class WriteSignalShield {
public:
    WriteSignalShield()
    {
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGPIPE);
        sigaddset(&signals, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &signals, &hostMask_);
    }
    WriteSignalShield(const WriteSignalShield&) = delete;
    // A signal still pending here would strike as soon as the old mask is back, so discardSignalOf
    // has to run before.
    ~WriteSignalShield() { pthread_sigmask(SIG_SETMASK, &hostMask_, nullptr); }

    // Takes back the blocked signal that came with a failed write. The wait has a zero timeout, so
    // it returns at once even if no signal was raised.
    static void discardSignalOf(int error)
    {
        if (error != EPIPE && error != EFBIG)
            return;
        sigset_t raised;
        sigemptyset(&raised);
        sigaddset(&raised, error == EPIPE ? SIGPIPE : SIGXFSZ);
        const timespec noWait{};
        sigtimedwait(&raised, nullptr, &noWait);
    }

private:
    sigset_t hostMask_;
};

} // namespace

File File::openForRead(const std::string& path)
{
    return File(openDescriptor(path, O_RDONLY)).unlessFolder();
}

File File::openForUpdate(const std::string& path)
{
    return File(openDescriptor(path, O_RDWR | O_CREAT)).unlessFolder();
}

// The system opens a folder for reading without complaint, so the check comes after the open. When
// it fails, the descriptor stays with the temporary File, whose destructor closes it.
File File::unlessFolder() &&
{
    struct stat status;
    if (!*this || ::fstat(descriptor_, &status) != 0 || S_ISDIR(status.st_mode))
        return {};
    return std::move(*this);
}

File File::openForWrite(const std::string& path)
{
    return File(openDescriptor(path, O_WRONLY | O_CREAT | O_TRUNC));
}

File File::openForOverwrite(const std::string& path)
{
    return File(openDescriptor(path, O_WRONLY));
}

File File::createNew(const std::string& path, Access access)
{
    // The mode is given at creation, so an Owner file is not open to others even for a moment.
    return File(openDescriptor(path, O_RDWR | O_CREAT | O_EXCL, access == Access::Owner ? kOwnerMode : kDefaultMode));
}

std::optional<size_t> File::read(void* data, size_t size)
{
    // One call may deliver less than was asked for, so only a count of 0 means the end. With 60
    // bytes left and a size of 100, the loop gets the 60, then 0, and returns 60. An error
    // discards the count, though the position may have moved.
    size_t done = 0;
    while (done < size) {
        const ssize_t count =
            retried([&] { return ::read(descriptor_, static_cast<char*>(data) + done, size - done); });
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        done += static_cast<size_t>(count);
    }
    return done;
}

bool File::write(const void* data, size_t size)
{
    const WriteSignalShield shield;
    for (size_t done = 0; done < size;) {
        const ssize_t count =
            retried([&] { return ::write(descriptor_, static_cast<const char*>(data) + done, size - done); });
        // A count of 0 also ends the loop, which would otherwise spin without progress. Part of
        // the data may have been written by then.
        if (count <= 0) {
            WriteSignalShield::discardSignalOf(errno);
            return false;
        }
        done += static_cast<size_t>(count);
    }
    return true;
}

bool File::seek(uint64_t offset)
{
    return ::lseek(descriptor_, static_cast<off_t>(offset), SEEK_SET) >= 0;
}

std::optional<uint64_t> File::size() const
{
    struct stat status;
    return ::fstat(descriptor_, &status) != 0 ? std::nullopt : std::optional<uint64_t>(status.st_size);
}

bool File::truncate(uint64_t size)
{
    return retried([&] { return ::ftruncate(descriptor_, static_cast<off_t>(size)); }) == 0;
}

bool File::isFileAt(const std::string& path) const
{
    struct stat mine, theirs;
    return ::fstat(descriptor_, &mine) == 0 && ::stat(path.c_str(), &theirs) == 0 && mine.st_dev == theirs.st_dev &&
           mine.st_ino == theirs.st_ino;
}

bool File::copyPermissionsFrom(const std::string& path)
{
    // The group is set before the mode, because the group bits count for whichever group the file
    // has. The mask 0777 leaves out the set-user-ID, set-group-ID and sticky bits.
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return false;
    // Only root may give a file away; others can still keep the group.
    [[maybe_unused]] const bool kept = ::fchown(descriptor_, status.st_uid, status.st_gid) == 0 ||
                                       ::fchown(descriptor_, static_cast<uid_t>(-1), status.st_gid) == 0;
    // File systems without permissions refuse the call.
    return ::fchmod(descriptor_, status.st_mode & 0777) == 0 || errno == EPERM || errno == EOPNOTSUPP;
}

bool File::sync()
{
    // EINVAL comes from a descriptor that cannot be synced, such as a pipe, and counts as success.
    return retried([&] { return ::fdatasync(descriptor_); }) == 0 || errno == EINVAL;
}

bool File::close()
{
    // The descriptor is forgotten before the call, so a second close succeeds and does nothing.
    // Linux has released it even on EINTR; a retry could close a file that another thread has just
    // opened under the same number.
    return descriptor_ < 0 || ::close(std::exchange(descriptor_, -1)) == 0 || errno == EINTR;
}

} // namespace ZPlatform
