#pragma once
// Columns of plain text for a fixed-width font: Chinese characters take two
// cells, every other character one.
#include <string>

namespace vadro {

// Terminal cells of UTF-8 text: two for a character of three or more bytes
// (the Chinese characters used here), one for any other.
inline int DisplayWidth(const std::string& text)
{
    int width = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80)
            continue;
        width += c >= 0xE0 ? 2 : 1;
    }
    return width;
}

// text followed by blanks up to width cells (text as it is when wider).
inline std::string PadRight(std::string text, int width)
{
    for (int w = DisplayWidth(text); w < width; ++w)
        text += ' ';
    return text;
}

// Blanks up to width cells, then text.
inline std::string PadLeft(const std::string& text, int width)
{
    std::string padded;
    for (int w = DisplayWidth(text); w < width; ++w)
        padded += ' ';
    return padded + text;
}

} // namespace vadro
