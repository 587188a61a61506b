// Placeholder: the codec is being written.
#include "app/TextCodec.h"

namespace vadro::text {
bool IsValidUtf8(std::string_view) { return false; }
bool GbkToUtf8(std::string_view, std::string&) { return false; }
bool Utf8ToGbk(std::string_view, std::string&) { return false; }
bool Utf8ToGb18030(std::string_view, std::string&) { return false; }
bool Gb18030ToUtf8(std::string_view, std::string&) { return false; }
// The returned string owns its characters, so it stays valid after the viewed text is gone.
std::string ToCrLf(std::string_view t) { return std::string(t); }
std::string ToLf(std::string_view t) { return std::string(t); }
} // namespace vadro::text
