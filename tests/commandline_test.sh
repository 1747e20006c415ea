#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line without a window: --check on good and bad course files,
# on several at once and on what is not a file, --help and --version in each
# language, all with no display at all.
# Usage: commandline_test.sh path/to/zuvela examples-folder
set -uo pipefail

zuvela=${1:?usage: commandline_test.sh zuvela examples-folder}
examples=${2:?usage: commandline_test.sh zuvela examples-folder}
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/checks.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/commandline.XXXXXX")
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# run ARGS...: sets $out, $err and $status
run() {
    "$zuvela" "$@" >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

run --check "$examples/warmup.zuvela"
expect "--check on a good file exits 0 (got $status: $err)" [ "$status" -eq 0 ]
expect "--check tells its title and size (got: $out)" \
    [ "$out" = "$examples/warmup.zuvela: 「準備運動」、3 問、一問 3 点" ]
for course in "$examples"/*.zuvela; do
    run --check "$course"
    expect "--check accepts $(basename "$course")" [ "$status" -eq 0 ]
done

printf 'title = "t"\n[[problem]]\na = "2/0"\n' >"$work/zero.zuvela"
run --check "$work/zero.zuvela"
expect "--check on a bad file exits 1 (got $status)" [ "$status" -eq 1 ]
expect "--check tells the fault on standard error (got: $err)" \
    [ "$err" = "コースファイル「$work/zero.zuvela」の 3 行目 5 列: a の分母が 0 です" ]
expect "--check prints nothing on standard output for a bad file" [ -z "$out" ]

run --check="$work/missing.zuvela"
expect "--check=FILE on a missing file exits 1" [ "$status" -eq 1 ]
expect "--check names the missing file (got: $err)" [ "$err" = "コースファイル「$work/missing.zuvela」が見つかりません" ]

# Each file after --check is checked and told; one bad one makes the status 1.
run --check "$examples/warmup.zuvela" "$work/zero.zuvela" "$examples/fractions.zuvela"
expect "--check on a good and a bad file exits 1 (got $status)" [ "$status" -eq 1 ]
expect "--check tells both good files (got: $out)" [ "$out" = "$examples/warmup.zuvela: 「準備運動」、3 問、一問 3 点
$examples/fractions.zuvela: 「分数の比例定数」、5 問、一問 5 点" ]
expect "--check tells the bad file (got: $err)" \
    [ "$err" = "コースファイル「$work/zero.zuvela」の 3 行目 5 列: a の分母が 0 です" ]
run --check "$examples/warmup.zuvela" --check "$examples/negatives.zuvela"
expect "--check given twice checks both (got $status: $out)" \
    [ "$status" -eq 0 ] && [ "$(wc -l <<<"$out")" -eq 2 ]

# A named pipe is refused before it is opened, where opening it would wait
# for a writer for ever (the timeout only keeps a failure from hanging).
mkfifo "$work/pipe.zuvela"
mkdir "$work/folder.zuvela"
run_as() {  # run_as COMMAND...: as run, with a command before the program
    "$@" >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}
run_as timeout 60 "$zuvela" --check "$work/pipe.zuvela" "$work/folder.zuvela"
expect "--check does not wait on a named pipe" [ "$status" -ne 124 ]
expect "--check on a pipe and a folder exits 1 (got $status)" [ "$status" -eq 1 ]
expect "--check tells the pipe and the folder apart (got: $err)" [ "$err" = "コースファイル「$work/pipe.zuvela」は普通のファイルではありません（名前付きパイプや装置は読みません）
コースファイル「$work/folder.zuvela」はフォルダーです。ファイルを指定してください" ]

# A file without read permission; root may read it anyway, so root checks it
# as the user nobody.
printf '[[problem]]\na = 1\n' >"$work/locked.zuvela"
chmod 000 "$work/locked.zuvela"
as_reader=()
if [ "$(id -u)" -eq 0 ]; then
    chmod 755 "$work"
    as_reader=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
if "${as_reader[@]}" test -x "$work" -a -x "$zuvela"; then
    run_as "${as_reader[@]}" "$zuvela" --check "$work/locked.zuvela"
    expect "--check on a file without read permission exits 1 (got $status)" [ "$status" -eq 1 ]
    expect "--check tells the missing permission (got: $err)" \
        [ "$err" = "コースファイル「$work/locked.zuvela」を読む権限がありません" ]
else
    echo "skip: the user nobody cannot reach $work or the program, so no check of a file without read permission"
fi

# A file saved as Shift_JIS: 比例 in its two-byte codes.
printf 'title = "\x94\xe4\x97\xe1"\n[[problem]]\na = 1\n' >"$work/sjis.zuvela"
run --check "$work/sjis.zuvela"
expect "--check asks for a Shift_JIS file in UTF-8 (got: $err)" \
    [ "$err" = "コースファイル「$work/sjis.zuvela」: Shift_JIS で保存されています。UTF-8 で保存し直してください" ]
# As Notepad and Excel save it (code page 932): 髙橋 (FBFC 8BB4), the IBM
# extension Windows writes, and 薔薇 (E54B E54E), second-level kanji.
printf 'title = "\xfb\xfc\x8b\xb4\xe5\x4b\xe5\x4e"\n[[problem]]\na = 1\n' >"$work/cp932.zuvela"
run --check "$work/cp932.zuvela"
expect "--check asks for a code page 932 file in UTF-8 (got: $err)" \
    [ "$err" = "コースファイル「$work/cp932.zuvela」: Shift_JIS で保存されています。UTF-8 で保存し直してください" ]

head -c 1048577 /dev/zero | tr '\0' '\n' >"$work/large.zuvela"
run --check "$work/large.zuvela"
expect "--check on a file past 1 MB exits 1" [ "$status" -eq 1 ]
expect "--check refuses a file past 1 MB (got: $err)" \
    [ "$err" = "コースファイル「$work/large.zuvela」は大きすぎます（1 MB までです）" ]

run --version
expect "--version exits 0" [ "$status" -eq 0 ]
expect "--version prints the version (got: $out)" grep -qE '^zuvela [0-9]' <<<"$out"
run --help
expect "--help exits 0" [ "$status" -eq 0 ]
expect "--help names --check FILE" grep -qF -- '--check <FILE>' <<<"$out"
expect "--help names --results" grep -qF -- "--results" <<<"$out"

# Japanese text: kana, kanji and full-width forms.
japanese='[\x{3000}-\x{9fff}\x{ff00}-\x{ffef}]'
# The program's own words, without the paths it names: a clone may lie in a
# folder with a Japanese name.
own_words() { local text=${1//"$zuvela"/zuvela}; echo "${text//"$work"/}"; }
run --lang ja --help
expect "--lang ja --help exits 0" [ "$status" -eq 0 ]
english_lines=$(own_words "$out" | LC_ALL=C.UTF-8 grep -vP "$japanese" | grep -v '^$')
expect "--lang ja --help has no line without Japanese (got: $english_lines)" [ -z "$english_lines" ]
expect "--lang ja --help names every option" \
    grep -qzP -- '-h, --help.*\n.*-v, --version.*\n.*--check <FILE>.*\n.*--lang <language>' <<<"$out"
run --lang en --help
expect "--lang en --help exits 0" [ "$status" -eq 0 ]
no_japanese() { ! own_words "$1" | LC_ALL=C.UTF-8 grep -qP "$japanese"; }
expect "--lang en --help has no Japanese (got: $out)" no_japanese "$out"
expect "--lang en --help tells --check in English (got: $out)" grep -qE -- '--check <FILE> +Check the course files' <<<"$out"
run --lang en --check "$work/missing.zuvela" "$work/zero.zuvela" "$work/sjis.zuvela"
expect "--lang en --check tells each fault in English (got: $err)" [ "$err" = "Course file \"$work/missing.zuvela\" was not found
Course file \"$work/zero.zuvela\", line 3, column 5: the denominator of a is 0
Course file \"$work/sjis.zuvela\": it is saved as Shift_JIS; save it again as UTF-8" ]
run --lang en --check "$examples/warmup.zuvela"
expect "--lang en --check tells the course in English (got: $out)" \
    [ "$out" = "$examples/warmup.zuvela: \"準備運動\", 3 problems, 3 points each" ]
run --no-such-option
expect "an unknown option exits non-zero" [ "$status" -ne 0 ]

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all command line checks passed"
