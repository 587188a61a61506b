#include "cli/FileIO.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <istream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vadro::cli {
namespace {

std::string SystemError()
{
    return std::strerror(errno);
}

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    // Closes now and reports whether the close succeeded (it can report a
    // failed delayed write).
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO; // no progress and no reason given
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Permissions for the replacement: the old file's, or what a new file gets.
mode_t ReplacementMode(const std::string& path)
{
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0)
        return old.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The path that path's chain of symbolic links ends at; a relative link
// target counts from the link's own folder. The end need not exist (a
// dangling link names the file to create). False with errno on a loop or an
// unreadable link.
bool FollowLinks(const std::string& path, std::string& target)
{
    constexpr int kMaxLinks = 40; // as the kernel allows when opening
    std::filesystem::path current = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat entry {};
        if (::lstat(current.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) {
            target = current.string();
            return true;
        }
        std::vector<char> name(static_cast<size_t>(entry.st_size > 0 ? entry.st_size : PATH_MAX) + 1);
        const ssize_t length = ::readlink(current.c_str(), name.data(), name.size());
        if (length < 0)
            return false;
        const std::filesystem::path next(std::string(name.data(), static_cast<size_t>(length)));
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    errno = ELOOP;
    return false;
}

// A device, a pipe or a FIFO cannot be renamed over: it gets the bytes
// directly. Without O_CREAT, so nothing is made should it vanish meanwhile.
bool WriteInPlace(const std::string& path, const std::string& bytes, std::string& why)
{
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (fd.Get() < 0 || !WriteAll(fd.Get(), bytes) || !fd.Close()) {
        why = SystemError();
        return false;
    }
    return true;
}

} // namespace

ReadResult ReadFileBounded(const std::string& path, std::size_t limit, std::string& bytes, std::string& why)
{
    bytes.clear();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        why = SystemError();
        return ReadResult::kFailed;
    }
    std::vector<char> buffer(64 * 1024);
    while (bytes.size() <= limit) {
        const ssize_t n = ::read(fd.Get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = SystemError();
            return ReadResult::kFailed;
        }
        if (n == 0)
            return ReadResult::kOk;
        bytes.append(buffer.data(), static_cast<size_t>(n));
    }
    return ReadResult::kTooLarge;
}

ReadResult ReadStreamBounded(std::istream& in, std::size_t limit, std::string& bytes, std::string& why)
{
    bytes.clear();
    std::vector<char> buffer(64 * 1024);
    while (bytes.size() <= limit && in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        bytes.append(buffer.data(), static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) {
        why = "read error";
        return ReadResult::kFailed;
    }
    return bytes.size() > limit ? ReadResult::kTooLarge : ReadResult::kOk;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& why)
{
    struct stat named {};
    const bool exists = ::stat(path.c_str(), &named) == 0;
    if (exists && !S_ISREG(named.st_mode))
        return WriteInPlace(path, bytes, why);
    // The file a link names is the one to replace; replacing the link itself
    // would leave its target stale.
    std::string target;
    if (!FollowLinks(path, target)) {
        why = SystemError();
        return false;
    }
    // A link whose text names no file (as /proc/self/fd/N for a deleted
    // file) leaves nothing to rename over: the file itself gets the bytes.
    struct stat followed {};
    if (exists && (::stat(target.c_str(), &followed) != 0 || followed.st_dev != named.st_dev ||
                   followed.st_ino != named.st_ino))
        return WriteInPlace(path, bytes, why);

    std::string temporary = target + ".tmp-XXXXXX";
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.Get() < 0) {
        why = SystemError();
        return false;
    }
    const bool written = ::fchmod(fd.Get(), ReplacementMode(target)) == 0 && WriteAll(fd.Get(), bytes) &&
                         ::fsync(fd.Get()) == 0 && fd.Close() && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!written) {
        why = SystemError();
        ::unlink(temporary.c_str());
    }
    return written;
}

} // namespace vadro::cli
