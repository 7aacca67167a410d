# shellcheck shell=bash
# Helpers for the end-to-end test: a private X server, the real program, and a user's hands
# (xdotool). Sourced by run_e2e.sh; every wait here is bounded.
#
# Coordinates: the program places its controls in each window's content area, the part below
# the window's own menu bar. There is no window manager, so a window has no frame and its X
# geometry is the menu bar plus the content area.

E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# Results of the helpers are left in these globals for the scenario to read.
# shellcheck disable=SC2034
E2E_FAILURES=0
E2E_WORK=""
# Where a failed run leaves its screenshots, logs and data folder; made at the first failure.
E2E_EVIDENCE=""
E2E_SCREENSHOTS=0
declare -A LOG_SHOWN=()
# Other copies of the program that the run started, stopped at the end if still running.
OTHER_PIDS=()
XCLIENT=()
XVFB_PID=""
WATCHDOG_PID=""
PROGRAM_PID=""
PROGRAM_LOG=""
PROGRAM_RUNS=0
EXIT_STATUS=""
WINDOW_ID=""
WIN_X="" WIN_Y="" WIN_W="" WIN_H=""
CONTENT_X="" CONTENT_Y=""
declare -A MENU_BAR_HEIGHT=()

pass() { printf 'PASS: %s\n' "$*"; }
fail() {
    printf 'FAIL: %s\n' "$*"
    E2E_FAILURES=$((E2E_FAILURES + 1))
    show_program_log
    take_screenshot
}
skip_all() {
    printf 'SKIP: %s\n' "$*"
    exit 77
}

# check DESCRIPTION COMMAND...: PASS or FAIL by the command's status.
check() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

# check_eq DESCRIPTION ACTUAL EXPECTED
check_eq() {
    if [[ $2 == "$3" ]]; then
        pass "$1 ($2)"
    else
        fail "$1: got '$2', expected '$3'"
    fi
}

# check_lt DESCRIPTION ACTUAL LIMIT: ACTUAL < LIMIT
check_lt() {
    if [[ $2 =~ ^-?[0-9]+$ ]] && (($2 < $3)); then
        pass "$1 ($2 < $3)"
    else
        fail "$1: got '$2', expected less than $3"
    fi
}

# wait_until SECONDS COMMAND...: polls the command until it succeeds or time runs out.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# xdo ARGS...: xdotool with a time limit, so a lost event cannot hang the test.
xdo() { timeout 10 xdotool "$@"; }

# e2e_setup SECONDS: a fresh temporary home for the run, cleaned up however the run ends; the
# whole run is stopped (and fails) after SECONDS, even if something hangs.
e2e_setup() {
    E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/notara-e2e.XXXXXX")
    trap e2e_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    start_watchdog "$1"

    export XDG_CONFIG_HOME="$E2E_WORK/config"
    export XDG_RUNTIME_DIR="$E2E_WORK/runtime"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    # The program talks X11 to our own server, at one device pixel per logical pixel.
    unset WAYLAND_DISPLAY XDG_SESSION_TYPE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
        QT_ENABLE_HIGHDPI_SCALING QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI QT_STYLE_OVERRIDE
    export QT_QPA_PLATFORM=xcb
}

# Short sleeps only: ctest waits for every process that holds the test's output open.
start_watchdog() {
    local limit=$1 main_pid=$$
    (
        # Finish the current short sleep on TERM, so no orphan is left behind.
        trap exit TERM
        deadline=$((SECONDS + limit))
        while ((SECONDS < deadline)); do sleep 0.5; done
        printf 'FAIL: the end-to-end test took longer than %s seconds\n' "$limit"
        kill -TERM "$main_pid"
    ) &
    WATCHDOG_PID=$!
}

