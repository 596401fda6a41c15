#!/usr/bin/env python3
"""The stand-alone app as a musician meets it.

Starts the real app on a private virtual X server with a private dummy-clock JACK server, from
a home folder of its own, and plays and edits the sound through the window with the mouse and
the computer keyboard (xdotool). Each scenario checks its result where it lands: the sound the
app stores in its settings file when it quits, the preset folder, a recording of the app's JACK
output, and pixels of the screen where nothing else can tell.

Where the controls lie comes from the layout probe, which builds the real editor at its real
size and prints the rectangles of the controls asked for; no pixel position is guessed here.

    musician_test.py --app PATH --probe PATH [SCENARIO ...]

runs every scenario (or the named ones), reports each, and fails if any failed.
"""
import argparse
import array
import os
import shutil
import sys
import tempfile
import time
import traceback
import wave
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from app_harness import App, Desk, HarnessError, Layout, MissingControl, wait_until  # noqa: E402

# A fresh preset folder receives every factory preset that ships in the source tree.
FACTORY_PRESET_FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "presets", "factory")
FACTORY_PRESET_COUNT = sum(len([f for f in files if f.endswith(".preset")])
                           for _, _, files in os.walk(FACTORY_PRESET_FOLDER))
SILENCE = 0.01


class StoredSound:
    """The sound the app stored in its settings file."""

    def __init__(self, xml_text):
        root = ElementTree.fromstring(xml_text)
        self.values = {p.get("id"): float(p.get("value")) for p in root.iter("PARAM")}
        self.routes = sorted((int(r.get("source")), r.get("dest"), round(float(r.get("depth")), 4))
                             for r in root.iter("Route"))


def peak_of(path):
    with wave.open(path) as recording:
        samples = array.array("h", recording.readframes(recording.getnframes()))
    return max((abs(s) for s in samples), default=0) / 32768.0


def bright_pixels(rows, threshold=150):
    return sum(1 for row in rows for r, g, b in row if (r + g + b) / 3 > threshold)


def changed_pixels(before, after, tolerance=24):
    """How many pixels of two images of one rectangle differ clearly. A repaint of a smaller or
    larger area can shade the anti-aliased edges around it a level or two differently."""
    return sum(1 for row_a, row_b in zip(before, after) for a, b in zip(row_a, row_b)
               if max(abs(x - y) for x, y in zip(a, b)) > tolerance)


