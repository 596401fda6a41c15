#!/usr/bin/env bash
# What the stand-alone app costs with its window open: its CPU time over 20 s per situation
# (idle window, a key held, the "LFOs" tab in front) under Xvfb and a dummy JACK server at
# 48 kHz with 512-sample blocks. Run by hand on a quiet machine, after a Release build:
#
#     benchmarks/app_cpu.sh [--seconds N] [--rounds N] [idle|key|lfos ...]
#
# Needs the app and the layout probe (./test.sh builds both, or build the targets
# Velthari_Standalone and velthari_layout_probe).
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../scripts/common.sh"

require_app_and_probe

exec python3 "$VELTHARI_ROOT/benchmarks/app_cpu.py" --app "$app" --probe "$probe" "$@"
