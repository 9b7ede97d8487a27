"""Prints the characters the page's UI font must hold: ASCII, every non-ASCII character in the
game's sources and data, and the 3,755 most common hanzi (GB2312 level 1) so typed names render.

usage: font_chars.py SRC_DIR DATA_DIR
"""
import os
import sys


def common_hanzi():
    # GB2312 level 1: rows 0xB0-0xD7, the most common hanzi in frequency order of their readings.
    out = []
    for hi in range(0xB0, 0xD8):
        for lo in range(0xA1, 0xFF):
            try:
                out.append(bytes([hi, lo]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return out


def main():
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for root in sys.argv[1:]:
        for folder, _, files in os.walk(root):
            for name in files:
                if not name.endswith((".cpp", ".h", ".json")):
                    continue
                with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                    chars.update(ch for ch in f.read() if ord(ch) > 0x7F)
    hanzi = common_hanzi()
    if len(hanzi) != 3755:
        sys.exit(f"font_chars.py: expected 3755 common hanzi, found {len(hanzi)}")
    chars.update(hanzi)
    sys.stdout.write("".join(sorted(chars)))


if __name__ == "__main__":
    main()
