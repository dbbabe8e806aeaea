"""The catalog's dialogs: order start and discard, reward, the three tutorial panels and the
picture-book cards. Every dialog clip follows the game's convention (catalog_art_kit.dialog_clip)."""

from catalog_art_kit import (cap, circle, clip, dialog_clip, ellipse, kf, layer, line, lin, poly,
                             rad, rect, rrect, shape, still, stroke)
from artlib import draw_bounds, read_symbols
from catalog_art_kit import SERIES, star_points

# The items are the growing screen's own pictures (Wood<n>, Flower<n> by rank 1..5 and Obj<n>),
# so an item looks the same in the bottle, the reward dialog and the picture book. Each is
# scaled to fit a reward icon and a card by the bounds of its full-grown picture.
ICON_BOX = (88, 84)
CARD_BOX = (400, 280)


# The growing screen's item pictures, read once: every icon and card here is fitted to one.
GROWING = read_symbols("growing/bottle.json")


def fit(shape_name, box):
    """Scale and y shift that fit a growing picture (standing on y 0) into a box centred on 0."""
    x, y, w, h = draw_bounds(GROWING[shape_name])
    k = min(box[0] / max(1, w), box[1] / max(1, h))
    return k, -(y + h / 2) * k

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




def stage_dialog_clip(inner, comment=None):
    """A dialog clip whose inner clip `_in` is drawn in stage coordinates (0..640, 0..1120): it
    pops in and out around the stage centre by moving as it scales."""
    def at(frame, k, alpha, span=None, tween=False, symbol=None, name=None):
        return kf(frame, symbol, name, span=span, x=320 * (1 - k), y=560 * (1 - k), scale=k,
                  alpha=alpha, tween=tween)
    keys = [at(1, 0.6, 0, span=1, symbol=inner, name="_in"), at(2, 0.6, 0, span=7, tween=True),
            at(9, 1.04, 1, span=7, tween=True), at(16, 1, 1, span=1), at(17, 1, 1, span=5, tween=True),
            at(22, 0.6, 0, span=1)]
    return clip([640, 1120], [layer("_in", keys)], frames=22,
                labels=[{"name": "open", "frame": 2}, {"name": "stop", "frame": 16},
                        {"name": "close", "frame": 17}, {"name": "end", "frame": 22}],
                stops=[1, 16, 22], comment=comment)


def text_box(box, size, colour, bold=False, align=None, wrap=False, leading=None, valign=None):
    """A text field of its own: an empty shape whose one caption the code fills."""
    return shape([], [cap("", box, size, colour, bold, align=align, wrap=wrap, leading=leading,
                          valign=valign)])


# -------------------------------------------------------------------------------------- DiscardPop

def discard_pop(sym):
    sym["DiscardPop"] = dialog_clip("DiscardPopIn", comment="Confirms the discard of the growing order: "
                                                           "frame 1 of _in plain, frame 2 to start another.")
    wilted = [rrect(-60, 20, 120, 70, 14, "#ffab91", stroke=OUT), rect(-70, 14, 140, 16, "#ff8a65", stroke=OUT),
              line([[0, 16], [6, -30], [30, -44]], "#9e9d24", 5), ellipse(18, -58, 34, 20, "#c0ca33", stroke=OUT),
              ellipse(-30, -20, 30, 16, "#c0ca33", stroke=OUT)]
    sym["DiscardPopPanel"] = panel(500, 600, "放弃订单", colour="#e65100",
                                   extra=panel_shift(wilted, 0, -170),
                                   comment="The discard dialog's panel, with a wilting pot.")
    sym["DiscardPopText1"] = shape([], [cap("要放弃正在培育的订单吗？\n培育的进度会全部消失。", [-220, -30, 440, 110], 26,
                                            INK, True, wrap=True, leading=8)])
    sym["DiscardPopText2"] = shape([], [cap("放弃正在培育的订单，\n开始培育新的订单吗？", [-220, -30, 440, 110], 26,
                                            INK, True, wrap=True, leading=8)])
    sym["DiscardPopDiscard1"] = button("放弃", *RED)
    sym["DiscardPopDiscard2"] = button("放弃并开始", *ORANGE, size=28)
    sym["DiscardPopButton"] = two_face_button("DiscardPopDiscard1", "DiscardPopDiscard2",
                                              "Frame 1: discard; frame 2: discard and start the shown order.")
    sym["DiscardPopCancel"] = button("取消", *GREY, text_colour="#424242")
    sym["DiscardPopIn"] = clip([520, 600], [
        still("DiscardPopPanel", "panel"),
        layer("text", [kf(1, "DiscardPopText1", "text"), kf(2, "DiscardPopText2", "text", fresh=True)]),
        layer("discardButton", [kf(1, "DiscardPopButton", "discardButton", span=2, x=120, y=190)]),
        layer("toClose", [kf(1, "DiscardPopCancel", "toClose", span=2, x=-120, y=190)]),
    ], frames=2, stops=[1, 2], comment="Frame 1 plain discard, frame 2 discard to start another order.")