e2e_cleanup() {
    local status=$? pid
    [[ -n $WATCHDOG_PID ]] && kill "$WATCHDOG_PID" 2>/dev/null
    # A run stopped by the watchdog or by hand has recorded no failure: show where it stood.
    if ((status != 0 && status != 77 && E2E_FAILURES == 0)); then
        show_program_log
        take_screenshot
    fi
    stop_program
    for pid in "${OTHER_PIDS[@]}"; do stop_pid "$pid"; done
    ((E2E_FAILURES == 0 && (status == 0 || status == 77))) || keep_evidence
    if [[ -n $XVFB_PID ]]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
    fi
    [[ -n $E2E_WORK ]] && rm -rf "$E2E_WORK"
    exit "$status"
}

# start_xserver: Xvfb on the first free display; sets DISPLAY.
start_xserver() {
    local number_file="$E2E_WORK/display"
    : >"$number_file"
    # -noreset: the server stays as it is when our short-lived xdotool clients disconnect.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number_file" \
        >"$E2E_WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    # Xvfb writes the display number, then a newline, once it accepts connections.
    if ! wait_until 20 grep -q '^[0-9][0-9]*$' "$number_file"; then
        fail "Xvfb did not start"
        sed 's/^/  xvfb: /' "$E2E_WORK/xvfb.log"
        return 1
    fi
    DISPLAY=":$(head -n 1 "$number_file")"
    export DISPLAY
    if ! wait_until 10 xdo getdisplaygeometry >/dev/null 2>&1; then
        fail "X server $DISPLAY does not answer"
        return 1
    fi
    printf 'Xvfb on %s\n' "$DISPLAY"
}

# start_program [ARGS...]: starts the program in the background; sets PROGRAM_PID.
start_program() {
    PROGRAM_RUNS=$((PROGRAM_RUNS + 1))
    PROGRAM_LOG="$E2E_WORK/program-$PROGRAM_RUNS.log"
    "$PROGRAM" "$@" </dev/null >"$PROGRAM_LOG" 2>&1 &
    PROGRAM_PID=$!
}

program_running() { [[ -n $PROGRAM_PID ]] && kill -0 "$PROGRAM_PID" 2>/dev/null; }

# stop_program: ends a program that is still running (TERM, then KILL).
stop_program() {
    [[ -n $PROGRAM_PID ]] || return 0
    stop_pid "$PROGRAM_PID"
    PROGRAM_PID=""
}

stop_pid() {
    if kill -0 "$1" 2>/dev/null; then
        kill -TERM "$1" 2>/dev/null
        wait_until 5 eval "! kill -0 $1 2>/dev/null" || kill -KILL "$1" 2>/dev/null
    fi
    wait "$1" 2>/dev/null
}

# start_other_program: starts one more copy beside the running one; sets OTHER_PID and
# OTHER_LOG and leaves PROGRAM_PID and PROGRAM_LOG with the first copy.
start_other_program() {
    local first_pid=$PROGRAM_PID first_log=$PROGRAM_LOG
    start_program
    OTHER_PID=$PROGRAM_PID
    # shellcheck disable=SC2034 # read by the scenario
    OTHER_LOG=$PROGRAM_LOG
    OTHER_PIDS+=("$OTHER_PID")
    PROGRAM_PID=$first_pid
    PROGRAM_LOG=$first_log
}

# show_program_log: what the program wrote to stdout and stderr, once per run that failed;
# show_log LOG: the same for another copy's log.
show_program_log() { show_log "$PROGRAM_LOG"; }
show_log() {
    local log=$1
    [[ -n $log && -z ${LOG_SHOWN[$log]:-} ]] || return 0
    LOG_SHOWN[$log]=1
    if [[ ! -s $log ]]; then
        printf '  program output (%s): nothing\n' "${log##*/}"
        return 0
    fi
    printf '  program output (%s):\n' "${log##*/}"
    tail -n 40 "$log" | sed 's/^/  | /'
}

