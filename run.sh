#!/usr/bin/env bash
# Installs what is missing, builds Velthari in Release and starts the stand-alone app.
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/scripts/common.sh"

install_packages
configure_and_build

app="$(standalone_binary)"
[ -x "$app" ] || fail "the build did not produce $app"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "velthari: no display found; start the app under a virtual X server with: xvfb-run -a \"$app\""
    exit 1
fi

exec "$app" "$@"
