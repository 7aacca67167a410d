#!/usr/bin/env bash
# End-to-end test: the real notara2 in a real X server (Xvfb), driven with xdotool the way a
# user would, with a fresh preferences folder. Exit 0: all checks passed; 77: skipped (no Xvfb,
# xdotool or python3-xlib here); anything else: a check failed.
#
#   bash tests/e2e/run_e2e.sh path/to/notara2
#
# The scenarios run in order on one preferences folder, each starting the program anew: first
# start, a topic's rows, window geometry across restarts, SIGTERM, a second copy, the Help
# window, the About box and the Self Test window, printing, the update check, a row that
# another program appends while the topic is shown, the windows' icon, the keyboard alone,
# and an import of a CSV file that Undo takes back, and the program in German.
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

for tool in Xvfb xdotool timeout sha256sum; do
    command -v "$tool" >/dev/null 2>&1 ||
        skip_all "$tool is not installed (Debian: apt-get install xvfb xdotool)"
done
# The close box and reading fields need a little X that xdotool does not do.
find_xclient || skip_all "python3 cannot import Xlib (Debian: apt-get install python3-xlib)"

# Well inside ctest's limit, even if something below hangs.
e2e_setup 180
start_xserver || exit 1
# The program speaks English in every scenario but the one that sets another language.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES

DATA="$XDG_CONFIG_HOME/Notara 2"
PREFS="$DATA/notara2.txt"

# The Topics window at first start: its content area on the screen (LEFT TOP WIDTH HEIGHT),
# then its controls in content coordinates for the design height.
TOPICS_CONTENT=(150 150 712 280)
TOPICS_DESIGN_HEIGHT=280
TOPICS_LIST=(20 50)
TOPICS_FIELDS_LEFT=(16 130 244 358 472 586)
TOPICS_FIELD_TOP=190
TOPICS_FIELD_SIZE=(112 22)
TOPICS_ADD=(22 240 100 20)
TOPICS_QUIT=(592 240 100 20)
# Measured at the first start; every Topics window has the same menu bar.
TOPICS_MENU_BAR=""

# The Specific Topic window: where it first opens, then its controls for the design height.
TOPIC_CONTENT=(150 150 990 400)
TOPIC_DESIGN_HEIGHT=256
TOPIC_LIST=(20 28)
TOPIC_FIELDS_LEFT=(18 210 402 594 785)
TOPIC_FIELD_TOP=158
TOPIC_FIELD_WIDTH=188
TOPIC_ADD_ROW=(18 202 100 20)
TOPIC_SHOW_TOPICS=(872 202 100 20)
TOPIC_MENU_BAR=""

ROW_SMITH=(Smith '555 1234' 'High Street 1' Town Eyes)
ROW_JONES=(Jones '555 9876' 'Station Road 22' Village Teeth)
ROW_BROWN=(Brown '555 4321' 'Mill Lane 3' Harbour Skin)
ROW_GREEN=(Green '555 0000' 'Quay 7' Harbour Heart)
ROWS_FILE_TWO='Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\nJones\t555 9876\tStation Road 22\tVillage\tTeeth\t\n'
ROWS_FILE_THREE="${ROWS_FILE_TWO}"'Brown\t555 4321\tMill Lane 3\tHarbour\tSkin\t\n'
ROWS_FILE_FOUR="${ROWS_FILE_THREE}"'Green\t555 0000\tQuay 7\tHarbour\tHeart\t\n'

# type_topic_field WINID N TEXT: types into the Nth (0-based) entry field of the Topics window.
# shellcheck disable=SC2317 # called through check
type_topic_field() {
    local left=${TOPICS_FIELDS_LEFT[$2]}
    type_into "$1" $((left + TOPICS_FIELD_SIZE[0] / 2)) $((TOPICS_FIELD_TOP + TOPICS_FIELD_SIZE[1] / 2)) "$3"
}

# topic_field_point N: the middle of the Nth (0-based) field of the Specific Topic window's
# first line (the multi-line field is clicked on its first line too), as X Y for the design.
topic_field_point() {
    printf '%s %s' $((TOPIC_FIELDS_LEFT[$1] + TOPIC_FIELD_WIDTH / 2)) $((TOPIC_FIELD_TOP + 11))
}

# add_topic_row WINID TEXT...: types a row into the five fields and clicks Add Row.
add_topic_row() {
    local winid=$1 i
    shift
    local values=("$@")
    for i in "${!values[@]}"; do
        # shellcheck disable=SC2046 # X and Y
        check "type '${values[$i]}' into field $((i + 1))" \
            type_bottom "$winid" "$TOPIC_DESIGN_HEIGHT" $(topic_field_point "$i") "${values[$i]}"
    done
    check "click Add Row" click_bottom_rect "$winid" "$TOPIC_DESIGN_HEIGHT" "${TOPIC_ADD_ROW[@]}"
}

# start_topics: starts the program and waits for its Topics window; sets TOPICS.
start_topics() {
    if ! start_with_window 'Topics Window'; then
        fail "the program starts and shows its Topics window"
        return 1
    fi
    TOPICS=$WINDOW_ID
    pass "the program starts and shows its Topics window"
    [[ -n $TOPICS_MENU_BAR ]] && set_menu_bar "$TOPICS" "$TOPICS_MENU_BAR"
    return 0
}

# open_doctors: double-clicks Doctors, the first topic of the Topics window TOPICS; sets DOCTORS
# to the Specific Topic window, once the Topics window has gone.
open_doctors() {
    check "double-click Doctors in the list of topics" \
        click_list_row "$TOPICS" "${TOPICS_LIST[@]}" 0 2
    if ! DOCTORS=$(wait_window Doctors 15); then
        fail "a window titled 'Doctors' is shown"
        return 1
    fi
    pass "a window titled 'Doctors' is shown"
    check "the Topics window is gone" wait_until 5 window_hidden "$TOPICS"
    [[ -n $TOPIC_MENU_BAR ]] && set_menu_bar "$DOCTORS" "$TOPIC_MENU_BAR"
    return 0
}

