#!/usr/bin/env bash
# End-to-end test of two computers sharing one synced data folder: two copies of the real
# notara2, each on a data folder of its own, in a real X server, driven with xdotool; this script
# plays the sync tool and copies the files between the two folders. Each copy adds a topic while
# the other is "offline"; the sync tool finds both changed, keeps one version and leaves the other
# beside it as a conflict copy, as sync tools do; each copy, started again, offers the copy for a
# merge, the user presses Return (Merge, the default), and afterwards both folders hold every
# topic either side added. Exit 0: passed; 77: skipped; anything else: a check failed.
#
#   bash tests/e2e/sync_e2e.sh path/to/notara2
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"

if (($# != 1)); then
    printf 'Usage: bash %s path/to/notara2\n' "$0" >&2
    exit 2
fi
PROGRAM=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
[[ -x $PROGRAM ]] || { fail "program $1 exists and is executable"; exit 1; }
for tool in Xvfb xdotool timeout sha256sum; do
    command -v "$tool" >/dev/null 2>&1 ||
        skip_all "$tool is not installed (Debian: apt-get install xvfb xdotool)"
done
find_xclient || skip_all "python3 cannot import Xlib (Debian: apt-get install python3-xlib)"

e2e_setup 170
start_xserver || exit 1

# The Topics window at first start, as in run_e2e.sh.
TOPICS_CONTENT_HEIGHT=280
TOPICS_FIELD=(16 190 112 22)
TOPICS_ADD=(22 240 100 20)
TOPICS_QUIT=(592 240 100 20)

LAPTOP="$E2E_WORK/laptop"
DESKTOP="$E2E_WORK/desktop"
COMMON='Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n'
for home in "$LAPTOP" "$DESKTOP"; do
    mkdir -p "$home/Notara 2"
    # shellcheck disable=SC2059
    printf "$COMMON" >"$home/Notara 2/notaratopics.txt"
done

# on COMPUTER: the program runs with that computer's data folder.
on() { export XDG_CONFIG_HOME=$1; }

# open_topics: starts the program and waits for its Topics window; sets TOPICS. Conflict copies
# offered meanwhile are merged: Return takes the default, Merge.
open_topics() {
    local deadline=$((SECONDS + 30)) id name
    start_program
    TOPICS=""
    while ((SECONDS < deadline)) && program_running; do
        for id in $(xdo search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null); do
            name=$(xdo getwindowname "$id" 2>/dev/null)
            if [[ $name == "Topics Window" ]]; then
                TOPICS=$id
            else
                press_keys "$id" Return
            fi
        done
        if [[ -n $TOPICS ]] && [[ -z $(conflict_copies "$XDG_CONFIG_HOME/Notara 2") ]]; then
            content_origin "$TOPICS" "$TOPICS_CONTENT_HEIGHT"
            return 0
        fi
        sleep 0.2
    done
    fail "the Topics window shows, with no conflict copy left beside the topics"
    return 1
}

conflict_copies() { find "$1" -maxdepth 1 -name '*conflicted copy*' -print; }

# add_topic NAME, then Quit.
add_topic_and_quit() {
    check "type '$1'" type_into "$TOPICS" $((TOPICS_FIELD[0] + TOPICS_FIELD[2] / 2)) \
        $((TOPICS_FIELD[1] + TOPICS_FIELD[3] / 2)) "$1"
    check "click Add Topic" click_rect "$TOPICS" "${TOPICS_ADD[@]}"
    check "click Quit" click_rect "$TOPICS" "${TOPICS_QUIT[@]}"
    check "the program ends" wait_exit "$PROGRAM_PID" 15
    PROGRAM_PID=""
}

# The sync tool: both sides changed the file since the last sync, so the laptop's version wins
# the name in both folders and the desktop's stays beside it as a conflict copy.
sync_folders() {
    local name='notaratopics (Desktop'"'"'s conflicted copy 2026-12-13).txt'
    cp "$DESKTOP/Notara 2/notaratopics.txt" "$E2E_WORK/desktop-version"
    cp "$E2E_WORK/desktop-version" "$LAPTOP/Notara 2/$name"
    cp "$E2E_WORK/desktop-version" "$DESKTOP/Notara 2/$name"
    cp "$LAPTOP/Notara 2/notaratopics.txt" "$DESKTOP/Notara 2/notaratopics.txt"
}

printf -- '--- the laptop adds Cars while the desktop is offline\n'
on "$LAPTOP"
open_topics && add_topic_and_quit Cars
expect_file_bytes "$LAPTOP/Notara 2/notaratopics.txt" "${COMMON}Cars\\t\\t\\t\\t\\t\\t\\n"

printf -- '--- the desktop adds Boats while the laptop is offline\n'
on "$DESKTOP"
open_topics && add_topic_and_quit Boats
expect_file_bytes "$DESKTOP/Notara 2/notaratopics.txt" "${COMMON}Boats\\t\\t\\t\\t\\t\\t\\n"

printf -- '--- the sync tool meets both changes and leaves a conflict copy on both sides\n'
sync_folders
check "a conflict copy on the laptop" test -n "$(conflict_copies "$LAPTOP/Notara 2")"

ALL="${COMMON}Cars\\t\\t\\t\\t\\t\\t\\nBoats\\t\\t\\t\\t\\t\\t\\n"
for home in "$LAPTOP" "$DESKTOP"; do
    printf -- '--- %s: the program offers the copy, Merge\n' "${home##*/}"
    on "$home"
    if open_topics; then
        check "click Quit" click_rect "$TOPICS" "${TOPICS_QUIT[@]}"
        check "the program ends" wait_exit "$PROGRAM_PID" 15
        PROGRAM_PID=""
    fi
    expect_file_bytes "$home/Notara 2/notaratopics.txt" "$ALL"
    check "no conflict copy is left beside the topics" test -z "$(conflict_copies "$home/Notara 2")"
    check "the copy is kept in Conflicts" test -n "$(find "$home/Notara 2/Conflicts" -name '*conflicted copy*' 2>/dev/null)"
done

printf -- '--- after the next sync both computers hold the same topics\n'
check "the same bytes on both" cmp -s "$LAPTOP/Notara 2/notaratopics.txt" "$DESKTOP/Notara 2/notaratopics.txt"

((E2E_FAILURES == 0)) || exit 1
exit 0
