"""The catalog's dialogs: order start and discard, reward, the three tutorial panels and the
picture-book cards. Every dialog clip follows the game's convention (catalog_art_kit.dialog_clip)."""

from catalog_art_kit import (cap, circle, clip, dialog_clip, ellipse, kf, layer, line, lin, poly,
                             rad, rect, rrect, shape, still, stroke)
from catalog_art_items import FLOWERS, OBJECTS, SERIES, TREES, star_points

INK = "#4e342e"
OUT = stroke("#4e342e", 3, 0.8)
SERIES_DARK = ["#388e3c", "#1565c0", "#c62828", "#ef6c00", "#0288d1"]
SERIES_LIGHT = ["#c8e6c9", "#bbdefb", "#ffcdd2", "#ffe0b2", "#e1f5fe"]


def panel(w, h, heading=None, colour="#43a047", comment=None, extra=None, captions=None):
    d = [rrect(-w / 2 + 6, -h / 2 + 10, w, h, 30, "#000000", alpha=0.18),
         rrect(-w / 2, -h / 2, w, h, 30, "#fffdf5", stroke=stroke(colour, 6)),
         rrect(-w / 2 + 14, -h / 2 + 14, w - 28, h - 28, 20, stroke=stroke(colour, 2, 0.4))]
    caps = list(captions or [])
    if heading:
        d.append(rrect(-170, -h / 2 - 30, 340, 64, 30, grad=lin(["#fff176", "#ffb300"], 90), stroke=OUT))
        caps.append(cap(heading, [-170, -h / 2 - 30, 340, 64], 30, "#5d4037", True, name="heading"))
    return shape(d + (extra or []), caps, comment=comment)


def button(text, light, dark, w=220, h=80, text_colour="#ffffff", size=30):
    return shape([rrect(-w / 2, -h / 2 + 6, w, h, 26, "#000000", alpha=0.2),
                  rrect(-w / 2, -h / 2, w, h, 26, grad=lin([light, dark], 90), stroke=OUT)],
                 [cap(text, [-w / 2, -h / 2, w, h], size, text_colour, True, name="label")])


GREEN = ("#9ccc65", "#388e3c")
GREY = ("#eeeeee", "#9e9e9e")
ORANGE = ("#ffb74d", "#e65100")
RED = ("#ef9a9a", "#c62828")


def two_face_button(face1, face2, comment):
    return clip([240, 90], [layer("face", [kf(1, face1, "face"), kf(2, face2, "face", fresh=True)])],
                frames=2, stops=[1, 2], comment=comment)


def close_cross():
    return shape([circle(0, 0, 30, grad=rad(["#ffab91", "#e64a19"]), stroke=OUT),
                  line([[-11, -11], [11, 11]], "#ffffff", 6), line([[11, -11], [-11, 11]], "#ffffff", 6)])


# ----------------------------------------------------------------------------------------- GrowPop

