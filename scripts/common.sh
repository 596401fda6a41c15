#!/usr/bin/env bash
# Shared set-up for run.sh and test.sh: install missing Debian packages, configure, build.
set -euo pipefail

VELTHARI_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VELTHARI_BUILD_DIR="${VELTHARI_BUILD_DIR:-$VELTHARI_ROOT/build}"

VELTHARI_PACKAGES=(
    build-essential cmake ccache pkg-config
    juce-modules-source lv2-dev
    libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev libgl-dev
    googletest libgtest-dev libbenchmark-dev libebur128-dev
    jackd2 xvfb xauth x11-utils xdotool python3
    liblilv-dev lintian desktop-file-utils
)

fail() {
    echo "velthari: $*" >&2
    exit 1
}

missing_packages() {
    local pkg missing=()
    for pkg in "${VELTHARI_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    echo "${missing[@]:-}"
}

install_packages() {
    command -v dpkg-query >/dev/null 2>&1 || fail "dpkg-query not found: this project needs Debian 12 (or a derivative)."
    local missing
    missing="$(missing_packages)"
    [ -z "$missing" ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null 2>&1 || fail "missing packages ($missing) and not root and no sudo: install them as root."
        sudo=(sudo)
    fi
    command -v apt-get >/dev/null 2>&1 || fail "apt-get not available: install these packages by hand: $missing"

    echo "velthari: installing Debian packages: $missing"
    # shellcheck disable=SC2086
    if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing; then
        echo "velthari: apt-get install failed; refreshing the package lists and trying once more" >&2
        "${sudo[@]}" apt-get update || fail "apt-get update failed (no network or no package mirror?)"
        # shellcheck disable=SC2086
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing \
            || fail "apt-get install failed for: $missing"
    fi
}

# Let ccache share results between checkouts in different folders.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$VELTHARI_ROOT}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"

configure_and_build() {
    local jobs
    jobs="$(nproc 2>/dev/null || echo 2)"
    cmake -S "$VELTHARI_ROOT" -B "$VELTHARI_BUILD_DIR" -DCMAKE_BUILD_TYPE=Release "$@" \
        || fail "CMake configuration failed (see above)."
    cmake --build "$VELTHARI_BUILD_DIR" --parallel "$jobs" \
        || fail "build failed (see the compiler errors above)."
}

# The concurrency tests once more, with everything built under ThreadSanitizer in a build folder
# of its own. Prints every report in full; returns non-zero when a test fails or TSAN reports.
run_thread_sanitizer_tests() {
    local jobs build_dir="${VELTHARI_BUILD_DIR}-tsan"
    jobs="$(nproc 2>/dev/null || echo 2)"
    cmake -S "$VELTHARI_ROOT" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DVELTHARI_SANITIZER=thread -DVELTHARI_BUILD_BENCHMARKS=OFF \
        || { echo "velthari: ThreadSanitizer configuration failed (see above)." >&2; return 1; }
    cmake --build "$build_dir" --parallel "$jobs" --target velthari_tests_concurrency \
        || { echo "velthari: ThreadSanitizer build failed (see the compiler errors above)." >&2; return 1; }

    echo "velthari: running the concurrency tests under ThreadSanitizer"
    TSAN_OPTIONS="second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
        "$build_dir/tests/velthari_tests_concurrency" \
        || { echo "velthari: the ThreadSanitizer run failed (reports above)." >&2; return 1; }
}

# The GoogleTest programs, one per folder of tests/ that holds test sources.
test_program_names() {
    local dir name
    for dir in "$VELTHARI_ROOT"/tests/*/; do
        name="$(basename "$dir")"
        [ "$name" = support ] || [ "$name" = app ] && continue
        find "$dir" -name '*.cpp' -print -quit | grep -q . && echo "velthari_tests_$name"
    done
}

# Runs one test program under the sanitizers, keeping its output in a log beside it; prints the log
# when the program fails or reports. The factory library checks are left to the Release pass: they
# level every factory sound again through the same engine paths the golden, voice and effect tests
# run here, and under the sanitizers they alone would take longer than all the other programs.
run_sanitized_program() {
    local program="$1" log="$1.sanitizer.log"
    if "$program" --gtest_brief=1 --gtest_filter='-FactoryLibrary.*' > "$log" 2>&1; then
        echo "velthari: $(basename "$program") passed"
    else
        echo "velthari: $(basename "$program") FAILED under the sanitizers:" >&2
        cat "$log" >&2
        return 1
    fi
}

# Every test program once more, with everything built under AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of its own, two programs at a time. The first report
# ends its program and fails the pass; leaks are reported too, but for those inside the framework's
# bundled libraries that tests/leak-suppressions.txt names.
run_address_sanitizer_tests() {
    local jobs build_dir="${VELTHARI_BUILD_DIR}-asan" programs=()
    jobs="$(nproc 2>/dev/null || echo 2)"
    mapfile -t programs < <(test_program_names)
    cmake -S "$VELTHARI_ROOT" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DVELTHARI_SANITIZER=address -DVELTHARI_BUILD_BENCHMARKS=OFF \
        || { echo "velthari: AddressSanitizer configuration failed (see above)." >&2; return 1; }
    cmake --build "$build_dir" --parallel "$jobs" --target "${programs[@]}" \
        || { echo "velthari: AddressSanitizer build failed (see the compiler errors above)." >&2; return 1; }

    echo "velthari: running the test programs under AddressSanitizer and UndefinedBehaviorSanitizer"
    export -f run_sanitized_program
    printf '%s\n' "${programs[@]/#/$build_dir/tests/}" \
        | ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1 ${ASAN_OPTIONS:-}" \
          LSAN_OPTIONS="suppressions=$VELTHARI_ROOT/tests/leak-suppressions.txt ${LSAN_OPTIONS:-}" \
          UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1 ${UBSAN_OPTIONS:-}" \
          xargs -P "$jobs" -I{} bash -c 'run_sanitized_program "$1"' _ {} \
        || { echo "velthari: the AddressSanitizer run failed (reports above)." >&2; return 1; }
}

standalone_binary() {
    echo "$VELTHARI_BUILD_DIR/Velthari_artefacts/Release/Standalone/Velthari"
}

# Sets app and probe to the built stand-alone app and layout probe, which the scripts that drive
# the real window need; fails when either is missing.
require_app_and_probe() {
    app="$(standalone_binary)"
    probe="$VELTHARI_BUILD_DIR/tests/velthari_layout_probe"
    [ -x "$app" ] || fail "the app is not built: $app"
    [ -x "$probe" ] || fail "the layout probe is not built: $probe"
}
