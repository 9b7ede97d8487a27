#!/usr/bin/env python3
"""Groups the instructions of a headless level's callgrind profiles.

    profile_groups.py MAIN.out WORKER.out

MAIN.out is the main process (it builds the scene once before it starts its workers: the
start-up); WORKER.out is the worker that played the level. A worker starts as a copy of the main
process, so its counts include the start-up; the frames are the worker's counts less the main's.

Each function's own instructions go to a group by its name or its library. Helpers that serve
everyone (the C and C++ libraries, maths, containers, dynamic_cast) pass theirs on to their
callers in proportion to what each caller spent in them, until a grouped function takes them.
"""
import re
import sys
from collections import defaultdict

GROUPS = ["physics", "animation", "UI", "scene", "navigation", "sound", "other"]

# (group, pattern on the function name) in order; the first match wins.
NAME_RULES = [
    ("physics", r"^(bt|gjkepa2|PhysicsWorld|Physics::|Collider|BoxCollider|SphereCollider|CapsuleCollider|"
                r"Rigidbody|CharacterController::|Joint|PhysicsInternal|BulletConvert)"),
    ("animation", r"^(Animator|AnimationClip|AnimationService|Skeleton)"),
    ("UI", r"^(RectTransform|UiSystem|UiDraw|UiFont|UiDump|Canvas|CanvasGroup|Graphic|Text::|Image::|"
           r"Button::|Slider::|InputField::|SpriteAtlas|\(anonymous namespace\)::(Visit|HandlerFor|Walk))"),
    ("scene", r"^(Scene::|SceneManager|GameObject::|Component::|Transform::|Singleton|Layers::)"),
    ("navigation", r"^(NavMesh|dt[A-Z]|rc[A-Z]|Recast|Detour)"),
    ("sound", r"^(Synth|AudioClip|AudioSource|AudioService|Audio::|GameSoundFactory|Mixer)"),
]
OBJECT_RULES = [
    ("physics", r"libBullet|libLinearMath"),
    ("navigation", r"libRecast|libDetour"),
]
# Helpers whose instructions belong to whoever called them.
SHARED_OBJECTS = r"(libc\.so|libm\.so|libstdc\+\+|ld-linux|libgcc|libpthread|vgpreload)"
SHARED_NAMES = (r"^(std::|__gnu_cxx::|operator new|operator delete|Math::|glm::|__|_dl|"
                r"(malloc|free|calloc|realloc|memcpy|memmove|memset|strcmp|strlen)\b|0x)")

COMPILED_NAME = [(g, re.compile(p)) for g, p in NAME_RULES]
COMPILED_OBJECT = [(g, re.compile(p)) for g, p in OBJECT_RULES]
SHARED_OBJECT_RE = re.compile(SHARED_OBJECTS)
SHARED_NAME_RE = re.compile(SHARED_NAMES)


def read(path):
    """Own cost per function, inclusive cost per (caller, callee) edge, and calls per function."""
    names = {"fn": {}, "ob": {}}
    own = defaultdict(int)
    edges = defaultdict(int)
    calls_to = defaultdict(int)
    obj_of = {}
    ob = fn = cfn = cob = None
    pending_call = False
    total = 0

    def name(kind, rest):
        m = re.match(r"\((\d+)\)(?: (.*))?$", rest)
        if not m:
            return rest
        key = m.group(1)
        if m.group(2) is not None:
            names[kind][key] = m.group(2)
        return names[kind].get(key, key)

    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            c = line[0]
            if c.isdigit() or c in "+-*":
                parts = line.split()
                cost = int(parts[1]) if len(parts) > 1 else 0
                if pending_call:
                    edges[(fn, cfn)] += cost
                    pending_call = False
                else:
                    own[fn] += cost
                continue
            if line.startswith("summary:"):
                total = int(line.split()[1])
                continue
            key, _, rest = line.partition("=")
            if key == "ob":
                ob = name("ob", rest)
            elif key == "fn":
                fn = name("fn", rest)
                obj_of.setdefault(fn, ob)
            elif key == "cob":
                cob = name("ob", rest)
            elif key == "cfn":
                cfn = name("fn", rest)
                obj_of.setdefault(cfn, cob if cob else ob)
            elif key == "calls":
                calls_to[cfn] += int(rest.split()[0])
                pending_call = True
                cob = None
    return own, edges, calls_to, obj_of, total


def group_of(fn, obj):
    for g, r in COMPILED_NAME:
        if r.search(fn):
            return g
    for g, r in COMPILED_OBJECT:
        if obj and r.search(obj):
            return g
    if SHARED_NAME_RE.search(fn) or (obj and SHARED_OBJECT_RE.search(obj)):
        return None
    return "other"


def groups(own, edges, obj_of):
    callers = defaultdict(list)
    for (a, b), cost in edges.items():
        if a != b and cost > 0:
            callers[b].append((a, cost))
    out = defaultdict(float)
    pending = defaultdict(float)
    for fn, cost in own.items():
        g = group_of(fn, obj_of.get(fn))
        if g:
            out[g] += cost
        else:
            pending[fn] += cost
    for _ in range(64):
        if not pending:
            break
        nxt = defaultdict(float)
        for fn, cost in pending.items():
            up = callers.get(fn)
            total = sum(c for _, c in up) if up else 0
            if total <= 0:
                out["other"] += cost
                continue
            for caller, c in up:
                share = cost * c / total
                g = group_of(caller, obj_of.get(caller))
                if g:
                    out[g] += share
                else:
                    nxt[caller] += share
        pending = nxt
    for cost in pending.values():
        out["other"] += cost
    return out


def minus(a, b):
    keys = set(a) | set(b)
    return {k: a.get(k, 0) - b.get(k, 0) for k in keys}


def show(title, total, by_group, frames=None):
    line = f"{title}: {total / 1e9:.3f} G instructions"
    if frames:
        line += f" ({frames} frames, {total / frames / 1e3:.0f} k a frame)"
    print(line)
    for g in GROUPS:
        v = by_group.get(g, 0)
        print(f"  {g:<11} {v / 1e6:9.1f} M  {100.0 * v / total if total else 0:5.1f} %")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    m_own, m_edges, m_calls, m_obj, m_total = read(sys.argv[1])
    w_own, w_edges, w_calls, w_obj, w_total = read(sys.argv[2])
    if m_total > w_total:
        # The worker holds everything the main process did before it, and more.
        m_own, m_edges, m_calls, m_obj, m_total, w_own, w_edges, w_calls, w_obj, w_total = (
            w_own, w_edges, w_calls, w_obj, w_total, m_own, m_edges, m_calls, m_obj, m_total)
    obj = dict(m_obj)
    obj.update(w_obj)
    start = groups(m_own, m_edges, obj)
    frames_own = minus(w_own, m_own)
    frames_edges = minus(w_edges, m_edges)
    frame_groups = groups(frames_own, frames_edges, obj)
    frame_calls = w_calls.get("App::Frame(float)", 0) - m_calls.get("App::Frame(float)", 0)
    show("start-up (main process)", m_total, start)
    show("frames (the level in its worker)", w_total - m_total, frame_groups, frame_calls)
    dyn = sum(v for k, v in frames_own.items() if "dynamic_cast" in k or "__do_dyncast" in k or "dyncast" in k)
    print(f"  of the frames, dynamic_cast itself: {dyn / 1e6:.1f} M")
    print(f"level in all: {w_total / 1e9:.3f} G instructions")
    return 0


if __name__ == "__main__":
    sys.exit(main())