# quit_topics: clicks Quit in the Topics window TOPICS; the program ends with 0.
quit_topics() {
    check "click Quit" click_bottom_rect "$TOPICS" "$TOPICS_DESIGN_HEIGHT" "${TOPICS_QUIT[@]}"
    expect_exit "after Quit" 0
}

# close_doctors: the close box of the Specific Topic window DOCTORS; the program ends with 0.
close_doctors() {
    check "click the close box of the Doctors window" close_box "$DOCTORS"
    expect_exit "after the close box" 0
}

# expect_exit WHEN STATUS: the program ends by itself within 15 seconds, with STATUS.
expect_exit() {
    local pid=$PROGRAM_PID
    if [[ -z $pid ]]; then
        fail "the program ends $1: it was not running"
        return 1
    fi
    if wait_exit "$pid" 15; then
        pass "the program ends $1"
        check_eq "exit status $1" "$EXIT_STATUS" "$2"
    else
        fail "the program ends within 15 seconds $1"
        stop_program
        return 1
    fi
}

# expect_rows_shown: the Doctors window lists Smith's and Jones's rows: a click on a row fills the
# fields from it.
expect_rows_shown() {
    local row
    for row in 0 1; do
        check "click row $((row + 1)) of the Doctors list" \
            click_list_row "$DOCTORS" "${TOPIC_LIST[@]}" "$row"
        # shellcheck disable=SC2046 # X and Y
        if ((row == 0)); then
            expect_bottom_field "field 1 shows row 1" "$DOCTORS" "$TOPIC_DESIGN_HEIGHT" \
                $(topic_field_point 0) "${ROW_SMITH[0]}"
        else
            expect_bottom_field "field 1 shows row 2" "$DOCTORS" "$TOPIC_DESIGN_HEIGHT" \
                $(topic_field_point 0) "${ROW_JONES[0]}"
            expect_bottom_field "field 3 (several lines) shows row 2" "$DOCTORS" \
                "$TOPIC_DESIGN_HEIGHT" $(topic_field_point 2) "${ROW_JONES[2]}"
        fi
    done
}

# --- First start: a fresh preferences folder -------------------------------------------------
scenario_first_start() {
    printf -- '--- first start with a fresh preferences folder\n'
    if ! start_with_window 'Topics Window'; then
        fail "a window titled 'Topics Window' is shown"
        return 1
    fi
    TOPICS=$WINDOW_ID
    pass "a window titled 'Topics Window' is shown"
    check "the data folder '$DATA' is made" wait_until 5 test -d "$DATA"
    expect_window_content "$TOPICS" "${TOPICS_CONTENT[@]}"

    printf -- '--- add the topic Doctors, then Quit\n'
    content_origin "$TOPICS" "${TOPICS_CONTENT[3]}"
    TOPICS_MENU_BAR=${MENU_BAR_HEIGHT[$TOPICS]}
    local topic=(Doctors Name Telephone Street City Speciality) i
    for i in "${!topic[@]}"; do
        check "type '${topic[$i]}' into entry field $((i + 1))" type_topic_field "$TOPICS" "$i" "${topic[$i]}"
    done
    check "click Add Topic" click_rect "$TOPICS" "${TOPICS_ADD[@]}"
    check "click Quit" click_rect "$TOPICS" "${TOPICS_QUIT[@]}"
    expect_exit "after Quit" 0
    expect_file_bytes "$DATA/notaratopics.txt" 'Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n'
}

# --- A topic's rows: add, go back to the topics and again to the rows, close box --------------
scenario_rows() {
    printf -- '--- open Doctors, add two rows, Topics, Doctors again, add a row, close box\n'
    start_topics || return 1
    open_doctors || return 1
    expect_window_content "$DOCTORS" "${TOPIC_CONTENT[@]}"
    content_origin "$DOCTORS" "${TOPIC_CONTENT[3]}"
    TOPIC_MENU_BAR=${MENU_BAR_HEIGHT[$DOCTORS]}

    add_topic_row "$DOCTORS" "${ROW_SMITH[@]}"
    add_topic_row "$DOCTORS" "${ROW_JONES[@]}"
    check "click Topics" click_bottom_rect "$DOCTORS" "$TOPIC_DESIGN_HEIGHT" "${TOPIC_SHOW_TOPICS[@]}"
    if ! TOPICS=$(wait_window 'Topics Window' 15); then
        fail "the Topics window is shown again"
        return 1
    fi
    pass "the Topics window is shown again"
    set_menu_bar "$TOPICS" "$TOPICS_MENU_BAR"
    expect_window_content "$TOPICS" "${TOPICS_CONTENT[@]}"
    check "the Doctors window is no longer shown" wait_until 5 window_hidden "$DOCTORS"
    expect_file_bytes "$DATA/Doctors.txt" "$ROWS_FILE_TWO"

    open_doctors || return 1
    expect_window_content "$DOCTORS" "${TOPIC_CONTENT[@]}"
    expect_rows_shown
    # Undo and Redo from the keyboard, right after the add (the Name field has the focus): the
    # file follows each step.
    add_topic_row "$DOCTORS" "${ROW_BROWN[@]}"
    wait_file_bytes "$DATA/Doctors.txt" "$ROWS_FILE_THREE"
    check "Ctrl+Z after Add Row" xdo key --window "$DOCTORS" ctrl+z
    wait_file_bytes "$DATA/Doctors.txt" "$ROWS_FILE_TWO"
    check "Ctrl+Shift+Z" xdo key --window "$DOCTORS" ctrl+shift+z
    wait_file_bytes "$DATA/Doctors.txt" "$ROWS_FILE_THREE"
    check "Ctrl+Z again" xdo key --window "$DOCTORS" ctrl+z
    wait_file_bytes "$DATA/Doctors.txt" "$ROWS_FILE_TWO"
    check "Ctrl+Y" xdo key --window "$DOCTORS" ctrl+y
    wait_file_bytes "$DATA/Doctors.txt" "$ROWS_FILE_THREE"
    # A row added just before the close box is saved by it.
    close_doctors
    expect_file_bytes "$DATA/Doctors.txt" "$ROWS_FILE_THREE"
    expect_file_bytes "$PREFS" '#Window1Position 150,150,712,280\n#Window2Position 150,150,990,400\n'
}