class Scenarios:
    def __init__(self, app_binary, probe, work_dir):
        self.app_binary, self.probe, self.work_dir = app_binary, probe, work_dir
        self.desk = None
        self.run_count = 0

    # --- helpers -----------------------------------------------------------------------------

    def layout(self, *steps):
        return Layout(self.probe, os.path.join(self.work_dir, "probe-home"), steps)

    def fresh_home(self, name):
        home = os.path.join(self.work_dir, name)
        shutil.rmtree(home, ignore_errors=True)
        os.makedirs(home)
        return home

    def start(self, home, sound_xml=None, write_settings=True):
        app = App(self.desk, self.app_binary, home)
        if write_settings:
            app.write_settings(sound_xml)
        self.run_count += 1
        app.start(log_name=f"app-{self.run_count}")
        self.current_app = app
        return app

    def quit_and_read(self, app):
        status = app.quit()
        assert status == 0, f"the app exited with status {status}\n{app.log()}"
        return StoredSound(app.stored_sound())

    def record_while(self, app, action, seconds=2):
        """Records the app's two outputs for some seconds while action runs; returns the peak."""
        path = os.path.join(self.work_dir, f"recording-{self.run_count}.wav")
        ports = [f"{App.name}:out_1", f"{App.name}:out_2"]
        recorder = self.desk.record(seconds, path, ports)
        wait_until(10, "the recorder to connect to the app's outputs",
                   lambda: "jackrec:" in self.desk.run(["jack_lsp", "-c", ports[0]], check=False).stdout)
        action()
        _, errors = recorder.communicate(timeout=seconds + 20)
        if recorder.returncode != 0:
            raise HarnessError(f"jack_rec failed: {errors}")
        return peak_of(path)

    def region(self, rect):
        """The pixels of an editor rectangle as the screen shows them now."""
        x, y = self.current_app.screen_point(rect[0], rect[1])
        return self.desk.screenshot().region(x, y, rect[2], rect[3])

    def stable_region(self, rect, what):
        """The pixels of an editor rectangle once they stop changing (a repaint can lag a click)."""
        previous = [None]

        def settled():
            rows = self.region(rect)
            same = rows == previous[0]
            previous[0] = rows
            return rows if same else None
        return wait_until(10, f"{what} to stop changing", settled, 0.1)

    def wait_for_change(self, rect, before, what):
        """The pixels of an editor rectangle once they have settled into something clearly other
        than before."""
        previous = [None]

        def settled_and_changed():
            now = self.region(rect)
            done = now == previous[0] and changed_pixels(before, now) > 0
            previous[0] = now
            return now if done else None
        return wait_until(10, what, settled_and_changed, 0.1)

    def pick_from_open_menu(self, app, what, *keys):
        """Waits for the popup a click opened, chooses an item with the keyboard and waits for
        the popup to close."""
        app.wait_for_popup(f"the {what}")
        app.key(*keys)
        app.wait_for_no_popup(f"the {what} to close")

    # --- scenarios ---------------------------------------------------------------------------

    def stored_sound_returns(self):
        """A stored sound comes back at start, a key of the on-screen keyboard played with the
        mouse sounds, and an interrupt quits cleanly storing the same sound."""
        layout = self.layout("key:60")
        sound = ('<parameters><PARAM id="E1_O1_WAVE" value="2.0"/>'
                 '<ModRoutes><Route source="1" dest="F2_CUTOFF" depth="-0.25"/></ModRoutes></parameters>')
        app = self.start(self.fresh_home("home-stored"), sound)

        # Below the black keys, so the white key itself is hit.
        x, y, w, h = layout.rect("key:60")

        def hold_key():
            app.press(x + w / 2, y + h * 0.85)
            time.sleep(0.8)   # the length of the note, not a wait for the app
            app.release()
        peak = self.record_while(app, hold_key)
        assert peak > SILENCE, f"a key played with the mouse gave silence (peak {peak})"

        stored = self.quit_and_read(app)
        assert len(stored.values) == 298, f"{len(stored.values)} parameters stored"
        assert stored.values["E1_O1_WAVE"] == 2.0, stored.values["E1_O1_WAVE"]
        assert stored.routes == [(1, "F2_CUTOFF", -0.25)], stored.routes

    def route_from_knob_menu(self):
        """Right-click the filter 1 cutoff knob and choose "LFO 2": the stored sound holds that
        route at depth 0.3 beside the default route."""
        layout = self.layout("knob:F1_CUTOFF")
        app = self.start(self.fresh_home("home-routes"))
        app.focus()
        app.click(*layout.centre("knob:F1_CUTOFF"), button=3)
        # The menu lists "Remove LFO 1 (depth: 0.40)" for the default route, then under the
        # "LFOs" header "LFO 1" and "LFO 2": "LFO 2" is the third item down.
        self.pick_from_open_menu(app, "knob's modulation menu", "Down", "Down", "Down", "Return")
        stored = self.quit_and_read(app)
        assert stored.routes == [(0, "F1_CUTOFF", 0.4), (1, "F1_CUTOFF", 0.3)], stored.routes

    def route_removed_in_strip(self):
        """In the home the previous scenario left: click "Assign" on the "LFO 2" tile, then the
        remove button of its pill: the route is gone and the default route is still there."""
        home = os.path.join(self.work_dir, "home-routes")
        left_behind = App(self.desk, self.app_binary, home)
        assert os.path.isfile(left_behind.settings_file), "the knob menu scenario left no stored sound to go on from"
        before = StoredSound(left_behind.stored_sound())
        assert (1, "F1_CUTOFF", 0.3) in before.routes, f"no LFO 2 route to remove: {before.routes}"

        # The LFO 2 tile is the second tile with an Assign button; once it lists LFO 2's one
        # route, the pill's remove button is the "xbutton".
        layout = self.layout("parent:any-button:1:Assign", "any-button:1:Assign",
                             "route:1:F1_CUTOFF:0.3", "click:any-button:1:Assign", "named:xbutton")
        app = self.start(home, write_settings=False)
        app.focus()
        remove = layout.rect("named:xbutton")
        # Where the pill's cross will be, the LFO 2 tile traces its LFO until the list shows.
        before = self.region(remove)
        # The Assign button shows while the mouse is over its tile.
        tile_x, tile_y, tile_w, _ = layout.rect("parent:any-button:1:Assign")
        app.move(tile_x + tile_w / 2, tile_y + 10)
        app.click(*layout.centre("any-button:1:Assign"))
        self.wait_for_change(remove, before, "the route pill to show")
        app.click(*layout.centre("named:xbutton"))
        stored = self.quit_and_read(app)
        assert stored.routes == [(0, "F1_CUTOFF", 0.4)], stored.routes

    def preset_saved_and_picked(self):
        """"Save", type "Bass/Test", Return: the file exists and the box shows it; change a knob,
        pick the preset in the box: the knob is back where the preset has it."""
        layout = self.layout("button:Save", "id:presetBox", "knob:F1_RES")
        app = self.start(self.fresh_home("home-presets"))
        wait_until(20, "the factory presets",
                   lambda: sum(len([f for f in files if f.endswith(".preset")])
                               for _, _, files in os.walk(app.preset_folder)) == FACTORY_PRESET_COUNT)
        box_x, box_y, box_w, box_h = layout.rect("id:presetBox")
        box_text = (box_x + 4, box_y + 4, box_w - box_h - 8, box_h - 8)   # inside the outline, left of the arrow
        assert bright_pixels(self.stable_region(box_text, "the preset box")) == 0, \
            "a fresh preset box shows a selection"

        app.focus()
        app.click(*layout.centre("button:Save"))
        app.wait_for_popup("the save dialog")
        app.type_text("Bass/Test")
        app.key("Return")
        app.wait_for_no_popup("the save dialog to close")
        preset = os.path.join(app.preset_folder, "Bass", "Test.preset")
        wait_until(10, preset, lambda: os.path.isfile(preset))
        wait_until(10, "the preset box to show the saved preset",
                   lambda: bright_pixels(self.stable_region(box_text, "the preset box")) > 20)

        knob = layout.rect("knob:F1_RES")
        knob_as_saved = self.stable_region(knob, "the resonance knob")
        x, y = layout.centre("knob:F1_RES")
        app.drag(x, y, 0, -60)
        app.move(box_x - 100, box_y)   # away from the knob and its value bubble
        self.wait_for_change(knob, knob_as_saved, "the dragged resonance knob to turn")

        # The box opens on the selected item, so Return picks the preset just saved.
        app.click(*layout.centre("id:presetBox"))
        self.pick_from_open_menu(app, "preset list", "Return")
        wait_until(10, "the resonance knob to show the preset's value again",
                   lambda: changed_pixels(knob_as_saved, self.stable_region(knob, "the resonance knob")) == 0)

        saved = StoredSound(open(preset).read())
        stored = self.quit_and_read(app)
        assert stored.values["F1_RES"] == saved.values["F1_RES"], (stored.values["F1_RES"], saved.values["F1_RES"])

    def engine_2_switched_on(self):
        """Switch "Engine 2" on with the switch in its tab header: the stored sound has it on."""
        layout = self.layout("power:Engine 2")
        app = self.start(self.fresh_home("home-engine"))
        app.focus()
        app.click(*layout.centre("power:Engine 2"))
        stored = self.quit_and_read(app)
        assert stored.values["E2_ON"] == 1.0, stored.values["E2_ON"]

    def typed_note_sounds(self):
        """On the "Keyboard" tab, type "a": the recorded output is not silent."""
        layout = self.layout("tab:Keyboard")
        app = self.start(self.fresh_home("home-keys"))
        app.focus()
        app.click(*layout.centre("tab:Keyboard"))

        def type_a():
            app.key("a")
        peak = 0.0
        # The first key press may reach the window before it takes keyboard input; a musician
        # would press again.
        for _ in range(3):
            peak = self.record_while(app, type_a)
            if peak > SILENCE:
                break
            app.focus()
        assert peak > SILENCE, f"typing \"a\" gave silence (peak {peak})"
        self.quit_and_read(app)

    def delay_in_first_slot(self):
        """Pick "Delay" in the first series slot of the "FX" tab: its panel shows, and the stored
        sound has the slot's type set to delay."""
        layout = self.layout("tab:FX", "click:tab:FX", "combo-item:Delay", "knob:S1_DEL_TIME_L")
        app = self.start(self.fresh_home("home-fx"))
        app.focus()
        type_box = layout.rect("combo-item:Delay")
        engine_panel = self.region(type_box)
        app.click(*layout.centre("tab:FX"))
        self.wait_for_change(type_box, engine_panel, "the FX tab to show")
        first_knob = layout.rect("knob:S1_DEL_TIME_L")
        empty_slot = self.stable_region(first_knob, "the first slot")
        app.click(*layout.centre("combo-item:Delay"))
        # The list opens on "None"; the next item is "Delay".
        self.pick_from_open_menu(app, "effect type list", "Down", "Return")
        self.wait_for_change(first_knob, empty_slot, "the delay panel to show in the first slot")
        stored = self.quit_and_read(app)
        assert stored.values["S1_TYPE"] == 1.0, stored.values["S1_TYPE"]

    ALL = ["stored_sound_returns", "route_from_knob_menu", "route_removed_in_strip",
           "preset_saved_and_picked", "engine_2_switched_on", "typed_note_sounds", "delay_in_first_slot"]

    def run(self, names):
        failures = []
        with tempfile.TemporaryDirectory(prefix="velthari-desk-") as desk_dir, Desk(desk_dir) as desk:
            self.desk = desk
            for name in names:
                self.current_app = None
                try:
                    getattr(self, name)()
                    print(f"PASS  {name}")
                except MissingControl as missing:
                    failures.append(name)
                    print(f"FAIL  {name}: {missing}")
                except Exception as error:
                    failures.append(name)
                    detail = str(error) if isinstance(error, (AssertionError, HarnessError)) and str(error) \
                        else traceback.format_exc()
                    print(f"FAIL  {name}: {detail}")
                    if self.current_app is not None and self.current_app.log_path:
                        print("--- app log\n" + self.current_app.log())
                finally:
                    if self.current_app is not None:
                        self.current_app.kill()
                sys.stdout.flush()
        return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("scenarios", nargs="*", metavar="SCENARIO", help=", ".join(Scenarios.ALL))
    args = parser.parse_args()
    unknown = set(args.scenarios) - set(Scenarios.ALL)
    if unknown:
        parser.error("unknown scenario: " + ", ".join(sorted(unknown)))

    with tempfile.TemporaryDirectory(prefix="velthari-app-test-") as work_dir:
        failures = Scenarios(args.app, args.probe, work_dir).run(args.scenarios or Scenarios.ALL)
    if failures:
        print(f"{len(failures)} scenario(s) failed: {', '.join(failures)}")
        return 1
    print("every scenario passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
