#!/bin/bash
# The translations are complete and current: lupdate, run over the code into a copy of each .ts
# file, changes nothing (no text of the code is missing, none is left over as obsolete), and
# lrelease builds each with every entry finished.
# Usage: check.sh LUPDATE LRELEASE SOURCE_FOLDER TS_FILE...
set -u
lupdate=$1 lrelease=$2 sources=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
[ $# -gt 0 ] || { echo "no translation files given"; exit 1; }
for ts in "$@"; do
    copy="$work/$(basename "$ts")"
    cp "$ts" "$copy"
    "$lupdate" -silent -locations none -no-ui-lines "$sources" -ts "$copy" || status=1
    if grep -n -E 'type="(unfinished|vanished|obsolete)"' "$copy"; then
        echo "$ts: the entries above are unfinished or obsolete"
        status=1
    fi
    if ! cmp -s "$ts" "$copy"; then
        echo "$ts is not up to date with the texts of the code (build the target"
        echo "update_translations, then translate the new entries):"
        diff "$ts" "$copy" | head -40
        status=1
    fi
    report=$("$lrelease" "$copy" -qm "$work/check.qm" 2>&1)
    echo "$report"
    if ! grep -q ' 0 unfinished)' <<<"$report" || grep -q -i 'ignored\|obsolete' <<<"$report"; then
        echo "$ts: lrelease reports unfinished or obsolete entries"
        status=1
    fi
done
exit $status