# --- Window geometry across restarts ----------------------------------------------------------
# place_window WINID X Y WIDTH HEIGHT: moves and sizes the X window (menu bar and content), as a
# window manager would for the user's drag.
# shellcheck disable=SC2317 # called through check
place_window() {
    xdo windowmove --sync "$1" "$2" "$3" >/dev/null &&
        xdo windowsize --sync "$1" "$4" "$5" >/dev/null &&
        wait_geometry_settled "$1" &&
        [[ "$WIN_X $WIN_Y $WIN_W $WIN_H" == "$2 $3 $4 $5" ]]
}

scenario_geometry() {
    printf -- '--- move and heighten the Topics window, Quit, start again\n'
    # Content areas after the move: the Topics window 40 px taller, the Specific Topic window
    # 80 px shorter (nearer its smallest).
    local topics_moved=(200 $((240 + TOPICS_MENU_BAR)) 712 320)
    local topic_moved=(100 $((300 + TOPIC_MENU_BAR)) 990 320)
    local prefs_topics="#Window1Position ${topics_moved[1]},${topics_moved[0]},${topics_moved[2]},${topics_moved[3]}"
    local prefs_topic="#Window2Position ${topic_moved[1]},${topic_moved[0]},${topic_moved[2]},${topic_moved[3]}"

    start_topics || return 1
    check "move the Topics window to 200,240 and make it 40 px taller" \
        place_window "$TOPICS" 200 240 712 $((TOPICS_MENU_BAR + topics_moved[3]))
    quit_topics
    expect_file_bytes "$PREFS" "$prefs_topics\\n#Window2Position 150,150,990,400\\n"

    start_topics || return 1
    expect_window_content "$TOPICS" "${topics_moved[@]}"
    expect_window_top "$TOPICS" "${topics_moved[1]}" "$TOPICS_MENU_BAR"

    printf -- '--- move and resize the Doctors window, close box, start again\n'
    open_doctors || return 1
    check "move the Doctors window to 100,300 and make it 80 px shorter" \
        place_window "$DOCTORS" 100 300 990 $((TOPIC_MENU_BAR + topic_moved[3]))
    close_doctors
    expect_file_bytes "$PREFS" "$prefs_topics\\n$prefs_topic\\n"
    expect_file_bytes "$DATA/Doctors.txt" "$ROWS_FILE_THREE"

    start_topics || return 1
    expect_window_content "$TOPICS" "${topics_moved[@]}"
    open_doctors || return 1
    expect_window_content "$DOCTORS" "${topic_moved[@]}"
    expect_window_top "$DOCTORS" "${topic_moved[1]}" "$TOPIC_MENU_BAR"
    # The controls follow the bottom edge: the rows still show and the close box still saves.
    expect_rows_shown
    close_doctors
    expect_file_bytes "$PREFS" "$prefs_topics\\n$prefs_topic\\n"
}

# --- SIGTERM saves like Quit ------------------------------------------------------------------
scenario_sigterm() {
    printf -- '--- open Doctors, add a row, SIGTERM\n'
    start_topics || return 1
    open_doctors || return 1
    add_topic_row "$DOCTORS" "${ROW_GREEN[@]}"
    # Every change goes to the disk by itself, within a second.
    wait_file_bytes "$DATA/Doctors.txt" "$ROWS_FILE_FOUR"
    check "send SIGTERM to the program" kill -TERM "$PROGRAM_PID"
    expect_exit "after SIGTERM" 0
    expect_file_bytes "$DATA/Doctors.txt" "$ROWS_FILE_FOUR"
    check "the preferences file has two lines" test "$(grep -c . "$PREFS")" -eq 2
}

# --- A second copy on the same data folder ----------------------------------------------------
scenario_second_copy() {
    printf -- '--- a second copy while one runs\n'
    start_topics || return 1
    local before after message
    before=$(data_folder_state "$DATA")
    start_other_program
    if ! message=$(wait_pid_window "$OTHER_PID" 30); then
        fail "the second copy shows a message"
        show_log "$OTHER_LOG"
        stop_pid "$OTHER_PID"
        return 1
    fi
    pass "the second copy shows a message"
    check "the second copy shows no Topics window" test "$(visible_windows 'Topics Window')" -eq 1
    check "the second copy waits for OK" kill -0 "$OTHER_PID"
    check "press Return for OK" press_keys "$message" Return
    if wait_exit "$OTHER_PID" 15; then
        pass "the second copy ends after OK"
        check_eq "exit status of the second copy" "$EXIT_STATUS" 1
    else
        fail "the second copy ends within 15 seconds after OK"
        show_log "$OTHER_LOG"
        stop_pid "$OTHER_PID"
    fi
    check "the first copy still runs" program_running
    after=$(data_folder_state "$DATA")
    if [[ $before == "$after" ]]; then
        pass "the files of the data folder are untouched"
    else
        fail "the files of the data folder are untouched"
        printf '  before:\n%s\n  after:\n%s\n' "$before" "$after" | sed 's/^/  | /'
    fi
    check "the Topics window of the first copy still shows" window_viewable "$TOPICS"
    quit_topics
    expect_file_bytes "$DATA/Doctors.txt" "$ROWS_FILE_FOUR"
}

# --- Printing through the system's print dialog ----------------------------------------------
# With no printer installed, the dialog offers "Print to File (PDF)"; the user names the file.

# print_dialog_to_pdf FILE: answers the print dialog that a command has just opened: Alt+F goes to
# its output file field, which becomes FILE, and Return prints.
# shellcheck disable=SC2317 # called through check
print_dialog_to_pdf() {
    local dialog
    dialog=$(wait_window Print 15) || return 1
    press_keys "$dialog" alt+f ctrl+a || return 1
    xdo type --delay 20 -- "$1" || return 1
    xdo key Return || return 1
    wait_until 15 test -s "$1" && wait_until 5 window_hidden "$dialog"
}

