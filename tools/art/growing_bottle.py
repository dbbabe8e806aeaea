#!/usr/bin/env python3
"""Writes assets/growing/bottle.json: the bottle display and everything drawn at a slot.

  python3 tools/art/growing_bottle.py

Symbols: the slot figure OrnamentBase with its tree, flower and object holders (10, 40 and 50
items; trees and flowers with 5 rank frames each), the rank-up figure ClearPlantBase, the slot
marker KitPos, the slot effect clip PlantEffect with its mist and bloom variants, the smoke
puffs, the dress-up put-down clips, the five bottle kinds with their glass layers, the bottle
displays TerrariumALL, TerrariumAnime and TerrariumMain, and the spirits (TamaManager,
KodamaMove).
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from artkit import (act, arc_pts, caption, circle, clip, darker, ellipse, glow, kf, layer,
                    lens, lighter, line, mix, poly, radial, rect, rrect, shape,
                    star_pts, write_library)
from artlib import ROOT, table_names
import growing_figures as fig

S = {}


def slot_positions(kind):
    rows = []
    with open(os.path.join(ROOT, "textfile", "terrarium%d_pos.txt" % kind), encoding="utf-8") as f:
        for ln in f:
            ln = ln.strip()
            if ln:
                x, y = ln.split("\t")[:2]
                rows.append((float(x), float(y)))
    return rows


# ---- slot figures ----------------------------------------------------------------------------

def figures():
    for n in range(1, 11):
        for r in range(1, 6):
            S["Wood%d_%d" % (n, r)] = fig.tree_picture(n, r)
        S["Wood%d" % n] = clip(5, [layer("pic", [kf(r, "Wood%d_%d" % (n, r), "pic")
                                                 for r in range(1, 6)])],
                               stops=range(1, 6), comment="Tree %d by rank 1..5." % n)
    for n in range(1, 41):
        for r in range(1, 6):
            S["Flower%d_%d" % (n, r)] = fig.flower_picture(n, fig.FLOWERS[n], r)
        S["Flower%d" % n] = clip(5, [layer("pic", [kf(r, "Flower%d_%d" % (n, r), "pic")
                                                   for r in range(1, 6)])],
                                 stops=range(1, 6), comment="Flower %d by rank 1..5." % n)
    for n in range(1, 51):
        S["Obj%d" % n] = fig.object_picture(n)
    S["OrnWoodHolder"] = clip(10, [layer("item", [kf(n, "Wood%d" % n, "_in%d" % n)
                                                  for n in range(1, 11)])], stops=range(1, 11),
                              comment="Frame n holds tree n as _in<n>.")
    S["OrnFlowerHolder"] = clip(40, [layer("item", [kf(n, "Flower%d" % n, "_in%d" % n)
                                                    for n in range(1, 41)])],
                                stops=range(1, 41), comment="Frame n holds flower n as _in<n>.")
    S["OrnObjHolder"] = clip(50, [layer("item", [kf(n, "Obj%d" % n, "obj")
                                                 for n in range(1, 51)])], stops=range(1, 51),
                             comment="Frame n shows object n.")
    # Tap boxes: the tree's is 100 high so that code can stretch it to the rank's height.
    S["OrnTapRect"] = shape([rect(-42, -110, 84, 110, "#000000", alpha=0.2)])
    S["OrnTapRectWood"] = shape([rect(-110, -100, 220, 100, "#000000", alpha=0.2)])
    S["OrnTapBox"] = clip(1, [layer("r", [kf(1, "OrnTapRect", "r")])])
    S["OrnTapBoxWood"] = clip(1, [layer("r", [kf(1, "OrnTapRectWood", "r")])])
    # An empty slot shows nothing and so takes no tap: one in front of a placed item would
    # otherwise swallow the taps meant for that item.
    S["OrnTapBoxNone"] = clip(1, [])
    S["OrnamentBase"] = clip(
        4,
        [layer("item", [kf(1, "OrnWoodHolder", "_in1"), kf(2, "OrnFlowerHolder", "_in2"),
                        kf(3, "OrnObjHolder", "_in3"), {"frame": 4, "empty": True}]),
         layer("box", [kf(1, "OrnTapBoxWood", "_kakudai", visible=False),
                       kf(2, "OrnTapBox", "_kakudai", span=2, visible=False),
                       kf(4, "OrnTapBoxNone", "_kakudai", visible=False)])],
        stops=range(1, 5),
        actions=[act(f, "hitArea", child="_kakudai") for f in range(1, 5)],
        comment="Slot figure: frame 1 tree, 2 flower, 3 object, 4 empty slot.")
    # The rank-up figure: the same four kind frames, played as a growth burst.
    S["ClearPlantBase"] = clip(
        17,
        [layer("in", [kf(1, "OrnamentBase", "_in"),
                      kf(2, span=3, scaleX=1.12, scaleY=0.78, tween=True),
                      kf(5, span=3, scaleX=0.9, scaleY=1.22, tween=True),
                      kf(8, span=3, scaleX=1.06, scaleY=0.94, tween=True),
                      kf(11, span=4, scaleX=0.98, scaleY=1.03, tween=True),
                      kf(15, span=3)]),
         layer("flash", [{"frame": 1, "empty": True},
                         kf(2, "BurstRing", "ring", span=5, y=-50, scale=0.3, alpha=0.9,
                            tween=True),
                         kf(7, "BurstRing", "ring", span=1, y=-50, scale=1.3, alpha=0),
                         {"frame": 8, "empty": True}])],
        stops=[17], actions=[act(1, "hide")],
        comment="Rank-up figure: rests on frame 17; frames 2..17 are the growth burst.")
    S["BurstRing"] = shape([circle(0, 0, 40, None, stroke="#fff59d", width=6, stroke_alpha=0.9),
                            circle(0, 0, 30, gradient=radial(["#ffffff", "#fff9c4"],
                                                             alphas=[0.6, 0]))])


# ---- slot marker, slot effects, smoke, put-down clips ---------------------------------------

def markers():
    S["KitPosRing1"] = shape([ellipse(0, 0, 30, 11, "#c5e1a5", alpha=0.55, stroke="#558b2f",
                                      width=2.5)])
    S["KitPosRing2"] = shape([ellipse(0, 0, 30, 11, "#b3e5fc", alpha=0.55, stroke="#0277bd",
                                      width=2.5)])
    S["KitPosLook"] = clip(2, [layer("ring", [kf(1, "KitPosRing1", "ring"),
                                              kf(2, "KitPosRing2", "ring")])], stops=[1, 2],
                           comment="Marker look: frame 1 green (kinds 1, 3, 4), 2 blue (2, 5).")
    S["KitPosAnim"] = clip(10, [layer("look", [kf(1, "KitPosLook", "_in2", span=5, alpha=1,
                                                  tween=True),
                                               kf(6, "KitPosLook", "_in2", span=5, alpha=0.45,
                                                  tween=True)])])
    S["KitPosArrow"] = shape([poly([(-10, -44), (10, -44), (0, -28)], "#ffca28",
                                   stroke="#f57f17", width=2)])
    S["KitPosRect"] = shape([rect(-32, -54, 64, 66, "#000000", alpha=0.2)])
    S["KitPosBox"] = clip(1, [layer("r", [kf(1, "KitPosRect", "r")])])
    S["KitPos"] = clip(
        12,
        [layer("anim", [kf(1, "KitPosAnim", "_anim")]),
         layer("arrow", [kf(1, "KitPosArrow", "_in1", span=6, tween=True),
                         kf(7, "KitPosArrow", "_in1", span=6, y=-8, tween=True)]),
         layer("box", [kf(1, "KitPosBox", "_kakudai", span=12, visible=False)])],
        actions=[act(1, "hitArea", child="_kakudai")],
        comment="Slot marker: a ring on the soil and a bobbing arrow; plays only when told.")


MIST_H = [0, 45, 60, 75, 95, 210, 300]
MIST_W = [0, 28, 32, 36, 42, 80, 105]
BLOOM_H = [0, 112, 120, 130, 175, 270, 320, 360]
BLOOM_LOW = 110  # where variant 5's column starts: a full-grown flower's bloom
BLOOM_C = [None, "#fff59d", "#f8bbd0", "#b3e5fc", "#ffe082", "#fff9c4", "#ffccbc", "#e1bee7"]


def effects():
    S["MistDrop"] = shape([poly([(0, -10), (6, 2), (4, 7), (-4, 7), (-6, 2)], "#81d4fa",
                                alpha=0.9, stroke="#0288d1", width=1),
                           circle(-1.5, 2, 1.6, "#ffffff")])
    S["MistPuff"] = shape([circle(0, 0, 16, gradient=radial(["#ffffff", "#e1f5fe"],
                                                            alphas=[0.75, 0]))])
    S["BloomStar"] = shape([poly(star_pts(0, 0, 13, 4, 4), "#ffffff", stroke="#fbc02d", width=1.5),
                            circle(0, 0, 3, "#fffde7")])
    for k in range(1, 7):
        h, w = MIST_H[k], MIST_W[k]
        ls = [layer("puff", [{"frame": 1, "empty": True},
                             kf(2, "MistPuff", "puff", span=12, y=-h, scale=0.6 + k * 0.15,
                                alpha=0.9, tween=True),
                             kf(14, "MistPuff", "puff", span=1, y=-h - 10, scale=1.2 + k * 0.2,
                                alpha=0),
                             {"frame": 15, "empty": True}])]
        drops = 4 + (k % 3)
        # Variant 5 plays on short flowers as well as on trees: its drops rain from the puff
        # down to the soil.
        fall = 42 if k != 5 else h - 30
        for i in range(drops):
            x = -w + 2 * w * i / max(1, drops - 1)
            y0 = -h - 18 + (i % 2) * 10
            ls.append(layer("d%d" % i, [
                {"frame": 1, "empty": True},
                kf(2, "MistDrop", "d", span=4, x=x, y=y0, alpha=0, tween=True),
                kf(6, "MistDrop", "d", span=8, x=x, y=y0 + 8, alpha=1, tween=True),
                kf(14, "MistDrop", "d", span=1, x=x, y=y0 + fall, alpha=0),
                {"frame": 15, "empty": True}]))
        S["MistVariant%d" % k] = clip(15, ls, stops=[15],
                                      comment="Mist effect %d: runs frames 2..15." % k)
    for k in range(1, 8):
        h = BLOOM_H[k]
        spread = 26 if k <= 3 else (34 if k == 4 else 90)
        ls = []
        n = 3 if k <= 4 else 5
        for i in range(n):
            ang = 360 * i / n + k * 17
            x = spread * math.sin(math.radians(ang))
            y = -h + spread * 0.5 * math.cos(math.radians(ang))
            if k == 5:  # it plays on flowers as well as on trees: a column rising from low down
                x *= 0.6
                y = -BLOOM_LOW - (h - BLOOM_LOW) * i / (n - 1)
            start = 2 + i * 2
            ls.append(layer("s%d" % i, [
                {"frame": 1, "empty": True},
                kf(start, "BloomStar", "s", span=5, x=x, y=y, scale=0.1, rotation=0, tween=True),
                kf(start + 5, "BloomStar", "s", span=5, x=x, y=y, scale=1.2 if k > 4 else 0.9,
                   rotation=45, tween=True),
                kf(start + 10, "BloomStar", "s", span=1, x=x, y=y, scale=0.1, rotation=90,
                   alpha=0),
                {"frame": start + 11, "empty": True}] if start > 2 else [
                {"frame": 1, "empty": True},
                kf(2, "BloomStar", "s", span=5, x=x, y=y, scale=0.1, tween=True),
                kf(7, "BloomStar", "s", span=5, x=x, y=y, scale=1.2 if k > 4 else 0.9,
                   rotation=45, tween=True),
                kf(12, "BloomStar", "s", span=1, x=x, y=y, scale=0.1, rotation=90, alpha=0),
                {"frame": 13, "empty": True}]))
        last = 2 + (n - 1) * 2 + 11
        gy = -BLOOM_LOW if k == 5 else -h
        ls.insert(0, layer("glow", [{"frame": 1, "empty": True},
                                    kf(2, "BloomGlow%d" % k, "g", span=8, y=gy, scale=0.5,
                                       alpha=0.9, tween=True),
                                    kf(10, "BloomGlow%d" % k, "g", span=1, y=gy, scale=1.3,
                                       alpha=0),
                                    {"frame": 11, "empty": True}]))
        S["BloomGlow%d" % k] = shape([glow(0, 0, 34 if k <= 4 else 60, BLOOM_C[k], 0.8)])
        S["BloomVariant%d" % k] = clip(last, ls + [layer("end", [{"frame": last, "empty": True}])],
                                       stops=[last],
                                       comment="Bloom sparkle %d: runs frames 2..%d." % (k, last))
    S["PlantEffectMist"] = clip(6, [layer("v", [kf(1, "MistVariant1", "_in1", span=1),
                                                kf(2, "MistVariant2", "_in1", span=1)] +
                                          [kf(f, "MistVariant%d" % f, "_in%d" % f)
                                           for f in range(3, 7)])], stops=range(1, 7),
                                comment="Mist holder: _in1 on frames 1-2, _in3.._in6 on 3-6.")
    S["PlantEffectBloom"] = clip(7, [layer("v", [kf(1, "BloomVariant1", "_in1")] +
                                           [kf(f, "BloomVariant%d" % f, "_in%d" % f)
                                            for f in range(2, 8)])], stops=range(1, 8),
                                 comment="Bloom holder: _in1 on frame 1, _in2.._in7 on 2-7.")
    S["PlantEffectLeaf"] = shape([poly(lens(0, -40, 14, 30, 8), "#aed581", alpha=0.8)])
    S["PlantEffectThird"] = clip(1, [layer("v", [kf(1, "PlantEffectLeaf", "leaf")])])
    S["PlantEffect"] = clip(3, [layer("h", [kf(1, "PlantEffectMist", "_in1"),
                                            kf(2, "PlantEffectBloom", "_in2"),
                                            kf(3, "PlantEffectThird", "_in3")])],
                            stops=[1, 2, 3],
                            comment="Slot effects: frame 1 mist, 2 bloom sparkles, 3 unused. A variant runs once when made.")
    # Smoke puffs of the rank-up bottle.
    S["SmokePuff"] = shape([circle(0, 0, 18, gradient=radial(["#ffffff", "#eceff1", "#cfd8dc"],
                                                             alphas=[0.95, 0.8, 0]))])
    for name, cy, rad, sc in (("FlowerSmoke", -55, 36, 1.0), ("WoodSmoke", -220, 120, 2.2)):
        ls = []
        for i in range(6):
            a = math.radians(60 * i + 30)
            ls.append(layer("p%d" % i, [
                {"frame": 1, "empty": True},
                kf(2, "SmokePuff", "p", span=11, x=rad * 0.25 * math.sin(a),
                   y=cy + rad * 0.25 * math.cos(a), scale=0.5 * sc, alpha=1, tween=True),
                kf(13, "SmokePuff", "p", span=1, x=rad * math.sin(a), y=cy + rad * math.cos(a),
                   scale=1.4 * sc, alpha=0),
                {"frame": 14, "empty": True}]))
        S[name] = clip(14, ls, stops=[1, 14], comment="Smoke puff: runs frames 2..14.")
    # Put-down clips of the dress-up edit panel.
    S["SecchiItem"] = clip(50, [layer("item", [kf(n, "Obj%d" % n, "pic") for n in range(1, 51)])],
                           stops=range(1, 51), comment="Frame n shows object n.")
    S["PutDust"] = shape([ellipse(-26, -4, 12, 6, "#d7ccc8", alpha=0.8),
                          ellipse(26, -4, 12, 6, "#d7ccc8", alpha=0.8),
                          ellipse(0, -2, 18, 5, "#efebe9", alpha=0.8)])
    S["ObjSecchiEffect"] = clip(
        9,
        [layer("in", [kf(1, "SecchiItem", "_in"),
                      kf(2, span=3, y=-90, alpha=0, tween=True),
                      kf(5, span=1, y=0, alpha=1, scaleX=1.15, scaleY=0.85),
                      kf(6, span=3, y=0, scaleX=1.05, scaleY=0.95, tween=True),
                      kf(9, span=1, y=0)]),
         layer("dust", [{"frame": 1, "empty": True, "span": 4},
                        kf(5, "PutDust", "dust", span=4, scale=0.6, alpha=1, tween=True),
                        kf(9, "PutDust", "dust", span=1, scale=1.3, alpha=0)])],
        stops=[1, 9],
        comment="Object put-down: rests on 1, plays 2..9, sePut on 5.")
    S["PutSparkle"] = shape([poly(star_pts(-30, -60, 10, 3, 4), "#fff59d"),
                             poly(star_pts(28, -80, 8, 3, 4), "#fff59d"),
                             poly(star_pts(0, -110, 12, 4, 4), "#ffffff")])
    S["PutAnimeForPlant"] = clip(
        19,
        [layer("in", [kf(1, "OrnamentBase", "_in"),
                      kf(2, span=9, scale=0.15, tween=True),
                      kf(11, span=3, scaleX=1.12, scaleY=1.1, tween=True),
                      kf(14, span=3, scaleX=0.96, scaleY=0.97, tween=True),
                      kf(17, span=3)]),
         layer("spark", [{"frame": 1, "empty": True, "span": 10},
                         kf(11, "PutSparkle", "spark", span=8, alpha=1, tween=True),
                         kf(19, "PutSparkle", "spark", span=1, alpha=0, y=-20)])],
        stops=[1, 19],
        comment="Plant put-down: rests on 1, plays 2..19, weedOut on 11.")


# ---- bottles ---------------------------------------------------------------------------------

GLASS = {
    1: dict(tint="#c8e6c9", rim="#43a047", lid="#8d6e63", soil=["#6d4c41", "#5d4037", "#4e342e"],
            top="#7cb342"),
    2: dict(tint="#b3e5fc", rim="#0288d1", lid="#4fc3f7", soil=["#ffe0b2", "#ffcc80", "#4fc3f7"],
            top="#fff3e0"),
    3: dict(tint="#e1bee7", rim="#8e24aa", lid="#c62828", soil=["#bdbdbd", "#9e9e9e", "#757575"],
            top="#eeeeee"),
    4: dict(tint="#ffe0b2", rim="#ef6c00", lid="#a1887f", soil=["#ffb74d", "#ffa726", "#fb8c00"],
            top="#ffe082"),
    5: dict(tint="#e3f2fd", rim="#64b5f6", lid="#90a4ae", soil=["#ffffff", "#e3f2fd", "#bbdefb"],
            top="#ffffff"),
}


def ellipse_pts(cx, cy, rx, ry, n=48, ymin=None):
    p = []
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = cx + rx * math.sin(a), cy - ry * math.cos(a)
        if ymin is None or y >= ymin:
            p.append((x, y))
    return p


def outline(kind):
    """The glass body as a polygon, and whether it is the plain rounded jar."""
    if kind == 1:
        return None
    if kind == 2:
        body = [(-262, 150), (-262, -300)] + [(x, y) for x, y in arc_pts(-142, -300, 120, 270, 360, 8)] \
               + [(-70, -420), (-70, -500), (70, -500), (70, -420)] \
               + [(x, y) for x, y in arc_pts(142, -300, 120, 0, 90, 8)] + [(262, -300), (262, 150)]
        body += arc_pts(202, 150, 60, 90, 180, 6) + arc_pts(-202, 150, 60, 180, 270, 6)
        return body
    if kind == 3:
        return [(-240, 215), (-272, 120), (-272, -380), (-200, -440), (200, -440), (272, -380),
                (272, 120), (240, 215)]
    if kind == 4:
        # a round flask: the ellipse from the neck's right side clockwise to its left side
        a0 = math.degrees(math.asin(84 / 272.0))
        body = [(0 + 272 * math.sin(math.radians(a)), -110 - 330 * math.cos(math.radians(a)))
                for a in [a0 + (360 - 2 * a0) * i / 48 for i in range(49)]]
        return [(-84, -500), (84, -500)] + body
    if kind == 5:
        return arc_pts(0, -250, 262, -90, 90, 24) + [(262, 150)] + arc_pts(202, 150, 60, 90, 180, 6) \
               + arc_pts(-202, 150, 60, 180, 270, 6) + [(-262, 150)]


def glass_item(kind, **style):
    o = outline(kind)
    if o is None:
        return rrect(-262, -470, 524, 685, 90, **style)
    return poly(o, **style)


def soil_items(kind, g):
    a, b, c = g["soil"]
    if kind == 4:
        pts = ellipse_pts(0, -110, 268, 326, 64, ymin=-30)
        pts.sort(key=lambda p: math.atan2(p[1] + 110, p[0]))
        lower = [p for p in pts]
        mid = [p for p in ellipse_pts(0, -110, 268, 326, 64, ymin=100)]
        mid.sort(key=lambda p: math.atan2(p[1] + 110, p[0]))
        low = [p for p in ellipse_pts(0, -110, 268, 326, 64, ymin=165)]
        low.sort(key=lambda p: math.atan2(p[1] + 110, p[0]))
        items = [poly(lower, a, stroke=darker(a, 0.25), width=2), poly(mid, b), poly(low, c)]
    elif kind == 3:
        items = [poly([(-266, -30), (266, -30), (266, 120), (238, 208), (-238, 208), (-266, 120)], a,
                      stroke=darker(a, 0.25), width=2),
                 poly([(-266, 110), (266, 110), (266, 120), (238, 208), (-238, 208), (-266, 120)], b),
                 poly([(-250, 165), (250, 165), (238, 208), (-238, 208)], c)]
    else:
        items = [rrect(-256, -30, 512, 240, 58, a, stroke=darker(a, 0.25), width=2),
                 rrect(-256, 100, 512, 110, 50, b), rrect(-252, 160, 504, 50, 40, c)]
    rx = 222 if kind == 4 else 246
    items.append(ellipse(0, 60, rx, 92, g["top"], stroke=darker(g["top"], 0.15), width=2))
    items.append(ellipse(0, 66, rx - 16, 80, lighter(g["top"], 0.15), alpha=0.6))
    if kind == 1:  # moss tufts and pebbles
        for x, y in [(-200, 40), (-30, 10), (120, 30), (200, 110), (-150, 140), (60, 150)]:
            items.append(ellipse(x, y, 18, 6, "#9ccc65", alpha=0.8))
    elif kind == 2:  # a ripple of the shore
        items.append(line([(-230, 100), (-120, 90), (0, 104), (120, 92), (230, 104)],
                          "#4fc3f7", 4, alpha=0.7))
    elif kind == 3:  # raked gravel
        for r in (40, 70, 100):
            items.append(line(arc_pts(60, 60, r, -100, 100, 14), "#bdbdbd", 2))
    elif kind == 4:  # dune lines
        for y in (20, 70, 120):
            items.append(line([(-220, y), (-100, y - 14), (0, y), (110, y - 12), (220, y)],
                              "#fb8c00", 2, alpha=0.6))
    elif kind == 5:  # snow sparkles
        for x, y in [(-180, 50), (-60, 20), (90, 40), (190, 90), (-120, 130), (30, 140)]:
            items.append(poly(star_pts(x, y, 7, 2, 4), "#bbdefb"))
    return items


def lid_items(kind, g, name):
    lid, rim = g["lid"], g["rim"]
    if kind == 1:
        items = [rrect(-178, -500, 356, 42, 16, lighter(g["tint"], 0.3), alpha=0.8, stroke=rim,
                       width=3),
                 rrect(-156, -548, 312, 52, 12, lid, stroke=darker(lid, 0.3), width=2.5)]
        box = [-156, -548, 312, 52]
    elif kind == 2:
        items = [rrect(-84, -560, 168, 64, 14, lid, stroke=darker(lid, 0.3), width=2.5)]
        box = [-84, -560, 168, 64]
    elif kind == 3:
        items = [rrect(-150, -472, 300, 34, 12, "#fafafa", alpha=0.85, stroke=rim, width=2.5)]
        box = [-150, -472, 300, 34]
    elif kind == 4:
        items = [rrect(-100, -546, 200, 52, 16, lid, stroke=darker(lid, 0.3), width=2.5)]
        box = [-100, -546, 200, 52]
    else:
        items = [rrect(-90, -548, 180, 40, 16, lid, stroke=darker(lid, 0.3), width=2.5),
                 circle(0, -560, 14, lighter(lid, 0.3), stroke=darker(lid, 0.3), width=2)]
        box = [-90, -548, 180, 40]
    return items, [caption("%d %s" % (kind, name), box, size=22, bold=True,
                           color="#263238",
                           name="title")]


def bottles():
    names = table_names("bottle_name.txt")
    for k in range(1, 6):
        g = GLASS[k]
        S["Bottle%dShadow" % k] = shape([ellipse(0, 222, 290, 26, "#000000", alpha=0.18)])
        S["Bottle%dRear" % k] = shape([
            glass_item(k, fill=g["tint"], alpha=0.35, stroke=mix(g["rim"], "#ffffff", 0.5),
                       width=2),
            ellipse(0, -40, 200, 300, gradient=radial(["#ffffff", g["tint"]], alphas=[0.35, 0]))])
        S["Bottle%dSoil" % k] = shape(soil_items(k, g))
        lid, cap = lid_items(k, g, names[k - 1] if k - 1 < len(names) else "")
        front = [glass_item(k, stroke=g["rim"], width=5),
                 poly([(-236, -330), (-214, -380), (-200, -370), (-214, 60), (-234, 40)],
                      "#ffffff", alpha=0.45),
                 poly([(206, -300), (218, -320), (226, -200), (214, -180)], "#ffffff", alpha=0.4),
                 ellipse(-120, -420, 40, 10, "#ffffff", alpha=0.35)]
        if k != 3:
            front += lid
        S["Bottle%dFront" % k] = shape(front, cap if k != 3 else None,
                                       comment="Front glass of bottle kind %d." % k)
        layers = [layer("shadow", [kf(1, "Bottle%dShadow" % k, "shadow")]),
                  layer("rear_glass", [kf(1, "Bottle%dRear" % k, "rear_glass")]),
                  layer("dansou", [kf(1, "Bottle%dSoil" % k, "dansou")])]
        if k == 3:
            dome = [(210 * math.sin(math.radians(a)), -440 - 92 * math.cos(math.radians(a)))
                    for a in range(-90, 91, 10)]
            cap = [caption("3 " + names[2], [-130, -516, 260, 40], size=22, bold=True,
                           color="#ffffff", name="title")]
            S["Bottle3Cap"] = shape(lid + [
                poly(dome, "#d32f2f", stroke="#7f0000", width=3),
                ellipse(0, -440, 214, 12, "#b71c1c"),
                circle(0, -540, 16, "#fdd835", stroke="#f57f17", width=2)], cap,
                comment="The lid of the Japanese-garden bottle.")
            layers.append(layer("cap", [kf(1, "Bottle3Cap", "cap")]))
        S["BottleIn%d" % k] = clip(1, layers + [layer("front_glass",
                                                      [kf(1, "Bottle%dFront" % k, "front_glass")])],
                                   comment="Kind frame %d of the bottle displays." % k)
        # The rank-up bottle's kind frame: the same glass with ten rank-up figures.
        pos = slot_positions(k)
        orn = [layer("o%d" % i, [kf(1, "ClearPlantBase", "_ornament%d" % i, x=pos[i - 1][0],
                                    y=pos[i - 1][1] + 3)]) for i in range(1, 11)]
        S["BottleInA%d" % k] = clip(1, layers + orn + [layer("front_glass",
                                                             [kf(1, "Bottle%dFront" % k,
                                                                 "front_glass")])],
                                    comment="Kind frame %d of the rank-up bottle." % k)
    S["TerrariumALL"] = clip(5, [layer("kind", [kf(k, "BottleIn%d" % k, "_in%d" % k)
                                                for k in range(1, 6)])], stops=range(1, 6),
                             comment="Bottle display: frame k shows bottle kind k.")
    S["TerrariumAnime"] = clip(5, [layer("kind", [kf(k, "BottleInA%d" % k, "_inA%d" % k)
                                                  for k in range(1, 6)])], stops=range(1, 6),
                               comment="Rank-up bottle: frame k shows bottle kind k.")
    # The growing screen's bottle stands its kind frame 120 px above its origin: the screen's
    # default view puts the origin at (330, 767), and the soil must clear the sprayer panel.
    # The spirits' arcs are drawn at TAMA_BAND_SCALE from TAMA_BAND_Y: so they hover whole in
    # the glass above the plants, below the top bar and left of the bell.
    S["TerrariumMain"] = clip(5, [layer("kind", [kf(k, "BottleIn%d" % k, "_in%d" % k, y=-120)
                                                 for k in range(1, 6)]),
                                  layer("tama", [kf(1, "TamaManager", "tamaManager", span=5,
                                                    y=TAMA_BAND_Y, scale=TAMA_BAND_SCALE)])],
                              stops=range(1, 6),
                              comment="The growing screen's bottle with its spirits above it.")


# ---- spirits ---------------------------------------------------------------------------------

TAMA_BAND_Y = -110
TAMA_BAND_SCALE = 0.6
SPIRIT_SCALE = round(1 / TAMA_BAND_SCALE, 4)  # a spirit keeps its size in the smaller band

def spirits():
    S["KodamaBody"] = shape([
        glow(0, -2, 34, "#ccff90", 0.8),
        circle(0, 0, 15, gradient=radial(["#ffffff", "#f1f8e9", "#c5e1a5"]), stroke="#9ccc65",
               width=1.5),
        poly(lens(0, -14, 14, -30, 8), "#7cb342", stroke="#558b2f", width=1),
        poly(lens(0, -14, 12, 35, 7), "#9ccc65", stroke="#558b2f", width=1),
        circle(-5, -1, 2.2, "#37474f"), circle(5, -1, 2.2, "#37474f"),
        circle(-9, 4, 2.6, "#f8bbd0", alpha=0.8), circle(9, 4, 2.6, "#f8bbd0", alpha=0.8),
        line([(-3, 5), (0, 7), (3, 5)], "#37474f", 1.2)],
        comment="A spirit: a small glowing sprout creature.")
    S["KodamaFlash"] = shape([glow(0, 0, 40, "#fff59d", 1.0)])
    S["KodamaSpark"] = shape([poly(star_pts(0, 0, 8, 2.5, 4), "#ffffff", stroke="#c0ca33",
                                   width=1)])
    S["KodamaIdle"] = clip(33, [layer("body", [kf(1, "KodamaBody", "body", span=33)])],
                           stops=[33], comment="The spirit at rest: held on frame 33.")
    ls = [layer("body", [kf(1, "KodamaBody", "body", span=5, scale=1, tween=True),
                         kf(6, "KodamaBody", "body", span=5, scale=1.35, tween=True),
                         kf(11, "KodamaBody", "body", span=1, scale=0.3, alpha=0),
                         {"frame": 12, "empty": True}]),
          layer("flash", [{"frame": 1, "empty": True, "span": 9},
                          kf(10, "KodamaFlash", "f", span=5, scale=0.4, alpha=1, tween=True),
                          kf(15, "KodamaFlash", "f", span=1, scale=1.4, alpha=0),
                          {"frame": 16, "empty": True}])]
    for i in range(6):
        a = math.radians(60 * i)
        ls.append(layer("s%d" % i, [{"frame": 1, "empty": True, "span": 10},
                                    kf(11, "KodamaSpark", "s", span=8, scale=0.6, tween=True),
                                    kf(19, "KodamaSpark", "s", span=1, x=44 * math.sin(a),
                                       y=-44 * math.cos(a), scale=1.2, alpha=0),
                                    {"frame": 20, "empty": True}]))
    S["KodamaBurst"] = clip(20, ls, stops=[20],
                            comment="The spirit bursting: frame 14 is the burst sound.")
    S["KodamaRect"] = shape([circle(0, -2, 36, "#000000", alpha=0.2)])
    S["KodamaBox"] = clip(1, [layer("r", [kf(1, "KodamaRect", "r")])])
    S["KodamaMove"] = clip(
        3,
        [layer("in", [kf(1, "KodamaIdle", "_in1", span=2, scale=SPIRIT_SCALE),
                      kf(3, "KodamaBurst", "_in1", scale=SPIRIT_SCALE)]),
         layer("box", [kf(1, "KodamaBox", "_kakudai", span=3, visible=False,
                          scale=SPIRIT_SCALE)])],
        stops=[1, 3], actions=[act(f, "hitArea", child="_kakudai") for f in (1, 2, 3)],
        comment="One spirit: frame 1 idle or flying, frame 3 bursting.")
    S["TamaManager"] = clip(1, [], comment="The spirits' container; code adds the spirits.")


def main():
    figures()
    markers()
    effects()
    bottles()
    spirits()
    out = os.path.join(ROOT, "assets", "growing", "bottle.json")
    write_library(out, S, "The bottle display and what it draws at a slot. Written by "
                          "tools/art/growing_bottle.py; edit that script, not this file.")
    print("wrote", out, len(S), "symbols")


if __name__ == "__main__":
    main()
