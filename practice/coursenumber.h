// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbers of a course as its pictures show them: the constant a and the
// interval's ends, in one plain form whatever way the teacher wrote them.

#include <QString>

#include <optional>

namespace zuvela {

/// A fraction as a course writes it: whole numbers p and q of 1 to 15 digits
/// (each then exact in a double) around "/", a sign before either, blanks
/// around both.
struct WrittenFraction
{
    bool negative = false; // one of the signs is "-"
    QString numerator;     // digits as written, leading zeros and all
    QString denominator;
};

std::optional<WrittenFraction> readWrittenFraction(const QString &plain);

/// The form a course shows a number in, from its text as plainFieldText gives
/// it (ASCII, blanks around it allowed):
///   - a decimal (digits with at most one "." and at least one digit, an
///     optional exponent) without "+", leading zeros, trailing zeros after the
///     point or a bare point, the exponent written out: ".5" and "+5e-1" are
///     "0.5", "2." is "2", "-0" is "0". An exponent that would write out more
///     than 64 zeros is kept as written, blanks trimmed;
///   - a fraction "p/q" with its sign in front, if any, and without leading
///     zeros, otherwise as written (not reduced): "+2/3" is "2/3", "2/-3" is
///     "-2/3", "04/6" is "4/6"; a denominator of 1 or a numerator of 0 makes
///     it a whole number: "13/1" is "13", "0/5" is "0".
/// Nothing for a text in neither form.
std::optional<QString> shownNumberText(const QString &plain);

// How much of a number a course picture holds: the panel (157 x 86 client
// pixels) shows the equation and, under it, the interval with both its ends,
// in type of at least 12 pixels. Measured in the pictures' bold serif, whose
// digits are all half an em wide and whose minus is wider than a digit:
// "-0.123456 ≦ x ≦ -12.34567" just fits 12-pixel type, as does a line of
// two stacked fractions "-12345678/99999999", whose digits are smaller; one
// more digit in either takes the type down to 11 pixels. tst_equationpicture
// draws the longest and holds the type to 12 pixels.
/// Most characters of a decimal's shown form, its sign and point included.
constexpr int longestShownDecimal = 9;
/// Most digits above and below a fraction's bar.
constexpr int longestShownTerm = 8;

/// Whether a shown form (shownNumberText) is short enough for the picture.
bool fitsCoursePicture(const QString &shown);

} // namespace zuvela
