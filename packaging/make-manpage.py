#!/usr/bin/env python3
"""Writes the game's man page: the template with its option list taken from `haulers --help`,
so that the page names every option the binary takes.

    make-manpage.py TEMPLATE HAULERS VERSION DATADIR OUT
"""
import re
import subprocess
import sys


def roff(text):
    """Plain text as roff: backslashes and hyphens escaped, no line starting as a request."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def options(help_text):
    """The .TP entries of the option lines ("  --seed N      Seed of ...") of the help."""
    entries = []
    for line in help_text.splitlines():
        m = re.match(r"^  (\S.*?)  +(\S.*)$", line) or re.match(r"^  (-\S+(?: [^ -]\S*)?) (\S.*)$", line)
        if not m:
            continue
        names, what = m.group(1), m.group(2)
        flag, _, value = names.partition(" ")
        flag = flag.replace(",", ", ")
        head = "\\fB" + roff(flag) + "\\fR" + (" \\fI" + roff(value) + "\\fR" if value else "")
        entries.append(".TP\n" + head + "\n" + roff(what.rstrip(".")) + ".")
    return "\n".join(entries)


def main():
    if len(sys.argv) != 6:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    template, binary, version, datadir, out = sys.argv[1:]
    done = subprocess.run([binary, "--help"], capture_output=True, text=True, check=False)
    listed = options(done.stdout)
    if done.returncode != 0 or not listed:
        print(f"make-manpage: {binary} --help gave no option list (exit {done.returncode})", file=sys.stderr)
        return 1
    with open(template, encoding="utf-8") as f:
        page = f.read()
    page = page.replace("@VERSION@", version).replace("@DATADIR@", roff(datadir)).replace("@OPTIONS@", listed)
    with open(out, "w", encoding="utf-8") as f:
        f.write(page)
    return 0


if __name__ == "__main__":
    sys.exit(main())
