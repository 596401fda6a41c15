#!/usr/bin/env bash
# Installs what is missing, builds Velthari in Release and runs the whole test suite.
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/scripts/common.sh"

install_packages
configure_and_build

cd "$VELTHARI_BUILD_DIR"
ctest --output-on-failure --timeout 600 "$@"