# --------------------------------------------------------------------------------------- RewardPop

def reward_pop(sym):
    sym["RewardPop"] = stage_dialog_clip("RewardPopIn", comment="The order-completed dialog: the reward "
                                                               "items one by one, then the rectangle ad.")
    confetti = []
    colours = ["#ef5350", "#ffca28", "#66bb6a", "#42a5f5", "#ab47bc"]
    for i in range(12):
        x = (70 + (i * 23) % 70) if i % 2 == 0 else (500 + (i * 17) % 70)
        y = 196 + (i * 29) % 50
        confetti.append(rect(x, y, 10, 6, colours[i % 5], alpha=0.8))
    sym["RewardPopPanel"] = shape(
        [rrect(46, 160, 560, 820, 30, "#000000", alpha=0.18),
         rrect(40, 150, 560, 820, 30, "#fffdf5", stroke=stroke("#ffa000", 6)),
         rrect(54, 164, 532, 792, 20, stroke=stroke("#ffa000", 2, 0.4)),
         rrect(70, 250, 500, 200, 24, grad=lin(["#fff8e1", "#ffecb3"], 90)),
         rrect(150, 118, 340, 64, 30, grad=lin(["#fff176", "#ffb300"], 90), stroke=OUT),
         poly(star_points(120, 150, 5, 30, 13), "#ffd54f", stroke=OUT),
         poly(star_points(520, 150, 5, 30, 13), "#ffd54f", stroke=OUT)] + confetti,
        [cap("订单完成！", [150, 118, 340, 64], 32, "#5d4037", True),
         cap("获得了新的奖励", [60, 196, 520, 44], 24, "#8d6e63", True)],
        comment="The reward dialog's panel (stage coordinates).")
    sym["RewardPopAdPlace"] = clip([450, 375], [still("RewardPopAdRect", "rect")], stops=[1],
                                   comment="Placeholder of the 450 x 375 rectangle ad.")
    sym["RewardPopAdRect"] = shape([rect(0, 0, 450, 375, "#000000", alpha=0)])
    sym["RewardPopAdBack"] = shape(
        [rrect(0, 0, 450, 375, 24, grad=lin(["#e8f5e9", "#c8e6c9"], 90), stroke=stroke("#81c784", 3)),
         circle(225, 150, 70, "#ffffff", alpha=0.7), ellipse(170, 150, 110, 70, "#a5d6a7", stroke=OUT),
         line([[225, 190], [225, 120]], "#558b2f", 5), circle(225, 110, 22, "#f48fb1", stroke=OUT),
         circle(225, 110, 9, "#fff59d")],
        [cap("谢谢你的细心培育！", [0, 250, 450, 50], 26, "#2e7d32", True),
         cap("去目录看看下一个订单吧", [0, 296, 450, 40], 22, "#558b2f")],
        comment="Shown in the ad's place while no ad is served.")
    sym["RewardPopClose"] = button("关闭", *GREEN)
    for i in range(1, 5):
        sym[f"RewardPopName{i}"] = text_box([0, 0, 150, 40], 22, INK, True)
    layers = [still("RewardPopPanel", "panel"),
              still("RewardPopAdBack", "adBack", 95, 480),
              still("RewardPopAdPlace", "ad", 95, 480)]
    for i in range(1, 5):
        layers.append(still("RewardIcon", f"icon{i}", 324, 330))
    for i in range(1, 5):
        layers.append(still(f"RewardPopName{i}", f"nameText{i}", 0, 410))
    layers.append(still("RewardPopClose", "toClose", 320, 905))
    sym["RewardPopIn"] = clip([640, 1120], layers, stops=[1],
                              comment="Drawn in stage coordinates: the icons are placed around x 324.")

    sym["RewardIcon"] = reward_icon()
    sym["RewardIconPlate"] = shape([circle(0, 0, 50, grad=rad(["#ffffff", "#ffe082"]), stroke=stroke("#ffb300", 4))])
    # Fixes the icon's width from its first frame on: the dialog spaces the icons by it.
    sym["RewardIconArea"] = shape([rect(-52, -60, 104, 120, "#ffffff", alpha=0)])
    sym["RewardIconMystery"] = shape([circle(0, 0, 44, "#ffe0b2", alpha=0.9)],
                                     [cap("?", [-44, -44, 88, 88], 48, "#ffb300", True)])
    sym["RewardIconSparkle"] = shape([poly(star_points(0, 0, 4, 70, 10), "#fff59d", alpha=0.9),
                                      poly(star_points(0, 0, 4, 40, 6, rot=-45), "#ffffff")])
    sym["RewardPlantIcons"] = clip([120, 120], [layer("icons", [
        kf(1, "RewardItemIcons1", "icon1"), kf(2, "RewardItemIcons2", "icon2", fresh=True),
        kf(3, "RewardItemIcons3", "icon3", fresh=True)])], frames=3, stops=[1, 2, 3],
        comment="A reward item's picture: frame = kind (1 tree, 2 flower, 3 object); iconK has a frame per item.")
    sym["RewardItemIcons1"] = item_frames("Wood{}_5", 10, "The ten trees, full grown.")
    sym["RewardItemIcons2"] = item_frames("Flower{}_5", 40, "The forty flowers in bloom.")
    sym["RewardItemIcons3"] = item_frames("Obj{}", 50, "The fifty objects.")
    badge = [("树木", "#6d4c41"), ("花", "#d81b60"), ("摆件", "#1565c0")]
    keys = []
    for k, (label, colour) in enumerate(badge, 1):
        sym[f"RewardBadge{k}"] = shape([rrect(-36, -15, 72, 30, 15, colour, stroke=stroke("#ffffff", 2))],
                                       [cap(label, [-36, -15, 72, 30], 18, "#ffffff", True)])
        keys.append(kf(k, f"RewardBadge{k}", "badge", fresh=True))
    sym["RewardBadge"] = clip([72, 30], [layer("badge", keys)], frames=3, stops=[1, 2, 3],
                              comment="The kind badge of a reward item, frame = kind.")


