#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The class table as CSV, read by LibreOffice as a teacher's spreadsheet
# reads it: a class folder whose names hold kanji beyond Shift_JIS, a quote
# and a comma, and texts a spreadsheet would take for formulas; its CSV is
# converted to an .xlsx workbook and back to CSV by LibreOffice in headless
# mode, with a profile of the test's own. The course's rows come first, the
# table after a blank row; the names come back intact, the counts as
# numbers, the formulas as text.
#
# LibreOffice's import dialog takes the encoding from the byte-order mark,
# but without the dialog (headless, or a macro) and without a filter option
# it reads every CSV as Windows-1252, whatever its mark (sc's ConvertFrom:
# "default for ascii import"): so opened, the table keeps its rows and
# columns and its numbers, and the Japanese texts need the filter option.
# Usage: classview_csv.sh path/to/zuvela_tests
set -uo pipefail

tests=${1:?usage: classview_csv.sh zuvela_tests}
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/checks.sh"
need_tools soffice /usr/bin/python3 cmp

work=$(mktemp -d "${TMPDIR:-/tmp}/classview-csv.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/class"
"$tests" classexport lesson "$work/class" || die "the class folder could not be made"
"$tests" classexport write "$work/class" "$work/table" >"$work/written" || die "the class table could not be written"
expect "one course written (got: $(cat "$work/written"))" [ "$(cat "$work/written")" = "1 5 負の比例定数と変域" ]
csv="$work/table-1.csv"
expect "the CSV starts with the UTF-8 byte-order mark" cmp -s -n 3 "$csv" <(printf '\357\273\277')
expect "every line ends with CR LF" /usr/bin/python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
sys.exit(not (data.endswith(b"\r\n") and data.count(b"\n") == data.count(b"\r\n")))' "$csv"

# LibreOffice's own profile, in the test's folder (its path as a file URL).
profile=$(/usr/bin/python3 -c 'import pathlib, sys; print(pathlib.Path(sys.argv[1]).as_uri())' "$work/profile")
office() { soffice -env:UserInstallation="$profile" --headless --norestore "$@" >>"$work/soffice.log" 2>&1; }
# UTF-8, as LibreOffice's import dialog chooses for a file with the mark
# (the dialog itself is not shown in headless mode): separator ",", quote '"'.
office --infilter="CSV:44,34,76,1" --convert-to xlsx --outdir "$work/xlsx" "$csv" ||
    { cat "$work/soffice.log"; die "LibreOffice could not read the CSV"; }
office --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1' --outdir "$work/back" "$work/xlsx/table-1.xlsx" ||
    { cat "$work/soffice.log"; die "LibreOffice could not write the workbook as CSV"; }
expect "LibreOffice made the workbook and its CSV" [ -s "$work/back/table-1.csv" ]

read_back() {   # read_back ROW COLUMN: a cell of the workbook as LibreOffice wrote it out
    /usr/bin/python3 - "$work/back/table-1.csv" "$1" "$2" <<'PY'
import csv, sys
rows = list(csv.reader(open(sys.argv[1], encoding="utf-8", newline="")))
print(rows[int(sys.argv[2])][int(sys.argv[3])])
PY
}
# The course's title and each problem's equation, a row each, a blank row, then the table.
expect "the first cell is コース, without the mark (got $(read_back 0 0))" [ "$(read_back 0 0)" = コース ]
expect "the course's title beside it (got $(read_back 0 1))" [ "$(read_back 0 1)" = 負の比例定数と変域 ]
expect "problem 1's equation (got $(read_back 1 0) $(read_back 1 1))" \
    [ "$(read_back 1 0)" = "問題 1" ] && [ "$(read_back 1 1)" = "y = 2 x" ]
expect "problem 2's equation and interval (got $(read_back 2 1))" [ "$(read_back 2 1)" = "y = -0.5 x　0 ≦ x ≦ 6" ]
expect "a blank row before the table (got '$(read_back 3 0)')" [ -z "$(read_back 3 0)" ]
header=4
expect "the table's header starts with 名前 (got $(read_back $header 0))" [ "$(read_back $header 0)" = 名前 ]
expect "the header names the common mistake (got $(read_back $header 7))" [ "$(read_back $header 7)" = 多いつまずき ]
expect "山田 花子 intact (got $(read_back $((header + 1)) 0))" [ "$(read_back $((header + 1)) 0)" = "山田 花子" ]
expect "髙橋 﨑子 intact, kanji beyond Shift_JIS (got $(read_back $((header + 2)) 0))" \
    [ "$(read_back $((header + 2)) 0)" = "髙橋 﨑子" ]
expect "a quote and a comma intact (got $(read_back $((header + 3)) 0))" [ "$(read_back $((header + 3)) 0)" = "O'Brien, \"Ken\"" ]
expect "a formula stays text (got $(read_back $((header + 4)) 0))" [ "$(read_back $((header + 4)) 0)" = "'=1+1" ]
expect "the mistake's name intact (got $(read_back $((header + 1)) 7))" [ "$(read_back $((header + 1)) 7)" = 符号の取り違え ]
state=$(/usr/bin/python3 - "$work/back/table-1.csv" "$header" <<'PY'
import csv, sys
rows = list(csv.reader(open(sys.argv[1], encoding="utf-8", newline="")))
print(rows[int(sys.argv[2])].index("問2"))
PY
)
expect "a problem's state intact (got $(read_back $((header + 2)) "$state"))" [ "$(read_back $((header + 2)) "$state")" = 解けなかった ]

# In the workbook the counts are numbers and the names texts.
cell_type() {   # cell_type REF: "n" for a number, "s" for a text
    /usr/bin/python3 - "$work/xlsx/table-1.xlsx" "$1" <<'PY'
import re, sys, zipfile
sheet = zipfile.ZipFile(sys.argv[1]).read("xl/worksheets/sheet1.xml").decode()
cell = re.search(r'<c r="%s"[^>]*>' % sys.argv[2], sheet)
kind = re.search(r't="(\w+)"', cell.group(0)) if cell else None
print(kind.group(1) if kind else ("n" if cell else "missing"))
PY
}
expect "solved problems (D6) are a number (got $(cell_type D6))" [ "$(cell_type D6)" = n ]
expect "seconds (F6) are a number (got $(cell_type F6))" [ "$(cell_type F6)" = n ]
expect "the name (A6) is a text (got $(cell_type A6))" [ "$(cell_type A6)" = s ]
expect "the formula-like name (A9) is a text (got $(cell_type A9))" [ "$(cell_type A9)" = s ]

# Opened as a script opens it, without a filter option: the rows and the
# columns where they belong, the counts numbers.
office --convert-to ods --outdir "$work/plain" "$csv" ||
    { cat "$work/soffice.log"; die "LibreOffice could not open the CSV without a filter option"; }
office --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1' --outdir "$work/plainback" "$work/plain/table-1.ods" ||
    { cat "$work/soffice.log"; die "LibreOffice could not write the plainly opened CSV back"; }
plain() {   # plain ROW COLUMN: a cell of the CSV opened without a filter option
    /usr/bin/python3 - "$work/plainback/table-1.csv" "$1" "$2" <<'PY'
import csv, sys
rows = list(csv.reader(open(sys.argv[1], encoding="utf-8", newline="")))
print(rows[int(sys.argv[2])][int(sys.argv[3])])
PY
}
# Every count (records, solved, problems, seconds, misses) of every student as read with the option.
for row in $((header + 1)) $((header + 2)) $((header + 3)) $((header + 4)) $((header + 5)); do
    for column in 2 3 4 5 6; do
        expect "without a filter option: row $row, column $column is $(read_back $row $column) (got $(plain $row $column))" \
            [ "$(plain $row $column)" = "$(read_back $row $column)" ]
    done
done
expect "without a filter option: the last student's row in place, the login s4 (got $(plain $((header + 5)) 1))" \
    [ "$(plain $((header + 5)) 1)" = s4 ]
[ "$failures" -eq 0 ]
