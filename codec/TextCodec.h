#pragma once
// Text encodings of the program's files. Inside the program text is UTF-8;
// files are bytes. The report and new documents are saved as GBK with CR LF.
// Built on glibc iconv, so it needs no Qt.
#include <cstddef>
#include <string>
#include <string_view>

namespace vadro::text {

// True when bytes are well-formed UTF-8 (an optional byte-order mark included).
bool IsValidUtf8(std::string_view bytes);

// GBK (code page 936) bytes to UTF-8. False when bytes hold a sequence that is
// not GBK; utf8 is then unspecified.
bool GbkToUtf8(std::string_view gbk, std::string& utf8);

// GBK bytes to UTF-8 whatever they hold: every byte that starts no GBK
// character (a stray byte, a character cut off at the end) becomes U+FFFD;
// replaced counts them.
std::string GbkToUtf8Replacing(std::string_view gbk, std::size_t& replaced);

// UTF-8 to GBK. False when a character has no GBK form (or the input is not
// UTF-8); gbk is then unspecified.
bool Utf8ToGbk(std::string_view utf8, std::string& gbk);

// UTF-8 to GB18030, which holds every character and is byte-identical to GBK
// for every character that GBK holds, with one exception: the euro sign is the
// single byte 0x80 in GBK (code page 936) but A2 E3 in GB18030, where 0x80 is
// no character. False only for input that is not UTF-8.
bool Utf8ToGb18030(std::string_view utf8, std::string& gb18030);

// GB18030 (and so GBK, the byte 0x80 excepted) bytes to UTF-8. False for
// bytes that are not GB18030.
bool Gb18030ToUtf8(std::string_view bytes, std::string& utf8);

// Line ends: every LF not preceded by CR becomes CR LF; and back.
std::string ToCrLf(std::string_view text);
std::string ToLf(std::string_view text);

} // namespace vadro::text