# cancel_print_dialog: Escape closes the print dialog that a command has just opened.
# shellcheck disable=SC2317 # called through check
cancel_print_dialog() {
    local dialog
    dialog=$(wait_window Print 15) || return 1
    press_keys "$dialog" Escape || return 1
    wait_until 5 window_hidden "$dialog"
}

# expect_pdf WHAT FILE PAGES landscape|portrait TEXT...: the file has that many pages, in that
# orientation, and its text (pdftotext -layout, runs of blanks as one) holds every TEXT.
expect_pdf() {
    local what=$1 file=$2 pages=$3 orientation=$4 info text shape item
    shift 4
    if ! command -v pdfinfo >/dev/null 2>&1 || ! command -v pdftotext >/dev/null 2>&1; then
        printf 'NOTE: poppler-utils is not installed: the pages of %s are not read
' "$file"
        return 0
    fi
    info=$(pdfinfo "$file" 2>/dev/null)
    check_eq "$what: pages" "$(sed -n 's/^Pages: *//p' <<<"$info")" "$pages"
    shape=$(sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p' <<<"$info" |
        awk '{ print ($1 > $2) ? "landscape" : "portrait" }')
    check_eq "$what: page orientation" "$shape" "$orientation"
    text=$(pdftotext -layout "$file" - 2>/dev/null | tr -s ' ')
    for item in "$@"; do
        if grep -qF -- "$item" <<<"$text"; then
            pass "$what shows '$item'"
        else
            fail "$what shows '$item'"
            printf '%s\n' "$text" | sed 's/^/  | /'
        fi
    done
}

# expect_help_pdf WHAT FILE: the help text on portrait pages, each with its footer.
expect_help_pdf() {
    local pages
    pages=$(pdfinfo "$2" 2>/dev/null | sed -n 's/^Pages: *//p')
    check "$1 has a page" test "${pages:-0}" -ge 1
    expect_pdf "$1" "$2" "${pages:-1}" portrait "Introduction:" "Topics Window:" "Icon Credit:" \
        "page 1 " "page ${pages:-1} "
}

scenario_print() {
    printf -- '--- Print Information in the Topics window, through the system print dialog\n'
    local topics_pdf="$E2E_WORK/topics.pdf" rows_pdf="$E2E_WORK/doctors.pdf"
    start_topics || return 1
    check "choose File > Print Information" choose_menu "$TOPICS" 0 2
    check "print the topics to a PDF file in the print dialog" print_dialog_to_pdf "$topics_pdf"
    expect_pdf "the topics' PDF" "$topics_pdf" 1 landscape "Notara 2 Topics" \
        "Topic Col 1 Header Col 2 Header Col 3 Header Col 4 Header Col 5 Header" \
        "Doctors Name Telephone Street City Speciality" "Page 1"

    check "choose File > Print Information again" choose_menu "$TOPICS" 0 2
    check "Escape cancels the print dialog" cancel_print_dialog
    check "nothing more is printed" test "$(find "$E2E_WORK" -maxdepth 1 -name '*.pdf' | wc -l)" -eq 1
    check "the Topics window still shows" window_viewable "$TOPICS"

    printf -- '--- Print Help (Ctrl+P) in the Topics window and in the Help window\n'
    local help_pdf="$E2E_WORK/help.pdf" again_pdf="$E2E_WORK/help-again.pdf" help
    check "press Ctrl+P in the Topics window" press_keys "$TOPICS" ctrl+p
    check "print the help text to a PDF file in the print dialog" print_dialog_to_pdf "$help_pdf"
    expect_help_pdf "the help text's PDF" "$help_pdf"
    check_eq "Help windows shown after Print Help" "$(visible_windows 'Notara 2 Help')" 0

    check "choose Help > Show Help" choose_menu "$TOPICS" 3 0
    if ! help=$(wait_window 'Notara 2 Help' 15); then
        fail "a window titled 'Notara 2 Help' is shown"
        return 1
    fi
    check "press Ctrl+P in the Help window" press_keys "$help" ctrl+p
    check "print the help text again" print_dialog_to_pdf "$again_pdf"
    expect_help_pdf "the Help window's PDF" "$again_pdf"
    check "the Help window has closed" wait_until 5 window_hidden "$help"

    open_doctors || return 1
    check "press Ctrl+P in the Doctors window" press_keys "$DOCTORS" ctrl+p
    sleep 1
    check_eq "print dialogs shown after Ctrl+P in the Doctors window" "$(visible_windows Print)" 0
    check "choose File > Print Information in the Doctors window" choose_menu "$DOCTORS" 0 1
    check "print the rows to a PDF file in the print dialog" print_dialog_to_pdf "$rows_pdf"
    expect_pdf "the rows' PDF" "$rows_pdf" 1 landscape "Notara 2 - Doctors" \
        "Name Telephone Street City Speciality" "Smith 555 1234 High Street 1 Town Eyes" \
        "Green 555 0000 Quay 7 Harbour Heart" "Page 1"
    close_doctors
    expect_file_bytes "$DATA/Doctors.txt" "$ROWS_FILE_FOUR"
}

# --- The Help window, the About box and the Self Test window ----------------------------------
# choose_menu WINID RIGHT DOWN: clicks the first menu of the window's menu bar, goes RIGHT menus
# to the right (which opens that menu with its first item chosen), DOWN items down, and presses
# Return. The menu bar height of WINID must be known.
# shellcheck disable=SC2317 # called through check
choose_menu() {
    local winid=$1 keys=() i before
    for ((i = 0; i < $2; i++)); do keys+=(Right); done
    for ((i = 0; i < $3; i++)); do keys+=(Down); done
    keys+=(Return)
    focus_window "$winid"
    window_geometry "$winid" || return 1
    before=$(program_windows)
    pointer_to $((WIN_X + 12)) $((WIN_Y + MENU_BAR_HEIGHT[$winid] / 2)) || return 1
    xdo click 1 || return 1
    # the menu has opened once the program shows one window more
    wait_until 5 more_program_windows_than "$before" || return 1
    xdo key --delay 80 -- "${keys[@]}"
}

