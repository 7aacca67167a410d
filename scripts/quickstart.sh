#!/usr/bin/env bash
# Quick start on Debian 12: install the packages that are missing, build, then run or test.
#
#   bash scripts/quickstart.sh run [--xvfb]   build and start the program on this desktop
#   bash scripts/quickstart.sh test           build everything and run every check (see below)
#
# The build folder is "build" in the source tree (NOTARA_BUILD_DIR chooses another).
#
# "test" is what continuous integration runs (.ci/run), one phase after another:
#   1. the gcc build of everything in "build", warnings as errors, with the default generator
#   2. a quick run of the benchmark on small tables
#   3. all tests (ctest) in that build
#   4. a clang build in "build-sanitize" (NOTARA_SANITIZE_BUILD_DIR chooses another) with
#      AddressSanitizer, UndefinedBehaviorSanitizer and warnings as errors, and the unit tests in
#      it: any sanitizer report fails them
#   5. each fuzz target for a minute (libFuzzer), starting from its corpus in tests/fuzz/corpus
#   6. the formatting check (scripts/check-format.sh), once a file .ci/format-checked exists
# Every phase runs even when one before it failed (unless a build fails); the run fails when any
# did, and ends with each phase's outcome and time. NOTARA_FUZZ_SECONDS sets the fuzzing time.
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
  test    install missing packages, build everything and run every check: all tests (ctest),
          the same under the sanitizers (clang), the fuzz targets (see the top of this script)
EOF
}

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo_root"

build_dir=${NOTARA_BUILD_DIR:-build}
sanitize_dir=${NOTARA_SANITIZE_BUILD_DIR:-build-sanitize}
build_jobs=2
fuzz_seconds=${NOTARA_FUZZ_SECONDS:-60}

# rsvg-convert (librsvg2-bin) draws the icon's PNG files from its SVG.
# libicu-dev: ICU's collation gives the weights of the sort order.
# libxxhash-dev: xxHash hashes the rows that a merge compares.
# libsimdjson-dev: simdjson's validator checks that a file is UTF-8.
# qt6-l10n-tools builds the translations; qt6-translations-l10n holds Qt's own.
build_packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libcsv-dev
    libicu-dev libxxhash-dev libsimdjson-dev
    fonts-dejavu-core librsvg2-bin qt6-l10n-tools qt6-translations-l10n)
# The end-to-end test drives the real program in an X server of its own. The install and package
# tests validate the menu entry, the AppStream file and the manual page, and build the Debian
# package (dpkg-shlibdeps, file). The printing tests read the PDF files they print with
# poppler's tools.
test_packages=(xvfb xauth xdotool x11-utils python3-xlib desktop-file-utils appstream man-db
    dpkg-dev file poppler-utils)
# The end-to-end test reads a message off the screen as a user would: a screenshot, then text
# recognition.
test_packages+=(imagemagick tesseract-ocr)
# The sanitizer build and the fuzzing: clang with its sanitizer runtimes and libFuzzer, the
# symbolizer that names the lines in a report, and the formatting check's clang-format.
test_packages+=(clang libclang-rt-14-dev llvm clang-format-14)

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