# evidence_folder: sets E2E_EVIDENCE, the folder a failed run keeps, making it on the first call.
evidence_folder() {
    [[ -n $E2E_EVIDENCE ]] ||
        E2E_EVIDENCE=$(mktemp -d "${TMPDIR:-/tmp}/notara-e2e-failed.XXXXXX") || return 1
}

# take_screenshot: the whole screen at a failure, when ImageMagick is here (a few at most).
take_screenshot() {
    [[ -n ${DISPLAY:-} ]] && command -v import >/dev/null 2>&1 || return 0
    ((E2E_SCREENSHOTS < 10)) || return 0
    evidence_folder || return 0
    E2E_SCREENSHOTS=$((E2E_SCREENSHOTS + 1))
    local shot="$E2E_EVIDENCE/screen-$E2E_SCREENSHOTS.png"
    if timeout 10 import -window root "$shot" 2>/dev/null; then
        printf '  screenshot: %s\n' "$shot"
    fi
}

# keep_evidence: copies the program logs and the preferences folder next to the screenshots.
keep_evidence() {
    [[ -n $E2E_WORK && -d $E2E_WORK ]] || return 0
    evidence_folder || return 0
    cp "$E2E_WORK"/program-*.log "$E2E_EVIDENCE"/ 2>/dev/null
    [[ -d $E2E_WORK/config ]] && cp -r "$E2E_WORK/config" "$E2E_EVIDENCE/config"
    printf 'Logs, screenshots and the preferences folder of the failed run: %s\n' "$E2E_EVIDENCE"
}

# wait_exit PID SECONDS: waits for the program to end by itself; sets EXIT_STATUS.
wait_exit() {
    local pid=$1
    EXIT_STATUS=""
    # Bash reaps a finished background job at once, so kill -0 fails as soon as it is gone.
    wait_until "$2" eval "! kill -0 $pid 2>/dev/null" || return 1
    wait "$pid"
    # shellcheck disable=SC2034 # read by the scenario
    EXIT_STATUS=$?
    [[ $pid == "$PROGRAM_PID" ]] && PROGRAM_PID=""
    return 0
}

# wait_pid_window PID [SECONDS]: prints the id of a visible window of that process, once it has
# one; fails when the process ends first.
wait_pid_window() {
    local pid=$1 seconds=${2:-20} ids
    local deadline=$((SECONDS + seconds))
    while ((SECONDS <= deadline)); do
        ids=$(xdo search --onlyvisible --pid "$pid" 2>/dev/null) && [[ -n $ids ]] && {
            head -n 1 <<<"$ids"
            return 0
        }
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# visible_windows NAME: how many visible windows are titled exactly NAME.
visible_windows() {
    local ids
    ids=$(xdo search --onlyvisible --name "^${1}\$" 2>/dev/null) || ids=""
    grep -c . <<<"$ids"
}

# wait_window NAME [SECONDS]: prints the id of the program's visible window titled exactly NAME.
wait_window() {
    local name=$1 seconds=${2:-20} ids
    local deadline=$((SECONDS + seconds))
    while ((SECONDS <= deadline)); do
        ids=$(xdo search --onlyvisible --name "^${name}\$" 2>/dev/null) && [[ -n $ids ]] && {
            head -n 1 <<<"$ids"
            return 0
        }
        program_running || return 1
        sleep 0.1
    done
    return 1
}

# start_with_window NAME [ARGS...]: starts the program and waits for its window NAME; sets
# WINDOW_ID. A program that could not even reach the X server says nothing about itself: tell
# what the server was doing and try once more.
start_with_window() {
    local name=$1 attempt
    shift
    WINDOW_ID=""
    for attempt in 1 2; do
        start_program "$@"
        # shellcheck disable=SC2034 # read by the scenario
        WINDOW_ID=$(wait_window "$name" 30) && return 0
        show_program_log
        grep -q 'could not connect to display' "$PROGRAM_LOG" 2>/dev/null || break
        show_xserver_state
        ((attempt == 1)) && printf 'NOTE: the program could not reach %s; starting it again\n' "$DISPLAY"
    done
    stop_program
    return 1
}

show_xserver_state() {
    if kill -0 "$XVFB_PID" 2>/dev/null; then
        printf '  Xvfb (pid %s) is running on %s\n' "$XVFB_PID" "$DISPLAY"
    else
        printf '  Xvfb (pid %s) has stopped\n' "$XVFB_PID"
    fi
    [[ -s $E2E_WORK/xvfb.log ]] && tail -n 20 "$E2E_WORK/xvfb.log" | sed 's/^/  xvfb: /'
    return 0
}

# window_geometry WINID: sets WIN_X WIN_Y WIN_W WIN_H (the X window: menu bar and content).
window_geometry() {
    local key value
    WIN_X="" WIN_Y="" WIN_W="" WIN_H=""
    while IFS='=' read -r key value; do
        case $key in
        X) WIN_X=$value ;;
        Y) WIN_Y=$value ;;
        WIDTH) WIN_W=$value ;;
        HEIGHT) WIN_H=$value ;;
        esac
    done < <(xdo getwindowgeometry --shell "$1" 2>/dev/null)
    [[ -n $WIN_X && -n $WIN_Y && -n $WIN_W && -n $WIN_H ]]
}

