"""The first-run opening scene: the shop, the box with the catalog, the guide and the series."""

from catalog_art_kit import (cap, circle, clip, ellipse, kf, layer, line, lin, poly, rad, rect,
                             rrect, shape, still, stroke)
from catalog_art_kit import SERIES, star_points

INK = "#4e342e"
OUT = stroke("#4e342e", 3, 0.8)

SERIES_NAMES = ["森林系列", "海边系列", "和风庭园系列", "沙漠系列", "雪国系列"]
SERIES_COLOURS = [("#81c784", "#388e3c"), ("#64b5f6", "#1565c0"), ("#ef9a9a", "#c62828"),
                  ("#ffcc80", "#ef6c00"), ("#b3e5fc", "#4fc3f7")]

LINES = [
    "你好！我是瓶子精灵小绿。\n这个盒子是送给你的礼物，\n点一下看看吧！",
    "放好啦！盒子上系着丝带，\n再点一下，把丝带解开。",
    "丝带解开了！\n接着点一下，打开盖子。",
    "里面是一本订单目录！\n点一下，把它翻开吧。",
    "选一个你喜欢的系列，\n开始培育第一个瓶中花园吧！",
]

BOX_X, BOX_Y = 320, 530


def background():
    d = [rect(0, 0, 640, 1120, grad=lin(["#fff8e1", "#ffe0b2"], 90))]
    for x in range(0, 640, 64):
        d.append(rect(x + 30, 0, 4, 760, "#ffffff", alpha=0.35))
    d += [rect(0, 760, 640, 360, grad=lin(["#a1887f", "#6d4c41"], 90)),
          rect(0, 752, 640, 16, "#5d4037"),
          rect(0, 800, 640, 3, "#8d6e63", alpha=0.6), rect(0, 880, 640, 3, "#8d6e63", alpha=0.6),
          rect(0, 980, 640, 3, "#8d6e63", alpha=0.6),
          # the shelf under the guide's own catalog, top right
          rect(440, 170, 190, 12, "#8d6e63", stroke=OUT),
          # a little plant on the left wall shelf
          rect(20, 170, 150, 12, "#8d6e63", stroke=OUT),
          rrect(60, 130, 40, 42, 8, "#ffab91", stroke=OUT),
          ellipse(52, 96, 28, 40, "#66bb6a", stroke=OUT), ellipse(78, 92, 28, 44, "#43a047", stroke=OUT),
          rrect(112, 120, 44, 52, 10, "#b3e5fc", alpha=0.8, stroke=OUT),
          circle(134, 150, 10, "#f48fb1")]
    sign = [rrect(190, 30, 260, 70, 20, grad=lin(["#66bb6a", "#2e7d32"], 90), stroke=OUT)]
    return shape(d + sign, [cap("瓶中花园订单屋", [190, 30, 260, 70], 32, "#ffffff", True)],
                 comment="The shop of the opening: wall, counter and sign.")


def box_body():
    return shape([rrect(-230, -285, 460, 570, 24, grad=lin(["#d7b48a", "#b08656"], 90), stroke=OUT),
                  rrect(-205, -262, 410, 524, 14, "#8d6e4f", alpha=0.55),
                  rect(-230, 150, 460, 6, "#ffffff", alpha=0.15)],
                 comment="The open box around the catalog (backPage).")


def box_lid():
    return shape([rrect(-240, -295, 480, 590, 26, grad=lin(["#ffccbc", "#ff8a65"], 90), stroke=OUT),
                  rrect(-220, -275, 440, 550, 18, "#ffffff", alpha=0.18)],
                 [cap("送给你", [40, 170, 180, 60], 34, "#bf360c", True)],
                 comment="The lid of the gift box.")


def ribbon():
    return shape([rect(-24, -295, 48, 590, "#e53935", stroke=OUT), rect(-240, -24, 480, 48, "#e53935", stroke=OUT),
                  ellipse(-90, -70, 86, 60, "#ef5350", stroke=OUT), ellipse(4, -70, 86, 60, "#ef5350", stroke=OUT),
                  circle(0, -40, 22, "#c62828", stroke=OUT)],
                 comment="The ribbon tied round the box.")


