#!/usr/bin/env bash
# Quick start on Debian 12: install the packages that are missing, build, then run or test.
#
#   bash scripts/quickstart.sh run [--xvfb]   build and start the program on this desktop
#   bash scripts/quickstart.sh test           build everything and run all tests with ctest
#
# The build folder is "build" in the source tree (NOTARA_BUILD_DIR chooses another).
#
# Packages are installed as root (directly, or through sudo). When started through sudo, the
# build, the tests and the program run as the user who called sudo, so the build folder stays
# theirs and the program keeps its data in their own ~/.config.
set -euo pipefail

usage() {
    cat <<'EOF'
Usage: bash scripts/quickstart.sh run [--xvfb]
       bash scripts/quickstart.sh test

  run     install missing packages, build the program and start it on this desktop
          (--xvfb: start it in an invisible X server instead, when there is no desktop)
  test    install missing packages, build everything and run all tests (ctest)
EOF
}

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo_root"

build_dir=${NOTARA_BUILD_DIR:-build}
build_jobs=2

# rsvg-convert (librsvg2-bin) draws the icon's PNG files from its SVG.
build_packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libcsv-dev
    fonts-dejavu-core librsvg2-bin)
# The end-to-end test drives the real program in an X server of its own. The install and package
# tests validate the menu entry, the AppStream file and the manual page, and build the Debian
# package (dpkg-shlibdeps, file). The printing tests read the PDF files they print with
# poppler's tools.
test_packages=(xvfb xauth xdotool x11-utils python3-xlib desktop-file-utils appstream man-db
    dpkg-dev file poppler-utils)
# The end-to-end test reads a message off the screen as a user would: a screenshot, then text
# recognition.
test_packages+=(imagemagick tesseract-ocr)

say() { printf '==> %s\n' "$*"; }
die() {
    printf 'quickstart: %s\n' "$*" >&2
    exit 1
}

missing_packages() {
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            printf '%s\n' "$package"
        fi
    done
}

install_packages() {
    if ! command -v dpkg-query >/dev/null 2>&1; then
        say "Not a Debian system: install these yourself if the build fails: $*"
        return
    fi
    local missing
    mapfile -t missing < <(missing_packages "$@")
    if ((${#missing[@]} == 0)); then
        say "All needed packages are installed."
        return
    fi
    say "Installing: ${missing[*]}"
    local as_root=()
    if ((EUID != 0)); then
        command -v sudo >/dev/null 2>&1 ||
            die "missing packages (${missing[*]}); run this script as root or install sudo"
        as_root=(sudo)
    fi
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update </dev/null
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
}

# Runs a command as the user who called sudo, or as ourselves when not started through sudo.
# runuser keeps DISPLAY and XAUTHORITY (sudo passes them through) and sets HOME to theirs.
as_user() {
    if ((EUID == 0)) && [[ -n ${SUDO_USER:-} && ${SUDO_USER} != root ]]; then
        runuser -u "$SUDO_USER" -- "$@"
    else
        "$@"
    fi
}

configure() {
    local generator=()
    # An existing build folder keeps the generator it was made with.
    [[ -f $build_dir/CMakeCache.txt ]] || generator=(-G Ninja)
    say "Configuring in $repo_root/$build_dir"
    as_user cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
}

# ctest prints its summary before the timing and the list of failures; hold the summary back
# and print it last, so the final line says how the run went.
summary_last() {
    awk '/^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+/ { summary = $0; next }
         { print; fflush() }
         END { if (summary != "") print summary }'
}

cmd_run() {
    local use_xvfb=0
    while (($#)); do
        case $1 in
        --xvfb) use_xvfb=1 ;;
        *)
            usage >&2
            exit 2
            ;;
        esac
        shift
    done

    if ((use_xvfb)); then
        install_packages "${build_packages[@]}" xvfb xauth
    else
        install_packages "${build_packages[@]}"
    fi
    configure
    say "Building the program"
    as_user cmake --build "$build_dir" --target notara2 -j"$build_jobs"

    local program="$build_dir/src/notara2"
    if ((use_xvfb)); then
        say "Starting $program in an invisible X server (xvfb-run); stop it with Ctrl+C"
        exec_as_user xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$program"
    fi
    if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
        say "Built $repo_root/$program"
        die "no desktop here (DISPLAY and WAYLAND_DISPLAY are unset): Notara 2 is a desktop
program. Start it from a terminal on your desktop with: $repo_root/$program
(or use 'run --xvfb' to start it in an invisible X server)"
    fi
    say "Starting $program"
    exec_as_user "$program"
}

exec_as_user() {
    if ((EUID == 0)) && [[ -n ${SUDO_USER:-} && ${SUDO_USER} != root ]]; then
        exec runuser -u "$SUDO_USER" -- "$@"
    fi
    exec "$@"
}

cmd_test() {
    (($# == 0)) || {
        usage >&2
        exit 2
    }
    install_packages "${build_packages[@]}" "${test_packages[@]}"
    configure
    say "Building everything"
    as_user cmake --build "$build_dir" -j"$build_jobs"
    # The benchmark is no test: a quick run on small tables only shows that it still works.
    say "Benchmark smoke run"
    as_user env QT_QPA_PLATFORM=offscreen "$build_dir/bench/notara2_bench" --smoke
    say "Running the tests"
    local status=0
    as_user ctest --test-dir "$build_dir" --output-on-failure 2>&1 | summary_last || status=${PIPESTATUS[0]}
    exit "$status"
}

case ${1:-} in
run)
    shift
    cmd_run "$@"
    ;;
test)
    shift
    cmd_test "$@"
    ;;
-h | --help | help)
    usage
    ;;
*)
    usage >&2
    exit 2
    ;;
esac