# wait_geometry_settled WINID: waits until two readings a moment apart agree; fails when the
# window is still moving or changing its size after 5 seconds.
wait_geometry_settled() {
    local previous="" current deadline=$((SECONDS + 5))
    while ((SECONDS <= deadline)); do
        window_geometry "$1" || return 1
        current="$WIN_X $WIN_Y $WIN_W $WIN_H"
        [[ $current == "$previous" ]] && return 0
        previous=$current
        sleep 0.2
    done
    printf '  window %s did not settle: last %s\n' "$1" "$current"
    return 1
}

# content_origin WINID CONTENT_HEIGHT: the content area's top-left on the screen (CONTENT_X,
# CONTENT_Y), found from the window's bottom edge. Remembers the window's menu bar height, so
# later clicks need no content height, wherever the window has moved or however tall it is.
content_origin() {
    window_geometry "$1" || return 1
    MENU_BAR_HEIGHT[$1]=$((WIN_H - $2))
    # shellcheck disable=SC2034 # read by the scenario
    CONTENT_X=$WIN_X
    # shellcheck disable=SC2034
    CONTENT_Y=$((WIN_Y + WIN_H - $2))
}

# content_to_screen WINID X Y: sets SCREEN_X SCREEN_Y for a point of the content area.
content_to_screen() {
    if [[ -z ${MENU_BAR_HEIGHT[$1]:-} ]]; then
        fail "no content origin known for window $1 (call content_origin first)"
        return 1
    fi
    window_geometry "$1" || return 1
    SCREEN_X=$((WIN_X + $2))
    SCREEN_Y=$((WIN_Y + MENU_BAR_HEIGHT[$1] + $3))
}

# pointer_to X Y: moves the pointer there and waits until X has moved it. xdotool's --sync
# waits for a movement that never comes when the pointer is there already, so then the pointer
# steps aside first (which also gives the window fresh motion events).
pointer_to() {
    local key value x="" y=""
    while IFS='=' read -r key value; do
        case $key in
        X) x=$value ;;
        Y) y=$value ;;
        esac
    done < <(xdo getmouselocation --shell 2>/dev/null)
    if [[ $x == "$1" && $y == "$2" ]]; then
        xdo mousemove --sync $(($1 > 0 ? $1 - 1 : $1 + 1)) "$2" || return 1
    fi
    xdo mousemove --sync "$1" "$2"
}

# click_content WINID X Y [REPEAT]: clicks (REPEAT 2: double-clicks) a point of the content area.
click_content() {
    content_to_screen "$1" "$2" "$3" || return 1
    pointer_to "$SCREEN_X" "$SCREEN_Y" || return 1
    xdo click --repeat "${4:-1}" --delay 80 1
}

