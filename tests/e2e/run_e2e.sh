#!/usr/bin/env bash
# End-to-end test: the real notara2 in a real X server (Xvfb), driven with xdotool the way a
# user would, with a fresh preferences folder. Exit 0: all checks passed; 77: skipped (no Xvfb
# or xdotool here); anything else: a check failed.
#
#   bash tests/e2e/run_e2e.sh path/to/notara2
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"

if (($# != 1)); then
    printf 'Usage: bash %s path/to/notara2\n' "$0" >&2
    exit 2
fi
PROGRAM=$1
if [[ ! -x $PROGRAM ]]; then
    fail "program $PROGRAM exists and is executable"
    exit 1
fi
PROGRAM=$(cd "$(dirname "$PROGRAM")" && pwd)/$(basename "$PROGRAM")

for tool in Xvfb xdotool timeout; do
    command -v "$tool" >/dev/null 2>&1 ||
        skip_all "$tool is not installed (Debian: apt-get install xvfb xdotool)"
done

# Well inside ctest's limit, even if something below hangs.
e2e_setup 240
start_xserver || exit 1

DATA="$XDG_CONFIG_HOME/Notara 2"

# The Topics window's layout, in content coordinates: LEFT TOP WIDTH HEIGHT.
TOPICS_CONTENT=(150 150 712 280) # left top width height on the screen, at first start
TOPICS_FIELDS_LEFT=(16 130 244 358 472 586)
TOPICS_FIELD_TOP=190
TOPICS_FIELD_SIZE=(112 22)
TOPICS_ADD=(22 240 100 20)
TOPICS_QUIT=(592 240 100 20)

# shellcheck disable=SC2317 # called through check
# type_topic_field WINID N TEXT: types into the Nth (0-based) entry field of the Topics window.
type_topic_field() {
    local left=${TOPICS_FIELDS_LEFT[$2]}
    type_into "$1" $((left + TOPICS_FIELD_SIZE[0] / 2)) $((TOPICS_FIELD_TOP + TOPICS_FIELD_SIZE[1] / 2)) "$3"
}

# --- First start: a fresh preferences folder -------------------------------------------------
printf -- '--- first start with a fresh preferences folder\n'
# shellcheck disable=SC2119 # no arguments this time
start_program
if ! topics=$(wait_window 'Topics Window' 30); then
    fail "a window titled 'Topics Window' is shown"
    show_program_log
    e2e_finish
fi
pass "a window titled 'Topics Window' is shown"
check "the data folder '$DATA' is made" wait_until 5 test -d "$DATA"
expect_window_content "$topics" "${TOPICS_CONTENT[@]}"

# --- Add a topic and quit ----------------------------------------------------------------------
printf -- '--- add the topic Doctors, then Quit\n'
content_origin "$topics" "${TOPICS_CONTENT[3]}"
topic=(Doctors Name Telephone Street City Speciality)
for i in "${!topic[@]}"; do
    check "type '${topic[$i]}' into entry field $((i + 1))" type_topic_field "$topics" "$i" "${topic[$i]}"
done
check "click Add Topic" click_rect "$topics" "${TOPICS_ADD[@]}"
check "click Quit" click_rect "$topics" "${TOPICS_QUIT[@]}"
program_pid=$PROGRAM_PID
if wait_exit "$program_pid" 15; then
    pass "the program ends after Quit"
    check_eq "exit status after Quit" "$EXIT_STATUS" 0
else
    fail "the program ends within 15 seconds after Quit"
fi
[[ $E2E_FAILURES == 0 ]] || show_program_log
expect_file_bytes "$DATA/notaratopics.txt" 'Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n'

e2e_finish
