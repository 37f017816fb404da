"""An X server and a sound server of the bench's own, and a thin ctypes client of libX11.

The timed scripts beside this file measure the real program from outside: they start Xvfb
(on a display it picks itself, through -displayfd), optionally a PulseAudio server with a null
sink, and watch the program's windows with X events and XGetImage. Python's standard library
only; libX11 and libXtst are loaded with ctypes.
"""

import ctypes
import os
import select
import shutil
import signal
import socket
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent

_x11 = ctypes.CDLL("libX11.so.6")
_xtst = ctypes.CDLL("libXtst.so.6")

Window = ctypes.c_ulong

# Event types and masks (X.h).
KeyPress, KeyRelease, CreateNotify, DestroyNotify, UnmapNotify, MapNotify, ConfigureNotify = 2, 3, 16, 17, 18, 19, 22
SubstructureNotifyMask = 1 << 19
ZPixmap = 2
AllPlanes = ctypes.c_ulong(0xFFFFFFFFFFFFFFFF)


class XAnyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", Window), ("window", Window)]


class XConfigureEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", Window), ("window", Window),
                ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("above", Window), ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("any", XAnyEvent), ("configure", XConfigureEvent), ("pad", ctypes.c_long * 24)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.POINTER(ctypes.c_uint8)), ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong), ("obdata", ctypes.c_void_p),
                ("create_image", ctypes.c_void_p),  # the image's functions, of which destroy_image is used
                ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p))]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", Window), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


def _sig(fn, res, *args):
    fn.restype = res
    fn.argtypes = list(args)


_sig(_x11.XOpenDisplay, ctypes.c_void_p, ctypes.c_char_p)
_sig(_x11.XCloseDisplay, ctypes.c_int, ctypes.c_void_p)
_sig(_x11.XDefaultRootWindow, Window, ctypes.c_void_p)
_sig(_x11.XConnectionNumber, ctypes.c_int, ctypes.c_void_p)
_sig(_x11.XSelectInput, ctypes.c_int, ctypes.c_void_p, Window, ctypes.c_long)
_sig(_x11.XPending, ctypes.c_int, ctypes.c_void_p)
_sig(_x11.XNextEvent, ctypes.c_int, ctypes.c_void_p, ctypes.POINTER(XEvent))
_sig(_x11.XFetchName, ctypes.c_int, ctypes.c_void_p, Window, ctypes.POINTER(ctypes.c_char_p))
_sig(_x11.XFree, ctypes.c_int, ctypes.c_void_p)
_sig(_x11.XSync, ctypes.c_int, ctypes.c_void_p, ctypes.c_int)
_sig(_x11.XFlush, ctypes.c_int, ctypes.c_void_p)
_sig(_x11.XGetImage, ctypes.POINTER(XImage), ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int)
_sig(_x11.XGetWindowAttributes, ctypes.c_int, ctypes.c_void_p, Window, ctypes.POINTER(XWindowAttributes))
_sig(_x11.XTranslateCoordinates, ctypes.c_int, ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int,
     ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(Window))
_sig(_x11.XKeysymToKeycode, ctypes.c_ubyte, ctypes.c_void_p, ctypes.c_ulong)
_sig(_x11.XSetErrorHandler, ctypes.c_void_p, ctypes.c_void_p)
_sig(_x11.XAutoRepeatOff, ctypes.c_int, ctypes.c_void_p)
_sig(_xtst.XTestFakeKeyEvent, ctypes.c_int, ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong)
_sig(_xtst.XTestFakeMotionEvent, ctypes.c_int, ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong)

# Windows of the program come and go: requests about one that has just gone fail quietly.
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
_x11.XSetErrorHandler(ctypes.cast(_ERROR_HANDLER, ctypes.c_void_p))

XK = {"space": 0x20, "Escape": 0xFF1B, "Left": 0xFF51, "Up": 0xFF52, "Right": 0xFF53, "Down": 0xFF54}