# click_rect WINID LEFT TOP WIDTH HEIGHT: clicks the middle of a control of the layout table.
click_rect() { click_content "$1" $(($2 + $4 / 2)) $(($3 + $5 / 2)); }

# set_menu_bar WINID HEIGHT: the menu bar height of a window, measured on another window of the
# same kind, so that content coordinates work for it without knowing its content height.
set_menu_bar() { MENU_BAR_HEIGHT[$1]=$2; }

# Controls under a list are anchored to the bottom edge of the content area: they keep their
# distance to the window's bottom edge as laid out for the design height, however tall the window
# is. No menu bar height is needed to find them.
#
# bottom_to_screen WINID DESIGN_HEIGHT X Y: sets SCREEN_X SCREEN_Y.
bottom_to_screen() {
    window_geometry "$1" || return 1
    SCREEN_X=$((WIN_X + $3))
    SCREEN_Y=$((WIN_Y + WIN_H - $2 + $4))
}

# click_bottom_rect WINID DESIGN_HEIGHT LEFT TOP WIDTH HEIGHT: clicks the middle of a
# bottom-anchored control.
click_bottom_rect() {
    bottom_to_screen "$1" "$2" $(($3 + $5 / 2)) $(($4 + $6 / 2)) || return 1
    pointer_to "$SCREEN_X" "$SCREEN_Y" || return 1
    xdo click --delay 80 1
}

# type_bottom WINID DESIGN_HEIGHT X Y TEXT: clicks into a bottom-anchored field and types TEXT
# over whatever the field held.
type_bottom() {
    focus_window "$1"
    bottom_to_screen "$1" "$2" "$3" "$4" || return 1
    pointer_to "$SCREEN_X" "$SCREEN_Y" || return 1
    xdo click 1 || return 1
    xdo key --delay 40 ctrl+a || return 1
    xdo type --delay 20 -- "$5"
}

# The lists: a heading row, then rows of one height, as the program's default font makes them.
LIST_FIRST_ROW_MIDDLE=27
LIST_ROW_HEIGHT=17

# click_list_row WINID LIST_LEFT LIST_TOP ROW [REPEAT]: clicks (REPEAT 2: double-clicks) the
# first column of a list's row (0 is the first row).
click_list_row() {
    click_content "$1" $(($2 + 40)) $(($3 + LIST_FIRST_ROW_MIDDLE + $4 * LIST_ROW_HEIGHT)) "${5:-1}"
}

# focus_window WINID: gives the window the keyboard focus (no window manager to do it).
focus_window() { xdo windowfocus --sync "$1" >/dev/null 2>&1 || true; }

# type_into WINID X Y TEXT: clicks into a field at a point of the content area and types.
type_into() {
    focus_window "$1"
    click_content "$1" "$2" "$3" || return 1
    xdo type --delay 20 -- "$4"
}

# press_keys WINID KEY...: key names as xdotool knows them (Return, Tab, ctrl+p).
press_keys() {
    local winid=$1
    shift
    focus_window "$winid"
    xdo key --delay 40 -- "$@"
}

# find_xclient: a Python with python-xlib for xclient.py (close box, clipboard, map state).
find_xclient() {
    local python
    for python in python3 /usr/bin/python3; do
        if command -v "$python" >/dev/null 2>&1 && "$python" -c 'import Xlib' 2>/dev/null; then
            XCLIENT=(timeout 10 "$python" "$E2E_DIR/xclient.py")
            return 0
        fi
    done
    return 1
}

# close_box WINID: what a click on the window's close box sends (WM_DELETE_WINDOW).
close_box() { "${XCLIENT[@]}" close "$1"; }