def item_frames(pattern, count, comment):
    keys = []
    for n in range(1, count + 1):
        k, dy = fit(pattern.format(n), ICON_BOX)
        keys.append(kf(n, pattern.format(n), "item", x=0, y=dy - 6, scale=k, fresh=True))
    return clip([120, 120], [layer("item", keys)], frames=count, stops=list(range(1, count + 1)), comment=comment)


def reward_icon():
    def pop(symbol, name, y=0, start=0.2):
        return [kf(1, symbol, name, span=2, x=0, y=y, scale=start, alpha=0),
                kf(3, span=7, x=0, y=y, scale=start, alpha=0, tween=True),
                kf(10, span=4, x=0, y=y, scale=1.15, alpha=1, tween=True),
                kf(14, span=16, x=0, y=y, scale=1, alpha=1)]
    layers = [
        layer("area", [kf(1, "RewardIconArea", "area", span=29)]),
        layer("plate", pop("RewardIconPlate", "plate", start=0.6)),
        layer("mystery", [kf(1, "RewardIconMystery", "mystery", span=3, x=0, y=0),
                          kf(4, span=4, x=0, y=0, scale=1, alpha=1, tween=True),
                          kf(8, span=1, x=0, y=0, scale=0.2, alpha=0), kf(9, empty=True, span=21)]),
        layer("_in", pop("RewardPlantIcons", "_in")),
        layer("_in2", pop("RewardBadge", "_in2", y=46)),
        layer("sparkle", [kf(1, empty=True, span=11), kf(12, "RewardIconSparkle", "sparkle", span=8, x=40, y=-40,
                                                          scale=0.2, alpha=1, tween=True),
                          kf(20, span=8, x=40, y=-40, scale=1.2, alpha=0), kf(28, empty=True, span=2)]),
    ]
    return clip([130, 150], layers, frames=29, stops=[2, 29],
                actions=[{"frame": 15, "do": "sound", "id": "seHoushuKira"}],
                comment="One reward item: goes on from 1 to 2 and rests (item hidden); played from 3 the "
                        "item comes into view with a sparkle (sound at 15) and stops shown on 29.")


