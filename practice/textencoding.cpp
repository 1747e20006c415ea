// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/textencoding.h"

#include <algorithm>

namespace zuvela {

namespace {

bool startsWith(std::string_view bytes, std::string_view prefix)
{
    return bytes.substr(0, prefix.size()) == prefix;
}

/// UTF-16 without a byte-order mark: a course file is mostly ASCII (its keys,
/// [[problem]], the numbers), and each ASCII character is a NUL byte beside
/// its code, after it in little-endian, before it in big-endian. UTF-8 text
/// holds no NUL at all, since TOML forbids them.
TextEncoding utf16ByItsNuls(std::string_view bytes)
{
    const std::size_t pairs = std::min<std::size_t>(bytes.size(), 4096) / 2;
    std::size_t nulFirst = 0;
    std::size_t nulSecond = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        nulFirst += bytes[2 * i] == '\0';
        nulSecond += bytes[2 * i + 1] == '\0';
    }
    // A quarter of the characters ASCII, and the NULs on one side: a run of
    // NULs on both sides is a binary file rather than text.
    if (nulSecond * 4 >= pairs && nulSecond > 4 * nulFirst && pairs > 0)
        return TextEncoding::Utf16LittleEndian;
    if (nulFirst * 4 >= pairs && nulFirst > 4 * nulSecond && pairs > 0)
        return TextEncoding::Utf16BigEndian;
    return TextEncoding::Unknown;
}

bool inRange(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

/// Windows' Shift_JIS (code page 932): ASCII and half-width katakana in one
/// byte, everything else a lead byte and a trail byte. Only the byte ranges
/// are checked, not whether a pair names a character.
bool isShiftJis(std::string_view bytes)
{
    bool twoByteSeen = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80 || inRange(byte, 0xA1, 0xDF))
            continue;
        if (!inRange(byte, 0x81, 0x9F) && !inRange(byte, 0xE0, 0xFC))
            return false;
        if (++i == bytes.size())
            return false;
        const auto trail = static_cast<unsigned char>(bytes[i]);
        if (!inRange(trail, 0x40, 0x7E) && !inRange(trail, 0x80, 0xFC))
            return false;
        twoByteSeen = true;
    }
    // Without a two-byte character, bytes in A1..DF alone are more likely
    // Latin-1 letters than half-width katakana.
    return twoByteSeen;
}

/// The length of the well-formed UTF-8 sequence at `at`, or 0 when it is not
/// one (the table of well-formed byte sequences in the Unicode standard).
std::size_t utf8SequenceLength(std::string_view bytes, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (inRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (inRange(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0)
            secondLow = 0xA0; // shorter forms are overlong
        if (lead == 0xED)
            secondHigh = 0x9F; // beyond are the surrogates
    } else if (inRange(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0)
            secondLow = 0x90;
        if (lead == 0xF4)
            secondHigh = 0x8F; // beyond is past U+10FFFF
    } else {
        return 0;
    }
    if (bytes.size() - at < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(bytes[at + k]);
        if (k == 1 ? !inRange(byte, secondLow, secondHigh) : !inRange(byte, 0x80, 0xBF))
            return 0;
    }
    return length;
}

/// Whether, read as UTF-8, the text breaks at more places than it holds good
/// characters past ASCII. A UTF-8 file with a stray byte of another code
/// breaks at that byte among many good characters; Shift_JIS, whose bytes
/// now and then happen to form UTF-8, breaks at almost every character.
bool mostlyNotUtf8(std::string_view bytes)
{
    std::size_t good = 0;
    std::size_t broken = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = utf8SequenceLength(bytes, at);
        good += length > 1;
        broken += length == 0;
        at += std::max<std::size_t>(length, 1);
    }
    return broken > good;
}

} // namespace

std::size_t firstNonUtf8Byte(std::string_view bytes)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t length = utf8SequenceLength(bytes, at);
        if (length == 0)
            return at;
        at += length;
    }
    return at;
}

bool isUtf8(std::string_view bytes)
{
    return firstNonUtf8Byte(bytes) == bytes.size();
}

TextEncoding guessTextEncoding(std::string_view bytes)
{
    if (startsWith(bytes, "\xEF\xBB\xBF"))
        return isUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Unknown;
    if (startsWith(bytes, "\xFF\xFE"))
        return TextEncoding::Utf16LittleEndian;
    if (startsWith(bytes, "\xFE\xFF"))
        return TextEncoding::Utf16BigEndian;
    if (const TextEncoding utf16 = utf16ByItsNuls(bytes); utf16 != TextEncoding::Unknown)
        return utf16;
    if (isUtf8(bytes))
        return TextEncoding::Utf8;
    if (isShiftJis(bytes) && mostlyNotUtf8(bytes))
        return TextEncoding::ShiftJis;
    return TextEncoding::Unknown;
}

} // namespace zuvela
