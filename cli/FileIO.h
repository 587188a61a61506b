#pragma once
// Reading a bounded amount of input and replacing a file atomically.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

namespace vadro::cli {

enum class ReadResult { kOk, kTooLarge, kFailed };

// Reads the whole file at path into bytes, but never more than limit + 1
// bytes: kTooLarge when there was more than limit. kFailed with why (the
// system's words) when the file cannot be opened or read.
ReadResult ReadFileBounded(const std::string& path, std::size_t limit, std::string& bytes, std::string& why);

// The same for an open stream.
ReadResult ReadStreamBounded(std::istream& in, std::size_t limit, std::string& bytes, std::string& why);

// Writing OUT in two steps, so that a regular file is replaced only once
// everything else has gone well: Stage writes the bytes to a new file in the
// folder of the file OUT names, Commit renames it over that file, so that it
// holds either its old content or all of the bytes, never a part. The
// replacement keeps the old file's permissions; a new file gets 0666 less
// the umask. A regular file is only ever replaced by rename, never truncated.
//
// A symbolic link is followed (the file it finally names is replaced, or
// created when missing) and stays a link. A name for an open descriptor
// (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N, also at the end of
// a link) is written through that descriptor, so appending stays appending;
// something else that is no regular file, such as a device or a FIFO, is
// opened and written into. Both are written by Stage at once, and Commit has
// nothing left to do.
//
// False with why (the system's words, or why OUT could not be pinned down) on
// any failure; OUT is then untouched. An uncommitted new file is removed
// when the object goes.
class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool Stage(const std::string& path, const std::string& bytes, std::string& why);
    bool Commit(std::string& why);

private:
    std::string m_temporary; // the staged new file; empty when none
    std::string m_target;    // the file it replaces
};

// Stage and Commit at once.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& why);

// Tests only: called with the file a link chain ends at, between the two
// looks at OUT that must agree before it is replaced, so that a test can play
// another program replacing OUT at the worst moment. Empty: nothing called.
void SetBetweenLooksHookForTesting(std::function<void(const std::string& target)> hook);

} // namespace vadro::cli