# ------------------------------------------------------------------------------ tutorial panels

PANELS = [
    ("UseCatalogPop", "目录开放啦！", "#43a047",
     "完成了第一个订单，\n订单目录已经可以使用了！\n在目录里能看到全部50个订单，\n选择下一个想培育的瓶中花园吧。\n"
     "完成订单后，会有新的订单开放。", "book"),
    ("ManualPSummaryPop", "培育的要点", "#1e88e5",
     "① 用喷雾保持瓶子湿润，\n    越湿润，长得越快。\n② 收集瓶子上方的小精灵。\n③ 所有植物长到第5阶段，\n    订单就完成了！", "spray"),
    ("MilestonePop", "今后的目标", "#e65100",
     "完成订单能得到新的花、树木和摆件。\n用它们来装饰自由瓶吧！\n集齐50个订单，\n成为真正的瓶中花园大师！", "trophy"),
]


def panel_picture(kind):
    if kind == "book":
        return [rrect(-110, -70, 100, 140, 10, "#43a047", stroke=OUT), rrect(10, -70, 100, 140, 10, "#66bb6a", stroke=OUT),
                rect(-100, -58, 80, 116, "#fffdf5"), rect(20, -58, 80, 116, "#fffdf5"),
                circle(-60, -10, 22, "#b3e5fc", stroke=OUT), circle(60, -10, 22, "#c5e1a5", stroke=OUT),
                rect(-90, 30, 60, 8, "#e0e0e0"), rect(30, 30, 60, 8, "#e0e0e0")]
    if kind == "spray":
        return [rrect(-80, -20, 70, 100, 16, "#4fc3f7", stroke=OUT), rect(-60, -50, 30, 30, "#0288d1", stroke=OUT),
                rect(-30, -46, 40, 12, "#0288d1", stroke=OUT),
                circle(30, -40, 6, "#81d4fa"), circle(46, -30, 5, "#81d4fa"), circle(40, -52, 4, "#81d4fa"),
                circle(90, 10, 26, grad=rad(["#fff59d", "#aed581"]), stroke=OUT), circle(84, 4, 4, "#3e2723"),
                circle(98, 4, 4, "#3e2723")]
    return [poly([[-50, -70], [50, -70], [40, -10], [0, 10], [-40, -10]], "#ffca28", stroke=OUT),
            rect(-12, 10, 24, 30, "#ffb300", stroke=OUT), rrect(-50, 40, 100, 24, 8, "#8d6e63", stroke=OUT),
            poly(star_points(0, -40, 5, 20, 9), "#fff8e1")]