# program_windows: how many windows the program shows (menus included).
# shellcheck disable=SC2317 # called through more_program_windows_than
program_windows() {
    local ids
    ids=$(xdo search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null) || ids=""
    grep -c . <<<"$ids"
}

# more_program_windows_than N
# shellcheck disable=SC2317 # called through wait_until
more_program_windows_than() { (($(program_windows) > $1)); }

# expect_placed_below NAME WINID WIDTH HEIGHT MENU_BAR: the window's content area is WIDTH by
# HEIGHT, 20 points below and right of the Topics window's.
expect_placed_below() {
    local name=$1 winid=$2
    if ! wait_geometry_settled "$winid"; then
        fail "geometry of the $name can be read"
        return 1
    fi
    local x=$WIN_X y=$WIN_Y w=$WIN_W h=$WIN_H
    window_geometry "$TOPICS" || return 1
    printf '  %s: x=%s y=%s width=%s height=%s\n' "$name" "$x" "$y" "$w" "$h"
    check_eq "$name: width" "$w" "$3"
    check_eq "$name: content height" "$((h - $5))" "$4"
    check_eq "$name: left, 20 right of the Topics window" "$x" "$((WIN_X + 20))"
    check_eq "$name: content top, 20 below the Topics window's" "$((y + $5))" \
        "$((WIN_Y + TOPICS_MENU_BAR + 20))"
}

scenario_help_windows() {
    printf -- '--- Show Help, About... twice and Check Now in the Topics window\n'
    web_server || return 1
    start_topics_checking empty.xml || return 1
    local help about self_test
    check "choose Help > Show Help" choose_menu "$TOPICS" 3 0
    if ! help=$(wait_window 'Notara 2 Help' 15); then
        fail "a window titled 'Notara 2 Help' is shown"
        return 1
    fi
    pass "a window titled 'Notara 2 Help' is shown"
    # the Help window's menu bar (File, Edit) is as high as the Topics window's
    expect_placed_below "Help window" "$help" 560 285 "$TOPICS_MENU_BAR"

    check "choose Help > About..." choose_menu "$TOPICS" 3 1
    if ! about=$(wait_window 'About\.\.\.' 15); then
        fail "a window titled 'About...' is shown"
        return 1
    fi
    pass "a window titled 'About...' is shown"
    expect_placed_below "About box" "$about" 264 258 0
    check "choose Help > About... again" choose_menu "$TOPICS" 3 1
    sleep 0.5
    check_eq "About boxes shown" "$(visible_windows 'About\.\.\.')" 1
    check "the About box is the same window" window_viewable "$about"

    check "choose Check for Update > Check Now" choose_menu "$TOPICS" 2 0
    if ! self_test=$(wait_window 'Self Test' 15); then
        fail "a window titled 'Self Test' is shown"
        return 1
    fi
    pass "a window titled 'Self Test' is shown"
    window_geometry "$self_test" &&
        check_eq "Self Test window: size" "$WIN_W x $WIN_H" "212 x 102"
    check "press Return in the Self Test window" press_keys "$self_test" Return
    check "Return presses 'Check for Updates', which closes the Self Test window" \
        wait_until 5 window_hidden "$self_test"
    # The update check it starts finds an empty document: it says so, then its window closes.
    check "the update check asks the web server" \
        wait_until 15 grep -q '"GET /Updates/empty.xml HTTP/1.1" 200' "$WEB_LOG"
    local update message
    if ! update=$(wait_window 'Update' 15) ||
        ! message=$(wait_other_window 15 "$TOPICS" "$help" "$about" "$update"); then
        fail "a message is shown"
        return 1
    fi
    pass "a message is shown"
    expect_window_text "the message says that the answer was empty" "$message" \
        "answer was empty"
    check "press Return for OK" press_keys "$message" Return
    check "the Update window closes" wait_until 5 no_window Update
    check "the Help window still shows" window_viewable "$help"
    quit_topics
}

# --- The update check against a web server of our own --------------------------------------
# The window's own texts are read off the screen (tesseract), as a user reads them; without
# tesseract or ImageMagick that one check is skipped.
# read_window_text WINID: prints the text shown in the window.
read_window_text() {
    command -v tesseract >/dev/null 2>&1 && command -v import >/dev/null 2>&1 &&
        command -v convert >/dev/null 2>&1 || return 2
    timeout 10 import -window "$1" png:- 2>/dev/null |
        convert - -colorspace Gray -resize 300% png:- 2>/dev/null |
        timeout 30 tesseract stdin stdout 2>/dev/null | tr -s ' \n' ' '
}

# expect_window_text DESCRIPTION WINID TEXT: the window shows TEXT.
expect_window_text() {
    local shown status
    shown=$(read_window_text "$2")
    status=$?
    if ((status == 2)); then
        printf 'SKIP: %s (tesseract or ImageMagick is not installed)\n' "$1"
    elif [[ $shown == *"$3"* ]]; then
        pass "$1"
    else
        fail "$1: read '$shown', expected '$3'"
    fi
}

# web_server: python3's http.server on a free port of 127.0.0.1, started once, serving the
# update document of the program's own version (/Updates/notara2.xml) and an empty one
# (/Updates/empty.xml); sets WEB_URL to the folder /Updates/ and WEB_LOG.
WEB_URL=""
WEB_LOG=""
web_server() {
    [[ -n $WEB_URL ]] && return 0
    local site="$E2E_WORK/site" version port
    WEB_LOG="$E2E_WORK/http.log"
    # The program's own version, as the build wrote it beside the program.
    version=$(sed -n 's/.*ShortVersion = "\(.*\)";.*/\1/p' \
        "$(dirname "$PROGRAM")/generated/appversion.h" 2>/dev/null)
    if [[ -z $version ]]; then
        fail "the program's version is found in generated/appversion.h beside it"
        return 1
    fi
    mkdir -p "$site/Updates"
    printf '<?xml version="1.0"?>\n<NotaraUpdate>\n  <CurrentVersion>%s</CurrentVersion>\n  <Free>Yes</Free>\n  <Description>The same version.</Description>\n</NotaraUpdate>\n' \
        "$version" >"$site/Updates/notara2.xml"
    : >"$site/Updates/empty.xml"
    python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$site" >"$WEB_LOG" 2>&1 &
    OTHER_PIDS+=("$!")
    if wait_until 10 grep -q 'port [0-9]' "$WEB_LOG"; then
        port=$(sed -n 's/.* port \([0-9][0-9]*\).*/\1/p' "$WEB_LOG" | head -n 1)
        WEB_URL="http://127.0.0.1:$port/Updates/"
        pass "a web server for the update check runs at $WEB_URL"
        return 0
    fi
    fail "a web server for the update check starts on 127.0.0.1"
    return 1
}