# window_viewable WINID: the window is mapped and shows (false once unmapped or destroyed).
window_viewable() { [[ $("${XCLIENT[@]}" mapstate "$1" 2>/dev/null) == viewable ]]; }
window_hidden() { ! window_viewable "$1"; }

# A field's text is read through the clipboard: select all, copy, then ask X for the clipboard.
FIELD_TEXT=""
copy_field() {
    press_keys "$1" ctrl+a ctrl+c
}
clipboard_is() {
    FIELD_TEXT=$("${XCLIENT[@]}" clipboard 2>/dev/null)
    [[ $FIELD_TEXT == "$1" ]]
}

# expect_bottom_field DESCRIPTION WINID DESIGN_HEIGHT X Y EXPECTED: the bottom-anchored field at
# X,Y holds EXPECTED. The copy reaches the clipboard a moment after the keys, so poll a little.
expect_bottom_field() {
    local what=$1 winid=$2
    focus_window "$winid"
    if ! bottom_to_screen "$winid" "$3" "$4" "$5" ||
        ! pointer_to "$SCREEN_X" "$SCREEN_Y" || ! xdo click 1 || ! copy_field "$winid"; then
        fail "$what: the field could not be reached"
        return 1
    fi
    wait_until 3 clipboard_is "$6"
    check_eq "$what" "$FIELD_TEXT" "$6"
}

# data_folder_state FOLDER: each file's name, inode, size, modification time and checksum; an
# atomic save replaces the inode even when the bytes come out the same.
data_folder_state() {
    local file
    for file in "$1"/*; do
        [[ -f $file ]] || continue
        printf '%s %s\n' "$(stat -c '%n %i %s %y' "$file")" "$(sha256sum <"$file" | cut -d' ' -f1)"
    done
}

# expect_file_bytes PATH PRINTF-FORMAT: the file holds exactly those bytes.
expect_file_bytes() {
    local expected="$E2E_WORK/expected"
    # The format is the point of the function: a test writes the bytes as printf escapes.
    # shellcheck disable=SC2059
    printf "$2" >"$expected"
    if [[ ! -f $1 ]]; then
        fail "file $1 exists"
        return 1
    fi
    if cmp -s "$1" "$expected"; then
        pass "file ${1##*/} holds the expected bytes"
        return 0
    fi
    fail "file ${1##*/} holds other bytes"
    printf '  expected:\n'
    od -c "$expected" | sed 's/^/  | /'
    printf '  got:\n'
    od -c "$1" | sed 's/^/  | /'
    return 1
}

# expect_window_content WINID LEFT TOP WIDTH HEIGHT: the window's content area, as the program
# saves and restores it, is at LEFT,TOP and WIDTH by HEIGHT; the menu bar sits just above it.
expect_window_content() {
    local winid=$1 left=$2 top=$3 width=$4 height=$5
    if ! wait_geometry_settled "$winid"; then
        fail "geometry of window $winid can be read"
        return 1
    fi
    printf '  window %s: x=%s y=%s width=%s height=%s\n' "$winid" "$WIN_X" "$WIN_Y" "$WIN_W" "$WIN_H"
    check_eq "content area left" "$WIN_X" "$left"
    check_eq "content area width" "$WIN_W" "$width"
    check_eq "content area bottom (top + height)" "$((WIN_Y + WIN_H))" "$((top + height))"
    check_lt "menu bar above the content area (window top)" "$WIN_Y" "$top"
}

# expect_window_top WINID TOP MENU_BAR: the content area (below a menu bar MENU_BAR high) starts
# at TOP on the screen.
expect_window_top() {
    window_geometry "$1" || return 1
    check_eq "content area top (window top + menu bar)" "$((WIN_Y + $3))" "$2"
}

e2e_finish() {
    if ((E2E_FAILURES == 0)); then
        printf 'All end-to-end checks passed.\n'
        exit 0
    fi
    printf '%d end-to-end check(s) failed.\n' "$E2E_FAILURES"
    exit 1
}