def tutorial_panels(sym):
    for name, heading, colour, text, pic in PANELS:
        sym[name] = dialog_clip(name + "In", comment=f"Tutorial panel after the first completion: {heading}")
        sym[name + "Panel"] = panel(540, 700, heading, colour=colour,
                                    extra=[*panel_shift(panel_picture(pic), 0, -170)],
                                    captions=[cap(text, [-220, -70, 440, 250], 24, INK, align="left", wrap=True,
                                                  leading=10)])
        sym[name + "In"] = clip([560, 760], [still(name + "Panel", "panel"),
                                             still("TutorialPanelClose", "toClose", 0, 260)], stops=[1])
    sym["TutorialPanelClose"] = button("知道了", *GREEN)


def panel_shift(draw, dx, dy):
    out = []
    for d in draw:
        d = dict(d)
        for key in ("rect", "roundRect", "ellipse"):
            if key in d:
                v = list(d[key])
                v[0] += dx
                v[1] += dy
                d[key] = v
        if "circle" in d:
            v = list(d["circle"])
            v[0] += dx
            v[1] += dy
            d["circle"] = v
        if "polygon" in d:
            d["polygon"] = [[p[0] + dx, p[1] + dy] for p in d["polygon"]]
        if "line" in d:
            d["line"] = [[p[0] + dx, p[1] + dy] for p in d["line"]]
        out.append(d)
    return out


# ---------------------------------------------------------------------------------- Zukan cards

def arrow(direction):
    sx = 1 if direction > 0 else -1
    return shape([circle(0, 0, 34, grad=rad(["#fff59d", "#ffb300"]), stroke=OUT),
                  poly([[-10 * sx, -16], [14 * sx, 0], [-10 * sx, 16]], "#5d4037")])


