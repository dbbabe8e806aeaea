#!/usr/bin/env python3
"""Writes whole_road.json: the whole road of the game as a player meets it on a fresh device,
played with named taps (tap_on) and leaving numbered screenshots wr-NN-*.png in the working
directory:

  title, opening scene, first order (tests/growing/road/first_order.json, whose screenshots are
  renumbered here) -> the catalog's completion animation, stamp and fade -> the reward dialog ->
  the three tutorial panels -> a picture-book card of the reward -> a page turned, a riffle with
  a tab and back -> the next order started from its page -> the growing screen with it -> a
  video watched for tickets -> a suspend with ten minutes away and the resume -> the album ->
  a seaside bottle created in slot 1 -> its card -> the dress-up screen: three flowers and an
  object placed, one flower moved, one removed, a background, saved -> the album with the new
  picture -> a restart of the game that finds it all as it was.

  D=$(mktemp -d); build/verdalis --script tools/play/whole_road.json --data-dir $D
"""

import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
FIRST_ORDER = os.path.join(HERE, "..", "..", "tests", "growing", "road", "first_order.json")

G = "main.GameScene."
C = "main.CatalogScene."
F = "main.FreeBottleScene."
K = "main.KisekaeScene."
LIST = K + "kisekae.under.body._in._container."  # the edit panel's scroll list
BOTTLE = K + "multiDraggable.zoomMc._terrarium._in2."  # the dress-up bottle: kitPosN, figureN
S = []
shots = 0


def frames(n):
    S.append({"frames": n})


def tap_on(path):
    S.append({"tap_on": path})


def shot(name):
    global shots
    shots += 1
    S.append({"shot": "wr-%02d-%s.png" % (shots, name)})


# 1. The title, the opening scene and the first order to its completion photo: the first run's
#    own script, with its pictures numbered into this road's.
#    That script takes no pictures before the put-down; here the title and each step of the
#    opening scene get one, after the frames that follow their tap.
OPENING_SHOTS = {None: "title", "tap": "opening", "main.BottleBuyScene.op_box": "box",
                 "main.BottleBuyScene.selectBox.button1": "series-start"}
with open(FIRST_ORDER) as f:
    last = None  # the tap that the next frames step follows
    for step in json.load(f):
        if "shot" in step:
            shot(re.sub(r"^\d+-", "", step["shot"][len("road-"):-len(".png")]))
            continue
        S.append(step)
        if "frames" in step:
            if last in OPENING_SHOTS:
                shot(OPENING_SHOTS[last])
            last = ""
        elif "tap" in step:
            last = "tap"
        elif "tap_on" in step:
            last = step["tap_on"]
        if step.get("tap_on", "").endswith("growStartButton"):
            OPENING_SHOTS = {}

