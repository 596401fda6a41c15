#!/usr/bin/env bash
# Renders every factory preset with velthari-render on the phrase that suits its category
# (chords for pads, keys and brass, a bass line, a melody, single hits for plucks and effects, an
# arpeggio for sequences, a beat for drums) into OUT_DIR/<Category>/<Name>.wav, so the library can be auditioned
# without a DAW. Run ./run.sh or ./test.sh first to build velthari-render.
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/common.sh"

[ $# -eq 1 ] || fail "usage: scripts/render-presets.sh OUT_DIR"
out="$1"
render="$VELTHARI_BUILD_DIR/tools/velthari-render"
[ -x "$render" ] || fail "velthari-render not found at $render: build first with ./run.sh or ./test.sh"

count=0
while IFS= read -r -d '' preset; do
    category="$(basename "$(dirname "$preset")")"
    name="$(basename "$preset" .preset)"
    mkdir -p "$out/$category"
    "$render" --quiet --seed 1 --preset "$preset" --phrase "$category" -o "$out/$category/$name.wav"
    count=$((count + 1))
done < <(find "$VELTHARI_ROOT/presets/factory" -name '*.preset' -print0 | sort -z)

echo "velthari: rendered $count presets into $out"
