#!/usr/bin/env bash
# Makes docs/screenshot.png: the app's whole window while a chord sounds, so the spectrum, the
# oscilloscope and the modulator traces are live. The real app runs on a private virtual X
# server with a private dummy JACK server, starting from the factory pad "Warm Strings" (louder,
# with a quicker attack, a long release and the default filter route), and three keys are played
# from the computer keyboard. Needs the app and the layout probe (./test.sh builds both).
#
#     scripts/screenshot.sh [--view VIEW] [OUTPUT.png]
#
# VIEW is "chord" (the default: the window as above), or a closer look at one part of the window
# with the same sound and chord, for checking that every text shows whole: "fx" (the "FX" tab
# with a delay, a reverb and a distortion in the three series slots), "engine" (the "Engine 1"
# tab with triangle and square oscillators) or "envelopes" (the "Envelopes" tab).
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/common.sh"

require_app_and_probe
view=chord
if [ "${1:-}" = "--view" ]; then
    view="${2:?--view needs a view name}"
    shift 2
fi
case "$view" in
    chord|fx|engine|envelopes) ;;
    *) fail "unknown view $view (chord, fx, engine or envelopes)" ;;
esac
output="${1:-$VELTHARI_ROOT/docs/screenshot.png}"
mkdir -p "$(dirname "$output")"

python3 - "$VELTHARI_ROOT" "$app" "$probe" "$output" "$view" <<'PY'
import os, re, sys, tempfile, time

root, app_binary, probe, output, view = sys.argv[1:]
sys.path.insert(0, os.path.join(root, "tests", "app"))
from app_harness import App, Desk, Layout, wait_until

with open(os.path.join(root, "presets", "factory", "Pad", "Warm Strings.preset")) as preset:
    sound = preset.read()
# A quick attack and a long release, and both engines 8 dB up so the oscilloscope shows the wave.
# Each view's settings (choice indices: series slots Delay 1, Reverb 2, Distortion 3; waves
# Triangle 1, Square 4) and the tab it brings to the front.
views = {
    "chord": ((), "tab:Keyboard"),
    "fx": ((("S1_TYPE", "1"), ("S2_TYPE", "2"), ("S3_TYPE", "3")), "tab:FX"),
    "engine": ((("E1_O1_WAVE", "1"), ("E1_O2_WAVE", "4")), "tab:Engine 1"),
    "envelopes": ((), "tab:Envelopes"),
}
view_settings, view_tab = views[view]
for parameter, value in (("ENV_A", "0.05"), ("ENV_R", "4.0"), ("E1_VOL", "-0.84"), ("E2_VOL", "-6.84")) + view_settings:
    sound = re.sub(f'(<PARAM id="{parameter}" value=")[^"]*"', rf'\g<1>{value}"', sound)
sound = re.sub(r"<ModRoutes\s*/>|<ModRoutes>.*?</ModRoutes>",
               '<ModRoutes><Route source="0" dest="F1_CUTOFF" depth="0.4"/></ModRoutes>', sound, flags=re.S)

with tempfile.TemporaryDirectory(prefix="velthari-screenshot-") as work_dir, Desk(work_dir) as desk:
    app = App(desk, app_binary, os.path.join(work_dir, "home"))
    app.write_settings(sound)
    app.start()
    layout = Layout(probe, os.path.join(work_dir, "probe-home"), ["tab:Keyboard", view_tab, "id:oscilloscope"])
    app.focus()
    app.click(*layout.centre("tab:Keyboard"))
    if view_tab != "tab:Keyboard":
        app.click(*layout.centre(view_tab))

    scope_x, scope_y, scope_w, scope_h = layout.rect("id:oscilloscope")
    def scope_pixels():
        return desk.screenshot().region(*app.screen_point(scope_x, scope_y), scope_w, scope_h)
    silent_scope = scope_pixels()
    app.key("a", "d", "g")   # C, E and G
    wait_until(10, "the oscilloscope to show the chord", lambda: scope_pixels() != silent_scope)
    time.sleep(0.5)   # the spectrum settles and the traces draw a stretch of the chord

    geometry = app.geometry
    with open(output, "wb") as png:
        png.write(desk.screenshot().png(geometry["X"], geometry["Y"], geometry["WIDTH"], geometry["HEIGHT"]))
    app.quit()
print(f"velthari: wrote {output}")
PY
