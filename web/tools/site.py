"""Turns the staged page (the files under their plain names) into the versioned site.

usage: site.py STAGE_DIR SITE_DIR VERSION

Every file but the page itself (index.html) and its service worker (sw.js) gets the first twelve
hex digits of its content's SHA-256 in its name (`haulers.wasm` -> `haulers.0123456789ab.wasm`), and
every reference to it in the other files is rewritten, leaves first, so that a file's hash covers
the names of everything it loads. Every reference is relative: the site works from any path. The
page's loader learns the size of each file it waits for (`__HAULERS_SIZES__` in page.js); the
service worker learns the list of files to keep and the build it belongs to (`__HAULERS_BUILD__`,
`__HAULERS_FILES__` in sw.js). Each text and binary file that compresses gets a gzip twin.
"""
import gzip
import hashlib
import json
import os
import re
import shutil
import sys

TEXT = (".html", ".js", ".mjs", ".css", ".webmanifest", ".json")
UNVERSIONED = ("index.html", "sw.js")
# What the loader's bar counts: every file it waits for before the first frame.
WAITED_FOR = ("haulers.js", "haulers.wasm", "haulers.data", "nav.mjs", "nav/core.mjs",
              "nav/recast-navigation.wasm.js", "nav/recast-navigation.wasm.wasm")
GZIPPED = (".wasm", ".data", ".js", ".mjs", ".html", ".css", ".webmanifest")


def fail(text):
    sys.exit(f"site.py: {text}")


def versioned_name(rel, content):
    digest = hashlib.sha256(content).hexdigest()[:12]
    folder, base = os.path.split(rel)
    stem, dot, ext = base.partition(".")
    return os.path.join(folder, f"{stem}.{digest}.{ext}" if dot else f"{stem}.{digest}")


def reference_pattern(target):
    # A reference stands between quotes or after "./" or "(": never inside a longer name.
    return re.compile(r"(?<=[\"'(/])" + re.escape(target) + r"(?=[\"')?#])")


def references(rel, text, names):
    here = os.path.dirname(rel)
    out = []
    for other in names:
        if other == rel or other in UNVERSIONED:
            continue
        link = os.path.relpath(other, here) if here else other
        if reference_pattern(link).search(text):
            out.append((other, link))
    return out


def main():
    if len(sys.argv) != 4:
        fail("usage: site.py STAGE_DIR SITE_DIR VERSION")
    stage, site, version = sys.argv[1:]
    files = {}
    for folder, _, names in os.walk(stage):
        for name in names:
            path = os.path.join(folder, name)
            files[os.path.relpath(path, stage)] = open(path, "rb").read()
    for needed in ("index.html", "sw.js", "page.js") + WAITED_FOR:
        if needed not in files:
            fail(f"{stage}: expected the staged file {needed}")

    names = sorted(files)
    deps = {}
    for rel in names:
        deps[rel] = references(rel, files[rel].decode("utf-8"), names) if rel.endswith(TEXT) else []
    # index.html and sw.js come last, whatever they name.
    final = {}
    pending = [n for n in names if n not in UNVERSIONED]
    sizes = {}
    while pending:
        ready = [n for n in pending if all(d in final for d, _ in deps[n])]
        if not ready:
            fail("the staged files name each other in a circle: " + ", ".join(pending))
        for rel in ready:
            content = files[rel]
            if deps[rel]:
                text = content.decode("utf-8")
                for other, link in deps[rel]:
                    here = os.path.dirname(rel)
                    new_link = os.path.relpath(final[other], here) if here else final[other]
                    text = reference_pattern(link).sub(new_link, text)
                if rel == "page.js":
                    if "__HAULERS_SIZES__" not in text:
                        fail("page.js: expected the __HAULERS_SIZES__ mark")
                    text = text.replace("__HAULERS_SIZES__", json.dumps(
                        {final[w]: sizes[w] for w in WAITED_FOR}, sort_keys=True))
                content = text.encode("utf-8")
            files[rel] = content
            final[rel] = versioned_name(rel, content)
            if rel in WAITED_FOR:
                sizes[rel] = len(content)
            pending.remove(rel)

    index = files["index.html"].decode("utf-8")
    for other, link in deps["index.html"]:
        index = reference_pattern(link).sub(final[other], index)
    files["index.html"] = index.encode("utf-8")
    final["index.html"] = "index.html"

    kept = sorted(final[n] for n in names if n not in UNVERSIONED)
    build = hashlib.sha256((version + "\n" + "\n".join(kept) + "\n" + index).encode("utf-8")).hexdigest()[:12]
    sw = files["sw.js"].decode("utf-8")
    for mark in ("__HAULERS_BUILD__", "__HAULERS_FILES__"):
        if mark not in sw:
            fail(f"sw.js: expected the {mark} mark")
    sw = sw.replace("__HAULERS_BUILD__", json.dumps(version + "-" + build))
    sw = sw.replace("__HAULERS_FILES__", json.dumps(["./"] + kept, indent=0))
    files["sw.js"] = sw.encode("utf-8")
    final["sw.js"] = "sw.js"

    tmp = site.rstrip("/") + ".tmp"
    shutil.rmtree(tmp, ignore_errors=True)
    for rel in names:
        out = os.path.join(tmp, final[rel])
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "wb") as f:
            f.write(files[rel])
        if out.endswith(GZIPPED):
            with open(out + ".gz", "wb") as f:
                f.write(gzip.compress(files[rel], 9, mtime=0))
    with open(os.path.join(tmp, "files.json"), "w") as f:
        json.dump({"version": version, "build": build, "files": {n: final[n] for n in names}}, f, indent=1,
                  sort_keys=True)
    shutil.rmtree(site, ignore_errors=True)
    os.rename(tmp, site)


if __name__ == "__main__":
    main()
