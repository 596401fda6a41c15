"""Runs the real stand-alone app the way a musician meets it, for the app test, the screenshot
script and the CPU benchmark.

A `Desk` is a private virtual X server (Xvfb, whose frame buffer is readable as a file, so a
screenshot needs no extra tool) and a private JACK server with the dummy back end. An `App` is
one run of the app on that desk with its own home folder; it is driven with xdotool through
the real X input path, as a mouse and a keyboard would.

A `Layout` says where the editor's controls are, so that nothing clicks a guessed pixel.

Nothing here sleeps for a fixed time to let the app catch up: every step waits for what it
needs (a window, a port, a file, a focus) with a deadline.
"""
import os
import select
import signal
import struct
import subprocess
import time
import zlib

import stored_state


class HarnessError(Exception):
    pass


def wait_until(seconds, what, probe, interval=0.05):
    """Calls probe until it returns something true and returns that, or fails after seconds."""
    deadline = time.monotonic() + seconds
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise HarnessError(f"timed out after {seconds} s waiting for {what}")
        time.sleep(interval)


class MissingControl(Exception):
    """The editor has no control for a query yet (a panel still to be built, or a renamed one)."""


class Layout:
    """Rectangles of the editor's controls, from the layout probe (tests/app/LayoutProbe.cpp),
    which builds the real editor in a home folder of its own and works through the steps."""

    def __init__(self, probe, home, steps):
        os.makedirs(home, exist_ok=True)
        result = subprocess.run([probe, *steps], capture_output=True, text=True,
                                env=dict(os.environ, HOME=home), timeout=120)
        if result.returncode not in (0, 3):
            raise HarnessError(f"the layout probe failed: {result.stderr.strip()}")
        self.rects = {}
        for line in result.stdout.splitlines():
            query, _, where = line.partition("\t")
            self.rects[query] = None if where == "missing" else tuple(int(v) for v in where.split())
        missing = [query for query, rect in self.rects.items() if rect is None]
        if missing:
            raise MissingControl("the editor has no " + ", ".join(missing))

    def rect(self, query):
        return self.rects[query]

    def centre(self, query):
        x, y, w, h = self.rects[query]
        return x + w / 2, y + h / 2