# no_window NAME: no window titled exactly NAME shows.
# shellcheck disable=SC2317 # called through wait_until
no_window() { (($(visible_windows "$1") == 0)); }

# wait_other_window SECONDS WINID...: prints the id of a visible window of the program that is
# none of the WINIDs (a message box, which has no title of its own to look for).
wait_other_window() {
    local deadline=$((SECONDS + $1)) ids id known
    shift
    while ((SECONDS <= deadline)); do
        ids=$(xdo search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null) || ids=""
        for id in $ids; do
            for known in "$@"; do
                [[ $id == "$known" ]] && continue 2
            done
            printf '%s\n' "$id"
            return 0
        done
        program_running || return 1
        sleep 0.1
    done
    return 1
}

# start_topics_checking DOCUMENT: start_topics with the update check asking the web server for
# DOCUMENT.
start_topics_checking() {
    local started
    export NOTARA_UPDATE_URL="$WEB_URL$1"
    start_topics
    started=$?
    unset NOTARA_UPDATE_URL
    return $started
}

scenario_update_check() {
    printf -- '--- Check Now, then Check for Updates, against a local web server\n'
    local selftest update message
    web_server || return 1
    start_topics_checking notara2.xml || return 1
    check "choose Check for Update > Check Now" choose_menu "$TOPICS" 2 0
    if ! selftest=$(wait_window 'Self Test' 15); then
        fail "a window titled 'Self Test' is shown"
        return 1
    fi
    pass "a window titled 'Self Test' is shown"
    set_menu_bar "$selftest" 0
    check "click Check for Updates" click_rect "$selftest" 28 61 157 21
    if ! update=$(wait_window 'Update' 15); then
        fail "a window titled 'Update' is shown"
        return 1
    fi
    pass "a window titled 'Update' is shown"
    check "the Self Test window is gone" wait_until 5 window_hidden "$selftest"
    if ! message=$(wait_other_window 30 "$TOPICS" "$update"); then
        fail "a message is shown"
        return 1
    fi
    pass "a message is shown"
    check "the web server was asked for /Updates/notara2.xml" \
        grep -q '"GET /Updates/notara2.xml HTTP/1.1" 200' "$WEB_LOG"
    expect_window_text "the message says that this version is current" "$message" \
        "You are using the current version. No update is available."
    check "press Return for OK" press_keys "$message" Return
    check "the message is gone" wait_until 5 window_hidden "$message"
    check "the Update window is gone" wait_until 5 window_hidden "$update"
    check "the Topics window still shows" window_viewable "$TOPICS"
    quit_topics
}

# --- Another program appends a row while the topic is shown ------------------------------------
ROW_WHITE='White\t555 1111\tPark Road 5\tHarbour\tBones\t\n'

# topic_row_shows ROW NAME: a click on the row of the Doctors list puts NAME into field 1.
# shellcheck disable=SC2317 # called through wait_until
topic_row_shows() {
    local x y
    read -r x y <<<"$(topic_field_point 0)"
    click_list_row "$DOCTORS" "${TOPIC_LIST[@]}" "$1" &&
        bottom_to_screen "$DOCTORS" "$TOPIC_DESIGN_HEIGHT" "$x" "$y" &&
        pointer_to "$SCREEN_X" "$SCREEN_Y" && xdo click 1 && copy_field "$DOCTORS" &&
        wait_until 2 clipboard_is "$2"
}

scenario_external_change() {
    printf -- '--- open Doctors, a script appends a row to its file, Topics, Quit\n'
    start_topics || return 1
    open_doctors || return 1
    # shellcheck disable=SC2059 # the row is written as printf escapes
    if printf "$ROW_WHITE" >>"$DATA/Doctors.txt"; then
        pass "a script appends a row to Doctors.txt"
    else
        fail "a script appends a row to Doctors.txt"
    fi
    check "the appended row shows in the Doctors window" wait_until 15 topic_row_shows 4 White
    check_eq "windows of the program on screen (no question)" \
        "$(xdo search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null | grep -c .)" 1
    check "click Topics" click_bottom_rect "$DOCTORS" "$TOPIC_DESIGN_HEIGHT" "${TOPIC_SHOW_TOPICS[@]}"
    if ! TOPICS=$(wait_window 'Topics Window' 15); then
        fail "the Topics window is shown again"
        return 1
    fi
    pass "the Topics window is shown again"
    set_menu_bar "$TOPICS" "$TOPICS_MENU_BAR"
    quit_topics
    expect_file_bytes "$DATA/Doctors.txt" "$ROWS_FILE_FOUR$ROW_WHITE"
    check "nothing was set aside in Conflicts" test ! -e "$DATA/Conflicts"
}

# --- The program's icon and name on the desktop -----------------------------------------------
# window_icon_sizes WINID: the sizes of the pictures in the window's icon (_NET_WM_ICON), as a
# window manager or a task bar reads them, for example "16x16 32x32".
window_icon_sizes() {
    timeout 10 xprop -id "$1" _NET_WM_ICON 2>/dev/null |
        sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)):.*/\1x\2/p' | tr '\n' ' '
}

# expect_window_icon WHAT WINID: the window offers the icon at the sizes title bars, task bars
# and window switchers use.
expect_window_icon() {
    local sizes size
    sizes=$(window_icon_sizes "$2")
    sizes=${sizes% }
    for size in 16x16 32x32 48x48; do
        if [[ " $sizes " != *" $size "* ]]; then
            fail "$1 has a ${size} icon: its icon sizes are '$sizes'"
            return 1
        fi
    done
    pass "$1 has the program's icon ($sizes)"
}