def grow_pop(sym):
    sym["GrowPop"] = dialog_clip("GrowPopIn", comment="The order dialog: start an order, or (frame 2 of "
                                                     "_in) give up the growing one for the shown order.")
    sym["GrowPopPanel"] = panel(520, 760, comment="The order dialog's panel.")
    sym["GrowPopHeading1"] = shape([rrect(-170, -410, 340, 64, 30, grad=lin(["#fff176", "#ffb300"], 90), stroke=OUT)],
                                   [cap("开始培育", [-170, -410, 340, 64], 32, "#5d4037", True)])
    sym["GrowPopHeading2"] = shape([rrect(-170, -410, 340, 64, 30, grad=lin(["#ffcc80", "#f4511e"], 90), stroke=OUT)],
                                   [cap("更换订单", [-170, -410, 340, 64], 32, "#ffffff", True),
                                    cap("正在培育的订单会被放弃。\n改种这个订单吗？", [-230, 190, 460, 70], 22,
                                        "#c62828", True, wrap=True)])
    sym["GrowPopNote1"] = shape([], [cap("培育这个瓶中花园吧！", [-230, 200, 460, 50], 24, "#558b2f", True)])
    sym["GrowPopPictureFrame"] = shape([rrect(-160, -300, 320, 360, 24, grad=lin(["#e1f5fe", "#fffde7"], 90),
                                              stroke=stroke("#8d6e63", 4))])
    sym["GrowPopPictureArea"] = clip([300, 340], [still("GrowPopPictureAreaRect", "area")], stops=[1],
                                     comment="Where the order's picture goes (300 x 340 from its top left).")
    sym["GrowPopPictureAreaRect"] = shape([rect(0, 0, 300, 340, "#ffffff", alpha=0)])
    sym["GrowPopTitleTexts"] = shape([rect(-200, 44, 400, 3, "#bcaaa4")],
                                     [cap("", [-240, -44, 480, 40], 24, "#8d6e63", True, name="numberText"),
                                      cap("", [-240, -6, 480, 48], 34, INK, True, name="titleText")])
    sym["GrowPopBottleIcon"] = series_icon_clip("The series badge of the shown order, frame = series.")
    sym["GrowPopToCloseCancel"] = button("关闭", *GREY, text_colour="#424242")
    sym["GrowPopToCloseProceed"] = button("更换", *ORANGE)
    sym["GrowPopStartGrow"] = button("开始培育", *GREEN)
    sym["GrowPopStartCancel"] = button("取消", *GREY, text_colour="#424242")
    sym["GrowPopToClose"] = two_face_button("GrowPopToCloseCancel", "GrowPopToCloseProceed",
                                            "Frame 1: closes the dialog; frame 2 (discard form): proceeds.")
    sym["GrowPopGrowStart"] = two_face_button("GrowPopStartGrow", "GrowPopStartCancel",
                                              "Frame 1: starts the order; frame 2 (discard form): cancels.")
    sym["GrowPopIn"] = clip([560, 840], [
        still("GrowPopPanel", "panel"),
        layer("heading", [kf(1, "GrowPopHeading1", "heading"), kf(2, "GrowPopHeading2", "heading", fresh=True)]),
        layer("note", [kf(1, "GrowPopNote1", "note"), kf(2, empty=True)]),
        layer("pictureFrame", [kf(1, "GrowPopPictureFrame", "pictureFrame", span=2, x=0, y=-30)]),
        layer("pictureAria", [kf(1, "GrowPopPictureArea", "pictureAria", span=2, x=-150, y=-320)]),
        layer("bottleIcon", [kf(1, "GrowPopBottleIcon", "bottleIcon", span=2, x=-205, y=-300)]),
        layer("titleTexts", [kf(1, "GrowPopTitleTexts", "titleTexts", span=2, x=0, y=120)]),
        layer("toClose", [kf(1, "GrowPopToClose", "toClose", span=2, x=-125, y=310)]),
        layer("growStartButton", [kf(1, "GrowPopGrowStart", "growStartButton", span=2, x=125, y=310)]),
    ], frames=2, stops=[1, 2], comment="Frame 1 the start form, frame 2 the discard form; the children are "
                                       "the same objects on both frames.")


def series_icon_clip(comment):
    keys = [kf(s, f"CatalogSeriesBadge{s}", "badge", fresh=True) for s in range(1, 6)]
    return clip([80, 80], [layer("badge", keys)], frames=5, stops=[1, 2, 3, 4, 5], comment=comment)


def series_badges(sym):
    for s in range(1, 6):
        glyph = SERIES[s - 1][0]
        sym[f"CatalogSeriesBadge{s}"] = shape(
            [circle(0, 0, 40, grad=rad([SERIES_LIGHT[s - 1], SERIES_DARK[s - 1]]), stroke=OUT),
             circle(0, 0, 31, "#ffffff", alpha=0.85)],
            [cap(glyph, [-40, -40, 80, 80], 30 if len(glyph) == 1 else 22, SERIES_DARK[s - 1], True)],
            comment=f"Badge of series {s} ({glyph}).")


def dialog_symbols():
    sym = {}
    series_badges(sym)
    grow_pop(sym)
    return sym
