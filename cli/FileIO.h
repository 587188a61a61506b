#pragma once
// Reading a bounded amount of input and replacing a file atomically.
#include <cstddef>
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

// Writes bytes to a new file in path's folder and renames it over path, so
// that path holds either its old content or all of bytes, never a part.
// False with why (the system's words) on any failure; path is then untouched.
// A symbolic link is followed (the file it finally names is replaced, or
// created when missing) and stays a link. Something that is not a regular
// file, such as a device or a FIFO, is written into directly instead.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& why);

} // namespace vadro::cli