class Screenshot:
    """The whole X screen as 8-bit RGB, read from the server's frame buffer file (XWD format)."""

    def __init__(self, xwd_bytes):
        def header(order):
            return struct.unpack(order + "25I", xwd_bytes[:100])

        fields = header(">")
        if fields[1] != 7:
            fields = header("<")
        if fields[1] != 7:
            raise HarnessError("the frame buffer file is not an XWD image")
        (header_size, _, _, depth, width, height, _, byte_order, _, _, _, bits_per_pixel,
         bytes_per_line, _, red_mask, green_mask, blue_mask, _, _, ncolors, *_) = fields
        if bits_per_pixel != 32 or depth != 24:
            raise HarnessError(f"unexpected frame buffer format: {bits_per_pixel} bpp, depth {depth}")
        self.width, self.height = width, height
        self._stride = bytes_per_line
        self._data = xwd_bytes[header_size + 12 * ncolors:]
        self._order = "<" if byte_order == 0 else ">"
        self._shifts = [(mask, (mask & -mask).bit_length() - 1) for mask in (red_mask, green_mask, blue_mask)]

    def pixel(self, x, y):
        (value,) = struct.unpack_from(self._order + "I", self._data, y * self._stride + 4 * x)
        return tuple((value & mask) >> shift for mask, shift in self._shifts)

    def region(self, x, y, width, height):
        """Rows of (r, g, b) tuples of a rectangle, clipped to the screen."""
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + width), min(self.height, y + height)
        return [[self.pixel(px, py) for px in range(x0, x1)] for py in range(y0, y1)]

    def png(self, x, y, width, height):
        """A PNG file (as bytes) of a rectangle of the screen."""
        rows = self.region(x, y, width, height)
        h, w = len(rows), len(rows[0]) if rows else 0
        raw = bytearray()
        previous = bytes(3 * w)
        for row in rows:
            line = bytes(channel for rgb in row for channel in rgb)
            # The "Up" filter: flat panels repeat their rows, which then compress to nearly nothing.
            raw.append(2)
            raw.extend((a - b) & 0xFF for a, b in zip(line, previous))
            previous = line

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        return (b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


class Desk:
    """A private virtual X server and a private dummy-clock JACK server."""

    def __init__(self, work_dir, width=1600, height=1000, sample_rate=48000, block_size=512):
        self.work_dir = work_dir
        self.size = (width, height)
        self.sample_rate, self.block_size = sample_rate, block_size
        self.env = dict(os.environ)
        # A JACK client finding no server must not start one of its own.
        self.env["JACK_NO_START_SERVER"] = "1"
        self._processes = []

    def __enter__(self):
        try:
            self._start_x_server()
            self._start_jack_server()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    def _spawn(self, name, command, **kwargs):
        log = open(os.path.join(self.work_dir, name + ".log"), "w")
        process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, env=self.env, **kwargs)
        log.close()
        self._processes.append(process)
        return process

    def _start_x_server(self):
        self.frame_buffer_dir = os.path.join(self.work_dir, "framebuffer")
        os.makedirs(self.frame_buffer_dir, exist_ok=True)
        width, height = self.size
        # The server picks a free display number itself and writes it to the pipe once it listens.
        read_end, write_end = os.pipe()
        try:
            xvfb = self._spawn("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
                                        "-nolisten", "tcp", "-fbdir", self.frame_buffer_dir],
                               pass_fds=(write_end,))
            os.close(write_end)
            write_end = None
            with os.fdopen(read_end) as announcement:
                read_end = None
                ready, _, _ = select.select([announcement], [], [], 20)
                display = announcement.readline().strip() if ready else ""
        finally:
            for fd in (read_end, write_end):
                if fd is not None:
                    os.close(fd)
        if not display or xvfb.poll() is not None:
            raise HarnessError("the X server did not start")
        self.env["DISPLAY"] = f":{display}"

    # JACK keeps its servers in a machine-wide table of eight entries. A server that does not get
    # to shut down cleanly (its test killed by a time-out, say) leaves its entry behind, and an
    # entry is only given back when a server of the same name starts again. So the servers take
    # their names from a small fixed set, trying the next name while one is in use.
    JACK_SERVER_NAMES = [f"velthari-test-{n}" for n in range(8)]

    def _start_jack_server(self):
        for name in self.JACK_SERVER_NAMES:
            self.env["JACK_DEFAULT_SERVER"] = name
            if self.run(["jack_lsp"], check=False).returncode == 0:
                continue   # another test's server
            jackd = self._spawn("jackd", ["jackd", "--no-realtime", "-d", "dummy",
                                          "-r", str(self.sample_rate), "-p", str(self.block_size)])
            outcome = wait_until(20, "the JACK server",
                                 lambda: "failed" if jackd.poll() is not None
                                 else "running" if self.run(["jack_lsp"], check=False).returncode == 0 else None, 0.1)
            if outcome == "running":
                return
            self._processes.remove(jackd)
        with open(os.path.join(self.work_dir, "jackd.log")) as log:
            raise HarnessError("no JACK server could be started:\n" + log.read())

    def stop(self):
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self._processes.clear()

    def run(self, command, check=True, **kwargs):
        result = subprocess.run(command, env=self.env, capture_output=True, text=True, **kwargs)
        if check and result.returncode != 0:
            raise HarnessError(f"{' '.join(command)} failed: {result.stderr.strip()}")
        return result

    def xdotool(self, *args):
        return self.run(["xdotool", *map(str, args)]).stdout

    def screenshot(self):
        with open(os.path.join(self.frame_buffer_dir, "Xvfb_screen0"), "rb") as frame_buffer:
            return Screenshot(frame_buffer.read())

    def jack_ports(self):
        return self.run(["jack_lsp"], check=False).stdout.split()

    def record(self, seconds, path, ports):
        """Starts recording JACK ports into a WAV file; returns the recorder process."""
        return subprocess.Popen(["jack_rec", "-f", path, "-d", str(seconds), "-b", "16", *ports],
                                env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


class App:
    """One run of the stand-alone app on a desk, with its own home folder."""

    name = "Velthari"

    def __init__(self, desk, binary, home):
        self.desk, self.binary, self.home = desk, binary, home
        self.process = None
        self.window = None
        self.log_path = None

    @property
    def settings_file(self):
        return os.path.join(self.home, ".Velthari", "Velthari.settings")

    @property
    def preset_folder(self):
        return os.path.join(self.home, "Documents", "Velthari", "Presets")

    def write_settings(self, sound_xml=None):
        """A settings file as the first run leaves it: JACK as the audio device and, if given,
        a stored sound."""
        os.makedirs(os.path.dirname(self.settings_file), exist_ok=True)
        stored_state.write(self.settings_file, sound_xml)

    def stored_sound(self):
        return stored_state.read(self.settings_file)

    def start(self, log_name="app"):
        env = dict(self.desk.env, HOME=self.home)
        self.log_path = os.path.join(self.desk.work_dir, log_name + ".log")
        with open(self.log_path, "w") as log:
            self.process = subprocess.Popen([self.binary], env=env, stdout=log, stderr=subprocess.STDOUT)
        self.window = wait_until(60, "the Velthari window", self._main_window, 0.1)
        wait_until(30, "Velthari's JACK output ports",
                   lambda: any(port.startswith(self.name + ":") for port in self.desk.jack_ports()), 0.1)
        self.geometry = self._geometry(self.window)
        # JUCE keeps a small helper window of its own; popups are what comes on top of these.
        self._own_windows = set(self._visible_windows("--pid", str(self.process.pid), "--name", ""))
        return self

    def log(self):
        with open(self.log_path) as log:
            return log.read()

    def _geometry(self, window):
        values = dict(line.split("=", 1) for line in self.desk.xdotool("getwindowgeometry", "--shell", window).split())
        return {key: int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT")}

    def _visible_windows(self, *search):
        result = self.desk.run(["xdotool", "search", "--onlyvisible", *search], check=False)
        return result.stdout.split()

    def _main_window(self):
        if self.process.poll() is not None:
            raise HarnessError(f"the app exited with status {self.process.returncode} before showing its window")
        # JUCE may create more than one X window with the app's name; the main window is the tallest.
        candidates = [(self._geometry(w)["HEIGHT"], w) for w in self._visible_windows("--name", f"^{self.name}$")]
        tallest = max(candidates, default=(0, None))
        return tallest[1] if tallest[0] > 300 else None

    def other_windows(self):
        """Visible top-level windows the app opened after its main window: popup menus and dialogs."""
        return [w for w in self._visible_windows("--pid", str(self.process.pid), "--name", "")
                if w not in self._own_windows]

    # The editor fills the bottom of the window, below the wrapper's title bar with its
    # "Options" button. Points given to the input methods are in editor coordinates.
    editor_size = (1300, 800)

    def editor_origin(self):
        width, height = self.editor_size
        return (self.geometry["X"] + (self.geometry["WIDTH"] - width) // 2,
                self.geometry["Y"] + self.geometry["HEIGHT"] - height)

    def screen_point(self, x, y):
        ox, oy = self.editor_origin()
        return ox + round(x), oy + round(y)

    def focus(self):
        """Gives the window the keyboard focus, retrying until the X server reports it has it."""
        def focused():
            self.desk.run(["xdotool", "windowfocus", self.window], check=False)
            return self.desk.run(["xdotool", "getwindowfocus"], check=False).stdout.strip() == self.window
        wait_until(10, "the keyboard focus on the Velthari window", focused, 0.1)

    def move(self, x, y):
        self.desk.xdotool("mousemove", "--sync", *self.screen_point(x, y))

    def click(self, x, y, button=1):
        self.move(x, y)
        self.desk.xdotool("click", button)

    def press(self, x, y):
        self.move(x, y)
        self.desk.xdotool("mousedown", 1)

    def release(self):
        self.desk.xdotool("mouseup", 1)

    def drag(self, x, y, dx, dy, steps=10):
        self.press(x, y)
        for step in range(1, steps + 1):
            self.move(x + dx * step / steps, y + dy * step / steps)
        self.release()

    def key(self, *names):
        self.desk.xdotool("key", "--delay", 30, *names)

    def type_text(self, text):
        self.desk.xdotool("type", "--delay", 30, text)

    def wait_for_popup(self, what, seconds=10):
        return wait_until(seconds, what, self.other_windows)

    def wait_for_no_popup(self, what, seconds=10):
        wait_until(seconds, what, lambda: not self.other_windows())

    def cpu_seconds(self):
        """User plus system CPU time the app has used so far."""
        with open(f"/proc/{self.process.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        ticks = int(fields[11]) + int(fields[12])
        return ticks / os.sysconf("SC_CLK_TCK")

    def quit(self, seconds=20):
        """Quits with an interrupt, as closing the terminal or a session manager would; returns
        the exit status."""
        self.process.send_signal(signal.SIGINT)
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise HarnessError(f"the app did not quit within {seconds} s of the interrupt")

    def kill(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
