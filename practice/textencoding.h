// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a text file is written in, as far as a teacher's editor may have saved
// it: a course file must be UTF-8, and one saved otherwise is told apart so
// that the teacher knows what to change.

#include <cstddef>
#include <string_view>

namespace zuvela {

enum class TextEncoding {
    Utf8, // with or without a byte-order mark; plain ASCII too
    Utf16LittleEndian,
    Utf16BigEndian,
    ShiftJis,
    Unknown, // neither: a stray byte of another code page, or a binary file
};

/// Whether `bytes` are well-formed UTF-8: no overlong form, no surrogate,
/// nothing past U+10FFFF, no sequence cut short.
bool isUtf8(std::string_view bytes);

/// The offset of the first byte that breaks UTF-8, or bytes.size() when none.
std::size_t firstNonUtf8Byte(std::string_view bytes);

/// UTF-16 by its byte-order mark, or by the NUL bytes its ASCII characters
/// leave at every other place; else UTF-8 when well-formed; else Shift_JIS
/// when every byte fits Shift_JIS (Windows' code page 932), at least one
/// two-byte character occurs, and UTF-8 breaks at more places than it reads.
TextEncoding guessTextEncoding(std::string_view bytes);

} // namespace zuvela
