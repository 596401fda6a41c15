#!/usr/bin/env bash
# Installs what is missing, builds Velthari in Release and runs the whole test suite, then the
# concurrency tests again under ThreadSanitizer and every test program but the app test again
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/scripts/common.sh"

install_packages
configure_and_build

status=0
(cd "$VELTHARI_BUILD_DIR" && ctest --output-on-failure --timeout 600 "$@") || status=$?

# VELTHARI_SKIP_TSAN=1 leaves out the ThreadSanitizer build for quick local runs.
if [ "${VELTHARI_SKIP_TSAN:-0}" != 1 ]; then
    run_thread_sanitizer_tests || status=1
fi
# VELTHARI_SKIP_ASAN=1 leaves out the AddressSanitizer build for quick local runs.
if [ "${VELTHARI_SKIP_ASAN:-0}" != 1 ]; then
    run_address_sanitizer_tests || status=1
fi
exit "$status"
