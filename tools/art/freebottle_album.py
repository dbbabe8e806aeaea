"""The free-bottle album: FreeBottleScene with its book, cover, riffle, tabs and arrows, its three
pages (contents, section index, bottle page), the drawing clips of its pictures, and the create
dialog and the bottle card.

Layout on the 640 x 1120 stage, between the top bar (to 230) and the bottom bar (from 1000): the
shown page is 560 x 740 at (40, 246), as in the catalog, so both books share the paper
PageImageFront; the left-hand page `book_position` lies off the screen at (-520, 246). The tabs
stand out of the right edge, the arrows and the page number sit in the page's bottom strip
(from 920), which the pages keep free.

A bottle page holds four slots of 240 x 290 in two rows. A slot shows its bottle's background
(216 x 234) with the bottle picture over it and a picture frame around both; the picture area
is shown at 0.6 and holds a picture drawn at 360 x 390 from `picture_origin`, whose bottle
display stands in those 360 x 390 with its glass's foot near the bottom.
"""

from artlib import (book_layers, cap, clip, grad, kf, layer, place, riffle_layers, shape,
                    stroke, text_shape)
import freebottle_backgrounds as bgs

PAGE_X, PAGE_Y, PAGE_W, PAGE_H = 40, 246, 560, 740
INK = "#4e342e"
PAPER = "#fbf5e6"
LEATHER = ["#8e3b46", "#5e2430"]
LEATHER_DARK = "#3d141c"
GOLD = "#e2bf62"
# The five sections' colours (bottles 1-20, 21-40, ...).
SEC = ["#5f9e55", "#4a8cc4", "#d0704c", "#c79a2e", "#6f9fc4"]
SEC_LIGHT = ["#e4f2dd", "#dcebf7", "#f8e2d9", "#f6ecd0", "#e3eff8"]
KIND_NAMES = ["森之瓶", "海之瓶", "和之瓶", "砂漠之瓶", "雪之瓶"]

SLOT_W, SLOT_H = 240, 290
SLOTS = [(60, 322), (340, 322), (60, 626), (340, 626)]
BACK_X, BACK_Y, BACK_W, BACK_H = 12, 12, 216, 234
PIC_W, PIC_H = 360, 390          # the picture's own size (shown at 0.6: 216 x 234)
AREA_SCALE = 0.6
THUMB = 80                        # thumbnails of the section index page
ROW_X, ROW_Y, ROW_W, ROW_H, ROW_PITCH = 60, 328, 520, 112, 118
ICON_W, ICON_H = 96, 104


def rrect(x, y, w, h, r, fill=None, **kw):
    d = {"roundRect": [x, y, w, h, r]}
    if fill:
        d["fill"] = fill
    d.update(kw)
    return d


def rect(x, y, w, h, fill=None, **kw):
    d = {"rect": [x, y, w, h]}
    if fill:
        d["fill"] = fill
    d.update(kw)
    return d


def circle(cx, cy, r, fill=None, **kw):
    d = {"circle": [cx, cy, r]}
    if fill:
        d["fill"] = fill
    d.update(kw)
    return d


def poly(pts, fill=None, **kw):
    d = {"polygon": pts}
    if fill:
        d["fill"] = fill
    d.update(kw)
    return d


def line(pts, color, width=2, alpha=None):
    d = {"line": pts, "stroke": stroke(color, width)}
    if alpha is not None:
        d["alpha"] = alpha
    return d