def ribbon_loose():
    return shape([poly([[-24, -295], [24, -295], [60, -120], [20, -110]], "#e53935", alpha=0.8, stroke=OUT),
                  poly([[-240, -24], [-240, 24], [-80, 60], [-70, 20]], "#e53935", alpha=0.8, stroke=OUT),
                  poly([[240, -24], [240, 24], [90, 70], [80, 30]], "#e53935", alpha=0.8, stroke=OUT),
                  poly([[-24, 295], [24, 295], [-10, 130], [-50, 140]], "#e53935", alpha=0.8, stroke=OUT)],
                 comment="The ribbon, untied, slipping off the lid.")


def cover_half(side):
    """Half of the catalog's cover; the spine side is at x 0, so scaling x folds it open."""
    w, h = 190, 480
    x0 = -w if side > 0 else 0
    d = [rect(x0, -h / 2, w, h, grad=lin(["#43a047", "#1b5e20"], 90), stroke=OUT),
         rect(x0 + (10 if side > 0 else 0), -h / 2 + 14, w - 10, h - 28, "#ffffff", alpha=0.08)]
    for i in range(3):
        y = -150 + i * 150
        d.append(circle(x0 + w / 2, y, 26, "#a5d6a7", alpha=0.5))
    return shape(d, comment="Half of the catalog's cover.")


def cover_badge():
    return shape([rrect(-150, -60, 300, 120, 24, "#fff8e1", stroke=OUT),
                  poly(star_points(-110, 0, 5, 18, 8), "#fdd835"), poly(star_points(110, 0, 5, 18, 8), "#fdd835")],
                 [cap("订单目录", [-150, -60, 300, 84], 40, "#2e7d32", True),
                  cap("50 个瓶中花园", [-150, 8, 300, 44], 22, "#6d4c41")],
                 comment="The title plate on the catalog's cover.")


def front_page_animation():
    keysL = [kf(1, "OpCoverLeft", "coverL", span=1, x=-190, y=0),
             kf(2, span=18, x=-190, y=0, scaleX=1, tween=True),
             kf(20, span=7, x=-190, y=0, scaleX=0.04, alpha=0.3, tween=True),
             kf(27, x=-190, y=0, scaleX=0.01, alpha=0)]
    keysR = [kf(1, "OpCoverRight", "coverR", span=1, x=190, y=0),
             kf(2, span=18, x=190, y=0, scaleX=1, tween=True),
             kf(20, span=7, x=190, y=0, scaleX=0.04, alpha=0.3, tween=True),
             kf(27, x=190, y=0, scaleX=0.01, alpha=0)]
    keysB = [kf(1, "OpCoverBadge", "badge", span=1, x=0, y=-20),
             kf(2, span=8, x=0, y=-20, tween=True),
             kf(10, span=17, x=0, y=-60, scale=1.3, alpha=0),
             ]
    keysS = [kf(1, empty=True, span=4), kf(5, "OpSparkle", "sparkle", span=8, x=0, y=0, scale=0.3, alpha=0, tween=True),
             kf(13, span=10, x=0, y=0, scale=1.6, alpha=1, tween=True), kf(23, span=5, x=0, y=0, scale=2.2, alpha=0)]
    return clip([380, 480], [layer("coverL", keysL), layer("coverR", keysR), layer("badge", keysB),
                             layer("sparkle", keysS)],
                frames=27, stops=[1, 27],
                comment="The catalog's cover: rests closed on frame 1; played from 1 its two halves fold "
                        "open to the sides, uncovering the series choice below, and it stops empty on 27.")


def sparkle():
    return shape([poly(star_points(0, 0, 4, 60, 12), "#fff59d", alpha=0.9),
                  poly(star_points(0, 0, 4, 34, 8, rot=-45), "#ffffff", alpha=0.9)])


