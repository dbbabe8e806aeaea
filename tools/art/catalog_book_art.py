#!/usr/bin/env python3
"""Writes the catalog book's placeholder art: assets/catalog/*.json.

Run from the repository root: python3 tools/art/catalog_book_art.py
The book: the visible page is 560 x 740 at (40, 246), between the top and bottom bars; the spine runs down its left edge and the
left-hand page (`book_position`) lies off the screen at (-520, 246), so a page turns over to
the left and comes back from it.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from artlib import (ASSETS, book_layers, cap, clip, grad, kf, layer, place,  # noqa: E402
                    riffle_layers, shape, stroke, text_shape, write)
import catalog_book_items as catalog_items  # noqa: E402
import catalog_book_pages as catalog_pages  # noqa: E402
# The series' names and colours are the pages'.
from catalog_book_pages import INK, SERIES, SERIES_COLORS  # noqa: E402

PAGE_X, PAGE_Y, PAGE_W, PAGE_H = 40, 246, 560, 740
PAPER = "#fbf5e6"


def scene_symbols():
    s = {}
    s["CatalogSceneBack"] = {
        "type": "bitmap", "size": [640, 1120],
        "gradient": grad(["#b58863", "#8d6240", "#6d4a30"], 90),
        "pattern": {"kind": "stripes", "size": 28, "color": "#5d3f28", "alpha": 0.12},
        "comment": "The desk the book lies on."}
    # The papers of the page-turn view and of the riffle.
    s["PageImageFront"] = {
        "type": "bitmap", "size": [PAGE_W, PAGE_H],
        "gradient": grad(["#efe4c8", PAPER, PAPER, "#f6eed9"], 0, ratios=[0, 0.06, 0.9, 1]),
        "pattern": {"kind": "grid", "size": 40, "color": "#e6d9b8", "alpha": 0.35},
        "comment": "The paper of a page; darker along the spine on the left."}
    s["PageImageBack"] = {
        "type": "bitmap", "size": [PAGE_W, PAGE_H],
        "gradient": grad(["#efe3c3", "#f5ecd4", "#eadcb8"], 0),
        "pattern": {"kind": "dots", "size": 36, "color": "#dccb9f", "alpha": 0.5},
        "comment": "The back of a leaf: the paper seen from behind."}
    # The book: cover board, the page stack's edges and the visible page's paper.
    s["CatalogBookBackDraw"] = shape([
        {"roundRect": [PAGE_X - 16, PAGE_Y - 12, PAGE_W + 36, PAGE_H + 26, 14],
         "gradient": grad(["#3b6b45", "#2a4f33"], 90), "stroke": stroke("#1d3824", 3)},
        {"rect": [PAGE_X + PAGE_W - 2, PAGE_Y + 6, 12, PAGE_H - 4], "fill": "#e9dfc6",
         "stroke": stroke("#cbbd99", 1)},
        {"rect": [PAGE_X + 4, PAGE_Y + PAGE_H - 2, PAGE_W + 2, 10], "fill": "#e4d8bb",
         "stroke": stroke("#cbbd99", 1)},
        {"rect": [PAGE_X, PAGE_Y, PAGE_W, PAGE_H], "fill": PAPER},
        {"rect": [PAGE_X, PAGE_Y, PAGE_W, PAGE_H], "gradient": grad(
            ["#000000", "#000000", "#000000"], 0, alphas=[0.22, 0.05, 0], ratios=[0, 0.05, 0.12])},
        {"rect": [PAGE_X - 16, PAGE_Y - 12, 14, PAGE_H + 26], "fill": "#1d3824", "alpha": 0.6},
    ], comment="The open book: its board, the page stack and the paper of the shown page.")
    s["CatalogBookBack"] = clip([640, 1120], [place("draw", "CatalogBookBackDraw")], stops=[1])

    s["CatalogMarkerRect"] = shape([{"rect": [0, 0, PAGE_W, PAGE_H], "fill": "#ff00ff",
                                     "alpha": 0.2}])
    s["CatalogBookPosition"] = clip([PAGE_W, PAGE_H], [place("rect", "CatalogMarkerRect")],
                                    stops=[1], comment="Size and place of the left-hand page.")

    s["CatalogPageCount"] = text_shape("count_text", [-60, -16, 120, 32], "P1", size=22,
                                       color=INK, bold=True)
    for side, tip in (("Left", -1), ("Right", 1)):
        pts = [[-10 * tip, -14], [14 * tip, 0], [-10 * tip, 14]]
        s["CatalogArrow%sDraw" % side] = shape([
            {"circle": [0, 0, 30], "gradient": grad(["#8fc27f", "#4f8a3f"], 90),
             "stroke": stroke("#2e5a24", 3)},
            {"polygon": pts, "fill": "#ffffff"}])
        s["CatalogArrow" + side] = clip([60, 60], [place("face", "CatalogArrow%sDraw" % side)],
                                        stops=[1])
    s["CatalogJumpLine"] = shape([{"rect": [0, 0, 6, 720], "fill": "#1d3824", "alpha": 0.5}])

    # Jump tabs: frame 1 resting, frame 2 the shown section's tab standing further out.
    tab_colors = ["#8d6e63"] + SERIES_COLORS
    tab_labels = ["目\n录"] + ["\n".join(list(w)) for w in SERIES]
    s["CatalogTabArea"] = shape([{"rect": [0, 0, 44, 104], "fill": "#000000", "alpha": 0.01}])
    s["CatalogTabDummy"] = clip([44, 104], [place("area", "CatalogTabArea")], stops=[1])
    for k in range(6):
        c = tab_colors[k]
        for f, (dx, alpha) in enumerate([(0, 0.75), (4, 1.0)], start=1):
            s["CatalogTab%dFace%d" % (k + 1, f)] = shape(
                [{"roundRect": [-4 + dx, 0, 38, 104, 8], "fill": c, "alpha": alpha,
                  "stroke": stroke("#ffffff" if f == 2 else "#5d4037", 2)}],
                [cap(tab_labels[k], [dx - 2, 4, 34, 96], size=18, color="#ffffff", bold=True,
                     wrap=True, leading=-2)])
        s["CatalogTab%d" % (k + 1)] = clip([50, 104], [
            layer("face", kf(1, "CatalogTab%dFace1" % (k + 1), "face"),
                  kf(2, "CatalogTab%dFace2" % (k + 1), "face", fresh=True)),
            place("dummy", "CatalogTabDummy")], frames=2, stops=[1, 2])

    # The bookmark to the growing order: 1 lying in its page, 2 standing out of the book.
    s["CatalogBookmarkDown"] = shape([
        {"polygon": [[0, 0], [40, 0], [40, 190], [20, 174], [0, 190]], "fill": "#d84343",
         "stroke": stroke("#8e1f1f", 2)}],
        [cap("培\n育\n中", [0, 60, 40, 100], size=18, color="#ffffff", bold=True, wrap=True)])
    s["CatalogBookmarkUp"] = shape([
        {"polygon": [[0, -12], [40, -12], [40, 66], [20, 54], [0, 66]], "fill": "#d84343",
         "stroke": stroke("#8e1f1f", 2)}],
        [cap("培\n育", [0, -8, 40, 56], size=16, color="#ffffff", bold=True, wrap=True)])
    s["CatalogBookmark"] = clip([40, 190], [
        layer("ribbon", kf(1, "CatalogBookmarkDown", "ribbon"),
              kf(2, "CatalogBookmarkUp", "ribbon", fresh=True))], frames=2, stops=[1, 2],
        comment="The bookmark to the growing order's page.")

    # The riffle of a jump: the page being left turns, blank leaves riffle past (artlib).
    s["CatalogRiffleLeafDraw"] = shape([
        {"rect": [0, 0, PAGE_W, PAGE_H], "gradient": grad(["#e2d3ad", "#f7efdb", "#efe3c4"], 0),
         "stroke": stroke("#cdbb8f", 1)}])
    s["CatalogRiffleLeaf"] = clip([PAGE_W, PAGE_H], [place("draw", "CatalogRiffleLeafDraw")],
                                  stops=[1])
    s["CatalogFirstPage"] = clip([PAGE_W, PAGE_H], [], stops=[1],
                                 comment="Holds the riffle's page pictures, centred.")
    s["CatalogPageSkipAnime"] = clip(
        [640, 1120], riffle_layers("CatalogRiffleLeaf", "CatalogFirstPage",
                                   (PAGE_X, PAGE_Y, PAGE_W, PAGE_H)),
        frames=18, stops=[1, 18], comment="The riffle of a jump: 18 frames, firstPage from 2.")

    # The cover: closed on frames 1 and 2, swings open to the spine over frames 2 to 14.
    s["CatalogCoverDraw"] = shape([
        {"roundRect": [-16, -12, PAGE_W + 36, PAGE_H + 26, 14],
         "gradient": grad(["#3f7a4d", "#2a5234"], 90), "stroke": stroke("#1d3824", 3)},
        {"roundRect": [20, 24, PAGE_W - 20, PAGE_H - 48, 10], "stroke": stroke("#d4af37", 4)},
        {"roundRect": [32, 36, PAGE_W - 44, PAGE_H - 72, 8], "stroke": stroke("#d4af37", 1.5)},
        {"roundRect": [PAGE_W / 2 - 70, 300, 140, 190, 40], "fill": "#e1f5fe", "alpha": 0.35,
         "stroke": stroke("#d4af37", 3)},
        {"roundRect": [PAGE_W / 2 - 34, 272, 68, 36, 8], "fill": "#d4af37", "alpha": 0.8},
        {"ellipse": [PAGE_W / 2 - 40, 380, 34, 90], "fill": "#9ccc65"},
        {"ellipse": [PAGE_W / 2 + 4, 360, 40, 110], "fill": "#7cb342"},
        {"circle": [PAGE_W / 2 - 22, 378, 12], "fill": "#f48fb1"},
        {"rect": [-16, -12, 18, PAGE_H + 26], "fill": "#1d3824", "alpha": 0.7}],
        [cap("订单图鉴", [0, 120, PAGE_W, 80], size=60, color="#f3d77a", bold=True),
         cap("Verdalis · 瓶中花园", [0, 200, PAGE_W, 40], size=24, color="#e8dca8"),
         cap("森 · 海 · 和 · 砂漠 · 雪", [0, 560, PAGE_W, 40], size=24, color="#e8dca8")])
    s["CatalogStartAnimation"] = clip([640, 1120], [
        layer("cover",
              kf(1, "CatalogCoverDraw", "cover", x=PAGE_X, y=PAGE_Y, span=1),
              kf(2, x=PAGE_X, y=PAGE_Y, scaleX=1, brightness=0, tween=True, span=12),
              kf(14, x=PAGE_X, y=PAGE_Y, scaleX=0.02, brightness=-0.4, span=1),
              kf(15, empty=True))], frames=15, stops=[1, 15],
        comment="The cover opening: played from frame 2 it stops on 15.")

    # The discard notice: 51 frames; the screen waits for frame 41 before it starts an order.
    s["CatalogDiscardBanner"] = shape([
        {"roundRect": [-250, -60, 500, 120, 24], "fill": "#5d4037", "alpha": 0.92,
         "stroke": stroke("#ffcc80", 3)}],
        [cap("已放弃当前订单", [-250, -50, 500, 60], size=38, color="#ffffff", bold=True),
         cap("瓶中的植物回到了土里", [-250, 6, 500, 40], size=22, color="#ffe0b2")])
    s["CatalogDiscardAlert"] = clip([640, 1120], [
        layer("banner",
              kf(1, "CatalogDiscardBanner", "banner", x=320, y=520, alpha=0, scale=0.6, span=1),
              kf(2, x=320, y=520, alpha=0, scale=0.6, tween=True, span=8),
              kf(10, x=320, y=520, alpha=1, scale=1, span=30),
              kf(40, x=320, y=520, alpha=1, scale=1, tween=True, span=11),
              kf(51, x=320, y=500, alpha=0, scale=1))],
        frames=51, stops=[1],
        actions=[{"frame": 51, "do": "stop"}, {"frame": 51, "do": "hide"}],
        comment="Played from frame 2; stops and hides itself on 51.")

    # The completion fade: covers the screen by frame 12 (stops), uncovers by 24 (stops).
    s["CatalogFadePanel"] = shape([
        {"rect": [0, 0, 640, 1120], "fill": "#fffdf5"}],
        [cap("★ 订单完成 ★", [0, 480, 640, 80], size=52, color="#c48a1a", bold=True),
         cap("得到了新的奖励", [0, 560, 640, 50], size=28, color="#8d6e63")])
    s["CatalogFadeInOut"] = clip([640, 1120], [
        layer("panel",
              kf(1, "CatalogFadePanel", "panel", alpha=0, span=1),
              kf(2, alpha=0, tween=True, span=10),
              kf(12, alpha=1, span=1),
              kf(13, alpha=1, tween=True, span=11),
              kf(24, alpha=0))], frames=24, stops=[1, 12, 24],
        comment="Played from 2 it stops covered on 12; played on it stops on 24.")

    s["CatalogTapInvalidRect"] = shape([{"rect": [0, 0, 640, 1120], "fill": "#000000"}])
    s["CatalogTapInvalid"] = clip([640, 1120], [
        layer("rect", kf(1, "CatalogTapInvalidRect", "rect", alpha=0))], stops=[1],
        comment="Takes every tap while shown; fully transparent.")

    # The drawing clips the order pictures are drawn through (never shown).
    s["CatalogPictureOrigin"] = clip([1, 1], [], stops=[1],
                                     comment="Holds the bottle display (added by code).")
    s["CatalogBottles"] = clip([240, 300], [
        place("bottleBack", "CatalogSkinBack", scaleX=1, scaleY=1),
        place("pictureOrigin", "CatalogPictureOrigin", x=120, y=204, scale=0.35)],
        stops=[1], comment="Order pictures of the order pages, 240 x 300.")
    s["CatalogBigBottles"] = clip([300, 360], [
        place("pictureOrigin", "CatalogPictureOrigin", x=150, y=200, scale=0.6)],
        stops=[1], comment="Pictures of the order start dialog, 300 x 360.")
    s["CatalogSmallBottles"] = clip([96, 108], [
        place("bottleBack", "CatalogSkinBack", scaleX=0.4, scaleY=0.36),
        place("pictureOrigin", "CatalogPictureOrigin", x=48, y=74, scale=0.128)],
        stops=[1], comment="Order pictures of the series index page, 96 x 108.")

    # Skin backdrops: frame (kind - 1) * 3 + skin.
    skins = [
        ["#cfe8c4", "#8cc47a"], ["#e6f2c6", "#a9cf6b"], ["#d4e6d9", "#6fa581"],
        ["#d2ecfa", "#7fbde8"], ["#f3e9cf", "#8fd0e6"], ["#cfe3f5", "#5a8fc9"],
        ["#fae1dc", "#e59a8c"], ["#efe6d2", "#b9a27a"], ["#f5dde8", "#d48fb0"],
        ["#faedcf", "#e3b86b"], ["#f5e0c8", "#d9956a"], ["#f2e8d5", "#c9b38a"],
        ["#eef6fb", "#b7d5ea"], ["#f4f4f8", "#c6c9dd"], ["#e3f0f7", "#9ec4dd"],
    ]
    patterns = ["dots", "stripes", "grid"]
    for n, (a, b) in enumerate(skins, start=1):
        s["CatalogSkinBack%d" % n] = shape([
            {"roundRect": [0, 0, 240, 300, 18], "gradient": grad([a, b], 90)},
            {"ellipse": [20, 232, 200, 60], "fill": "#ffffff", "alpha": 0.25}])
    s["CatalogSkinBack"] = clip([240, 300], [
        layer("skin", *[kf(n, "CatalogSkinBack%d" % n, "skin", fresh=True)
                        for n in range(1, 16)])], frames=15, stops=list(range(1, 16)),
        comment="Skin backdrops: frame (kind - 1) * 3 + skin.")
    del patterns

    # The scene.
    layers = book_layers(
        "Catalog", (PAGE_X, PAGE_Y, PAGE_W, PAGE_H),
        before_tabs=[place("jumpButtonLine", "CatalogJumpLine", x=PAGE_X + PAGE_W - 2,
                           y=PAGE_Y + 20)],
        after_tabs=[place("selectedBottle", "CatalogBookmark", x=PAGE_X + PAGE_W - 58,
                          y=PAGE_Y)])
    layers += [
        place("bottles", "CatalogBottles", x=-2000, y=0),
        place("bigBottles", "CatalogBigBottles", x=-2000, y=400),
        place("discardAlert", "CatalogDiscardAlert"),
        place("fadeInOut", "CatalogFadeInOut"),
        place("tap_invalid", "CatalogTapInvalid"),
    ]
    s["CatalogScene"] = clip([640, 1120], layers, stops=[1], comment="The catalog book screen.")
    return s


def main():
    root = os.path.join(ASSETS, "catalog")
    write(os.path.join(root, "catalog_scene.json"), scene_symbols(),
          "The catalog screen and its book (tools/art/catalog_book_art.py writes this file).")
    write(os.path.join(root, "catalog_items.json"), catalog_items.symbols(),
          "Item pictures and icons of the catalog (tools/art/catalog_book_art.py writes this file).")
    write(os.path.join(root, "catalog_pages.json"), catalog_pages.symbols(),
          "The catalog's pages and completion animation (tools/art/catalog_book_art.py writes this).")


if __name__ == "__main__":
    main()
