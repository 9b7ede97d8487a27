"""The difficulty curve, measured: plays ordinary levels of each stretch of levels with the autoplay
thumb and with an idle player, prints one table and exits 1 when a stretch misses its row.

    balance.py HAULERS_BIN [MATCHES] [--quick] [--seed S] [--scene FILE]

MATCHES ordinary levels per stretch and player (default 400). A stretch shorter than that is played
by several runs, run k on seed S + k (S is 1 unless given), each from the stretch's first level; the
open last stretch by runs of 40 levels one after the other. The same seeds serve the autoplay thumb
and the idle player. --scene plays another scene file (a curve to try). --quick plays 8 levels per core (2 to 8 cores counted, so 16 to 64 levels)
and widens every bound by 3.5 standard errors of a share measured on that many levels.
"""
import json
import math
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

CHAPTER, GOLD_PLACE = 8, 4
OPEN_RUN = 40

# (name, first level, last level or None, autoplay first %, autoplay top three %, idle top three %)
# Each bound is (low, high) in percent; None: any.
ROWS = [
    ("0-3", 0, 3, (95, 100), (100, 100), None),
    ("4-7", 4, 7, (85, 100), (98, 100), (0, 70)),
    ("8-23", 8, 23, (70, 90), (95, 100), (0, 30)),
    ("24+", 24, None, (45, 70), (85, 100), (0, 5)),
]


def ordinary(level):
    return level % CHAPTER != GOLD_PLACE


def runs_for(row, wanted, seed):
    """(level, matches, seed) of each run that together play at least `wanted` ordinary levels."""
    _, first, last, *_ = row
    runs, got, k = [], 0, 0
    while got < wanted:
        if last is None:
            # Enough levels for what is still wanted (one in eight is a gold stage), at most a run's.
            left = wanted - got
            start, n = first + k * OPEN_RUN, min(OPEN_RUN, left + left // 7 + 1)
        else:
            start, n = first, last - first + 1
        runs.append((start, n, seed + k))
        got += sum(1 for lv in range(start, start + n) if ordinary(lv))
        k += 1
    return runs


def play(binary, level, matches, seed, idle, work, scene):
    fd, report = tempfile.mkstemp(suffix=".jsonl", dir=work)
    os.close(fd)
    cmd = [binary, "--headless", "--matches", str(matches), "--level", str(level), "--seed", str(seed),
           "--jobs", "1", "--no-save", "--data-dir", tempfile.mkdtemp(dir=work), "--report", report]
    if idle:
        cmd.append("--idle-player")
    if scene:
        cmd += ["--scene", scene]
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)} exited {done.returncode}: {done.stderr.strip()}")
    with open(report, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def measure(lines, wanted):
    levels = [m for m in lines if not m["goldStage"]][:wanted]
    n = len(levels)
    first = sum(1 for m in levels if m["playerPlace"] == 0)
    top = sum(1 for m in levels if 0 <= m["playerPlace"] < 3)
    best = [max(h["total"] for h in m["homes"] if h["slot"] != 0) for m in levels]
    margin = [m["homes"][0]["total"] - m["homes"][1]["total"] for m in levels]
    coins = [m["coins"] for m in levels]
    mean = lambda v: sum(v) / len(v) if v else 0.0
    return {"n": n, "first": 100.0 * first / n, "top": 100.0 * top / n, "best": mean(best),
            "margin": mean(margin), "coins": mean(coins)}


def widen(bound, n, quick):
    if bound is None:
        return None
    lo, hi = bound
    if not quick:
        return bound
    def slack(p):
        p = min(max(p / 100.0, 0.05), 0.95)
        return 100.0 * 3.5 * math.sqrt(p * (1 - p) / n)
    return (max(0.0, lo - slack(lo)), min(100.0, hi + slack(hi)))


def within(value, bound):
    return bound is None or bound[0] - 1e-9 <= value <= bound[1] + 1e-9


def show(bound):
    return "any" if bound is None else f"{bound[0]:.0f}-{bound[1]:.0f}"


def main(argv):
    args = [a for a in argv[1:]]
    quick = "--quick" in args
    args = [a for a in args if a != "--quick"]
    seed = 1
    if "--seed" in args:
        i = args.index("--seed")
        if i + 1 >= len(args) or not args[i + 1].isdigit():
            print("balance: --seed needs a whole number (the first run's seed)", file=sys.stderr)
            return 2
        seed = int(args[i + 1])
        del args[i:i + 2]
    scene = None
    if "--scene" in args:
        i = args.index("--scene")
        if i + 1 >= len(args):
            print("balance: --scene needs a scene file", file=sys.stderr)
            return 2
        scene = args[i + 1]
        del args[i:i + 2]
    if not args or len(args) > 2 or (len(args) == 2 and not args[1].isdigit()) or seed < 0:
        print("usage: balance.py HAULERS_BIN [MATCHES] [--quick] [--seed S] [--scene FILE]", file=sys.stderr)
        return 2
    binary = args[0]
    cores = min(8, max(2, len(os.sched_getaffinity(0))))
    wanted = 8 * cores if quick else 400
    if len(args) == 2:
        wanted = int(args[1])
    if wanted <= 0:
        print("balance: MATCHES must be above 0", file=sys.stderr)
        return 2

    plan = []  # (row index, idle, run)
    for r, row in enumerate(ROWS):
        for idle in (False, True):
            if idle and row[5] is None:
                continue
            plan += [(r, idle, run) for run in runs_for(row, wanted, seed)]
    with tempfile.TemporaryDirectory(prefix="haulers-balance.") as work:
        with ThreadPoolExecutor(max_workers=cores) as pool:
            futures = [pool.submit(play, binary, lv, n, s, idle, work, scene) for _, idle, (lv, n, s) in plan]
            results = {}
            for (r, idle, _), fut in zip(plan, futures):
                results.setdefault((r, idle), []).extend(fut.result())

    print(f"{'levels':<7} {'played':>6}  {'first':>6}  {'top 3':>6}  {'idle top 3':>10}  {'best bot':>8}  "
          f"{'margin':>6}  {'coins':>6}  {'wanted (first / top 3 / idle top 3)':<36} result")
    missed = []
    for r, row in enumerate(ROWS):
        name, _, _, first_b, top_b, idle_b = row
        a = measure(results[(r, False)], wanted)
        i = measure(results[(r, True)], wanted) if (r, True) in results else None
        bounds = [widen(first_b, a["n"], quick), widen(top_b, a["n"], quick),
                  widen(idle_b, i["n"], quick) if i else None]
        ok = within(a["first"], bounds[0]) and within(a["top"], bounds[1]) and (i is None or within(i["top"], bounds[2]))
        idle_text = f"{i['top']:.1f}%" if i else "-"
        wanted_text = " / ".join(show(b) for b in bounds)
        print(f"{name:<7} {a['n']:>6}  {a['first']:>5.1f}%  {a['top']:>5.1f}%  {idle_text:>10}  {a['best']:>8.1f}  "
              f"{a['margin']:>6.1f}  {a['coins']:>6.1f}  {wanted_text:<36} {'ok' if ok else 'MISSED'}")
        if not ok:
            missed.append(name)
    mode = "quick, bounds widened" if quick else "full"
    print(f"({mode}; {wanted} ordinary levels per stretch and player; seeds from {seed})")
    if missed:
        print(f"balance: levels {', '.join(missed)} missed their row", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