# 2. The catalog plays the completion: the bottle grows, the puff, the stamp, the fade; then
#    the reward dialog shows its item and lets the close button in.
frames(40)
shot("clear-puff")
frames(50)
shot("clear-stamp")
frames(45)
shot("clear-fade")
frames(20)
shot("reward-open")
frames(40)
shot("reward-ready")
tap_on(C + "rewardPop._in.toClose")
frames(40)
# 3. The first completion ends the tutorial: three panels, one after the other.
shot("panel-catalog")
tap_on(C + "useCatalogPop._in.toClose")
frames(40)
shot("panel-summary")
tap_on(C + "summaryPop._in.toClose")
frames(40)
shot("panel-milestone")
tap_on(C + "milestonePop._in.toClose")
frames(40)
shot("completed-page")
# 4. The reward's picture-book card from the completed page.
tap_on(C + "contentsClearPage.stand3")
frames(30)
shot("card-object")
tap_on(C + "obj_pop._in.toClose")
frames(20)
# 5. Browsing: a page turned to the next order, a riffle to the seaside series and back.
tap_on(C + "right_arrow")
frames(6)
shot("turn")
frames(24)
shot("order2-page")
tap_on(C + "jump_button3")
frames(8)
shot("riffle")
frames(40)
shot("seaside-index")
tap_on(C + "jump_button2")
frames(40)
shot("forest-index")
tap_on(C + "bottleIndexPage.button2")
frames(40)
# 6. The next order started from its page: the start dialog, then the growing screen.
tap_on(C + "contentsPage.create_button")
frames(30)
shot("grow-dialog")
tap_on(C + "growPop._in.growStartButton")
frames(60)
shot("order2-growing")
# 7. A video watched for ten tickets.
tap_on(G + "footer.toDouga")
frames(30)
shot("video-dialog")
tap_on(G + "toDouga._in.toPlay")
frames(40)
shot("video-playing")
frames(100)
shot("video-ended")
tap_on("videoOverlay.closeButton")
frames(30)
shot("video-paid")
tap_on(G + "toDouga._in.toClose2")
frames(30)
# 8. The game goes to the background for ten minutes and comes back: the bottle grew.
S.append({"deactivate": True})
S.append({"away_seconds": 600})
S.append({"activate": True})
frames(40)
shot("resumed")
# 9. The album: its contents, the first section's index, bottle page 3.
tap_on(G + "footer.toFreeBottle")
frames(90)
shot("album-contents")
tap_on(F + "freeIndexPage.button1")
frames(30)
shot("album-index")
tap_on(F + "freeBottleIndexPage.button1")
frames(30)
shot("album-page3")
# 10. A seaside bottle created in slot 1; its card opens.
tap_on(F + "contentsPage.bottleBack1")
frames(25)
tap_on(F + "toCreateBottle._in.icon2")
frames(2)
shot("create-dialog")
tap_on(F + "toCreateBottle._in.toCreate")
frames(40)
shot("bottle-card")
# 11. The dress-up screen: three daisies, a pebble, one daisy moved, one removed, a background.
tap_on(F + "toEditPop._in.toEdit")
frames(60)
shot("dressup")
tap_on(LIST + "row1.toChoice1")
frames(2)
for pos in (2, 3, 4):
    tap_on(BOTTLE + "kitPos%d" % pos)
    frames(25)
shot("dressup-placed")
tap_on(K + "kisekae.toReject")
frames(3)
tap_on(K + "kisekae.under.body.toTab_obj")
frames(3)
tap_on(LIST + "row1.toChoice1")
frames(2)
tap_on(BOTTLE + "kitPos7")
frames(25)
shot("dressup-object")
tap_on(K + "kisekae.under.body.toTab_plant")
frames(3)
tap_on(BOTTLE + "figure4")
frames(12)
shot("dressup-picked")
tap_on(BOTTLE + "kitPos9")
frames(25)
shot("dressup-moved")
tap_on(BOTTLE + "figure3")
frames(12)
tap_on(K + "kisekae.toReject")
frames(25)
shot("dressup-removed")
tap_on(K + "kisekae.under.body.toTab_bottle")
frames(5)
tap_on(LIST + "row1.toChoice2")
frames(10)
shot("dressup-background")
# 12. Saved: back in the album, the card and the page show the new picture.
tap_on(K + "uiGroup.kisekaeButton")
frames(100)
shot("card-saved")
tap_on(F + "toEditPop._in.toClose")
frames(30)
shot("album-picture")
# 13. The game is closed and started again: the title, the growing order, the album as saved.
S.append({"restart": True})
frames(40)
shot("restart-title")
S.append({"tap": [320, 600]})
frames(80)
shot("restart-growing")
tap_on(G + "footer.toFreeBottle")
frames(90)
tap_on(F + "freeIndexPage.button1")
frames(30)
tap_on(F + "freeBottleIndexPage.button1")
frames(30)
shot("restart-album")
S.append({"exit": True})

out = os.path.join(HERE, "whole_road.json")
with open(out, "w") as f:
    f.write("[\n" + ",\n".join(json.dumps(s, ensure_ascii=False) for s in S) + "\n]\n")
print("wrote", out, len(S), "steps,", shots, "screenshots")
