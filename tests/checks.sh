# SPDX-License-Identifier: GPL-3.0-or-later
# The checks every shell test reports with; sourced by bash scripts, which
# count their failures in $failures. expect names the latest screenshot $shot,
# when there is one.
failures=0
shot=
ok()   { echo "ok: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
die()  { fail "$*"; exit 1; }
expect() {  # expect DESCRIPTION CONDITION...
    local what=$1; shift
    if "$@"; then ok "$what"; else fail "$what${shot:+ (in $shot)}"; fi
}
need_tools() {   # need_tools TOOL...: fail at once when one is missing
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
    done
}