class Display:
    """One client connection: window events on the root, names, geometry, pixels, XTEST input."""

    def __init__(self, name):
        self.d = _x11.XOpenDisplay(name.encode())
        if not self.d:
            raise RuntimeError("cannot connect to " + name)
        self.root = _x11.XDefaultRootWindow(self.d)
        self.fd = _x11.XConnectionNumber(self.d)

    def close(self):
        if self.d:
            _x11.XCloseDisplay(self.d)
            self.d = None

    def watch_top_level(self):
        _x11.XSelectInput(self.d, self.root, SubstructureNotifyMask)
        _x11.XSync(self.d, 0)

    def events(self, timeout):
        """The events that arrive within `timeout` seconds (at least one wait), each with its arrival time."""
        out = []
        if not _x11.XPending(self.d):
            select.select([self.fd], [], [], max(0.0, timeout))
        while _x11.XPending(self.d):
            e = XEvent()
            _x11.XNextEvent(self.d, ctypes.byref(e))
            out.append((time.monotonic(), e))
        return out

    def name(self, w):
        n = ctypes.c_char_p()
        if _x11.XFetchName(self.d, w, ctypes.byref(n)) and n.value is not None:
            value = n.value.decode(errors="replace")
            _x11.XFree(n)
            return value
        return ""

    def geometry(self, w):
        a = XWindowAttributes()
        if not _x11.XGetWindowAttributes(self.d, w, ctypes.byref(a)):
            return None
        x, y, child = ctypes.c_int(), ctypes.c_int(), Window()
        _x11.XTranslateCoordinates(self.d, w, self.root, 0, 0, ctypes.byref(x), ctypes.byref(y), ctypes.byref(child))
        return (x.value, y.value, a.width, a.height, a.map_state == 2)

    def pixels(self, x, y, w, h):
        """The screen's pixels in a rectangle as bytes, 4 a pixel (B, G, R, X), rows top-down."""
        img = _x11.XGetImage(self.d, self.root, x, y, w, h, AllPlanes, ZPixmap)
        if not img:
            return b""
        i = img.contents
        data = ctypes.string_at(i.data, i.bytes_per_line * i.height)
        i.destroy_image(ctypes.cast(img, ctypes.c_void_p))
        return data

    def no_autorepeat(self):
        """A key held down sends no repeats (the server's setting, for every client)."""
        _x11.XAutoRepeatOff(self.d)
        _x11.XSync(self.d, 0)

    def key(self, name, down):
        code = _x11.XKeysymToKeycode(self.d, XK[name])
        _xtst.XTestFakeKeyEvent(self.d, code, 1 if down else 0, 0)
        _x11.XSync(self.d, 0)

    def move(self, x, y):
        _xtst.XTestFakeMotionEvent(self.d, -1, x, y, 0)
        _x11.XSync(self.d, 0)


class Xvfb:
    def __init__(self, width=1024, height=768):
        r, w = os.pipe()
        self.log = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", f"{width}x{height}x24",
                                      "-nolisten", "tcp", "-noreset"], pass_fds=(w,), stdout=self.log,
                                     stderr=subprocess.STDOUT)
        os.close(w)
        got = b""
        deadline = time.monotonic() + 10
        while not got.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([r], [], [], 0.5)
            if ready:
                chunk = os.read(r, 32)
                if not chunk:
                    break
                got += chunk
        os.close(r)
        if not got.endswith(b"\n"):
            self.close()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + got.decode().strip()
        self.width, self.height = width, height

    def close(self):
        stop(self.proc)