# configure [CMAKE OPTIONS...]: the main build folder, with CMake's default generator (an
# existing build folder keeps the generator it was made with).
configure() {
    say "Configuring in $repo_root/$build_dir"
    as_user cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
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

# The phases of the test command, each with its outcome and time, for the summary at the end.
phase_results=()
failed_phases=0

# The processor time (user and system, in seconds) of every child process that has ended: on a
# machine that other work shares, it tells what a phase costs better than the time on the clock.
children_cpu_seconds() {
    local stat
    read -r -a stat <"/proc/$$/stat"
    # Fields 16 and 17: the children's user and system time, in clock ticks.
    echo $(((stat[15] + stat[16]) / $(getconf CLK_TCK)))
}

# phase NAME COMMAND...: runs one phase and notes how it went and how long it took.
phase() {
    local name=$1 start=$SECONDS cpu_start status=0
    cpu_start=$(children_cpu_seconds)
    shift
    say "$name"
    "$@" || status=$?
    local outcome=passed elapsed=$((SECONDS - start)) cpu=$(($(children_cpu_seconds) - cpu_start))
    if ((status != 0)); then
        outcome="FAILED ($status)"
        failed_phases=$((failed_phases + 1))
    fi
    phase_results+=("$(printf '%-34s %-12s %dm%02ds (processor time %dm%02ds)' "$name" \
        "$outcome" $((elapsed / 60)) $((elapsed % 60)) $((cpu / 60)) $((cpu % 60)))")
    return "$status"
}

print_phases() {
    say "Phases"
    printf '    %s\n' "${phase_results[@]}"
}

build_main() {
    configure -DNOTARA_WERROR=ON
    as_user cmake --build "$build_dir" -j"$build_jobs"
}

bench_smoke() {
    as_user env QT_QPA_PLATFORM=offscreen "$build_dir/bench/notara2_bench" --smoke
}

# run_ctest BUILD_DIR [CTEST OPTIONS...]
run_ctest() {
    local dir=$1 status=0
    shift
    as_user ctest --test-dir "$dir" --output-on-failure "$@" 2>&1 | summary_last || status=${PIPESTATUS[0]}
    return "$status"
}

# The clang build with the sanitizers, warnings as errors and the libFuzzer programs. Ninja here,
# the default generator in the main build: both stay in use. No benchmark: it measures speed,
# which an instrumented build does not have. -O1 and line tables only, as the sanitizers
# advise: quicker to build, and the reports still name every line.
build_sanitize() {
    as_user cmake -S . -B "$sanitize_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
        -DCMAKE_CXX_COMPILER=clang++ -DNOTARA_SANITIZE=ON -DNOTARA_WERROR=ON \
        -DNOTARA_FUZZ=ON -DNOTARA_FUZZ_SANITIZERS=address,undefined -DNOTARA_BUILD_BENCH=OFF
    as_user cmake --build "$sanitize_dir" -j"$build_jobs"
}

# The unit tests under the sanitizers. Left out: the install and package tests, which check what
# is installed where and install the Debian package on this system (never an instrumented
# program), and the two end-to-end tests, whose minutes in an X server the main build's run
# covers.
test_sanitize() {
    run_ctest "$sanitize_dir" -E '^(tst_install|tst_package|e2e_xvfb|e2e_sync_xvfb)$'
}

# Each fuzz target for $fuzz_seconds seconds from its corpus, two at a time (the two cores). New
# inputs go to a folder in the build, not into the corpus; a crash leaves its input there too.
fuzz_all() {
    local out="$sanitize_dir/fuzz-run" target name pids=() names=() status=0
    as_user rm -rf "$out"
    as_user mkdir -p "$out"
    run_fuzzer() {
        local name=$1
        as_user mkdir -p "$out/$name-new"
        as_user env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            "$sanitize_dir/tests/fuzz/$name" -max_total_time="$fuzz_seconds" -timeout=20 \
            -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/$name-" \
            "$out/$name-new" "tests/fuzz/corpus/$name" >"$out/$name.log" 2>&1
    }
    finish() {
        local i
        for i in "${!pids[@]}"; do
            if wait "${pids[$i]}"; then
                printf '    %s: %s\n' "${names[$i]}" "$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' \
                    "$out/${names[$i]}.log" | awk '{print $2 " runs"}')"
            else
                printf '    %s: FAILED, its log follows\n' "${names[$i]}"
                tail -n 60 "$out/${names[$i]}.log"
                status=1
            fi
        done
        pids=()
        names=()
    }
    for target in tests/fuzz/fuzz_*.cpp; do
        name=$(basename "$target" .cpp)
        run_fuzzer "$name" &
        pids+=($!)
        names+=("$name")
        ((${#pids[@]} < build_jobs)) || finish
    done
    finish
    return "$status"
}

cmd_test() {
    (($# == 0)) || {
        usage >&2
        exit 2
    }
    install_packages "${build_packages[@]}" "${test_packages[@]}"
    # A build that fails ends the run; a phase that tests goes on to the next.
    phase "Building everything (gcc)" build_main || {
        print_phases
        exit 1
    }
    phase "Benchmark smoke run" bench_smoke || true
    phase "Running the tests" run_ctest "$build_dir" || true
    if phase "Sanitizer build (clang)" build_sanitize; then
        phase "Tests under the sanitizers" test_sanitize || true
        phase "Fuzzing, ${fuzz_seconds} s a target" fuzz_all || true
    fi
    if [[ -f .ci/format-checked ]]; then
        phase "Formatting check" bash scripts/check-format.sh || true
    else
        say "Formatting check left out (it runs once .ci/format-checked exists)"
    fi
    print_phases
    ((failed_phases == 0))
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