def zukan_cards(sym):
    sym["ZukanPlantPop"] = dialog_clip("ZukanPlantPopIn", comment="Picture-book card of a flower (frame 1 of "
                                                                  "_in) or a tree (frame 2), stages 1 to 5.")
    sym["ZukanObjPop"] = dialog_clip("ZukanObjPopIn", comment="Picture-book card of an object on a stand "
                                                              "of the series.")
    for key, heading, colour in (("Flower", "花图鉴", "#d81b60"), ("Tree", "树木图鉴", "#6d4c41"),
                                 ("Obj", "摆件图鉴", "#1565c0")):
        sym[f"Zukan{key}Panel"] = panel(540, 820, heading, colour=colour,
                                        extra=[rrect(-230, -330, 460, 330, 24, grad=lin(["#e1f5fe", "#fffde7"], 90),
                                                     stroke=stroke("#bcaaa4", 3))])
    sym["ZukanNameText"] = text_box([-240, 16, 480, 50], 34, INK, True)
    sym["ZukanSetsumeiText"] = text_box([0, 120, 460, 160], 22, "#5d4037", align="left", leading=10,
                                        valign="top")
    sym["ZukanSetsumeiFrame"] = shape([rrect(-240, 100, 480, 180, 18, "#fff8e1", stroke=stroke("#d7ccc8", 3))])
    # Buttons are clips: a plain shape takes no taps of its own.
    sym["ZukanArrowLeftFace"] = arrow(-1)
    sym["ZukanArrowRightFace"] = arrow(1)
    sym["ZukanArrowLeft"] = clip([70, 70], [still("ZukanArrowLeftFace", "face")], stops=[1])
    sym["ZukanArrowRight"] = clip([70, 70], [still("ZukanArrowRightFace", "face")], stops=[1])
    sym["ZukanClose"] = button("关闭", *GREEN)
    sym["ZukanFlowerPictures"] = picture_frames("Flower", 40,
                                                "Flower pictures: frame n holds _in<n>, frames 1..5 its stages.")
    sym["ZukanTreePictures"] = picture_frames("Wood", 10,
                                              "Tree pictures: frame n holds _in<n>, frames 1..5 its stages.")
    sym["ZukanPlantPopIn"] = clip([560, 880], [
        layer("panel", [kf(1, "ZukanFlowerPanel", "panel"), kf(2, "ZukanTreePanel", "panel", fresh=True)]),
        layer("plant_mc", [kf(1, "ZukanFlowerPictures", "plant_mc", x=0, y=-40),
                           kf(2, "ZukanTreePictures", "plant_mc", x=0, y=-40, fresh=True)]),
        layer("_namae", [kf(1, "ZukanNameText", "_namae"), kf(2, "ZukanNameText", "_namae", fresh=True)]),
        layer("_setsumei_waku", [kf(1, "ZukanSetsumeiFrame", "_setsumei_waku"),
                                 kf(2, "ZukanSetsumeiFrame", "_setsumei_waku", fresh=True)]),
        layer("_setsumei", [kf(1, "ZukanSetsumeiText", "_setsumei"),
                            kf(2, "ZukanSetsumeiText", "_setsumei", fresh=True)]),
        layer("arrow_left", [kf(1, "ZukanArrowLeft", "arrow_left", span=2, x=-200, y=-170)]),
        layer("arrow_right", [kf(1, "ZukanArrowRight", "arrow_right", span=2, x=200, y=-170)]),
        layer("toClose", [kf(1, "ZukanClose", "toClose", span=2, x=0, y=340)]),
    ], frames=2, stops=[1, 2], comment="Frame 1 the flower card, frame 2 the tree card; the arrows and the "
                                       "close button are the same objects on both.")
    sym["ZukanObjPictures"] = clip([200, 200], [layer("obj", [
        kf(n, f"Obj{n}", "obj", x=0, y=-4, scale=fit(f"Obj{n}", (300, 200))[0], fresh=True)
        for n in range(1, 51)])],
        frames=50, stops=list(range(1, 51)), comment="Object pictures, frame = object number.")
    stands = []
    for s in range(1, 6):
        sym[f"ZukanObjStand{s}"] = shape(
            [ellipse(-170, -30, 340, 70, SERIES_DARK[s - 1], stroke=OUT),
             ellipse(-160, -40, 320, 60, SERIES_LIGHT[s - 1], stroke=OUT)],
            # The caption stands under the rim, clear of the object's number plate.
            [cap(SERIES[s - 1][0] + "之瓶的摆件", [-160, 44, 320, 30], 20, SERIES_DARK[s - 1], True)])
        stands.append(kf(s, f"ZukanObjStand{s}", "stand", fresh=True))
    sym["ZukanObjStands"] = clip([340, 110], [layer("stand", stands)], frames=5, stops=[1, 2, 3, 4, 5],
                                 comment="The stand under an object card's picture, frame = series.")
    sym["ZukanObjPopIn"] = clip([560, 880], [
        still("ZukanObjPanel", "panel"),
        still("ZukanObjStands", "objStand", 0, -80),
        still("ZukanObjPictures", "obj_mc", 0, -100),
        still("ZukanNameText", "_namae", 0, 20),
        still("ZukanClose", "toClose", 0, 340),
    ], stops=[1])


def picture_frames(base, count, comment):
    # Every stage of an item at the scale of its full-grown picture, standing on the same ground.
    keys = []
    for n in range(1, count + 1):
        k, _ = fit(f"{base}{n}_5", CARD_BOX)
        keys.append(kf(n, f"{base}{n}", f"_in{n}", x=0, y=-12, scale=k, fresh=True))
    return clip([400, 300], [layer("picture", keys)], frames=count, stops=list(range(1, count + 1)),
                comment=comment)


def dialog_symbols():
    sym = {}
    series_badges(sym)
    grow_pop(sym)
    discard_pop(sym)
    reward_pop(sym)
    tutorial_panels(sym)
    zukan_cards(sym)
    return sym
