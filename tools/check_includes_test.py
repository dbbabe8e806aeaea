#!/usr/bin/env python3
"""The include check finds an include against the table and passes one along it."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


CASES = [
    # (name, files, expected number of faults)
    ("downward includes pass",
     {"src/frame/A.h": '#include "state/B.h"\n#include "platform/display/C.h"\n',
      "src/state/B.h": '#include "platform/store/D.h"\n'}, 0),
    ("state including frame fails",
     {"src/state/B.cpp": '#include "frame/Main.h"\n'}, 1),
    ("platform including game code fails",
     {"src/platform/render/P.cpp": '#include "state/SaveData.h"\n'}, 1),
    ("catalog may use growing, not the reverse",
     {"src/catalog/C.cpp": '#include "growing/Bottle.h"\n',
      "src/growing/G.cpp": '#  include "catalog/Page.h"\n'}, 1),
    ("a relative include is judged by where it lands",
     {"src/ads/A.cpp": '#include "../frame/Main.h"\n', "src/frame/Main.h": ""}, 1),
    ("only the composition includes screens; app may not",
     {"app/main.cpp": '#include "growing/GameScene.h"\n',
      "src/game/Screens.cpp": '#include "growing/GameScene.h"\n'}, 1),
    ("system and local includes are not folders",
     {"app/main.cpp": '#include <vector>\n#include "Application.h"\n',
      "app/Application.h": ""}, 0),
]


def main():
    failed = 0
    for name, files, want in CASES:
        with tempfile.TemporaryDirectory(prefix="verdalis-includes-") as root:
            write_tree(root, files)
            got = check_includes.check(root)
        if len(got) != want:
            failed += 1
            print(f"FAIL {name}: expected {want} fault(s), got {got}")
        else:
            print(f"ok   {name}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