# expect_menu_window_icon WHAT RIGHT DOWN TITLE: opens a window from the Topics window's menus
# (see choose_menu), checks its icon and closes it again.
expect_menu_window_icon() {
    local window
    check "open $1 from the menus" choose_menu "$TOPICS" "$2" "$3"
    if ! window=$(wait_window "$4" 15); then
        fail "$1 is shown"
        return 1
    fi
    expect_window_icon "$1" "$window"
    check "close $1 with its close box" close_box "$window"
    check "$1 has gone" wait_until 5 window_hidden "$window"
}

scenario_window_icon() {
    printf -- '--- the windows wear the program'"'"'s icon and are named for the menu entry\n'
    if ! command -v xprop >/dev/null 2>&1; then
        printf 'SKIP: xprop is not installed (Debian: apt-get install x11-utils)\n'
        return 0
    fi
    start_topics || return 1
    expect_window_icon "the Topics window" "$TOPICS"
    # The menu entry's StartupWMClass names the first of the two.
    check_eq "WM_CLASS of the Topics window" \
        "$(timeout 10 xprop -id "$TOPICS" WM_CLASS 2>/dev/null)" 'WM_CLASS(STRING) = "notara2", "Notara 2"'
    expect_menu_window_icon "the Help window" 3 0 'Notara 2 Help'
    expect_menu_window_icon "the About box" 3 1 'About\.\.\.'
    expect_menu_window_icon "the Self Test window" 2 0 'Self Test'
    open_doctors || return 1
    expect_window_icon "the Doctors window" "$DOCTORS"
    close_doctors
}

# --- The keyboard alone: find, copy, delete, undo ------------------------------------------
# wait_file_bytes PATH PRINTF-FORMAT: the program writes a moment after the keys; once the file
# holds the bytes, or after five seconds, expect_file_bytes says which.
wait_file_bytes() {
    local expected="$E2E_WORK/expected-wait"
    # shellcheck disable=SC2059 # the format is the point
    printf "$2" >"$expected"
    wait_until 5 cmp -s "$1" "$expected"
    expect_file_bytes "$1" "$2"
}

# type_keys WINID TEXT: types into whatever has the keyboard focus in the window.
# shellcheck disable=SC2317 # called through check
type_keys() {
    focus_window "$1"
    xdo type --delay 40 -- "$2"
}

# window_height WINID TEST HEIGHT: the window's height passes `test HEIGHT_NOW TEST HEIGHT`.
# shellcheck disable=SC2317 # called through wait_until
window_height() { window_geometry "$1" && test "$WIN_H" "$2" "$3"; }

scenario_keyboard() {
    printf -- '--- the keyboard alone: open Doctors, find, copy, Delete, Shift+Delete, Ctrl+Z\n'
    # Doctors with its four rows, whatever the scenarios before left in it.
    # shellcheck disable=SC2059 # the rows are written as printf escapes
    printf "$ROWS_FILE_FOUR" >"$DATA/Doctors.txt"
    start_topics || return 1
    # The topic is found, picked and opened from the keyboard.
    check "Ctrl+F in the Topics window" press_keys "$TOPICS" ctrl+f
    check "type 'doct' into the find field" type_keys "$TOPICS" doct
    check "Tab to the list, Down, Return" press_keys "$TOPICS" Tab Down Return
    if ! DOCTORS=$(wait_window Doctors 15); then
        fail "Return on Doctors shows its rows"
        return 1
    fi
    pass "Return on Doctors shows its rows"
    set_menu_bar "$DOCTORS" "$TOPIC_MENU_BAR"

    local prefs_before height_before
    prefs_before=$(cat "$PREFS")
    check "the Doctors window has settled" wait_geometry_settled "$DOCTORS"
    height_before=$WIN_H
    check "Ctrl+F in the Doctors window" press_keys "$DOCTORS" ctrl+f
    wait_until 5 window_height "$DOCTORS" -gt "$height_before"
    check_lt "the window grows by the find bar" "$height_before" "$WIN_H"
    check "type 'HARBOUR' into the find field" type_keys "$DOCTORS" HARBOUR
    # Brown and Green live in Harbour: the second row shown is Green.
    check "Tab to the list, Down, Down, Ctrl+C" press_keys "$DOCTORS" Tab Down Down ctrl+c
    wait_until 3 clipboard_is "$(printf '%s\t' "${ROW_GREEN[@]}" | sed 's/\t$//')"
    check_eq "the clipboard holds Green's row, TAB between the cells" "$FIELD_TEXT" \
        "$(printf '%s\t' "${ROW_GREEN[@]}" | sed 's/\t$//')"

    check "press Delete" press_keys "$DOCTORS" Delete
    check "the question shows" wait_until 10 test "$(program_windows)" -ge 2
    # Cancel is the default button: Tab goes to OK, Return presses it.
    check "Tab to OK, Return" xdo key --delay 100 Tab Return
    check "the question is gone" wait_until 10 test "$(program_windows)" -eq 1
    wait_file_bytes "$DATA/Doctors.txt" "$ROWS_FILE_THREE"

    check "Down to Brown, Shift+Delete" press_keys "$DOCTORS" Down shift+Delete
    wait_file_bytes "$DATA/Doctors.txt" "$ROWS_FILE_TWO"
    check "Ctrl+Z" press_keys "$DOCTORS" ctrl+z
    wait_file_bytes "$DATA/Doctors.txt" "$ROWS_FILE_THREE"

    check "Escape ends the find" press_keys "$DOCTORS" Escape
    wait_until 5 window_height "$DOCTORS" -eq "$height_before"
    check_eq "the window is as high as before the find" "$WIN_H" "$height_before"
    # Closed while the find bar shows: the saved size is that of the window without it.
    check "Ctrl+F once more" press_keys "$DOCTORS" ctrl+f
    check "the find bar shows again" wait_until 5 window_height "$DOCTORS" -gt "$height_before"
    close_doctors
    expect_file_bytes "$DATA/Doctors.txt" "$ROWS_FILE_THREE"
    check_eq "the saved window positions are unchanged" "$(cat "$PREFS")" "$prefs_before"
}

