#!/usr/bin/env python3
"""Writes assets/growing/scene.json: the growing screen's layout and its own clips.

  python3 tools/art/growing_scene.py

The layout GameScene places the zoom frame zoomMc (background, the bottle, the spray overlay,
the sparkle of a completed bottle, the time-down clip), the bell and the sprayer panel, the top
and bottom bars, the growth-ready card, the complete button, the no-order notice, the item label
and the dialogs. Library clips of the screen: TakePicture (the completion photo), TutorialWet (the
wetness hint), BottleKirakira. The screen's own small clips are named Gs*.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from artkit import (act, arc_pts, caption, circle, clip, darker, ellipse, glow, kf, layer,
                    line, linear, poly, rect, rrect, shape, star_pts, write_library)
from artlib import ASSETS

S = {}

# Where the bottle's origin stands in the zoom frame (the zoom frame sits at the stage's centre),
# so that it shows at (330, 767) on the stage: the screen's default view.
BOTTLE = (10, 207)
ZOOM = (320, 560)


def button_face(w, h, colors, text, size=30, name="label"):
    return shape([rrect(-w / 2, -h / 2 + 4, w, h, h / 2.6, "#000000", alpha=0.18),
                  rrect(-w / 2, -h / 2, w, h, h / 2.6, gradient=linear(colors, 90),
                        stroke=darker(colors[-1], 0.3), width=3)],
                 [caption(text, [-w / 2, -h / 2, w, h], size=size, color="#ffffff", bold=True,
                          name=name)])


def hit_box(name, w, h, cy=0):
    S[name + "Rect"] = shape([rect(-w / 2, cy - h / 2, w, h, "#000000", alpha=0.2)])
    S[name] = clip(1, [layer("r", [kf(1, name + "Rect", "r")])])


# ---- zoom frame ------------------------------------------------------------------------------

def zoom_frame():
    S["GsBackDefault"] = {"type": "bitmap", "size": [640, 1120],
                          "gradient": {"colors": ["#f1f8e9", "#dcedc8", "#c5e1a5"], "angle": 90},
                          "pattern": {"kind": "dots", "size": 56, "color": "#ffffff",
                                      "alpha": 0.35},
                          "comment": "The zoom frame's background while no order grows."}
    S["GsBack"] = clip(1, [layer("art", [kf(1, "GsBackDefault", "art", x=-320, y=-560)])],
                       comment="The background holder: the screen puts the order's picture here.")
    hit_box("GsZoomHit", 840, 1320)
    # The spray overlay is drawn in stage coordinates from its own origin.
    S["GsKirifukiHolder"] = clip(1, [layer("anim", [kf(1, "KirifukiAnim", "_kirifukiAnim")])])
    bx, by = BOTTLE
    # The put-down: the bottle drops in from above, lands on frame 7 and settles by 11.
    put = [kf(1, "TerrariumMain", "_terarium", x=bx, y=by),
           kf(2, "TerrariumMain", "_terarium", span=5, x=bx, y=by - 520, tween=True),
           kf(7, "TerrariumMain", "_terarium", span=2, x=bx, y=by, scaleX=1.06, scaleY=0.92,
              tween=True),
           kf(9, "TerrariumMain", "_terarium", span=2, x=bx, y=by - 18, scaleX=0.98, scaleY=1.02,
              tween=True),
           kf(11, "TerrariumMain", "_terarium", x=bx, y=by)]
    S["zoomMc"] = clip(
        11,
        [layer("back", [kf(1, "GsBack", "back", span=11)]),
         layer("terarium", put),
         layer("kirakira", [kf(1, "BottleKirakira", "kirakira", span=11, x=bx, y=by - 120)]),
         layer("kirifukiAnim", [kf(1, "GsKirifukiHolder", "kirifukiHolder", span=11,
                                   x=-ZOOM[0], y=-ZOOM[1])]),
         layer("decrease", [kf(1, "GsDecreasePoint", "decreasePoint", span=11, x=150, y=-250)]),
         layer("hit", [kf(1, "GsZoomHit", "_kakudai", span=11, visible=False)])],
        stops=[1, 11], actions=[act(1, "hitArea", child="_kakudai")],
        comment="The zoom frame: frame 1 at rest, frames 2..11 the put-down of a new order's "
                "bottle (its landing sound is played by the screen on frame 7).")


def sparkles():
    S["KiraStar"] = shape([poly(star_pts(0, 0, 16, 5, 4), "#ffffff", stroke="#fbc02d", width=2),
                           circle(0, 0, 4, "#fffde7")])
    S["KiraGlow"] = shape([glow(0, 0, 60, "#fff59d", 0.55)])
    spots = [(-180, -380), (150, -420), (-60, -470), (200, -250), (-220, -200), (60, -300),
             (-120, -120), (170, -90)]
    ls = []
    cycle = [(0.1, 0, 0.2), (1.1, 45, 1.0), (0.5, 70, 0.6), (0.1, 90, 0.0)]
    for i, (x, y) in enumerate(spots):
        ks = []
        for q in range(4):
            sc, rot, al = cycle[(q + i) % 4]
            ks.append(kf(1 + q * 6, "KiraStar", "s", span=6, x=x, y=y, scale=sc, rotation=rot,
                         alpha=al, tween=True))
        ls.append(layer("s%d" % i, ks))
    ls.insert(0, layer("glow", [kf(1, "KiraGlow", "g", span=12, y=-280, scale=2.6, alpha=0.5,
                                   tween=True),
                                kf(13, "KiraGlow", "g", span=12, y=-280, scale=3.0, alpha=0.9,
                                   tween=True)]))
    S["BottleKirakira"] = clip(24, ls, comment="Sparkles over a completed bottle; loops.")


def decrease_point():
    S["GsDecreaseArt"] = shape([
        circle(0, 0, 30, "#fffde7", stroke="#f9a825", width=4),
        line([(0, 0), (0, -20)], "#5d4037", 4), line([(0, 0), (14, 6)], "#5d4037", 4),
        poly([(44, -20), (60, -20), (60, 8), (70, 8), (52, 30), (34, 8), (44, 8)], "#43a047",
             stroke="#1b5e20", width=2)],
        [caption("时间缩短", [-60, 36, 140, 30], size=22, color="#2e7d32", bold=True)])
    S["GsDecreasePoint"] = clip(
        24, [layer("art", [{"frame": 1, "empty": True},
                           kf(2, "GsDecreaseArt", "art", span=6, y=20, scale=0.4, alpha=0,
                              tween=True),
                           kf(8, "GsDecreaseArt", "art", span=10, y=0, scale=1, alpha=1,
                              tween=True),
                           kf(18, "GsDecreaseArt", "art", span=6, y=-30, scale=1, alpha=1,
                              tween=True),
                           kf(24, "GsDecreaseArt", "art", y=-40, alpha=0)])],
        stops=[1, 24], actions=[act(1, "mouseOff"), act(24, "hide")],
        comment="The time-down clip: shown when spirits burst; hides itself at frame 24.")


# ---- bell, card, complete button, notice -----------------------------------------------------

def bell():
    S["GsBellArt"] = shape([
        glow(0, -6, 44, "#fff59d", 0.6),
        poly(arc_pts(0, -16, 22, -90, 90, 12) + [(30, 18), (-30, 18)], gradient=linear(
            ["#ffe082", "#ffb300"], 90), stroke="#e65100", width=3),
        rect(-34, 16, 68, 8, "#ff8f00", stroke="#e65100", width=2),
        circle(0, 28, 7, "#ffb300", stroke="#e65100", width=2),
        circle(0, -42, 5, "#ffb300", stroke="#e65100", width=2)],
        [caption("成长", [-40, 36, 80, 28], size=20, color="#bf360c", bold=True)])
    swing = [kf(1, "GsBellArt", "art")]
    for i, r in enumerate([18, -16, 14, -12, 8, -5, 0]):
        swing.append(kf(2 + i * 2, "GsBellArt", "art", span=2, rotation=r, tween=True))
    swing.append(kf(16, "GsBellArt", "art", rotation=0))
    S["GsBell"] = clip(16, [layer("art", swing)], stops=[1, 16],
                       comment="The growth-ready bell: rings from frame 2.")
    S["GsNotice"] = clip(1, [layer("bell", [kf(1, "GsBell", "_bell")])])
    S["GsButtons"] = clip(1, [layer("notice", [kf(1, "GsNotice", "notice", x=582, y=300)]),
                              layer("kirifuki", [kf(1, "KirifukiMC", "_kirifukiButtons")])],
                          comment="The bell and the sprayer panel.")


def grow_card():
    S["GsOkFace"] = button_face(220, 76, ["#aed581", "#558b2f"], "开始成长", 30)
    S["GsOkButton"] = clip(1, [layer("face", [kf(1, "GsOkFace", "face")])])
    S["GrowStartPanel"] = shape([
        rrect(-230, -150, 460, 300, 36, "#000000", alpha=0.15),
        rrect(-230, -156, 460, 300, 36, gradient=linear(["#fffde7", "#fff3c4"], 90),
              stroke="#f9a825", width=5),
        poly(star_pts(-170, -104, 22, 8, 5), "#ffd54f", stroke="#f57f17", width=2),
        poly(star_pts(170, -104, 22, 8, 5), "#ffd54f", stroke="#f57f17", width=2)],
        [caption("可以成长了！", [-200, -140, 400, 60], size=40, color="#e65100", bold=True),
         caption("植物们已经准备好长大了", [-200, -76, 400, 40], size=24, color="#5d4037")])
    S["GrowStartIn"] = clip(1, [layer("panel", [kf(1, "GrowStartPanel", "panel")]),
                                layer("ok", [kf(1, "GsOkButton", "okButton", y=70)])])
    S["GrowStartCard"] = clip(
        14,
        [layer("in", [kf(1, "GrowStartIn", "_in", scale=0.4, alpha=0),
                      kf(2, "GrowStartIn", "_in", span=7, scale=0.4, alpha=0, tween=True),
                      kf(9, "GrowStartIn", "_in", scale=1, alpha=1),
                      kf(10, "GrowStartIn", "_in", span=4, scale=1, alpha=1, tween=True),
                      kf(14, "GrowStartIn", "_in", scale=0.4, alpha=0)])],
        labels=[("showGrowStart", 2), ("closeGrowStart", 10)], stops=[1, 9, 14],
        actions=[act(14, "hide")],
        comment="The growth-ready card: shows from frame 2 to 9, closes from 10 to 14.")


def complete_button():
    S["GsCompleteFace"] = shape([
        glow(0, 0, 150, "#fff59d", 0.5),
        rrect(-170, -52, 340, 112, 50, "#000000", alpha=0.18),
        rrect(-170, -58, 340, 112, 50, gradient=linear(["#ffca28", "#ef6c00"], 90),
              stroke="#bf360c", width=4),
        poly(star_pts(-120, -2, 24, 9, 5), "#fffde7", stroke="#f57f17", width=2),
        poly(star_pts(120, -2, 24, 9, 5), "#fffde7", stroke="#f57f17", width=2)],
        [caption("订单完成", [-100, -58, 200, 112], size=38, color="#ffffff", bold=True)])
    S["completeButton"] = clip(
        12,
        [layer("face", [{"frame": 1, "empty": True},
                        kf(2, "GsCompleteFace", "face", span=6, scale=0.1, alpha=0, tween=True),
                        kf(8, "GsCompleteFace", "face", span=3, scale=1.15, alpha=1, tween=True),
                        kf(11, "GsCompleteFace", "face", span=1, scale=0.96, alpha=1),
                        kf(12, "GsCompleteFace", "face", scale=1, alpha=1)])],
        stops=[1, 12], comment="The complete button: appears over frames 2..12.")


def no_bottle():
    def panel(title, body):
        return shape([rrect(-250, -110, 500, 220, 30, "#ffffff", alpha=0.92, stroke="#8d6e63",
                            width=4),
                      ellipse(0, -62, 40, 12, "#c5e1a5"),
                      poly([(-20, -70), (20, -70), (14, -110), (-14, -110)], "#e1f5fe",
                           stroke="#4fc3f7", width=2)],
                     [caption(title, [-230, -50, 460, 54], size=32, color="#5d4037", bold=True),
                      caption(body, [-230, 10, 460, 80], size=24, color="#6d4c41")])
    S["GsNoBottle1"] = panel("现在没有培育中的瓶子", "到目录里挑选一个订单吧")
    S["GsNoBottle2"] = panel("所有的订单都已开始培育", "去目录看看完成的瓶子吧")
    S["noBottlePop"] = clip(2, [layer("panel", [kf(1, "GsNoBottle1", "panel"),
                                                kf(2, "GsNoBottle2", "panel")])],
                            stops=[1, 2], comment="No-order notice: frame 2 once every order "
                                                  "has been started.")


# ---- the screen's library clips --------------------------------------------------------------

def library():
    S["TakePictureFlash"] = shape([rect(-320, -660, 640, 1320, "#ffffff")])
    # The clip stands at (320, 560): the viewfinder keeps between the header (to y 230) and
    # the footer (from y 1005), its caption inside it on a plate that keeps it legible.
    S["TakePictureFrame"] = shape([
        line([(-260, -240), (-260, -300), (-200, -300)], "#ffffff", 8),
        line([(200, -300), (260, -300), (260, -240)], "#ffffff", 8),
        line([(-260, 300), (-260, 360), (-200, 360)], "#ffffff", 8),
        line([(200, 360), (260, 360), (260, 300)], "#ffffff", 8),
        circle(0, 30, 36, None, stroke="#ffffff", width=5),
        rrect(-110, 268, 220, 64, 32, "#000000", alpha=0.35)],
        [caption("咔嚓！", [-200, 265, 400, 70], size=44, color="#ffffff", bold=True)])
    S["TakePicture"] = clip(
        16,
        [layer("frame", [{"frame": 1, "empty": True},
                         kf(2, "TakePictureFrame", "frame", span=8, alpha=0, tween=True),
                         kf(10, "TakePictureFrame", "frame", span=6, alpha=1, tween=True),
                         kf(16, "TakePictureFrame", "frame", alpha=0)]),
         # The flash is there from frame 1, clear, so that the clip's size is the flash's.
         layer("flash", [kf(1, "TakePictureFlash", "flash", span=9, alpha=0),
                         kf(10, "TakePictureFlash", "flash", span=6, alpha=1, tween=True),
                         kf(16, "TakePictureFlash", "flash", alpha=0)])],
        stops=[1, 16], comment="The completion photo: frame 10 is the shutter; stops at 16.")
    # The hint's bubble is drawn beside the sprayer's spray button (at (92, 914) of the panel's
    # art, which stands at the stage's origin), over the panel and clear of the bottle; the hint
    # itself is placed at (280, -17) on the panel.
    S["TutorialWetArt"] = shape([
        rrect(-112, 858, 370, 84, 24, "#fffde7", stroke="#f9a825", width=4),
        poly([(-112, 886), (-112, 912), (-136, 900)], "#fffde7", stroke="#f9a825", width=3)],
        [caption("点喷雾让瓶子保持湿润吧！", [-104, 864, 354, 72], size=25, color="#5d4037",
                 bold=True)])
    S["TutorialWet"] = clip(
        20, [layer("art", [kf(1, "TutorialWetArt", "art", span=10, y=0, tween=True),
                           kf(11, "TutorialWetArt", "art", span=10, y=-8, tween=True)])],
        comment="The wetness hint on the sprayer panel; bobs while shown.")


def layout():
    dialogs = [("popRankUp", "PopRankUp"), ("toAsobikata", "AsobiPop"),
               ("toOption", "OptionPop"), ("toGoReview", "GoReviewPop"),
               ("toDouga", "DougaPop"), ("toKeepUp", "KeepUpPop"),
               ("noCatalogPop", "NoCatalogPop"), ("toHouchi", "HouchiPop")]
    ls = [layer("zoom", [kf(1, "zoomMc", "zoomMc", x=ZOOM[0], y=ZOOM[1])]),
          layer("button", [kf(1, "GsButtons", "_button")]),
          layer("noBottle", [kf(1, "noBottlePop", "noBottlePop", x=320, y=600)]),
          layer("complete", [kf(1, "completeButton", "completeButton", x=320, y=900)]),
          layer("footer", [kf(1, "Footer", "footer")]),
          layer("header", [kf(1, "Header", "header")]),
          layer("card", [kf(1, "GrowStartCard", "seichou_test", x=320, y=620)]),
          layer("cellMenu", [kf(1, "CellMenu", "cellMenu", x=-3000, y=-3000)])]
    for inst, sym in dialogs:
        ls.append(layer(inst, [kf(1, sym, inst)]))
    S["GameScene"] = clip(1, ls, size=[640, 1120], stops=[1],
                          comment="The growing screen's layout.")


def main():
    zoom_frame()
    sparkles()
    decrease_point()
    bell()
    grow_card()
    complete_button()
    no_bottle()
    library()
    layout()
    out = os.path.join(ASSETS, "growing", "scene.json")
    write_library(out, S, "The growing screen's layout and clips. Written by "
                          "tools/art/growing_scene.py; edit that script, not this file.")
    print("wrote", out, len(S), "symbols")


if __name__ == "__main__":
    main()
