#!/usr/bin/env python3
"""Writes first_order.json: the first run of the game as a player plays it, from the title
through the opening scene to the first order, its put-down, sprays, spirits, four rank-ups and
the completion photo that moves to the catalog. Each step of interest leaves a screenshot in
the working directory (road-*.png):

  build/verdalis --script tests/growing/road/first_order.json --data-dir /tmp/fresh
"""

import json
import os

G = "main.GameScene."
T = G + "multiDraggable.zoomMc._terarium.tamaManager."
S = []


def frames(n):
    S.append({"frames": n})


def tap_on(path):
    S.append({"tap_on": path})


def shot(name):
    S.append({"shot": "road-%s.png" % name})


def spray(n):
    for _ in range(n):
        tap_on(G + "_kirifukiButtons.toKirihuki")
        frames(2)


def collect(slots):
    for k in slots:
        tap_on(T + "kodama%d" % k)
        frames(3)


# The title, then the opening scene: the box opens on its fourth tap; the forest series.
frames(40)
S.append({"tap": [320, 600]})
frames(80)
for _ in range(4):
    tap_on("main.BottleBuyScene.op_box")
    frames(70)
tap_on("main.BottleBuyScene.selectBox.button1")
frames(30)
tap_on("main.BottleBuyScene.growPop._in.growStartButton")
# The put-down of the first order, the tutorial's summary and the wetness hint.
frames(25)
shot("01-putdown")
frames(55)
shot("02-summary")
tap_on(G + "summyPop._in.toClose")
frames(30)
shot("03-hint")
# Sprays until the wetness is full (the hint goes for good), then the spirits.
spray(100)
shot("04-spray")
frames(100)
shot("05-spirit")
collect([1])
frames(5)
shot("06-collect")
frames(30)
shot("07-burst")
# Four rank-ups: growth ready, the card's OK, the staging, the rank-up dialog.
for rank in (2, 3, 4, 5):
    spray(25)  # the panel is back: wet the bottle again
    for _ in range(6):  # collect what gathers until growth is ready
        frames(400)
        collect(range(1, 4))
    frames(100)
    shot("r%d-a-ready" % rank)
    tap_on(G + "seichou_test._in.okButton")
    frames(37)
    shot("r%d-b-zoom" % rank)
    frames(30)
    shot("r%d-c-grow" % rank)
    frames(60)
    shot("r%d-d-dialog" % rank)
    if rank < 5:
        tap_on(G + "popRankUp._in.toClose")
        frames(30)
# Rank 5: the complete button, the photo, the catalog.
frames(30)
shot("p0-complete")
tap_on(G + "completeButton")
frames(8)
shot("p1-photo")
frames(60)
shot("p2-catalog")

out = os.path.join(os.path.dirname(__file__), "first_order.json")
with open(out, "w") as f:
    f.write("[\n" + ",\n".join(json.dumps(s, ensure_ascii=False) for s in S) + "\n]\n")
print("wrote", out, len(S), "steps")
