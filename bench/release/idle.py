#!/usr/bin/env python3
"""CPU while the game waits, and its peak resident memory.

After start-up the game waits for the centre button; after Space and the first turn it waits for
the player. Each wait is measured over 10 s from /proc/<pid>/stat (utime + stime, in clock
ticks) and from the threads' schedstat (ns); then VmRSS and VmHWM, and Escape ends the run.

    bench/release/idle.py [--runs 3] [--seconds 10] [--program ...] [--audio pulse|dummy]
"""

import argparse
import time

import xsession as xs


def busy_percent(pid, seconds):
    """% of one core: the whole process by stat and by schedstat, and each thread by schedstat."""
    s0, n0 = xs.cpu_seconds(pid)
    th0 = xs.thread_seconds(pid)
    t0 = time.monotonic()
    time.sleep(seconds)
    s1, n1 = xs.cpu_seconds(pid)
    th1 = xs.thread_seconds(pid)
    wall = time.monotonic() - t0
    threads = {k: 100 * (v - th0.get(k, 0)) / wall for k, v in th1.items()}
    return 100 * (s1 - s0) / wall, 100 * (n1 - n0) / wall, threads


def one_run(program, x, env, seconds):
    d = xs.Display(x.display)
    game = xs.launch(program, x.display, env)
    w = xs.wait_started(d, game)
    gx, gy = d.geometry(w)[:2]
    d.move(gx + 155, gy + 33)  # the bare surface: keys go to the game window
    time.sleep(1)
    centre = busy_percent(game.pid, seconds)
    xs.tap(d, "space")
    time.sleep(2)  # the first turn: 1000 + 300 ms
    player = busy_percent(game.pid, seconds)
    mem = xs.memory_kib(game.pid)
    xs.tap(d, "Escape")
    try:
        code = game.wait(15)
    except Exception:
        code = xs.stop(game)
    d.close()
    return centre, player, mem, code


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--seconds", type=float, default=10)
    ap.add_argument("--program", default=xs.default_program())
    ap.add_argument("--audio", choices=["pulse", "dummy"], default="pulse")
    args = ap.parse_args()
    x = xs.Xvfb()
    pulse = xs.PulseServer() if args.audio == "pulse" else None
    rows, results = [], []
    try:
        for n in range(args.runs):
            centre, player, mem, code = one_run(args.program, x, xs.audio_env(args.audio, pulse), args.seconds)
            results.append((centre, player, mem))
            rows.append([str(n + 1), f"{centre[0]:.2f}", f"{centre[1]:.3f}", f"{player[0]:.2f}", f"{player[1]:.3f}",
                         f"{mem['VmRSS'] / 1024:.1f}", f"{mem['VmHWM'] / 1024:.1f}", str(code)])
    finally:
        if pulse:
            pulse.close()
        x.close()
    med = [xs.median([r[0][0] for r in results]), xs.median([r[0][1] for r in results]),
           xs.median([r[1][0] for r in results]), xs.median([r[1][1] for r in results]),
           xs.median([r[2]["VmRSS"] / 1024 for r in results]), xs.median([r[2]["VmHWM"] / 1024 for r in results])]
    rows.append(["median", f"{med[0]:.2f}", f"{med[1]:.3f}", f"{med[2]:.2f}", f"{med[3]:.3f}", f"{med[4]:.1f}",
                 f"{med[5]:.1f}", ""])
    print(f"program {args.program}, audio {args.audio}, {args.runs} runs of {args.seconds:g} s a wait")
    names = sorted({k for r in results for k in list(r[0][2]) + list(r[1][2])})
    xs.table(["run", "centre wait % (stat)", "centre wait % (schedstat)", "player wait % (stat)",
              "player wait % (schedstat)", "VmRSS MiB", "VmHWM MiB", "exit"], rows)
    print()
    print("by thread (schedstat), median % of one core")
    xs.table(["thread", "centre wait", "player wait"],
             [[k, f"{xs.median([r[0][2].get(k, 0) for r in results]):.3f}",
               f"{xs.median([r[1][2].get(k, 0) for r in results]):.3f}"] for k in names])
    ok = max(med[1], med[3]) < 0.5 and med[5] < 25
    print(f"targets: < 0.5 % of one core, VmHWM < 25 MiB: {'met' if ok else 'NOT met'}")


if __name__ == "__main__":
    main()