def op_box():
    # The box is held up on frame 1, put down over frames 2 to 14 (landing on 10 with the two
    # sounds), loses its ribbon on 15 and its lid on 16.
    motion = [(1, -120, 0.88, -5), (2, -120, 0.88, -5), (10, 0, 1.0, 0), (11, -14, 1.0, 1), (12, 0, 1.0, 0),
              (13, -4, 1.0, 0), (14, 0, 1.0, 0)]

    def moving(symbol, name, last, extra=None):
        keys = []
        for i, (f, dy, sc, rot) in enumerate(motion):
            nxt = motion[i + 1][0] if i + 1 < len(motion) else last + 1
            k = kf(f, symbol if i == 0 else None, name if i == 0 else None, span=nxt - f, x=0, y=dy,
                   scale=sc, rotation=rot, tween=(f >= 2 and f < 14))
            keys.append(k)
        if extra:
            keys += extra
        return keys

    layers = [
        layer("backPage", moving("OpBoxBody", "backPage", 16)),
        layer("frontPage", moving("OpFrontPage", "frontPage", 16)),
        layer("ribbonLoose", [kf(1, empty=True, span=14), kf(15, "OpBoxRibbonLoose", "ribbonLoose", span=1),
                              kf(16, empty=True)]),
        layer("lid", moving("OpBoxLid", "lid", 15, [kf(16, empty=True)])),
        layer("ribbon", moving("OpBoxRibbon", "ribbon", 14, [kf(15, empty=True, span=2)])),
        layer("sparkle", [kf(1, empty=True, span=14), kf(15, "OpSparkle", "sparkle15", span=1, x=150, y=-200, scale=0.6),
                          kf(16, "OpSparkle", "sparkle16", x=-150, y=-230, scale=0.8, fresh=True)]),
        layer("dummy", [kf(1, "OpBoxDummy", "dummy", x=0, y=-60, visible=False)]),
    ]
    return clip([480, 600], layers, frames=16, stops=[1, 14, 15, 16],
                actions=[{"frame": 1, "do": "hitArea", "child": "dummy"},
                         {"frame": 10, "do": "sound", "id": "se_op_4"},
                         {"frame": 10, "do": "sound", "id": "sePutBook"}],
                comment="The gift box with the catalog. Rests on 1; a tap plays 2 to 14 (put down, two "
                        "sounds at 10), the next to 15 (ribbon off), the next to 16 (lid off). Its hidden "
                        "child dummy is its hit area.")


def select_box():
    layers = [still("OpSelectPage", "page")]
    for i in range(5):
        layers.append(still(f"OpSeriesButton{i + 1}", f"button{i + 1}", 0, -160 + i * 92))
    return clip([520, 600], layers, stops=[1],
                comment="The open catalog's first spread: the five series buttons button1..button5.")


def select_page():
    d = [rrect(-265, -300, 530, 600, 22, "#fffdf5", stroke=OUT),
         rect(-2, -218, 4, 514, "#d7ccc8"),  # the fold, under the heading
         rrect(-250, -286, 500, 572, 16, "#ffffff", alpha=0.0, stroke=stroke("#c8e6c9", 3))]
    return shape(d, [cap("请选择第一个系列", [-250, -286, 500, 60], 30, "#2e7d32", True)],
                 comment="The catalog's first spread behind the series buttons.")


def series_button(i, first_order):
    light, dark = SERIES_COLOURS[i]
    text_colour = "#ffffff" if i != 4 else "#0d47a1"
    glyph = SERIES[i][0]
    d = [rrect(-225, -40, 450, 80, 22, grad=lin([light, dark], 90), stroke=OUT),
         circle(-180, 0, 30, "#ffffff", stroke=OUT)]
    return shape(d, [cap(glyph, [-210, -30, 60, 60], 24 if len(glyph) > 1 else 30, dark, True, name="icon"),
                     cap(SERIES_NAMES[i], [-140, -38, 340, 44], 30, text_colour, True, name="label", align="left"),
                     cap("第一单：" + first_order, [-140, 2, 340, 34], 20, text_colour, name="first", align="left")],
                 comment=f"Series button {i + 1}.")


def talk_aria():
    keys = [kf(1, "OpBalloon", "balloon", span=1, x=0, y=0, scale=0.3, alpha=0.2),
            kf(2, span=6, x=0, y=0, scale=0.3, alpha=0.2, tween=True),
            kf(8, span=2, x=0, y=0, scale=1.06, alpha=1, tween=True),
            kf(10, span=5, x=0, y=0, scale=1, alpha=1)]
    return clip([440, 180], [layer("balloon", keys), layer("text", [kf(1, "OpTalkText", "talkText", x=0, y=-6)])],
                frames=14, stops=[14],
                comment="The guide's balloon: pops in from frame 1 (or 2 when replayed), stops on 14; the "
                        "screen shows its line on frame 10.")


