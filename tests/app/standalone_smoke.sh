#!/usr/bin/env bash
# Starts the real stand-alone app on a virtual X server with a dummy-clock JACK server, waits
# for its "Velthari" window and its JACK ports, plays a key of the on-screen keyboard with the
# mouse while recording the app's JACK output, checks the recording holds sound, then quits the
# app with an interrupt and checks that it exits cleanly and stores the sound it restored at start.
set -euo pipefail

app="$1"
[ -x "$app" ] || { echo "app not found: $app"; exit 1; }

work="$(mktemp -d /tmp/velthari-app-test-XXXXXX)"
export HOME="$work/home"
mkdir -p "$HOME/.Velthari"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A private JACK server, so the test never touches another one.
export JACK_DEFAULT_SERVER="velthari-test-$$"
jackd --no-realtime -d dummy -r 48000 -p 512 >"$work/jackd.log" 2>&1 &
pids+=($!)

display=""
for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number"; exit 1; }
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY="$display"

wait_for() { # seconds, description, command...
    local seconds="$1" what="$2"; shift 2
    for _ in $(seq 1 $((seconds * 10))); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    echo "timed out waiting for $what"
    return 1
}

wait_for 20 "the X server" xdpyinfo
wait_for 20 "the JACK server" jack_lsp

# A settings file as a previous run leaves it: JACK as the audio device (as a user would choose
# in "Audio/MIDI Settings...") and a stored sound with a saw wave and a single route.
stored_state="$(dirname "${BASH_SOURCE[0]}")/stored_state.py"
python3 "$stored_state" write "$HOME/.Velthari/Velthari.settings" \
    '<parameters><PARAM id="E1_O1_WAVE" value="2.0"/><ModRoutes><Route source="1" dest="F2_CUTOFF" depth="-0.25"/></ModRoutes></parameters>'

"$app" >"$work/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")

status=0
wait_for 60 "the Velthari window" xdotool search --onlyvisible --name '^Velthari$' || status=1
if [ "$status" -eq 0 ]; then
    wait_for 30 "Velthari's JACK output ports" sh -c "jack_lsp | grep -q '^Velthari:'" || status=1
fi

if [ "$status" -ne 0 ]; then
    echo "--- app log"; cat "$work/app.log"
    echo "--- jackd log"; cat "$work/jackd.log"
    exit 1
fi

# Hold a key of the on-screen keyboard (in the lower tab area, 60 px above the window's bottom
# edge, below the black keys) for a second while recording both output ports. The window can
# take a moment to take input after it appears, so a silent attempt is repeated a few times
# before the test gives up.
# JUCE may create more than one X window with the app's name; the main window is the tallest.
find_main_window() {
    window="" HEIGHT=0
    for candidate in $(xdotool search --onlyvisible --name '^Velthari$'); do
        eval "$(xdotool getwindowgeometry --shell "$candidate" | sed 's/^/candidate_/')"
        if [ "$candidate_HEIGHT" -gt "$HEIGHT" ]; then window="$candidate"; HEIGHT="$candidate_HEIGHT"; fi
    done
    [ -n "$window" ] && [ "$HEIGHT" -gt 300 ]
}
for _ in $(seq 1 100); do find_main_window && break; sleep 0.1; done
find_main_window || { echo "no visible Velthari main window"; exit 1; }

record_key_press() { # output file
    jack_rec -f "$1" -d 2 -b 16 Velthari:out_1 Velthari:out_2 >"$work/jack_rec.log" 2>&1 &
    local rec_pid=$!
    sleep 0.3
    xdotool mousemove --window "$window" 200 $((HEIGHT - 60))
    sleep 0.1
    xdotool mousedown 1
    sleep 1
    xdotool mouseup 1
    wait "$rec_pid" || { echo "jack_rec failed"; cat "$work/jack_rec.log"; exit 1; }
}

peak_of() { # wav file
    python3 - "$1" <<'PY'
import array, sys, wave
with wave.open(sys.argv[1]) as recording:
    samples = array.array("h", recording.readframes(recording.getnframes()))
print(max((abs(s) for s in samples), default=0) / 32768.0)
PY
}

peak=0
for attempt in 1 2 3; do
    record_key_press "$work/played.wav"
    peak="$(peak_of "$work/played.wav")"
    echo "attempt $attempt: peak level of the played key: $peak"
    python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) > 0.01 else 1)" "$peak" && break
done
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) > 0.01 else 1)" "$peak" \
    || { echo "the app made no sound when a key was played"; cat "$work/app.log"; exit 1; }

kill -INT "$app_pid"
exit_code=0
for _ in $(seq 1 200); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
    echo "the app did not quit within 20 s of the interrupt"
    exit 1
fi
wait "$app_pid" || exit_code=$?
[ "$exit_code" -eq 0 ] || { echo "the app exited with status $exit_code"; cat "$work/app.log"; exit 1; }

# The sound stored at quit is the one restored at start: the saw wave and the single route.
python3 "$stored_state" read "$HOME/.Velthari/Velthari.settings" >"$work/stored.xml" \
    || { echo "the settings file holds no stored state"; cat "$HOME/.Velthari/Velthari.settings"; exit 1; }
python3 - "$work/stored.xml" <<'PY' || { echo "the restored sound did not survive a restart"; cat "$work/stored.xml"; exit 1; }
import sys, xml.etree.ElementTree as ElementTree
root = ElementTree.parse(sys.argv[1]).getroot()
values = {p.get("id"): float(p.get("value")) for p in root.iter("PARAM")}
routes = [(r.get("source"), r.get("dest"), float(r.get("depth"))) for r in root.iter("Route")]
assert len(values) == 298, len(values)
assert values["E1_O1_WAVE"] == 2.0, values["E1_O1_WAVE"]
assert routes == [("1", "F2_CUTOFF", -0.25)], routes
PY

echo "Velthari restored its sound, showed its window, played a note through JACK and quit cleanly storing the sound"
