#!/usr/bin/env python3
"""Whole-process frame cost of the real scenes against Extreme Tux Racer, under Xvfb/llvmpipe.

Run through bench/frame_cost.sh, which builds the helpers and starts the X server. Each case is
one fresh process, windowed at the screen's size (1080x1920); the cases of both games are
interleaved and repeated, and every figure is the median over the repetitions:

  fps        presented frames (swaps counted by bench/swap_count.c) per second of the window
  cores      process CPU time (all threads: llvmpipe's, audio, ...) per second of the window
  ms/frame   process CPU time per presented frame
  first      seconds from the start of the process to the first presented frame that shows the
             settled screen (screenshots by bench/screen_watch.c compared to the last ones)
  peak MiB   the process's peak resident memory (VmHWM) at the end of the case
"""
import argparse
import json
import os
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import time

TICK = os.sysconf("SC_CLK_TCK")


def mono():
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15; the split starts at field 3.
    return (int(fields[11]) + int(fields[12])) / TICK


def peak_rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def read_swaps(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 8:
        return []
    n = struct.unpack_from("<Q", data)[0]
    n = min(n, len(data) // 8 - 1)
    return list(struct.unpack_from(f"<{n}Q", data, 8))


def read_watch(path):
    """[(ns, distance to the settled screen, settled?)] of every grab."""
    shots = []
    with open(path) as f:
        for line in f:
            t, d, settled = line.split()
            shots.append((int(t), float(d), settled == "1"))
    return shots


def first_correct(start_ns, shots, swaps, limit):
    """Seconds from start to the first presented frame showing the settled screen.

    A grab shows the settled screen when almost all its blocks lie within the colours they take
    while settled (what moves there, hops or snow, included). The frame is the first swap after
    the last grab that did not show it (a blank screen before the window counts as not)."""
    if not shots or not swaps:
        return None
    last_wrong = None
    for t, d, settled in shots:
        if not settled and d > limit:
            last_wrong = t
    after = [w for w in swaps if last_wrong is None or w > last_wrong]
    if not after:
        return None
    return (after[0] - start_ns) / 1e9


class Case:
    def __init__(self, name, game, mode, argv, env=None, keys=None, measure=None, warm=None, prepare=None):
        self.name, self.game, self.mode = name, game, mode
        self.argv, self.env, self.keys = argv, env or {}, keys or []
        self.measure, self.warm, self.prepare = measure, warm, prepare


def run_case(case, args, work, swap_lib, watcher):
    swap_file = os.path.join(work, "swaps.bin")
    watch_file = os.path.join(work, "watch.bin")
    for p in (swap_file, watch_file):
        if os.path.exists(p):
            os.remove(p)
    if case.prepare:
        case.prepare()
    env = dict(os.environ)
    env.update(case.env)
    env["BENCH_SWAP_FILE"] = swap_file
    env["LD_PRELOAD"] = swap_lib
    settle = args.settle
    log = open(os.path.join(work, f"{case.name}.log"), "w")
    start = mono()
    proc = subprocess.Popen(case.argv, env=env, stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                            start_new_session=True)
    watch = subprocess.Popen([watcher, str(args.watch_ms), str(settle), str(args.settled), watch_file])
    result = {"case": case.name, "game": case.game, "mode": case.mode}
    try:
        deadline = start + settle * 1e9
        watch.wait()
        remaining = (deadline - mono()) / 1e9
        if remaining > 0:
            time.sleep(remaining)
        # Keys that lead from the first screen to the one measured (the peer's race).
        for pause, names in case.keys:
            time.sleep(pause)
            subprocess.run(["xdotool", "key", *names], check=False)
        held = case.game == "peer" and case.mode == "run"
        if held:  # paddling all the way down
            subprocess.run(["xdotool", "keydown", "Up"], check=False)
        time.sleep(case.warm if case.warm is not None else args.warm)
        if proc.poll() is not None:
            raise RuntimeError(f"{case.name}: the program ended early (code {proc.returncode})")
        measure = case.measure or args.measure
        t0, c0, n0 = mono(), cpu_seconds(proc.pid), len(read_swaps(swap_file))
        steer = case.game == "peer" and case.mode == "run"
        step = 0
        while (mono() - t0) / 1e9 < measure:
            time.sleep(0.5)
            if steer:  # a little steering keeps Tux on the course
                step += 1
                subprocess.run(["xdotool", "key", "--delay", "150", "Left" if step % 2 else "Right"], check=False)
        t1, c1 = mono(), cpu_seconds(proc.pid)
        if args.shots:  # what was measured, to look at
            shot = os.path.join(args.shots, case.name.replace(" ", "_").replace("(", "").replace(")", "") + ".xwd")
            with open(shot, "wb") as f:
                subprocess.run(["xwd", "-root", "-silent"], stdout=f, check=False)
        swaps = read_swaps(swap_file)
        n1 = len(swaps)
        result["peak_mib"] = peak_rss_mib(proc.pid)
        if held:
            subprocess.run(["xdotool", "keyup", "Up"], check=False)
        wall = (t1 - t0) / 1e9
        frames = n1 - n0
        result["fps"] = frames / wall
        result["cores"] = (c1 - c0) / wall
        result["cpu_ms_per_frame"] = 1000 * (c1 - c0) / frames if frames else float("inf")
        # The bot leaves the run's first screen within the watch: no settled screen to judge by.
        settles = not (case.game == "rollmerge" and case.mode == "run")
        result["first_correct_s"] = first_correct(start, read_watch(watch_file), swaps, args.limit) if settles else None
        result["first_frame_s"] = (swaps[0] - start) / 1e9 if swaps else None
        if args.shots:
            shutil.copy(watch_file, os.path.join(args.shots, case.name.replace(" ", "_") + ".watch"))
    finally:
        if watch.poll() is None:
            watch.kill()
            watch.wait()
        if proc.poll() is None:
            os.killpg(proc.pid, signal.SIGTERM)
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()
        log.close()
    return result


FIGURES = [("fps", "fps", "{:.1f}"), ("cores", "cores", "{:.2f}"), ("cpu_ms_per_frame", "ms CPU/frame", "{:.1f}"),
           ("first_correct_s", "first correct s", "{:.2f}"), ("peak_mib", "peak MiB", "{:.0f}")]


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def report(results, out):
    by_case = {}
    for r in results:
        by_case.setdefault(r["case"], []).append(r)
    table = {}
    for name, rs in by_case.items():
        table[name] = {"game": rs[0]["game"], "mode": rs[0]["mode"], "runs": len(rs)}
        for k, _, _ in FIGURES + [("first_frame_s", "", "")]:
            table[name][k] = median([r.get(k) for r in rs])
            table[name][k + "_range"] = [min(v for v in (r.get(k) for r in rs) if v is not None),
                                         max(v for v in (r.get(k) for r in rs) if v is not None)] \
                if any(r.get(k) is not None for r in rs) else None
    peer = {row["mode"]: row for row in table.values() if row["game"] == "peer"}
    lines = ["| case | " + " | ".join(label for _, label, _ in FIGURES) + " |",
             "|---|" + "---|" * len(FIGURES)]
    for name, row in table.items():
        cells = []
        ref = peer.get(row["mode"])
        for k, _, fmt in FIGURES:
            v = row[k]
            cell = "–" if v is None else fmt.format(v)
            if row["game"] != "peer" and ref and ref.get(k) and v is not None:
                # The first correct frame compares with the peer's first complete menu.
                base = peer["menu"][k] if k == "first_correct_s" and "menu" in peer else ref[k]
                if base:
                    cell += f" ({v / base:.2f}×)"
            cells.append(cell)
        lines.append(f"| {name} | " + " | ".join(cells) + " |")
    text = "\n".join(lines)
    print(text)
    if out:
        with open(out, "w") as f:
            json.dump({"cases": table, "runs": results}, f, indent=1)
    return text


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default="build")
    ap.add_argument("--helpers", required=True, help="folder with swap_count.so and screen_watch")
    ap.add_argument("--work", required=True, help="scratch folder (data folders, logs)")
    ap.add_argument("--reps", type=int, default=3)
    ap.add_argument("--settle", type=float, default=6.0, help="seconds watched for the first correct frame")
    ap.add_argument("--settled", type=float, default=2.0, help="last seconds of the watch taken as settled")
    ap.add_argument("--limit", type=float, default=0.03,
                    help="fraction of blocks off their settled colours that still counts as correct")
    ap.add_argument("--watch-ms", type=int, default=25)
    ap.add_argument("--warm", type=float, default=1.0, help="seconds after the watch before measuring")
    ap.add_argument("--measure", type=float, default=10.0)
    ap.add_argument("--run-measure", type=float, default=20.0, help="seconds measured in the runs")
    ap.add_argument("--only", default="", help="comma-separated case names")
    ap.add_argument("--out", default="", help="JSON file of every run and the medians")
    ap.add_argument("--shots", default="", help="folder for a screenshot (xwd) at the end of each case")
    ap.add_argument("--game-arg", action="append", default=[], help="extra option for every Rollmerge case")
    ap.add_argument("--threads", default="", help="comma-separated LP_NUM_THREADS values: each game case once per value")
    args = ap.parse_args()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)

    work = os.path.abspath(args.work)
    os.makedirs(work, exist_ok=True)
    game = os.path.abspath(os.path.join(args.build, "rollmerge"))
    fixture = os.path.abspath(os.path.join(args.build, "hub_fixture"))
    data = os.path.join(work, "data")

    # Written just before the start: a record saved minutes earlier would greet the player with
    # the welcome-back popup (the popup case asks for it).
    def folder(kind):
        def prepare():
            shutil.rmtree(data, ignore_errors=True)
            if kind:
                subprocess.run([fixture, data, kind], check=True, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
            else:
                os.makedirs(data)
        return prepare

    size = "--size", "1080x1920"
    rm = [game, *size, "--data-dir", data, *args.game_arg]
    # Both games play their sound into a null device: the mixing work counts, nothing is heard.
    rm_env = {"SDL_AUDIODRIVER": "dummy"}
    peer_env = {"ALSOFT_DRIVERS": "null"}
    etr = ["/usr/games/etr"]
    # Player screen -> main menu -> Practice -> course screen -> race (the course loads).
    to_race = [(0.0, ["Return"]), (1.5, ["Down"]), (0.3, ["Return"]), (1.5, ["Return"])]
    cases = [
        Case("hub fresh", "rollmerge", "menu", rm, rm_env, prepare=folder(None)),
        Case("peer menu", "peer", "menu", etr, peer_env),
        Case("hub twelve balls", "rollmerge", "menu", rm, rm_env, prepare=folder("twelve")),
        Case("hub popup", "rollmerge", "menu", rm, rm_env, prepare=folder("popup")),
        Case("run menu", "rollmerge", "menu", rm + ["--scene", "Application"], rm_env, prepare=folder("twelve")),
        Case("run (bot)", "rollmerge", "run", rm + ["--scene", "Application", "--autoplay", "run"], rm_env,
             measure=args.run_measure, warm=3.0, prepare=folder("twelve")),
        Case("peer practice run", "peer", "run", etr, peer_env, keys=to_race, measure=args.run_measure, warm=6.0),
    ]
    if args.only:
        wanted = {n.strip() for n in args.only.split(",")}
        cases = [c for c in cases if c.name in wanted]
    if args.threads:
        # The game's cases once per llvmpipe thread count, set through the environment.
        varied = []
        for c in cases:
            if c.game == "peer":
                varied.append(c)
                continue
            for n in args.threads.split(","):
                varied.append(Case(f"{c.name} LP={n}", c.game, c.mode, c.argv, {**c.env, "LP_NUM_THREADS": n},
                                   c.keys, c.measure, c.warm, c.prepare))
        cases = varied
    swap_lib = os.path.join(args.helpers, "swap_count.so")
    watcher = os.path.join(args.helpers, "screen_watch")
    results = []
    for rep in range(args.reps):
        for case in cases:
            r = run_case(case, args, work, swap_lib, watcher)
            r["rep"] = rep
            results.append(r)
            print(json.dumps(r), file=sys.stderr, flush=True)
    report(results, args.out)


if __name__ == "__main__":
    main()