def balloon():
    return shape([rrect(-215, -85, 430, 170, 34, "#ffffff", stroke=OUT),
                  poly([[-200, 30], [-250, 70], [-190, 60]], "#ffffff", stroke=OUT),
                  rect(-198, 29, 14, 28, "#ffffff")])


def talk_text():
    layers = [layer("line", [kf(i + 1, f"OpTalkLine{i + 1}", "line", fresh=True) for i in range(5)])]
    return clip([400, 140], layers, frames=5, stops=[1, 2, 3, 4, 5],
                comment="The guide's lines, one frame each, in the order of the opening's steps.")


def talk_line(i):
    return shape([], [cap(LINES[i], [-195, -60, 390, 120], 24, INK, wrap=True, leading=6)])


def guide():
    d = [ellipse(-60, -10, 120, 30, "#000000", alpha=0.12),
         ellipse(-55, -110, 110, 110, grad=rad(["#c5e1a5", "#7cb342"]), stroke=OUT),
         ellipse(-8, -150, 34, 48, "#66bb6a", stroke=OUT),
         line([[0, -112], [4, -140]], "#558b2f", 4),
         circle(-20, -62, 9, "#3e2723"), circle(20, -62, 9, "#3e2723"),
         circle(-17, -65, 3, "#ffffff"), circle(23, -65, 3, "#ffffff"),
         ellipse(-38, -50, 18, 10, "#f48fb1", alpha=0.7), ellipse(20, -50, 18, 10, "#f48fb1", alpha=0.7),
         poly([[-10, -42], [10, -42], [0, -32]], "#6d4c41"),
         rrect(-44, 2, 88, 30, 14, "#558b2f")]
    return shape(d, [cap("小绿", [-50, 2, 100, 30], 20, "#ffffff", True)], comment="The guide, a bottle spirit.")


def tap_mark():
    keys = [kf(1, "OpTapHand", "hand", span=6, x=0, y=0, scale=1, tween=True),
            kf(7, span=6, x=8, y=10, scale=0.88, tween=True), kf(13, x=0, y=0, scale=1)]
    ring = [kf(1, "OpTapRing", "ring", span=6, x=-20, y=-24, scale=0.4, alpha=1, tween=True),
            kf(7, span=6, x=-20, y=-24, scale=1.2, alpha=0), kf(13, x=-20, y=-24, scale=0.4, alpha=1)]
    return clip([120, 120], [layer("ring", ring), layer("hand", keys)], frames=13,
                comment="The tap hint: a pointing hand pressing on a ring, looping.")


def tap_hand():
    return shape([circle(0, 0, 26, "#ffffff", stroke=OUT),
                  poly([[-10, -16], [-6, -40], [4, -40], [6, -14]], "#ffe0b2", stroke=OUT)],
                 [cap("点", [-26, -14, 52, 36], 22, "#e65100", True)])


def tap_ring():
    return shape([circle(0, 0, 30, stroke=stroke("#ff7043", 5))])


def big_bottles():
    return clip([300, 340], [still("OpPictureOrigin", "pictureOrigin", 150, 243, scale=0.44)],
                comment="Off-screen drawing clip of the order pictures: its pictureOrigin holds the bottle "
                        "display, placed so the glass fills a 300 x 340 picture.")


def picture_origin():
    return clip([1, 1], [still("TerrariumALL", "_terrarium")], stops=[1],
                comment="Holds the bottle display _terrarium that draws order pictures.")


def riffle():
    """The guide's own catalog on the shelf leafs through its pages once and ends on its cover."""
    turns = [6, 12, 18, 24, 30, 36, 42, 64, 70, 76, 82, 88]
    book = [kf(1, "OpRiffleSpread", "spread", span=93), kf(94, "OpRiffleClosed", "closed", span=21, fresh=True)]
    page = []
    f = 1
    for t in turns:
        if t > f:
            page.append(kf(f, empty=True, span=t - f))
        page.append(kf(t, "OpRifflePage", "page", span=3, x=0, y=0, scaleX=1, tween=True, fresh=True))
        page.append(kf(t + 3, span=3, x=0, y=0, scaleX=-1))
        f = t + 6
    page.append(kf(f, empty=True, span=115 - f))
    return clip([200, 140], [layer("book", book), layer("page", page)], frames=114,
                stops=[114],
                actions=[{"frame": 6, "do": "sound", "id": "albumMekuri"}] +
                        [{"frame": t, "do": "sound", "id": "sePageSmall"} for t in turns if t != 6] +
                        [{"frame": 94, "do": "sound", "id": "albumMekuri"}],
                comment="Page riffle of the opening (114 frames): plays from frame 1 as soon as it exists, "
                        "pages turn with their sounds on 6 to 42 and 64 to 88, the book closes on 94 and "
                        "rests on its cover on 114.")


