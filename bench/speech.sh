#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How long the Japanese voice takes to say each kind of spoken note: each
# note of bench_notes is said by espeak-ng's Japanese voice into a WAV file,
# whose length sox reports. What a screen reader adds (its own words, the
# queue) is not in these figures. Needs espeak-ng and sox.
# Usage: bench/speech.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: bench/speech.sh BUILD_DIR}
command -v espeak-ng >/dev/null && command -v soxi >/dev/null ||
    { echo "espeak-ng and sox are needed: apt-get install espeak-ng sox"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-28s %8s  %s\n' "note" "seconds" "text"
"$build/bench_notes" | while IFS=$'\t' read -r kind text; do
    espeak-ng -v ja -w "$work/note.wav" -- "$text"
    printf '%-28s %8.2f  %s\n' "$kind" "$(soxi -D "$work/note.wav")" "$text"
done
