#!/usr/bin/env python3
"""Writes the free-bottle album's and the dress-up screen's placeholder art: assets/freebottle/.

Run from the repository root: python3 tools/art/freebottle_art.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from artlib import ASSETS, write  # noqa: E402
import freebottle_album  # noqa: E402
import freebottle_backgrounds  # noqa: E402
import freebottle_kisekae  # noqa: E402

OUT = os.path.join(ASSETS, "freebottle")


def main():
    os.makedirs(OUT, exist_ok=True)
    # The backgrounds serve the growing screen (through the frame's bitmap cache) as well.
    write(os.path.join(ASSETS, "frame", "backgrounds.json"), freebottle_backgrounds.symbols(),
          "The fifteen bottle backgrounds (tools/art/freebottle_backgrounds.py).")
    write(os.path.join(OUT, "kisekae_scene.json"), freebottle_kisekae.symbols(),
          "The dress-up screen and its edit panel (tools/art/freebottle_kisekae.py).")
    write(os.path.join(OUT, "album.json"), freebottle_album.symbols(),
          "The free-bottle album, its pages and dialogs (tools/art/freebottle_album.py).")


if __name__ == "__main__":
    main()