def riffle_spread():
    return shape([rrect(-100, -60, 200, 120, 8, "#1b5e20", stroke=OUT),
                  rect(-94, -54, 92, 108, "#fffdf5"), rect(2, -54, 92, 108, "#fffdf5"),
                  rect(-80, -40, 60, 8, "#c8e6c9"), rect(-80, -24, 50, 6, "#e0e0e0"), rect(14, -40, 60, 8, "#c8e6c9"),
                  circle(44, 10, 18, "#b3e5fc", stroke=OUT), circle(-50, 14, 18, "#c5e1a5", stroke=OUT)])


def riffle_page():
    return shape([rect(0, -54, 92, 108, "#fffaf0", stroke=stroke("#bcaaa4", 2)), rect(12, -40, 60, 8, "#ffe0b2")])


def riffle_closed():
    return shape([rrect(2, -60, 98, 120, 8, grad=lin(["#43a047", "#1b5e20"], 90), stroke=OUT),
                  rrect(14, -26, 74, 40, 8, "#fff8e1")],
                 [cap("目录", [14, -26, 74, 40], 20, "#2e7d32", True)])


def scene(first_orders):
    layers = [
        still("OpBackground", "back"),
        still("OpPageRiffle", "riffle", 540, 110, scale=0.8),
        still("OpSelectBox", "selectBox", BOX_X, BOX_Y),
        still("OpBox", "op_box", BOX_X, BOX_Y),
        still("OpTalkMC", "talkMC"),
        still("OpBigBottles", "bigBottles", -3000, 0),
    ]
    return clip([640, 1120], layers, stops=[1],
                comment="The first-run opening scene. The order dialog growPop is added on top by the code.")


def talk_mc():
    return clip([640, 1120], [still("OpGuide", "guide", 96, 1030), still("OpTalkAria", "talkAria", 390, 935),
                              still("OpTapMark", "tapMark", 530, 790)], stops=[1],
                comment="The guide with its balloon talkAria (holding talkText) and the tap hint tapMark.")


def opening_symbols(first_orders):
    s = {
        "BottleBuyScene": scene(first_orders),
        "OpBackground": background(),
        "OpBox": op_box(),
        "OpBoxBody": box_body(),
        "OpBoxLid": box_lid(),
        "OpBoxRibbon": ribbon(),
        "OpBoxRibbonLoose": ribbon_loose(),
        "OpBoxDummy": clip([480, 640], [still("OpBoxDummyRect", "rect")], stops=[1]),
        "OpBoxDummyRect": shape([rect(-245, -330, 490, 640, "#ffffff")]),
        "OpFrontPage": clip([380, 480], [still("OpFrontPageAnimation", "frontPageAnimation")], stops=[1],
                            comment="The catalog in the box; frontPageAnimation is its cover."),
        "OpFrontPageAnimation": front_page_animation(),
        "OpCoverLeft": cover_half(-1),
        "OpCoverRight": cover_half(1),
        "OpCoverBadge": cover_badge(),
        "OpSparkle": sparkle(),
        "OpSelectBox": select_box(),
        "OpSelectPage": select_page(),
        "OpTalkMC": talk_mc(),
        "OpGuide": guide(),
        "OpTalkAria": talk_aria(),
        "OpBalloon": balloon(),
        "OpTalkText": talk_text(),
        "OpTapMark": tap_mark(),
        "OpTapHand": tap_hand(),
        "OpTapRing": tap_ring(),
        "OpBigBottles": big_bottles(),
        "OpPictureOrigin": picture_origin(),
        "OpPageRiffle": riffle(),
        "OpRiffleSpread": riffle_spread(),
        "OpRifflePage": riffle_page(),
        "OpRiffleClosed": riffle_closed(),
    }
    for i in range(5):
        s[f"OpSeriesButton{i + 1}"] = series_button(i, first_orders[i])
        s[f"OpTalkLine{i + 1}"] = talk_line(i)
    return s