class PulseServer:
    """PulseAudio with a null sink, in a folder of its own (home, runtime, socket)."""

    def __init__(self):
        self.dir = Path(tempfile.mkdtemp(prefix="melodrix-bench-pulse-"))
        self.socket = self.dir / "native"
        (self.dir / "server.pa").write_text(
            "load-module module-null-sink sink_name=bench rate=44100 channels=2\n"
            f"load-module module-native-protocol-unix socket={self.socket} auth-anonymous=1\n"
            "set-default-sink bench\n")
        (self.dir / "client.conf").write_text("autospawn = no\n")
        env = dict(os.environ, **self.client_env())
        for k in ("PULSE_SERVER", "DISPLAY"):
            env.pop(k, None)
        self.proc = subprocess.Popen(["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n", "-F",
                                      str(self.dir / "server.pa"), "--use-pid-file=no", "--realtime=no",
                                      "--high-priority=no", "--log-target=stderr"], env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while True:
            try:
                with socket.socket(socket.AF_UNIX) as s:
                    s.connect(str(self.socket))
                break
            except OSError:
                if self.proc.poll() is not None or time.monotonic() > deadline:
                    self.close()
                    raise RuntimeError("pulseaudio did not start")
                time.sleep(0.01)

    def client_env(self):
        return {"PULSE_SERVER": f"unix:{self.socket}", "PULSE_CLIENTCONFIG": str(self.dir / "client.conf"),
                "PULSE_RUNTIME_PATH": str(self.dir / "runtime"), "PULSE_STATE_PATH": str(self.dir / "state"),
                "PULSE_COOKIE": str(self.dir / "cookie"), "HOME": str(self.dir), "XDG_RUNTIME_DIR": str(self.dir),
                "XDG_CONFIG_HOME": str(self.dir / "config"),
                "DBUS_SESSION_BUS_ADDRESS": f"unix:path={self.dir / 'no-bus'}", "SDL_AUDIODRIVER": "pulseaudio"}

    def close(self):
        stop(self.proc)
        shutil.rmtree(self.dir, ignore_errors=True)


def default_program():
    for build in ("build-release-bench", "build"):
        p = ROOT / build / "melodrix"
        if p.exists():
            return str(p)
    return str(ROOT / "build" / "melodrix")


def audio_env(kind, pulse):
    if kind == "pulse" and pulse:
        return pulse.client_env()
    return {"SDL_AUDIODRIVER": "dummy"}


def launch(program, display, extra_env):
    env = dict(os.environ, DISPLAY=display, **extra_env)
    return subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop(proc, sig=signal.SIGTERM):
    if proc.poll() is None:
        proc.send_signal(sig)
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    return proc.returncode


def median(values):
    return statistics.median(values) if values else float("nan")


def table(header, rows):
    """Prints a Markdown table."""
    print("| " + " | ".join(header) + " |")
    print("|" + "|".join("---" for _ in header) + "|")
    for r in rows:
        print("| " + " | ".join(r) + " |")


def wait_started(d, proc, timeout=20):
    """Polls until the game window stands at 293 px and no splash shows; returns the game window."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and proc.poll() is None:
        game, splash = None, False
        for w in top_level(d):
            g = d.geometry(w)
            if not g or not g[4]:
                continue
            n = d.name(w)
            splash = splash or n == "splash"
            if n == "Melodrix" and g[3] == 293:
                game = w
        if game and not splash:
            return game
        time.sleep(0.01)
    raise RuntimeError("start-up did not end")


_sig(_x11.XQueryTree, ctypes.c_int, ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
     ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint))


def top_level(d):
    root, parent, children, n = Window(), Window(), ctypes.POINTER(Window)(), ctypes.c_uint()
    if not _x11.XQueryTree(d.d, d.root, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children), ctypes.byref(n)):
        return []
    out = [children[i] for i in range(n.value)]
    if children:
        _x11.XFree(children)
    return out


def tap(d, key):
    d.key(key, True)
    d.key(key, False)


def cpu_seconds(pid):
    """utime + stime of the whole process from /proc/<pid>/stat, and the run time of all its
    threads from their schedstat (ns precision)."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    stat = (int(fields[11]) + int(fields[12])) / ticks  # fields 14 and 15 of the line
    sched = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                sched += int(f.read().split()[0])
        except OSError:
            pass
    return stat, sched / 1e9


def thread_seconds(pid):
    """Run time of each thread by its name (main thread: the program's name), from schedstat."""
    out = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as f:
                name = f.read().strip()
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                out[name] = out.get(name, 0) + int(f.read().split()[0]) / 1e9
        except OSError:
            pass
    return out


def memory_kib(pid):
    out = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            k, _, v = line.partition(":")
            if k in ("VmRSS", "VmHWM"):
                out[k] = int(v.split()[0])
    return out
