#!/usr/bin/env python3
"""Start-up of the real program under Xvfb, watched through X events.

From exec to: the splash mapped and drawn (its logo on the screen), the game window mapped, and
the end of start-up (the game window at 293 px high and the splash gone). Start-up waits 2500 ms;
the overhead is the time beyond that. Prints one row a run and the medians.

    bench/release/startup.py [--runs 7] [--program build-release-bench/melodrix] [--audio pulse|dummy]
"""

import argparse
import time

import xsession as xs

WAITS = 2500  # ms of pauses in start-up
SPLASH = (239, 228)  # px


def one_run(program, x, env):
    d = xs.Display(x.display)
    d.watch_top_level()
    sx, sy = (x.width - SPLASH[0]) // 2, (x.height - SPLASH[1]) // 2
    before = d.pixels(sx + 60, sy + 60, 120, 60)  # inside the logo, where the splash will be
    t0 = time.monotonic()
    game = xs.launch(program, x.display, env)
    names, marks = {}, {}
    splash_window = game_window = None
    deadline = t0 + 20
    while "end" not in marks and time.monotonic() < deadline:
        for at, e in d.events(0.001 if "splash_map" in marks and "splash_drawn" not in marks else 0.05):
            w = e.any.window
            if e.type == xs.MapNotify:
                names[w] = names.get(w) or d.name(w)
                if names[w] == "splash" and "splash_map" not in marks:
                    splash_window, marks["splash_map"] = w, at
                elif names[w] == "Melodrix" and "game_map" not in marks:
                    game_window, marks["game_map"] = w, at
            elif e.type == xs.ConfigureNotify and w == game_window and e.configure.height == 293:
                marks["game_293"] = at
            elif e.type in (xs.UnmapNotify, xs.DestroyNotify) and w == splash_window and w is not None:
                marks.setdefault("splash_gone", at)
            if "game_293" in marks and "splash_gone" in marks:
                marks["end"] = max(marks["game_293"], marks["splash_gone"])
        if "splash_map" in marks and "splash_drawn" not in marks:
            if d.pixels(sx + 60, sy + 60, 120, 60) != before:
                marks["splash_drawn"] = time.monotonic()
    code = xs.stop(game)
    d.close()
    return {k: (v - t0) * 1000 for k, v in marks.items()}, code


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--program", default=xs.default_program())
    ap.add_argument("--audio", choices=["pulse", "dummy"], default="pulse")
    args = ap.parse_args()
    x = xs.Xvfb()
    pulse = xs.PulseServer() if args.audio == "pulse" else None
    rows, runs = [], []
    try:
        for n in range(args.runs):
            marks, code = one_run(args.program, x, xs.audio_env(args.audio, pulse))
            if "end" not in marks:
                raise SystemExit(f"run {n + 1}: start-up did not end ({marks})")
            runs.append(marks)
            rows.append([str(n + 1)] + [f"{marks.get(k, float('nan')):.1f}" for k in
                                        ("splash_map", "splash_drawn", "game_map", "end")] +
                        [f"{marks['end'] - WAITS:.1f}", str(code)])
            time.sleep(0.3)
    finally:
        if pulse:
            pulse.close()
        x.close()
    med = {k: xs.median([r[k] for r in runs if k in r]) for k in ("splash_map", "splash_drawn", "game_map", "end")}
    rows.append(["median"] + [f"{med[k]:.1f}" for k in ("splash_map", "splash_drawn", "game_map", "end")] +
                [f"{med['end'] - WAITS:.1f}", ""])
    print(f"program {args.program}, audio {args.audio}, {args.runs} runs; ms from exec")
    xs.table(["run", "splash mapped", "splash drawn", "game window mapped", "start-up ended", "overhead", "exit"], rows)
    ok = med["splash_drawn"] <= 60 and med["end"] - WAITS <= 100
    print(f"targets: splash drawn <= 60 ms, overhead <= 100 ms: {'met' if ok else 'NOT met'}")


if __name__ == "__main__":
    main()