# --- Import rows from a CSV file, then Edit > Undo takes the import back ------------------------
# other_import_dialog ID: a window titled "Import Rows" other than ID shows (the preview that
# follows the file dialog); sets WINDOW_ID.
# shellcheck disable=SC2317 # called through wait_until
other_import_dialog() {
    local ids
    ids=$(xdo search --onlyvisible --name '^Import Rows$' 2>/dev/null) || return 1
    WINDOW_ID=$(grep -v -x -- "$1" <<<"$ids" | head -n 1)
    [[ -n $WINDOW_ID ]]
}

scenario_import_undo() {
    printf -- '--- File > Import Rows... of a CSV file into Doctors, then Ctrl+Z takes it back\n'
    local csv="$E2E_WORK/import.csv" dialog
    # shellcheck disable=SC2059 # the rows are written as printf escapes
    printf "$ROWS_FILE_FOUR" >"$DATA/Doctors.txt"
    printf 'Name,Telephone,Street,City,Speciality\r\n"Black, Dr",555 2468,Dock 1,Harbour,Lungs\r\nGrey,555 1357,"Hill\r\nTop",Town,Ears\r\n' >"$csv"
    start_topics || return 1
    open_doctors || return 1
    # The list has the focus, so that Ctrl+Z is the window's Undo, not a field's.
    check "click row 1 of the Doctors list" click_list_row "$DOCTORS" "${TOPIC_LIST[@]}" 0
    check "choose File > Import Rows..." choose_menu "$DOCTORS" 0 3
    if ! dialog=$(wait_window 'Import Rows' 15); then
        fail "the file dialog 'Import Rows' is shown"
        return 1
    fi
    pass "the file dialog 'Import Rows' is shown"
    check "type the CSV file's path into the file dialog" type_keys "$dialog" "$csv"
    check "Return opens the file" press_keys "$dialog" Return
    if ! wait_until 15 other_import_dialog "$dialog"; then
        fail "the preview 'Import Rows' is shown"
        return 1
    fi
    pass "the preview 'Import Rows' is shown"
    check "Return presses OK" press_keys "$WINDOW_ID" Return
    wait_file_bytes "$DATA/Doctors.txt" \
        "${ROWS_FILE_FOUR}"'Black, Dr\t555 2468\tDock 1\tHarbour\tLungs\t\nGrey\t555 1357\tHill Top\tTown\tEars\t\n'
    check "Ctrl+Z" press_keys "$DOCTORS" ctrl+z
    wait_file_bytes "$DATA/Doctors.txt" "$ROWS_FILE_FOUR"
    close_doctors
    expect_file_bytes "$DATA/Doctors.txt" "$ROWS_FILE_FOUR"
}

# --- A crash right after a change -----------------------------------------------------------
scenario_crash() {
    printf -- '--- add a row, then the program is killed (SIGKILL): the row is on the disk\n'
    # shellcheck disable=SC2059 # the rows are written as printf escapes
    printf "$ROWS_FILE_FOUR" >"$DATA/Doctors.txt"
    start_topics || return 1
    open_doctors || return 1
    add_topic_row "$DOCTORS" White '555 8642' 'Pier 2' Harbour Bones
    wait_file_bytes "$DATA/Doctors.txt" "${ROWS_FILE_FOUR}"'White\t555 8642\tPier 2\tHarbour\tBones\t\n'
    check "kill the program (SIGKILL)" kill -KILL "$PROGRAM_PID"
    check "the program has ended" wait_exit "$PROGRAM_PID" 10
    expect_file_bytes "$DATA/Doctors.txt" "${ROWS_FILE_FOUR}"'White\t555 8642\tPier 2\tHarbour\tBones\t\n'
}

# --- The user's language: German from LANG -----------------------------------------------------
# The program takes the language from LANG even where the C library has no such locale.
scenario_german() {
    printf -- '--- LANG=de_DE.UTF-8: the Topics window and a refusal speak German\n'
    local message
    if ! LANG=de_DE.UTF-8 start_with_window 'Themenfenster'; then
        fail "a window titled 'Themenfenster' is shown"
        return 1
    fi
    TOPICS=$WINDOW_ID
    pass "a window titled 'Themenfenster' is shown"
    set_menu_bar "$TOPICS" "$TOPICS_MENU_BAR"
    expect_window_text "the menu bar reads Datei" "$TOPICS" "Datei"
    # The fields and buttons keep their distance from the window's bottom, whatever height the
    # scenarios before left it with.
    check "type Doctors, a topic that exists, into entry field 1" \
        type_bottom "$TOPICS" "$TOPICS_DESIGN_HEIGHT" \
        $((TOPICS_FIELDS_LEFT[0] + TOPICS_FIELD_SIZE[0] / 2)) \
        $((TOPICS_FIELD_TOP + TOPICS_FIELD_SIZE[1] / 2)) Doctors
    check "click Neues Thema (Add Topic)" \
        click_bottom_rect "$TOPICS" "$TOPICS_DESIGN_HEIGHT" "${TOPICS_ADD[@]}"
    if ! message=$(wait_other_window 15 "$TOPICS"); then
        fail "a message is shown"
        return 1
    fi
    pass "a message is shown"
    expect_window_text "the refusal is in German" "$message" "Leider gibt es dieses Thema schon"
    check "press Return for OK" press_keys "$message" Return
    check "the message is gone" wait_until 5 window_hidden "$message"
    quit_topics
}

# A scenario that cannot go on leaves its program behind; the next one starts afresh.
scenario_first_start || stop_program
scenario_rows || stop_program
scenario_geometry || stop_program
scenario_sigterm || stop_program
scenario_second_copy || stop_program
scenario_print || stop_program
scenario_help_windows || stop_program
scenario_update_check || stop_program
scenario_external_change || stop_program
scenario_window_icon || stop_program
scenario_keyboard || stop_program
scenario_import_undo || stop_program
scenario_crash || stop_program
scenario_german || stop_program

e2e_finish
