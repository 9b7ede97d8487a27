"""Checks the runs of scripts/soak: one folder per seed with status, report.jsonl and data/.

Fields are read by name; fields this check does not know are ignored, and a field it knows but
a report lacks is not held against it (only the level, the stage and the coins are required).
"""
import json
import os
import sys

COUNTERS = ("coins", "pickups", "deliveries", "strikes", "stuns", "missiles")
# A home's counts: its total and one field per kind of material (whatever kinds the game has).
HOME_FIELDS_NOT_COUNTS = ("home", "slot", "name", "place")
MAX_CHARACTERS = 8


def check_line(m, expected_level):
    """The problems of one report line."""
    problems = []
    for key in ("level", "goldStage", "coins"):
        if key not in m:
            problems.append("no field \"%s\"" % key)
    if problems:
        return problems
    level = m["level"]
    if level != expected_level:
        problems.append("level %s where %d was next" % (level, expected_level))
    gold = isinstance(level, int) and level >= 0 and level % 8 == 4
    if m["goldStage"] is not gold:
        problems.append("goldStage %s at level %s (level mod 8 = 4 is a gold stage)" % (m["goldStage"], level))
    characters = m.get("characters", 1 if gold else MAX_CHARACTERS)
    if gold and characters != 1:
        problems.append("%s characters on a gold stage" % characters)
    if not (isinstance(characters, int) and 1 <= characters <= MAX_CHARACTERS):
        problems.append("characters %s not within 1 to %d" % (characters, MAX_CHARACTERS))
        characters = MAX_CHARACTERS
    if "playerPlace" in m and not (isinstance(m["playerPlace"], int) and 0 <= m["playerPlace"] < characters):
        problems.append("playerPlace %s not within 0 to %d" % (m["playerPlace"], characters - 1))
    for h in m.get("homes", []):
        place = h.get("place", 0)
        if not (isinstance(place, int) and 0 <= place < characters):
            problems.append("home %s place %s not within 0 to %d" % (h.get("home"), place, characters - 1))
        for key in h:
            if key in HOME_FIELDS_NOT_COUNTS:
                continue
            if not (isinstance(h[key], int) and not isinstance(h[key], bool) and h[key] >= 0):
                problems.append("home %s %s %s is negative" % (h.get("home"), key, h[key]))
    for key in COUNTERS:
        if key in m and not (isinstance(m[key], int) and m[key] >= 0):
            problems.append("%s %s is negative" % (key, m[key]))
    winners = m.get("winners")
    if winners is not None and len(winners) > (1 if gold else 3):
        problems.append("%d winners" % len(winners))
    if winners is not None and "victory" in m and m["victory"] != (0 in winners):
        problems.append("victory %s but the player is %samong the winners" % (m["victory"], "" if 0 in winners else "not "))
    return problems


def check_run(folder):
    """(levels, gold stages, victories, problems) of one run."""
    name = os.path.basename(folder)
    problems = []
    try:
        with open(os.path.join(folder, "status")) as f:
            rc, wanted = (int(x) for x in f.read().split())
    except (OSError, ValueError):
        return 0, 0, 0, ["seed %s: the run left no status" % name]
    if rc != 0:
        with open(os.path.join(folder, "stderr"), errors="replace") as f:
            last = (f.read().strip().splitlines() or ["(nothing on stderr)"])[-1]
        problems.append("seed %s: exit code %d: %s" % (name, rc, last))
    lines = []
    try:
        with open(os.path.join(folder, "report.jsonl")) as f:
            lines = [l for l in f.read().splitlines() if l.strip()]
    except OSError:
        pass
    if len(lines) != wanted:
        problems.append("seed %s: %d report lines for %d levels" % (name, len(lines), wanted))
    coins = 0
    gold = victories = 0
    level = 0
    for i, text in enumerate(lines):
        try:
            m = json.loads(text)
        except ValueError:
            problems.append("seed %s line %d: not JSON" % (name, i + 1))
            continue
        for p in check_line(m, level):
            problems.append("seed %s line %d: %s" % (name, i + 1, p))
        if isinstance(m.get("coins"), int):
            coins += m["coins"]
        gold += 1 if m.get("goldStage") is True else 0
        victories += 1 if m.get("victory") is True else 0
        level += 1
    try:
        with open(os.path.join(folder, "data", "prefs.json")) as f:
            saved = json.load(f)
        if saved.get("Coin", 0) != coins:
            problems.append("seed %s: saved Coin %s, the reports add up to %d" % (name, saved.get("Coin"), coins))
        if saved.get("Level", 0) != level:
            problems.append("seed %s: saved Level %s after %d levels" % (name, saved.get("Level"), level))
    except (OSError, ValueError) as e:
        problems.append("seed %s: the save file cannot be read (%s)" % (name, e))
    return len(lines), gold, victories, problems


def main():
    work, elapsed = sys.argv[1], sys.argv[2]
    runs = sorted((d for d in os.listdir(work) if d.isdigit()), key=int)
    levels = gold = victories = 0
    problems = []
    for r in runs:
        n, g, v, p = check_run(os.path.join(work, r))
        levels += n
        gold += g
        victories += v
        problems += p
    for p in problems[:50]:
        print("soak: " + p, file=sys.stderr)
    print("soak: %d levels in %d runs (seeds 1-%d), %d gold stages, %d victories, %d failures, %s s"
          % (levels, len(runs), len(runs), gold, victories, len(problems), elapsed))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
