#!/usr/bin/env python3
"""Fails on a quoted #include that goes against the allowed directions of the code folders.

The game folders depend downward only; each may include its own headers and those of the
folders listed for it. The platform layer (src/platform, `rt`) never includes game code. The
composition folder src/game is the only place that includes every screen; app/ builds the
executable on it.

Usage: check_includes.py SOURCE_DIR   (prints each offending include; exit status 1 if any)
"""
import os
import re
import sys

# folder -> the folders it may include besides itself
ALLOWED = {
    "platform": set(),
    "state": {"platform"},
    "ads": {"state", "platform"},
    "frame": {"ads", "state", "platform"},
    "growing": {"frame", "ads", "state", "platform"},
    "catalog": {"growing", "frame", "ads", "state", "platform"},
    "freebottle": {"catalog", "growing", "frame", "ads", "state", "platform"},
    "game": {"freebottle", "catalog", "growing", "frame", "ads", "state", "platform"},
    "app": {"game", "frame", "ads", "state", "platform"},
}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def folder_of(root, path):
    """The code folder a path under the source tree belongs to, or None."""
    rel = os.path.relpath(os.path.normpath(path), root).split(os.sep)
    if rel[0] == "app":
        return "app"
    if rel[0] == "src" and len(rel) > 1 and rel[1] in ALLOWED:
        return rel[1]
    return None


def target_of(root, including, name):
    """The folder an include names: relative to the including file first, then to src/."""
    local = os.path.join(os.path.dirname(including), name)
    if os.path.exists(local):
        return folder_of(root, local)
    first = name.split("/")[0]
    return first if first in ALLOWED and first != "app" else None


def check(root):
    faults = []
    for top in ("src", "app"):
        for d, _, files in os.walk(os.path.join(root, top)):
            for f in sorted(files):
                if not f.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(d, f)
                here = folder_of(root, path)
                if here is None:
                    continue
                with open(path, encoding="utf-8", errors="replace") as src:
                    for no, line in enumerate(src, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        there = target_of(root, path, m.group(1))
                        if there is None or there == here or there in ALLOWED[here]:
                            continue
                        faults.append(f"{os.path.relpath(path, root)}:{no}: {here}/ may not "
                                      f"include {there}/ (\"{m.group(1)}\")")
    return faults


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    faults = check(root)
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} include(s) against the allowed directions "
              "(table in tools/check_includes.py)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
