#!/usr/bin/env python3
"""Timing of a real run, read off the window: the lights of each turn of the first level.

The four pads' centres are polled with XGetImage as fast as the server answers. The answer that
completes a turn (a key release; the key's press and its tone come first) calls the next turn,
which should take 1000 + 300 x r ms to its last light going out, with each light on for 150 ms
and 150 ms dark before each. Prints the errors against those figures.

    bench/release/turns.py [--runs 3] [--turns 5] [--program ...] [--audio pulse|dummy]
"""

import argparse
import time

import xsession as xs

PADS = [(157, 72), (241, 163), (160, 242), (73, 162)]  # window px, centres of the pads' squares
KEYS = ["Up", "Right", "Down", "Left"]
PATCH = 4  # px


def green(data):
    return sum(data[i + 1] for i in range(0, len(data), 4)) / (len(data) / 4)


class Pads:
    def __init__(self, d, window):
        self.d = d
        gx, gy = d.geometry(window)[:2]
        self.at = [(gx + px - PATCH // 2, gy + py - PATCH // 2) for px, py in PADS]
        self.unlit = [green(d.pixels(x, y, PATCH, PATCH)) for x, y in self.at]

    def lit(self):
        """The lit pad (its played look is pale: far more green than the red arrow), or -1."""
        for i, (x, y) in enumerate(self.at):
            if green(self.d.pixels(x, y, PATCH, PATCH)) > self.unlit[i] + 60:
                return i
        return -1

    def watch(self, count, timeout):
        """The next `count` lights: (pad, on, off) each, on the monotonic clock."""
        lights, current, since = [], -1, 0.0
        deadline = time.monotonic() + timeout
        while len(lights) < count and time.monotonic() < deadline:
            p = self.lit()
            now = time.monotonic()
            if p != current:
                if current >= 0:
                    lights.append((current, since, now))
                current, since = p, now
        return lights


def one_run(program, x, env, turns):
    d = xs.Display(x.display)
    d.no_autorepeat()
    game = xs.launch(program, x.display, env)
    w = xs.wait_started(d, game)
    gx, gy = d.geometry(w)[:2]
    d.move(gx + 155, gy + 33)
    time.sleep(0.5)
    pads = Pads(d, w)
    out = []
    d.key("space", True)
    time.sleep(0.2)
    d.key("space", False)
    call = time.monotonic()
    for r in range(1, turns + 1):
        lights = pads.watch(r, 1000 + 300 * r + 3000)
        if len(lights) < r:
            raise SystemExit(f"turn {r}: saw {len(lights)} lights")
        out.append((r, call, lights))
        if r == turns:
            break
        for i, (pad, _, _) in enumerate(lights):
            d.key(KEYS[pad], True)
            time.sleep(0.6)  # the press tone plays to its end before the release is read
            d.key(KEYS[pad], False)
            if i + 1 < len(lights):
                time.sleep(0.05)
        call = time.monotonic()
    xs.tap(d, "Escape")
    try:
        game.wait(15)
    except Exception:
        xs.stop(game)
    d.close()
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--turns", type=int, default=5)
    ap.add_argument("--program", default=xs.default_program())
    ap.add_argument("--audio", choices=["pulse", "dummy"], default="pulse")
    args = ap.parse_args()
    x = xs.Xvfb()
    pulse = xs.PulseServer() if args.audio == "pulse" else None
    turn_err, first_err, on_err, dark_err = [], [], [], []
    rows = []
    try:
        for n in range(args.runs):
            for r, call, lights in one_run(args.program, x, xs.audio_env(args.audio, pulse), args.turns):
                end = (lights[-1][2] - call) * 1000
                first = (lights[0][1] - call) * 1000
                ons = [(off - on) * 1000 for _, on, off in lights]
                darks = [(lights[i + 1][1] - lights[i][2]) * 1000 for i in range(len(lights) - 1)]
                turn_err.append(end - (1000 + 300 * r))
                first_err.append(first - 1150)
                on_err += [v - 150 for v in ons]
                dark_err += [v - 150 for v in darks]
                rows.append([str(n + 1), str(r), f"{end:.1f}", f"{1000 + 300 * r}", f"{end - (1000 + 300 * r):+.1f}",
                             f"{first:.1f}", " ".join(f"{v:.0f}" for v in ons), " ".join(f"{v:.0f}" for v in darks) or "-"])
    finally:
        if pulse:
            pulse.close()
        x.close()
    print(f"program {args.program}, audio {args.audio}, {args.runs} runs of {args.turns} turns; ms")
    xs.table(["run", "turn r", "call to last light out", "1000 + 300 r", "error", "call to first light",
              "lights on", "dark between"], rows)
    print()

    def summary(name, v):
        return [name, str(len(v)), f"{xs.median(v):+.1f}", f"{min(v):+.1f}", f"{max(v):+.1f}"]

    xs.table(["error against", "count", "median", "min", "max"],
             [summary("turn 1000 + 300 r", turn_err), summary("first light 1150", first_err),
              summary("light on 150", on_err), summary("dark 150", dark_err)])
    worst = max(abs(v) for v in turn_err + on_err + dark_err)
    print(f"target: within 10 ms: {'met' if worst <= 10 else 'NOT met'} (worst {worst:.1f} ms)")


if __name__ == "__main__":
    main()