def dashed_box(x, y, w, h, color, dash=14, gap=9, width=3):
    """A dashed outline as short lines."""
    out = []
    for (ax, ay, bx, by) in ((x, y, x + w, y), (x + w, y, x + w, y + h),
                             (x + w, y + h, x, y + h), (x, y + h, x, y)):
        length = ((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5
        t = 0
        while t < length:
            e = min(t + dash, length)
            out.append(line([[ax + (bx - ax) * t / length, ay + (by - ay) * t / length],
                             [ax + (bx - ax) * e / length, ay + (by - ay) * e / length]],
                            color, width))
            t = e + gap
    return out


def lock(cx, cy, s=1.0, color="#9e9e9e"):
    return [rrect(cx - 16 * s, cy - 28 * s, 32 * s, 34 * s, 14 * s,
                  stroke=stroke(color, 6 * s)),
            rrect(cx - 24 * s, cy - 8 * s, 48 * s, 38 * s, 8 * s, color),
            circle(cx, cy + 8 * s, 5 * s, "#ffffff"),
            rect(cx - 2 * s, cy + 8 * s, 4 * s, 12 * s, "#ffffff")]


def glass_outline(cx, cy, s, color, width=3):
    """A simple bottle outline standing on (cx, cy)."""
    pts = [[-18, -100], [18, -100], [18, -78], [44, -58], [48, -40], [48, -8], [40, 0],
           [-40, 0], [-48, -8], [-48, -40], [-44, -58], [-18, -78], [-18, -100]]
    return [line([[cx + x * s, cy + y * s] for x, y in pts], color, width),
            rrect(cx - 22 * s, cy - 112 * s, 44 * s, 14 * s, 5 * s, color, alpha=0.6)]


def background_clip(w, h, ground_y, comment):
    """15 frames: background n cut to w x h from the top left, its ground line (720 of 1120)
    at ground_y; frame (kind - 1) * 3 + variant."""
    s = w / 640.0
    dy = round(ground_y - 720 * s, 2)
    keys = []
    for n in range(1, 16):
        k, v = (n - 1) // 3 + 1, (n - 1) % 3 + 1
        keys.append(kf(n, bgs.name(k, v), "pic", x=0, y=dy, scale=round(s, 5), fresh=True))
    return {
        "type": "clip", "size": [w, h], "frames": 15, "stops": list(range(1, 16)),
        "layers": [layer("pic", *keys, mask="mask"),
                   layer("mask", kf(1, "FreeMaskRect%dx%d" % (w, h), "maskRect", span=15))],
        "comment": comment}


def mask_rect(w, h):
    return shape([rect(0, 0, w, h, "#ffffff")])


# ---------------------------------------------------------------------------------- the book


def book_symbols(s):
    s["FreeSceneBack"] = {
        "type": "bitmap", "size": [640, 1120],
        "gradient": grad(["#c9d8c5", "#a9bfa4", "#8ea58a"], 90),
        "pattern": {"kind": "dots", "size": 32, "color": "#ffffff", "alpha": 0.18},
        "comment": "The table cloth the album lies on."}
    s["FreeBookBackDraw"] = shape([
        rrect(PAGE_X - 16, PAGE_Y - 12, PAGE_W + 36, PAGE_H + 26, 14,
              gradient=grad(LEATHER, 90), stroke=stroke(LEATHER_DARK, 3)),
        rect(PAGE_X + PAGE_W - 2, PAGE_Y + 6, 12, PAGE_H - 4, "#ede3cb",
             stroke=stroke("#cbbd99", 1)),
        rect(PAGE_X + 4, PAGE_Y + PAGE_H - 2, PAGE_W + 2, 10, "#e6dabd",
             stroke=stroke("#cbbd99", 1)),
        rect(PAGE_X, PAGE_Y, PAGE_W, PAGE_H, PAPER),
        rect(PAGE_X, PAGE_Y, PAGE_W, PAGE_H, gradient=grad(
            ["#000000", "#000000", "#000000"], 0, alphas=[0.22, 0.05, 0], ratios=[0, 0.05, 0.12])),
        rect(PAGE_X - 16, PAGE_Y - 12, 14, PAGE_H + 26, LEATHER_DARK, alpha=0.6),
        # the photo corners' dots along the spine, an album's binding
        *[circle(PAGE_X - 9, PAGE_Y + 40 + i * 66, 4, GOLD, alpha=0.8) for i in range(11)],
    ], comment="The open album: its leather board, the page stack and the shown page's paper.")
    s["FreeBookBack"] = clip([640, 1120], [place("draw", "FreeBookBackDraw")], stops=[1])
    s["FreeMarkerRect"] = shape([rect(0, 0, PAGE_W, PAGE_H, "#ff00ff", alpha=0.2)])
    s["FreeBookPosition"] = clip([PAGE_W, PAGE_H], [place("rect", "FreeMarkerRect")], stops=[1],
                                 comment="Size and place of the left-hand page.")
    s["FreePageCount"] = text_shape("count_text", [-60, -16, 120, 32], "P1", size=22, color=INK,
                                    bold=True)
    for side, tip in (("Left", -1), ("Right", 1)):
        pts = [[-10 * tip, -14], [14 * tip, 0], [-10 * tip, 14]]
        s["FreeArrow%sDraw" % side] = shape([
            circle(0, 0, 30, gradient=grad(["#c46a74", "#8e3b46"], 90),
                   stroke=stroke(LEATHER_DARK, 3)),
            poly(pts, "#ffffff")])
        s["FreeArrow" + side] = clip([60, 60], [place("face", "FreeArrow%sDraw" % side)],
                                     stops=[1])

    # Tabs: 1 resting, 2 the shown section's (standing out), 3 not reachable yet (greyed, locked).
    labels = ["目\n录"] + ["%d\n~\n%d" % (20 * k + 1, 20 * k + 20) for k in range(5)]
    colors = ["#8d6e63"] + SEC
    s["FreeTabArea"] = shape([rect(0, 0, 44, 104, "#000000", alpha=0.01)])
    s["FreeTabDummy"] = clip([44, 104], [place("area", "FreeTabArea")], stops=[1])
    for k in range(6):
        c = colors[k]
        faces = []
        for f, (dx, alpha, fill, edge, text_color) in enumerate([
                (0, 0.8, c, "#5d4037", "#ffffff"), (4, 1.0, c, "#ffffff", "#ffffff"),
                (0, 1.0, "#cfc8c0", "#a1887f", "#8d8078")], start=1):
            draw = [rrect(-4 + dx, 0, 38, 104, 8, fill, alpha=alpha, stroke=stroke(edge, 2))]
            caps = [cap(labels[k], [dx - 2, 4, 34, 96], size=15 if k else 18, color=text_color,
                        bold=True, wrap=True, leading=-3)]
            if f == 3:
                caps = [cap(labels[k], [dx - 2, 4, 34, 70], size=14, color=text_color,
                            bold=True, wrap=True, leading=-3)]
                draw += lock(15, 86, 0.36, "#8d8078")
            s["FreeTab%dFace%d" % (k + 1, f)] = shape(draw, caps)
        s["FreeTab%d" % (k + 1)] = clip([50, 104], [
            layer("face", kf(1, "FreeTab%dFace1" % (k + 1), "face"),
                  kf(2, "FreeTab%dFace2" % (k + 1), "face", fresh=True),
                  kf(3, "FreeTab%dFace3" % (k + 1), "face", fresh=True)),
            place("dummy", "FreeTabDummy", visible=False)], frames=3, stops=[1, 2, 3],
            comment="Jump tab: 1 normal, 2 the shown section's, 3 disabled.")

    # The riffle of a jump: the page being left turns, blank leaves riffle past (artlib).
    s["FreeRiffleLeafDraw"] = shape([
        rect(0, 0, PAGE_W, PAGE_H, gradient=grad(["#e2d3ad", "#f7efdb", "#efe3c4"], 0),
             stroke=stroke("#cdbb8f", 1))])
    s["FreeRiffleLeaf"] = clip([PAGE_W, PAGE_H], [place("draw", "FreeRiffleLeafDraw")], stops=[1])
    s["FreeFirstPage"] = clip([PAGE_W, PAGE_H], [], stops=[1],
                              comment="Holds the riffle's page pictures, centred.")
    s["FreePageSkipAnime"] = clip(
        [640, 1120], riffle_layers("FreeRiffleLeaf", "FreeFirstPage",
                                   (PAGE_X, PAGE_Y, PAGE_W, PAGE_H)),
        frames=18, stops=[1, 18], comment="The riffle of a jump: 18 frames, firstPage from 2.")

    # The cover: leather with a gold frame, three little bottles and the album's title.
    bottles = []
    for (bx, by, sc, tint) in ((PAGE_W / 2 - 120, 520, 0.9, "#c8e6c9"),
                               (PAGE_W / 2, 540, 1.15, "#bbdefb"),
                               (PAGE_W / 2 + 120, 520, 0.9, "#ffe0b2")):
        bottles += [rrect(bx - 44 * sc, by - 58 * sc, 88 * sc, 58 * sc, 16 * sc, tint,
                          alpha=0.9),
                    *glass_outline(bx, by, sc, GOLD, 3)]
    s["FreeCoverDraw"] = shape([
        rrect(-16, -12, PAGE_W + 36, PAGE_H + 26, 14, gradient=grad(LEATHER, 90),
              stroke=stroke(LEATHER_DARK, 3)),
        rrect(22, 26, PAGE_W - 24, PAGE_H - 52, 12, stroke=stroke(GOLD, 4)),
        rrect(34, 38, PAGE_W - 48, PAGE_H - 76, 8, stroke=stroke(GOLD, 1.5)),
        rrect(PAGE_W / 2 - 200, 360, 400, 240, 20, "#ffffff", alpha=0.08,
              stroke=stroke(GOLD, 2)),
        *bottles,
        rect(-16, -12, 18, PAGE_H + 26, LEATHER_DARK, alpha=0.7)],
        [cap("自由瓶相册", [0, 130, PAGE_W, 80], size=58, color="#f3d77a", bold=True),
         cap("Verdalis · 我的瓶中花园", [0, 214, PAGE_W, 40], size=24, color="#ecd9b0"),
         cap("一页四个瓶子 · 最多一百个", [0, 630, PAGE_W, 40], size=22, color="#ecd9b0")])
    s["FreeStartAnimation"] = clip([640, 1120], [
        layer("cover",
              kf(1, "FreeCoverDraw", "cover", x=PAGE_X, y=PAGE_Y, span=1),
              kf(2, x=PAGE_X, y=PAGE_Y, scaleX=1, tween=True, span=12),
              kf(14, x=PAGE_X, y=PAGE_Y, scaleX=0.02, alpha=0.6, span=1),
              kf(15, empty=True))], frames=15, stops=[1, 15],
        comment="The cover opening: played from frame 2 it stops on 15.")

    s["FreeTapInvalidRect"] = shape([rect(0, 0, 640, 1120, "#000000")])
    s["FreeTapInvalid"] = clip([640, 1120], [
        layer("rect", kf(1, "FreeTapInvalidRect", "rect", alpha=0))], stops=[1],
        comment="Takes every tap while shown; fully transparent.")

    # The thumbnails' drawing clip (never seen): background and bottle in 80 x 80.
    s["FreeMaskRect%dx%d" % (THUMB, THUMB)] = mask_rect(THUMB, THUMB)
    s["FreeThumbBackground"] = background_clip(THUMB, THUMB, 58, "Thumbnail backgrounds.")
    s["FreeThumbOrigin"] = clip([THUMB, THUMB], [
        place("_terrarium", "TerrariumALL", x=THUMB / 2, y=56, scale=0.09)],
        comment="Holds the thumbnail's bottle display.")
    s["FreeSmallBottles"] = clip([THUMB, THUMB], [
        place("bottleBack", "FreeThumbBackground"),
        place("pictureOrigin", "FreeThumbOrigin")], stops=[1],
        comment="Draws a bottle's thumbnail: its background with the bottle, 80 x 80.")

    scene = book_layers("Free", (PAGE_X, PAGE_Y, PAGE_W, PAGE_H))
    scene += [
        place("smallBottles", "FreeSmallBottles", x=-2000, y=0),
        place("tap_invalid", "FreeTapInvalid"),
    ]
    s["FreeBottleScene"] = clip([640, 1120], scene, stops=[1],
                                comment="The free-bottle album screen.")


# ---------------------------------------------------------------------------------- the pages


def mark_symbols(s):
    """The section marks: a round badge in the section's colour with a little bottle and the
    section's number."""
    for k in range(1, 6):
        c = SEC[k - 1]
        s["FreeIndexMark%dDraw" % k] = shape([
            circle(0, 0, 26, c, stroke=stroke("#ffffff", 3)),
            *glass_outline(-8, 12, 0.22, "#ffffff", 2)],
            [cap(str(k), [-2, -18, 24, 30], size=22, color="#ffffff", bold=True)])
        s["FreeIndexMark%d" % k] = clip([56, 56], [place("m", "FreeIndexMark%dDraw" % k)],
                                        stops=[1])
    s["FreeIndexMark"] = clip([56, 56], [layer("m", *[
        kf(k, "FreeIndexMark%dDraw" % k, "m", fresh=True) for k in range(1, 6)])],
        frames=5, stops=list(range(1, 6)), comment="Section mark: frame = section.")


def index_page(s):
    # Section buttons: 1 open (the section's colour), 2 not yet owned (greyed).
    for k in range(1, 6):
        c, light = SEC[k - 1], SEC_LIGHT[k - 1]
        s["FreeIndexButton%dFace1" % k] = shape([
            rrect(4, 6, 440, 84, 20, "#000000", alpha=0.12),
            rrect(0, 0, 440, 84, 20, light, stroke=stroke(c, 4)),
            rrect(330, 14, 96, 56, 16, c)],
            [cap("第%d册" % k, [24, 6, 140, 30], size=18, color=c, bold=True, align="left")])
        s["FreeIndexButton%dFace2" % k] = shape([
            rrect(0, 0, 440, 84, 20, "#eeeae4", stroke=stroke("#c9bfb5", 3)),
            *lock(378, 40, 0.7, "#bcaaa4")],
            [cap("第%d册 · 购买更多瓶位后开放" % k, [24, 0, 300, 84], size=20, color="#a1887f",
                 bold=True, align="left")])
        s["FreeIndexButton%d" % k] = clip([440, 84], [
            layer("face", kf(1, "FreeIndexButton%dFace1" % k, "face"),
                  kf(2, "FreeIndexButton%dFace2" % k, "face", fresh=True)),
            layer("title", kf(1, "FreeIndexTitleText", "index_title_text", x=24, y=32, span=2)),
            layer("count", kf(1, "FreeIndexCountText", "index_count_text", x=330, y=14, span=2))],
            frames=2, stops=[1, 2], comment="Section button: 1 open, 2 not owned yet.")
    s["FreeIndexButton"] = s["FreeIndexButton1"]
    s["FreeIndexTitleText"] = text_shape("index_title_text", [0, 0, 300, 44], "", size=28,
                                         color=INK, bold=True, align="left")
    s["FreeIndexCountText"] = text_shape("index_count_text", [0, 0, 96, 56], "", size=26,
                                         color="#ffffff", bold=True)
    s["FreeIndexHeading"] = shape([
        line([[PAGE_X + 80, 356], [PAGE_X + PAGE_W - 80, 356]], "#c9b48a", 2),
        circle(320, 356, 5, "#c9b48a")],
        [cap("自由瓶相册", [PAGE_X, 262, PAGE_W, 60], size=44, color=INK, bold=True),
         cap("目 录", [PAGE_X, 318, PAGE_W, 30], size=20, color="#8d6e63"),
         cap("点击分册，翻到那一册的索引", [PAGE_X, 898, PAGE_W, 24], size=18,
             color="#a1887f")])
    layers = [place("heading", "FreeIndexHeading")]
    for i in range(1, 6):
        y = 378 + (i - 1) * 102
        layers.append(place("indexMark%d" % i, "FreeIndexMark%d" % i, x=82, y=y + 42))
        layers.append(place("button%d" % i, "FreeIndexButton%d" % i, x=120, y=y))
    s["FreeIndexPage"] = clip([640, 1120], layers, stops=[1],
                              comment="The album's contents page (page 1).")


def section_index_page(s):
    # One slot's icon: 2 buy slot, 3 owned empty, 4 locked, 5 a bottle (its thumbnail lies
    # over it); frame 1 is blank.
    w, h = ICON_W, ICON_H
    tx, ty = (w - THUMB) / 2, 4
    s["FreeSecIconBuy"] = shape([
        rrect(0, 0, w, h, 12, "#fff8e1"),
        *dashed_box(4, 4, w - 8, h - 30, "#ffb300", 10, 6, 2.5),
        circle(w / 2, 36, 17, "#ffb300"),
        rect(w / 2 - 10, 33, 20, 6, "#ffffff"), rect(w / 2 - 3, 26, 6, 20, "#ffffff")],
        [cap("购买", [0, 56, w, 18], size=14, color="#e65100", bold=True)])
    s["FreeSecIconEmpty"] = shape([
        rrect(0, 0, w, h, 12, "#f1f8e9"),
        *dashed_box(4, 4, w - 8, h - 30, "#8bc34a", 10, 6, 2.5),
        *glass_outline(w / 2, 62, 0.4, "#7cb342", 2.5)],
        [cap("制作", [0, 60, w, 16], size=13, color="#558b2f", bold=True)])
    s["FreeSecIconLocked"] = shape([
        rrect(0, 0, w, h, 12, "#eeeae4", stroke=stroke("#d7ccc8", 2)),
        *lock(w / 2, 44, 0.8, "#bcaaa4")])
    s["FreeSecIconBottle"] = shape([
        rrect(0, 0, w, h, 12, "#fffdf5", stroke=stroke("#c9a45c", 3)),
        rect(tx - 2, ty - 2, THUMB + 4, THUMB + 4, "#c9a45c")])
    s["FreeSecIconBlank"] = shape([rrect(0, 0, w, h, 12, "#ffffff", alpha=0.01)])
    s["FreeSecNumber"] = text_shape("numberText", [0, 0, w, 22], "", size=15, color=INK,
                                    bold=True)
    s["FreeSecBadgeDraw"] = shape([circle(0, 0, 11, "#8e3b46", stroke=stroke("#ffffff", 2)),
                                   poly([[-3, -6], [5, 0], [-3, 6]], "#ffffff")])
    s["FreeSecBadge"] = clip([22, 22], [place("b", "FreeSecBadgeDraw")], stops=[1])
    s["FreeSectionIndexIcon"] = clip([w, h], [
        layer("face", kf(1, "FreeSecIconBlank", "face"), kf(2, "FreeSecIconBuy", "face", fresh=True),
              kf(3, "FreeSecIconEmpty", "face", fresh=True),
              kf(4, "FreeSecIconLocked", "face", fresh=True),
              kf(5, "FreeSecIconBottle", "face", fresh=True)),
        layer("number", kf(1, "FreeSecNumber", "numberText", y=h - 24, span=5)),
        layer("button", kf(1, "FreeSecBadge", "button", x=w - 13, y=h - 13, span=5))],
        frames=5, stops=list(range(1, 6)),
        comment="A slot's icon: 2 buy slot, 3 owned empty, 4 locked, 5 a bottle.")
    s["FreeSecRowFace1"] = shape([
        rrect(0, 0, ROW_W, ROW_H, 18, "#f3efe8", stroke=stroke("#ddd3c6", 2))])
    s["FreeSecRowFace2"] = shape([
        rrect(4, 5, ROW_W, ROW_H, 18, "#000000", alpha=0.1),
        rrect(0, 0, ROW_W, ROW_H, 18, "#fffaf0", stroke=stroke("#c9a45c", 3)),
        rrect(8, 8, 70, ROW_H - 16, 12, "#8e3b46")])
    s["FreeSecPageText"] = text_shape("pageText", [0, 0, 70, 40], "", size=24, color="#ffffff",
                                      bold=True)
    s["FreeSecDummyDraw"] = shape([rect(0, 0, ROW_W, ROW_H, "#000000", alpha=0.01)])
    s["FreeSecDummy"] = {"type": "clip", "size": [ROW_W, ROW_H], "frames": 1,
                         "layers": [place("r", "FreeSecDummyDraw")]}
    s["FreeSecArea"] = clip([THUMB, THUMB], [], stops=[1], comment="Holds one thumbnail.")
    row = [layer("face", kf(1, "FreeSecRowFace1", "face"),
                 kf(2, "FreeSecRowFace2", "face", fresh=True)),
           layer("page", kf(1, "FreeSecPageText", "pageText", x=8, y=ROW_H / 2 - 20, span=2))]
    for j in range(1, 5):
        x = 96 + (j - 1) * 104
        row.append(layer("icon%d" % j, kf(1, "FreeSectionIndexIcon", "icon%d" % j, x=x, y=4,
                                           span=2)))
        row.append(layer("area%d" % j, kf(1, "FreeSecArea", "pictureAria%d" % j, x=x + tx,
                                           y=4 + ty, span=2)))
    row.append(layer("dummy", kf(1, "FreeSecDummy", "dummy", visible=False, span=2)))
    s["FreeSectionIndexButton"] = clip([ROW_W, ROW_H], row, frames=2, stops=[1],
                                       actions=[{"frame": 1, "do": "hitArea", "child": "dummy"}],
                                       comment="A page button: 1 disabled, 2 enabled; its four "
                                               "slots as icons with their thumbnails.")
    s["FreeSecTitle"] = text_shape("titleText", [0, 0, 360, 50], "", size=34, color=INK,
                                   bold=True)
    s["FreeSecHeading"] = shape([line([[PAGE_X + 110, 318], [PAGE_X + PAGE_W - 40, 318]],
                                      "#c9b48a", 2)],
                                [cap("选择一页", [PAGE_X + 110, 288, 200, 26], size=16,
                                     color="#a1887f", align="left")])
    layers = [place("heading", "FreeSecHeading"),
              place("indexMark", "FreeIndexMark", x=PAGE_X + 48, y=PAGE_Y + 42),
              place("titleText", "FreeSecTitle", x=PAGE_X + 100, y=PAGE_Y + 14)]
    for i in range(1, 6):
        layers.append(place("button%d" % i, "FreeSectionIndexButton", x=ROW_X,
                            y=ROW_Y + (i - 1) * ROW_PITCH))
    s["FreeBottleIndexPage"] = clip([640, 1120], layers, stops=[1],
                                    comment="A section's index page: five page buttons.")


def contents_page(s):
    s["FreeMaskRect%dx%d" % (BACK_W, BACK_H)] = mask_rect(BACK_W, BACK_H)
    s["FreeSlotBackground"] = background_clip(BACK_W, BACK_H, 168, "A slot's background.")
    # Slot looks: 1 a bottle, 2 the buy slot, 3 owned and empty, 4 locked.
    card = [rrect(4, 6, SLOT_W, SLOT_H, 16, "#000000", alpha=0.14)]
    s["FreeSlotFace1"] = shape(card + [
        rrect(0, 0, SLOT_W, SLOT_H, 16, "#ffffff", stroke=stroke("#d8cbb4", 2)),
        rrect(60, 254, 120, 28, 14, "#8e3b46")])
    s["FreeSlotFace2"] = shape(card + [
        rrect(0, 0, SLOT_W, SLOT_H, 16, "#fff8e1"),
        *dashed_box(10, 10, SLOT_W - 20, SLOT_H - 20, "#ffb300", 16, 10, 3),
        circle(SLOT_W / 2, 110, 42, "#ffb300", stroke=stroke("#ffffff", 4)),
        rect(SLOT_W / 2 - 24, 103, 48, 14, "#ffffff"), rect(SLOT_W / 2 - 7, 86, 14, 48, "#ffffff"),
        rrect(70, 198, 100, 30, 15, "#ffffff", stroke=stroke("#ffb300", 2))],
        [cap("增加一个瓶位", [0, 160, SLOT_W, 32], size=22, color="#e65100", bold=True),
         cap("30 张券", [70, 198, 100, 30], size=18, color="#e65100", bold=True)])
    s["FreeSlotFace3"] = shape(card + [
        rrect(0, 0, SLOT_W, SLOT_H, 16, "#f1f8e9"),
        *dashed_box(10, 10, SLOT_W - 20, SLOT_H - 20, "#8bc34a", 16, 10, 3),
        *glass_outline(SLOT_W / 2, 170, 1.0, "#7cb342", 4)],
        [cap("点击制作瓶子", [0, 186, SLOT_W, 32], size=22, color="#558b2f", bold=True)])
    s["FreeSlotFace4"] = shape(card + [
        rrect(0, 0, SLOT_W, SLOT_H, 16, "#ebe6df", stroke=stroke("#d7ccc8", 2)),
        *lock(SLOT_W / 2, 130, 1.6, "#bcaaa4")],
        [cap("未解锁", [0, 196, SLOT_W, 32], size=22, color="#a1887f", bold=True)])
    s["FreeSlotNumber"] = text_shape("numberText", [0, 0, 160, 30], "", size=20, color="#ffffff",
                                     bold=True)
    s["FreeSlotNumberDark"] = text_shape("numberText", [0, 0, 160, 30], "", size=22, color=INK,
                                         bold=True)
    s["FreeSlotBack"] = clip([SLOT_W, SLOT_H], [
        layer("face", *[kf(f, "FreeSlotFace%d" % f, "face", fresh=f > 1) for f in range(1, 5)]),
        layer("back", kf(1, "FreeSlotBackground", "bottleBack", x=BACK_X, y=BACK_Y, span=1),
              kf(2, empty=True, span=3)),
        layer("number", kf(1, "FreeSlotNumber", "numberText", x=40, y=253, span=1),
              kf(2, "FreeSlotNumberDark", "numberText", x=40, y=244, fresh=True, span=2),
              kf(4, empty=True))],
        frames=4, stops=[1, 2, 3, 4],
        comment="A slot: 1 a bottle (its background in bottleBack), 2 buy, 3 empty, 4 locked.")
    s["FreeAreaRect"] = shape([rect(0, 0, PIC_W, PIC_H, "#ffffff", alpha=0)])
    s["FreeSlotPictureArea"] = clip([PIC_W, PIC_H], [place("area", "FreeAreaRect")], stops=[1],
                                    comment="Holds a bottle picture (360 x 390, shown at 0.6).")
    bx0, by0, bw, bh = BACK_X, BACK_Y, BACK_W, BACK_H
    s["FreeGakuDraw"] = shape([
        rect(bx0 - 6, by0 - 6, bw + 12, 6, "#b8893a"), rect(bx0 - 6, by0 + bh, bw + 12, 6, "#9c7028"),
        rect(bx0 - 6, by0, 6, bh, "#b8893a"), rect(bx0 + bw, by0, 6, bh, "#9c7028"),
        rect(bx0, by0, bw, bh, stroke=stroke("#f3dc9a", 1.5)),
        *[poly([[cx, cy], [cx + dx * 22, cy], [cx, cy + dy * 22]], "#e2bf62")
          for cx, cy, dx, dy in ((bx0, by0, 1, 1), (bx0 + bw, by0, -1, 1),
                                 (bx0, by0 + bh, 1, -1), (bx0 + bw, by0 + bh, -1, -1))]],
        comment="A photo frame around a bottle's picture, with gold corners.")
    s["FreeGaku"] = clip([SLOT_W, SLOT_H], [place("f", "FreeGakuDraw")], stops=[1])
    s["FreePictureOrigin"] = clip([PIC_W, PIC_H], [
        place("_terrarium", "TerrariumALL", x=PIC_W / 2, y=272, scale=0.43)],
        comment="Draws a bottle picture: the bottle in 360 x 390, its foot near the bottom.")
    s["FreePageNoText"] = text_shape("no_text", [0, 0, 360, 44], "", size=30, color=INK,
                                     bold=True)
    s["FreePageHeading"] = shape([line([[PAGE_X + 100, 312], [PAGE_X + PAGE_W - 40, 312]],
                                       "#c9b48a", 2)])
    layers = [place("heading", "FreePageHeading"),
              place("indexMark", "FreeIndexMark", x=PAGE_X + 48, y=PAGE_Y + 42),
              place("no_text", "FreePageNoText", x=PAGE_X + 110, y=PAGE_Y + 16)]
    for i, (x, y) in enumerate(SLOTS, start=1):
        layers.append(place("bottleBack%d" % i, "FreeSlotBack", x=x, y=y))
    for i, (x, y) in enumerate(SLOTS, start=1):
        layers.append(place("picture_aria%d" % i, "FreeSlotPictureArea", x=x + BACK_X,
                            y=y + BACK_Y, scale=AREA_SCALE))
        layers.append(place("gaku%d" % i, "FreeGaku", x=x, y=y))
    layers.append(place("picture_origin", "FreePictureOrigin", x=-2000, y=0))
    s["FreeContentsPage"] = clip([640, 1120], layers, stops=[1],
                                 comment="A bottle page: four slots.")


# ---------------------------------------------------------------------------------- dialogs


def button(text, light, dark, w=200, h=76, size=30, color="#ffffff"):
    return shape([rrect(-w / 2, -h / 2 + 6, w, h, 24, "#000000", alpha=0.2),
                  rrect(-w / 2, -h / 2, w, h, 24, gradient=grad([light, dark], 90),
                        stroke=stroke(INK, 3, 0.8))],
                 [cap(text, [-w / 2, -h / 2, w, h], size=size, color=color, bold=True)])


def panel(w, h, heading, colour):
    return shape([
        rrect(-w / 2 + 6, -h / 2 + 10, w, h, 30, "#000000", alpha=0.18),
        rrect(-w / 2, -h / 2, w, h, 30, "#fffdf5", stroke=stroke(colour, 6)),
        rrect(-w / 2 + 14, -h / 2 + 14, w - 28, h - 28, 20, stroke=stroke(colour, 2, 0.4)),
        rrect(-170, -h / 2 - 30, 340, 64, 30, gradient=grad(["#fff176", "#ffb300"], 90),
              stroke=stroke(INK, 3, 0.8))],
        [cap(heading, [-170, -h / 2 - 30, 340, 64], size=30, color="#5d4037", bold=True)])


def pop_clip(parts, frames, stop, comment):
    """A dialog clip: each part pops in from frame 2 to `stop` and out from stop + 1 to the
    end; labels open 2, stop, close stop + 1, end."""
    cx, cy = 320, 560
    grow = stop - 2
    layers = []
    for name, symbol in parts:
        layers.append(layer(name,
                            kf(1, symbol, name, span=1, x=cx, y=cy, scale=0.6, alpha=0),
                            kf(2, span=grow // 2, x=cx, y=cy, scale=0.6, alpha=0, tween=True),
                            kf(2 + grow // 2, span=grow - grow // 2, x=cx, y=cy, scale=1.04,
                               alpha=1, tween=True),
                            kf(stop, span=1, x=cx, y=cy, scale=1, alpha=1),
                            kf(stop + 1, span=frames - stop - 1, x=cx, y=cy, scale=1, alpha=1,
                               tween=True),
                            kf(frames, span=1, x=cx, y=cy, scale=0.6, alpha=0)))
    return layers, [{"name": "open", "frame": 2}, {"name": "stop", "frame": stop},
                    {"name": "close", "frame": stop + 1}, {"name": "end", "frame": frames}]


def create_pop(s):
    s["CreateBottlePanel"] = panel(600, 560, "制作瓶子", "#8bc34a")
    s["CreateBottleNote"] = shape([], [cap("选择瓶子的种类", [-280, -236, 560, 36], size=26,
                                           color="#558b2f", bold=True),
                                       cap("放进瓶子的植物和摆件以后可以随时更换。",
                                           [-280, 84, 560, 30], size=18, color="#8d6e63")])
    for k in range(1, 6):
        s["CreateBottleIconFace%d" % k] = shape([
            rrect(-50, -86, 100, 172, 18, "#ffffff", stroke=stroke("#c5e1a5", 3)),
            rrect(-42, -78, 84, 118, 12, gradient=grad(["#ffffff", SEC_LIGHT[k - 1]], 90))],
            [cap(KIND_NAMES[k - 1], [-50, 46, 100, 30], size=17, color=INK, bold=True)])
    s["CreateBottleSelect"] = shape([
        rrect(-56, -92, 112, 184, 22, stroke=stroke("#ffb300", 6)),
        circle(38, -78, 16, "#ffb300", stroke=stroke("#ffffff", 3)),
        line([[30, -78], [36, -72], [46, -85]], "#ffffff", 4)])
    s["CreateBottleSelectMc"] = clip([112, 184], [place("ring", "CreateBottleSelect")], stops=[1])
    icon_layers = [layer("face", *[kf(k, "CreateBottleIconFace%d" % k, "face", fresh=True)
                                   for k in range(1, 6)]),
                   layer("glass", *[kf(k, "BottleIn%d" % k, "glass", y=8, scale=0.15,
                                       fresh=True) for k in range(1, 6)]),
                   layer("select", kf(1, "CreateBottleSelectMc", "_select", span=5))]
    s["CreateBottleIcon"] = clip([112, 184], icon_layers, frames=5, stops=list(range(1, 6)),
                                 comment="Glass kind icon: frame k shows kind k; _select marks it.")
    s["CreateBottleCreateFace"] = button("制作", "#ffb74d", "#e65100")
    s["CreateBottleCloseFace"] = button("关闭", "#eeeeee", "#9e9e9e", color="#424242")
    s["CreateBottleCreate"] = clip([200, 76], [place("face", "CreateBottleCreateFace")], stops=[1])
    s["CreateBottleClose"] = clip([200, 76], [place("face", "CreateBottleCloseFace")], stops=[1])
    inner = [place("panel", "CreateBottlePanel"), place("note", "CreateBottleNote")]
    for k in range(1, 6):
        inner.append(place("icon%d" % k, "CreateBottleIcon", x=-220 + (k - 1) * 110, y=-60))
    inner += [place("toCreate", "CreateBottleCreate", x=110, y=180),
              place("toClose", "CreateBottleClose", x=-110, y=180)]
    s["CreateBottlePopIn"] = clip([600, 560], inner, stops=[1])
    layers, labels = pop_clip([("_in", "CreateBottlePopIn")], 22, 16, "")
    s["CreateBottlePop"] = clip([640, 1120], layers, frames=22, labels=labels, stops=[1, 16, 22],
                                comment="The create dialog: five glass kinds, Create and Close.")


def edit_pop(s):
    s["EditBottlePanel"] = shape(panel(580, 900, "我的瓶子", "#c9a45c")["draw"],
                                 panel(580, 900, "我的瓶子", "#c9a45c")["captions"] + [
        cap("装扮：放进植物和摆件、换背景", [-260, 126, 520, 28], size=19, color="#8d6e63"),
        cap("欣赏：放大细看瓶子里的样子", [-260, 156, 520, 28], size=19, color="#8d6e63")])
    s["EditBottleToEditFace"] = button("装扮", "#aed581", "#558b2f", w=220)
    s["EditBottleToViewFace"] = button("欣赏", "#81d4fa", "#0277bd", w=220)
    s["EditBottleToTwitterFace"] = button("分享", "#ffcc80", "#ef6c00", w=220)
    s["EditBottleToCloseFace"] = button("关闭", "#eeeeee", "#9e9e9e", w=220, color="#424242")
    for n in ("Edit", "View", "Twitter", "Close"):
        s["EditBottleTo%s" % n] = clip([220, 76], [place("face", "EditBottleTo%sFace" % n)],
                                       stops=[1])
    s["EditBottleIn"] = clip([580, 900], [
        place("panel", "EditBottlePanel"),
        place("toEdit", "EditBottleToEdit", x=-125, y=260),
        place("toView", "EditBottleToView", x=125, y=260),
        place("toTwitter", "EditBottleToTwitter", x=-125, y=356),
        place("toClose", "EditBottleToClose", x=125, y=356)], stops=[1])
    # The card's bottle: background, the live bottle display, its number; the share frame.
    cw, ch = 440, 470
    s["FreeMaskRect%dx%d" % (cw, ch)] = mask_rect(cw, ch)
    s["FreeCardBackground"] = background_clip(cw, ch, 330, "The card's background.")
    # The share card shows the whole background (nothing hangs out of the card, so the card's
    # bounds are the share picture's size) with the bottle standing on its ground.
    share_scale = PIC_W / 640.0
    share_keys = []
    for n in range(1, 16):
        k, v = (n - 1) // 3 + 1, (n - 1) % 3 + 1
        share_keys.append(kf(n, bgs.name(k, v), "pic", scale=round(share_scale, 5), fresh=True))
    s["FreeShareBackground"] = clip([PIC_W, 1120 * share_scale], [layer("pic", *share_keys)],
                                    frames=15, stops=list(range(1, 16)),
                                    comment="The share card's background, whole.")
    s["EditBottleFrame"] = shape([
        rect(-cw / 2 - 8, -380 - 8, cw + 16, ch + 16, "#b8893a"),
        rect(-cw / 2 - 3, -380 - 3, cw + 6, ch + 6, "#f3dc9a")])
    s["EditBottleNumber"] = text_shape("numberText", [0, 0, 200, 44], "", size=28,
                                       color="#ffffff", bold=True)
    s["EditBottleNumberBack"] = shape([rrect(-100, -420, 200, 48, 24, "#8e3b46",
                                             stroke=stroke("#ffffff", 3))])
    bg_h = round(1120 * share_scale)
    sw, sh = PIC_W + 40, bg_h + 80
    pic_y = 20 + round(720 * share_scale) + 36 - 379   # the bottle's foot a little below ground
    s["FreeShareCardDraw"] = shape([
        rect(3, 3, sw - 6, sh - 6, "#fffdf5", stroke=stroke("#b8893a", 6)),
        rect(17, 17, PIC_W + 6, bg_h + 6, "#b8893a")],
        [cap("Verdalis · 我的自由瓶", [0, bg_h + 26, sw, 44], size=26, color="#8e3b46",
             bold=True)])
    s["FreeShareArea"] = clip([PIC_W, PIC_H], [], stops=[1], comment="Holds the shared picture.")
    s["FreeShareCard"] = clip([sw, sh], [
        place("card", "FreeShareCardDraw"),
        place("bottleBack", "FreeShareBackground", x=20, y=20),
        place("picture_aria", "FreeShareArea", x=20, y=pic_y)], stops=[1],
        comment="The share frame: the bottle picture on its background, drawn into the share "
                "picture.")
    s["EditBottleBottle"] = clip([cw, ch], [
        place("frame", "EditBottleFrame"),
        place("bottleBack", "FreeCardBackground", x=-cw / 2, y=-380),
        place("_terrarium", "TerrariumALL", x=0, y=-22, scale=0.42),
        place("numberBack", "EditBottleNumberBack"),
        place("numberText", "EditBottleNumber", x=-100, y=-418),
        place("tweetDummy", "FreeShareCard", x=-2000, y=-380)], stops=[1])
    layers, labels = pop_clip([("_in", "EditBottleIn"), ("_in_bottle", "EditBottleBottle")], 29,
                              23, "")
    s["EditBottlePop"] = clip([640, 1120], layers, frames=29, labels=labels, stops=[23, 29],
                              comment="The bottle card: background, bottle and number; edit, "
                                      "view, share and close.")


def symbols():
    s = {}
    book_symbols(s)
    mark_symbols(s)
    index_page(s)
    section_index_page(s)
    contents_page(s)
    create_pop(s)
    edit_pop(s)
    return s
