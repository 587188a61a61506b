#include "cli/FileIO.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <filesystem>
#include <istream>
#include <string_view>
#include <utility>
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

// Permissions for a file that replaces nothing: what open(2) would give it.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The descriptor that a name for an open descriptor stands for (/dev/stdout,
// /dev/stderr, /dev/fd/N, /proc/self/fd/N, /proc/thread-self/fd/N), or -1.
// Opening such a name would open the file anew, at its start and without
// O_APPEND; renaming over it would replace the file behind the descriptor.
int DescriptorNamed(const std::filesystem::path& path)
{
    std::error_code error;
    const std::string name = std::filesystem::absolute(path, error).lexically_normal().string();
    if (error)
        return -1;
    if (name == "/dev/stdout")
        return STDOUT_FILENO;
    if (name == "/dev/stderr")
        return STDERR_FILENO;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/"}) {
        if (name.size() <= folder.size() || name.compare(0, folder.size(), folder) != 0)
            continue;
        int fd = -1;
        const char* first = name.data() + folder.size();
        const char* last = name.data() + name.size();
        const auto [end, status] = std::from_chars(first, last, fd);
        if (status == std::errc() && end == last && fd >= 0)
            return fd;
    }
    return -1;
}

// Where OUT leads: an open descriptor, or the path its chain of symbolic
// links ends at (a relative link target counts from the link's own folder).
// The end need not exist (a dangling link names the file to create).
struct Destination {
    int descriptor = -1;
    std::string path;
};

// False with errno on a loop or an unreadable link.
bool FollowLinks(const std::string& path, Destination& to)
{
    constexpr int kMaxLinks = 40; // as the kernel allows when opening
    std::filesystem::path current = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        to.descriptor = DescriptorNamed(current);
        if (to.descriptor >= 0)
            return true;
        struct stat entry {};
        if (::lstat(current.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) {
            to.path = current.string();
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

// Through the descriptor as it is open: its offset, its O_APPEND.
bool WriteToDescriptor(int fd, const std::string& bytes, std::string& why)
{
    if (!WriteAll(fd, bytes)) {
        why = SystemError();
        return false;
    }
    return true;
}

enum class Outcome { kDone, kFailed, kChanged };

// A device, a pipe or a FIFO cannot be renamed over: it gets the bytes
// directly. Without O_CREAT, so nothing is made should it vanish meanwhile,
// and without O_TRUNC: should a regular file have taken its place
// meanwhile, that file is left as it is (kChanged) and looked at again.
Outcome WriteIntoNonRegular(const std::string& path, const std::string& bytes, std::string& why)
{
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    struct stat opened {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &opened) != 0) {
        why = SystemError();
        return Outcome::kFailed;
    }
    if (S_ISREG(opened.st_mode))
        return Outcome::kChanged;
    if (!WriteAll(fd.Get(), bytes) || !fd.Close()) {
        why = SystemError();
        return Outcome::kFailed;
    }
    return Outcome::kDone;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::function<void(const std::string&)>& BetweenLooksHook()
{
    static std::function<void(const std::string&)> hook;
    return hook;
}

// How often OUT is looked at again when it changed between two looks.
constexpr int kLooks = 4;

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

FileReplacement::~FileReplacement()
{
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
}

bool FileReplacement::Stage(const std::string& path, const std::string& bytes, std::string& why)
{
    for (int look = 0; look < kLooks; ++look) {
        Destination to;
        if (!FollowLinks(path, to)) {
            why = SystemError();
            return false;
        }
        if (to.descriptor >= 0)
            return WriteToDescriptor(to.descriptor, bytes, why);
        // The first look follows every link as the kernel does, also a link
        // whose text names no file (/proc/PID/fd/N of a pipe).
        struct stat named {};
        const bool exists = ::stat(path.c_str(), &named) == 0;
        if (exists && !S_ISREG(named.st_mode)) {
            const Outcome outcome = WriteIntoNonRegular(path, bytes, why);
            if (outcome == Outcome::kChanged)
                continue;
            return outcome == Outcome::kDone;
        }
        if (const auto& hook = BetweenLooksHook())
            hook(to.path);
        // The second look, at the file the chain of links ends at, must see
        // the same file (or none): the file replaced is the one looked at.
        struct stat target {};
        const bool targetExists = ::lstat(to.path.c_str(), &target) == 0;
        if (exists != targetExists || (exists && (!SameFile(named, target) || !S_ISREG(target.st_mode))))
            continue;

        // A short fixed name, so that any name OUT may have leaves room for it.
        const std::filesystem::path folder = std::filesystem::path(to.path).parent_path();
        std::string temporary = (folder / ".vadro-solve-XXXXXX").string();
        FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
        if (fd.Get() < 0) {
            why = SystemError();
            return false;
        }
        m_temporary = temporary;
        m_target = to.path;
        const mode_t mode = targetExists ? target.st_mode & 07777 : NewFileMode();
        if (::fchmod(fd.Get(), mode) != 0 || !WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0 || !fd.Close()) {
            why = SystemError();
            return false; // the destructor removes the new file
        }
        return true;
    }
    why = "it kept changing while being replaced";
    return false;
}

bool FileReplacement::Commit(std::string& why)
{
    if (m_temporary.empty())
        return true; // written at once by Stage
    // Renaming over a device or a FIFO that took the file's place would
    // destroy it: leave it and fail.
    struct stat now {};
    if (::lstat(m_target.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
        why = "it was replaced by something other than a file";
        return false;
    }
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        why = SystemError();
        return false;
    }
    m_temporary.clear();
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& why)
{
    FileReplacement replacement;
    return replacement.Stage(path, bytes, why) && replacement.Commit(why);
}

void SetBetweenLooksHookForTesting(std::function<void(const std::string& target)> hook)
{
    BetweenLooksHook() = std::move(hook);
}

} // namespace vadro::cli
