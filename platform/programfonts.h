// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fonts that travel with the program. The equation pictures are drawn
// from Liberation Serif and IPAMincho on every system, so that they are the
// same pixels everywhere; the layout falls back to the IPA fonts where the
// machine lacks the Windows fonts it names.
//
// On Linux the package depends on the system's font packages, and nothing
// travels with the program. The Windows program carries the fonts in the
// folder "fonts" beside zuvela.exe; they are made known to this process
// alone (never installed into Windows), before the toolkit lists the fonts.

namespace zuvela {

/// Called first thing in main(); returns how many font files were added.
int addProgramFonts();

} // namespace zuvela
