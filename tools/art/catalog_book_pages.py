"""The catalog's pages (contents, series index, open, completed and locked order pages) and the
completion animation. Pages are full-screen clips (640 x 1120) drawn over the book's paper:
the visible page is 560 x 780 at (40, 122)."""

from artlib import cap, clip, grad, kf, layer, place, shape, stroke, text_shape

SERIES = ["森", "海", "和", "砂漠", "雪"]
SERIES_NAMES = ["森林", "海边", "和风庭园", "沙漠", "雪原"]
SERIES_COLORS = ["#5a9e4b", "#3f88c5", "#c8553d", "#d9a441", "#6fa8cf"]
SERIES_DARK = ["#2e6b2a", "#1f5a8c", "#8c3322", "#9a6b14", "#3d7499"]
SERIES_LIGHT = ["#e3f1dc", "#dcebf7", "#f7e1da", "#f7ecd2", "#e6f2fa"]
INK = "#4e342e"
SOFT = "#8d6e63"


def series_frames(prefix, draw_for):
    """Five shapes `prefix`1..5 and a 5-frame clip `prefix` showing them."""
    s = {}
    for i in range(5):
        s["%s%d" % (prefix, i + 1)] = draw_for(i)
    s[prefix] = clip([100, 100], [layer("face", *[kf(i + 1, "%s%d" % (prefix, i + 1), "face",
                                                     fresh=True) for i in range(5)])],
                     frames=5, stops=[1, 2, 3, 4, 5])
    return s


def header_symbols():
    s = {}
    s.update(series_frames("CatalogSeriesMark", lambda i: shape(
        [{"circle": [0, 0, 30], "fill": SERIES_COLORS[i], "stroke": stroke("#ffffff", 3)}],
        [cap(SERIES[i], [-30, -18, 60, 36], size=24 if len(SERIES[i]) == 1 else 17,
             color="#ffffff", bold=True)])))
    s["CatalogTitleText"] = text_shape("bottle_title_text", [0, 0, 280, 56], "", size=30,
                                       color=INK, bold=True, align="left")
    s["CatalogNoText"] = text_shape("no_text", [0, 0, 110, 40], "NO.1", size=24, color=SOFT,
                                    bold=True, align="right")
    for child in ("pattern", "pattern_bottle"):
        pass
    s.update(series_frames("CatalogInfoPattern", lambda i: shape([
        {"roundRect": [0, 0, 250, 12, 6], "fill": SERIES_COLORS[i]},
        {"roundRect": [0, 12, 250, 288, 0], "fill": SERIES_LIGHT[i], "alpha": 0.6}])))
    s["CatalogInfoPanel"] = shape([{"roundRect": [0, 0, 250, 300, 14], "fill": "#fffdf7",
                                    "stroke": stroke("#d7c9a7", 2)}])
    s["CatalogInfoBack"] = clip([250, 300], [place("panel", "CatalogInfoPanel"),
                                             place("pattern", "CatalogInfoPattern")], stops=[1])
    s["CatalogInfoBackBottle"] = clip([250, 300], [
        place("panel", "CatalogInfoPanel"), place("pattern_bottle", "CatalogInfoPattern")],
        stops=[1])
    s["CatalogPictureAriaRect"] = shape([{"roundRect": [0, 0, 240, 300, 16], "fill": "#ffffff",
                                          "alpha": 0.01}])
    s["CatalogPictureAria"] = clip([240, 300], [place("area", "CatalogPictureAriaRect")],
                                   stops=[1], comment="Holds an order picture (240 x 300).")
    s["CatalogMarkerDot"] = shape([{"rect": [0, 0, 4, 4], "fill": "#ff00ff"}])
    s["CatalogPictureOriginMarker"] = clip([4, 4], [place("dot", "CatalogMarkerDot")],
                                           stops=[1])
    s["CatalogPictureFrameDraw"] = shape([
        {"roundRect": [0, 0, 260, 320, 18], "stroke": stroke("#c9a44c", 6)},
        {"roundRect": [5, 5, 250, 310, 14], "stroke": stroke("#f3dea0", 2)}])
    s["CatalogGaku"] = clip([260, 320], [place("frame", "CatalogPictureFrameDraw")], stops=[1],
                            comment="The picture frame of a completed order.")
    s["CatalogPicturePlate"] = shape([{"roundRect": [0, 0, 260, 320, 18], "fill": "#efe6d0",
                                       "stroke": stroke("#d7c9a7", 2)}])
    s["CatalogClearBottleBack"] = clip([260, 320], [place("plate", "CatalogPicturePlate")],
                                       stops=[1])
    s["CatalogNewMarkDraw"] = shape([{"roundRect": [0, 0, 76, 30, 15], "fill": "#e53935",
                                      "stroke": stroke("#ffffff", 2)}],
                                    [cap("NEW", [0, 0, 76, 30], size=18, color="#ffffff",
                                         bold=True)])
    s["CatalogNewMark"] = clip([76, 30], [place("mark", "CatalogNewMarkDraw")], stops=[1])
    return s


def page_header(info_symbol):
    return [
        place("bottle_mark", "CatalogSeriesMark", x=86, y=292),
        place("bottle_title_text", "CatalogTitleText", x=126, y=264),
        place("no_text", "CatalogNoText", x=404, y=268),
        place("info_back", info_symbol, x=330, y=342),
    ]


def index_page_symbols():
    s = {}
    s["CatalogIndexPageArt"] = shape([
        {"line": [[110, 342], [530, 342]], "stroke": stroke("#c9a44c", 2)},
        {"circle": [320, 342, 5], "fill": "#c9a44c"}],
        [cap("目  录", [40, 266, 560, 60], size=46, color=INK, bold=True),
         cap("五个系列 · 五十个订单", [40, 350, 560, 30], size=20, color=SOFT),
         cap("点击系列，翻到它的订单一览", [40, 906, 560, 28], size=18, color=SOFT)])
    layers = [place("art", "CatalogIndexPageArt")]
    for i in range(5):
        face = "CatalogIndexButtonFace%d" % (i + 1)
        s[face] = shape([
            {"roundRect": [0, 0, 460, 92, 18], "fill": SERIES_LIGHT[i],
             "stroke": stroke(SERIES_COLORS[i], 3)},
            {"circle": [52, 46, 32], "fill": SERIES_COLORS[i]},
            {"line": [[330, 18], [330, 74]], "stroke": stroke(SERIES_COLORS[i], 2, 0.6)}],
            [cap(SERIES[i], [20, 26, 64, 40], size=26 if len(SERIES[i]) == 1 else 19,
                 color="#ffffff", bold=True),
             cap(SERIES_NAMES[i] + "之章", [96, 12, 230, 40], size=30, color=SERIES_DARK[i],
                 bold=True, align="left"),
             cap("订单 %d – %d" % (i * 10 + 1, i * 10 + 10), [96, 52, 230, 28], size=18,
                 color=SOFT, align="left")])
        s["CatalogIndexButtonText"] = text_shape("index_text", [340, 22, 110, 48], "P2", size=28,
                                                 color=INK, bold=True)
        s["CatalogIndexButton%d" % (i + 1)] = clip([460, 92], [
            place("face", face), place("index_text", "CatalogIndexButtonText")], stops=[1])
        layers.append(place("button%d" % (i + 1), "CatalogIndexButton%d" % (i + 1), x=90,
                            y=392 + i * 100))
    s["CatalogIndexPage"] = clip([640, 1120], layers, stops=[1], comment="Page 1: the contents.")
    return s


def bottle_index_symbols():
    s = {}
    s.update(series_frames("CatalogSeriesTitle", lambda i: shape([
        {"roundRect": [0, 0, 520, 52, 26], "fill": SERIES_COLORS[i]}],
        [cap("%s之章 · 订单一览" % SERIES_NAMES[i], [0, 0, 520, 52], size=28, color="#ffffff",
             bold=True)])))
    s["CatalogOrderButtonFace1"] = shape([
        {"roundRect": [0, 0, 264, 118, 14], "fill": "#fffdf7", "stroke": stroke("#cdbb8f", 2)}])
    s["CatalogOrderButtonFace2"] = shape([
        {"roundRect": [0, 0, 264, 118, 14], "fill": "#fff4cf", "stroke": stroke("#d4a017", 3)},
        {"roundRect": [186, 88, 72, 24, 12], "fill": "#d4a017"}],
        [cap("✔ 已完成", [186, 88, 72, 24], size=13, color="#ffffff", bold=True)])
    s["CatalogOrderPlate"] = shape([{"roundRect": [0, 0, 92, 100, 10], "fill": "#efe6d0"}])
    s["CatalogOrderBottleBack"] = clip([92, 100], [place("plate", "CatalogOrderPlate")],
                                       stops=[1])
    s["CatalogOrderAriaRect"] = shape([{"rect": [0, 0, 96, 108], "fill": "#ffffff",
                                        "alpha": 0.01}])
    s["CatalogOrderAria"] = clip([96, 108], [place("area", "CatalogOrderAriaRect")], stops=[1])
    s["CatalogOrderPageText"] = text_shape("pageText", [0, 0, 150, 24], "P3", size=17,
                                           color=SOFT, bold=True, align="left")
    s["CatalogOrderNameText"] = text_shape("nameText", [0, 0, 150, 74], "", size=19, color=INK,
                                           bold=True, align="left", valign="top", wrap=True)
    s["CatalogOrderButton"] = clip([264, 118], [
        layer("face", kf(1, "CatalogOrderButtonFace1", "face"),
              kf(2, "CatalogOrderButtonFace2", "face", fresh=True)),
        place("bottleBack", "CatalogOrderBottleBack", x=10, y=10),
        place("pictureAria", "CatalogOrderAria", x=8, y=6),
        place("pageText", "CatalogOrderPageText", x=110, y=10),
        place("nameText", "CatalogOrderNameText", x=110, y=36)], frames=2, stops=[1, 2],
        comment="An order of a series index page: 1 not completed, 2 completed.")
    s["CatalogGrowingMarkDraw"] = shape([
        {"roundRect": [176, -12, 84, 28, 14], "fill": "#e53935", "stroke": stroke("#ffffff", 2)}],
        [cap("培育中", [176, -12, 84, 28], size=16, color="#ffffff", bold=True)])
    s["CatalogGrowingMark"] = clip([84, 28], [place("mark", "CatalogGrowingMarkDraw")],
                                   stops=[1])
    s["NoBottleIcon"] = {
        "type": "bitmap", "size": [92, 100], "fill": "#d7d2c8",
        "pattern": {"kind": "stripes", "size": 12, "color": "#c4bdb0", "alpha": 0.6},
        "border": {"color": "#a1998a", "width": 2},
        "caption": cap("？\n未解锁", [0, 16, 92, 70], size=20, color="#6d6458", bold=True,
                       wrap=True),
        "comment": "The picture of a locked order."}
    layers = [place("titleMC", "CatalogSeriesTitle", x=60, y=258)]
    for i in range(10):
        col, row = i % 2, i // 2
        layers.append(place("button%d" % (i + 1), "CatalogOrderButton", x=52 + col * 272,
                            y=318 + row * 122))
    layers += [place("selectedMark", "CatalogGrowingMark", x=52, y=318),
               place("bottles", "CatalogSmallBottles", x=-2000, y=0)]
    s["CatalogBottleIndexPage"] = clip([640, 1120], layers, stops=[1],
                                       comment="A series index page: the ten orders.")
    return s


def contents_page_symbols():
    s = {}
    s["CatalogContentsPageArt"] = shape([
        {"line": [[60, 334], [580, 334]], "stroke": stroke("#d7c9a7", 2)}],
        [cap("所需时间", [344, 352, 220, 28], size=18, color=SOFT, bold=True, align="left"),
         cap("奖励", [344, 504, 220, 28], size=18, color=SOFT, bold=True, align="left"),
         cap("所需物品", [64, 654, 300, 28], size=20, color=SOFT, bold=True, align="left")])
    s["CatalogNeedTime"] = text_shape("need_time_text", [0, 0, 226, 44], "", size=30,
                                      color=INK, bold=True, align="left")
    s["CatalogNeedTimeQuad"] = text_shape("need_time_quad_text", [0, 0, 226, 30], "", size=20,
                                          color=SOFT, align="left")
    s["CatalogContentIcons"] = clip([512, 64], [
        place("content_icon%d" % (i + 1), "CatalogItemIcon", x=i * 64, scale=0.92)
        for i in range(8)], stops=[1], comment="The eight needed-item places.")
    s["CatalogCreateFace1"] = shape([
        {"roundRect": [-160, -42, 320, 84, 42], "gradient": grad(["#8fd16f", "#4a9a34"], 90),
         "stroke": stroke("#2e6b22", 3)}],
        [cap("开始培育", [-160, -42, 320, 84], size=34, color="#ffffff", bold=True)])
    s["CatalogCreateFace2"] = shape([
        {"roundRect": [-160, -42, 320, 84, 42], "fill": "#ffcc80", "stroke": stroke("#ef8f00", 3)}],
        [cap("正在培育中", [-160, -42, 320, 84], size=32, color="#8d4f00", bold=True)])
    s["CatalogCreateButton"] = clip([320, 84], [
        layer("face", kf(1, "CatalogCreateFace1", "face"),
              kf(2, "CatalogCreateFace2", "face", fresh=True))], frames=2, stops=[1, 2],
        comment="1 offers the start, 2 marks the order growing.")
    layers = page_header("CatalogInfoBack") + [place("art", "CatalogContentsPageArt"),
        place("newMark", "CatalogNewMark", x=440, y=306),
        place("need_time_text", "CatalogNeedTime", x=344, y=382),
        place("need_time_quad_text", "CatalogNeedTimeQuad", x=344, y=428)]
    for i in range(3):
        layers.append(place("reward_icon%d" % (i + 1), "CatalogItemIcon", x=346 + i * 76,
                            y=538))
    layers += [
        place("picture_aria", "CatalogPictureAria", x=70, y=344),
        place("picture_origin", "CatalogPictureOriginMarker", x=70, y=344),
        place("contentIcons", "CatalogContentIcons", x=64, y=688),
        place("create_button", "CatalogCreateButton", x=320, y=826)]
    s["CatalogContentsPage"] = clip([640, 1120], layers, stops=[1],
                                    comment="The page of an open or growing order.")
    return s


def clear_page_symbols():
    s = {}
    s["CatalogClearPageArt"] = shape([
        {"line": [[60, 334], [580, 334]], "stroke": stroke("#d7c9a7", 2)}],
        [cap("订单故事", [344, 352, 220, 28], size=18, color=SOFT, bold=True, align="left"),
         cap("奖励 · 点击查看图鉴", [60, 868, 520, 28], size=20, color=SOFT, bold=True)])
    s["CatalogDetailText"] = text_shape("detailText", [0, 0, 234, 186], "", size=16, color=INK,
                                        align="left", valign="top", wrap=True, leading=4)
    s.update(series_frames("CatalogStandFace", lambda i: shape([
        {"ellipse": [-62, -14, 124, 30], "fill": SERIES_COLORS[i], "stroke": stroke(SERIES_DARK[i], 2)},
        {"rect": [-44, 0, 88, 40], "fill": SERIES_DARK[i]},
        {"ellipse": [-44, 30, 88, 20], "fill": SERIES_DARK[i]},
        {"ellipse": [-56, -12, 112, 22], "fill": SERIES_LIGHT[i], "alpha": 0.6},
        {"rect": [-64, -120, 128, 170], "fill": "#ffffff", "alpha": 0.01}])))
    s["CatalogStand"] = s.pop("CatalogStandFace")
    s["CatalogTweetFace"] = shape([
        {"roundRect": [-76, -28, 152, 56, 28], "fill": "#4fa3e0", "stroke": stroke("#1f6fa8", 3)}],
        [cap("分享", [-76, -28, 152, 56], size=26, color="#ffffff", bold=True)])
    s["CatalogTweetButton"] = clip([152, 56], [place("face", "CatalogTweetFace")], stops=[1])
    layers = page_header("CatalogInfoBackBottle") + [place("art", "CatalogClearPageArt"),
        place("detailText", "CatalogDetailText", x=344, y=384),
        place("bottle_back", "CatalogClearBottleBack", x=60, y=334),
        place("picture_aria", "CatalogPictureAria", x=70, y=344),
        place("bottle_gaku", "CatalogGaku", x=60, y=334)]
    # Stand 3 is the middle one: a single reward stands there, two stand on 1 and 2.
    for i, x in enumerate((150, 490, 320)):
        layers.append(place("stand%d" % (i + 1), "CatalogStand", x=x, y=808))
    layers += [place("tweet_button", "CatalogTweetButton", x=455, y=604),
               place("stampAnime", "CatalogStamp", x=262, y=600)]
    s["CatalogContentsClearPage"] = clip([640, 1120], layers, stops=[1],
                                         comment="The page of a completed order.")
    return s


def locked_page_symbols():
    s = {}
    s["CatalogLockedArt"] = shape([
        {"roundRect": [70, 344, 240, 300, 16], "fill": "#e6e0d4", "stroke": stroke("#c4bba8", 2)},
        {"roundRect": [130, 422, 120, 170, 40], "fill": "#cfc7b6", "stroke": stroke("#a89f8c", 3)},
        {"roundRect": [160, 398, 60, 30, 8], "fill": "#b8af9c"},
        {"roundRect": [160, 494, 60, 50, 8], "fill": "#8d8474"},
        {"ellipse": [172, 464, 36, 44], "stroke": stroke("#8d8474", 7)},
        {"line": [[60, 672], [580, 672]], "stroke": stroke("#d7c9a7", 2)}],
        [cap("尚未解锁", [60, 692, 520, 60], size=40, color="#8d8474", bold=True),
         cap("先去完成同系列里前面的订单吧", [60, 756, 520, 32], size=20, color=SOFT),
         cap("解锁条件", [344, 352, 220, 28], size=18, color=SOFT, bold=True, align="left")])
    s["CatalogOpenDetail"] = {"type": "shape", "captions": [cap(
        "完成「NAME:」系列中的<font color=\"#c62828\"><b>VALUE:</b></font>个订单后，"
        "这个订单就会解锁。", [0, 0, 226, 220], size=20, color=INK, align="left",
        valign="top", wrap=True, html=True, name="open_detail_text", leading=6)]}
    layers = page_header("CatalogInfoBackBottle") + [place("art", "CatalogLockedArt"),
        place("open_detail_text", "CatalogOpenDetail", x=344, y=388)]
    s["CatalogNoContentsPage"] = clip([640, 1120], layers, stops=[1],
                                      comment="The page of a locked order.")
    return s


def stamp_symbols():
    s = {}
    s["CatalogStampDraw"] = shape([
        {"circle": [0, 0, 62], "fill": "#ffffff", "alpha": 0.35, "stroke": stroke("#d32f2f", 6)},
        {"circle": [0, 0, 50], "stroke": stroke("#d32f2f", 2)}],
        [cap("完成", [-60, -34, 120, 50], size=40, color="#d32f2f", bold=True),
         cap("COMPLETE", [-60, 14, 120, 22], size=14, color="#d32f2f", bold=True)])
    s["CatalogStamp"] = clip([124, 124], [
        layer("stamp",
              kf(1, "CatalogStampDraw", "stamp", alpha=0, scale=2.2, rotation=-14, span=1),
              kf(2, alpha=0.2, scale=2.2, rotation=-14, tween=True, span=9),
              kf(11, alpha=1, scale=0.9, rotation=-14, tween=True, span=3),
              kf(14, alpha=1, scale=1.0, rotation=-14, span=30))],
        frames=43, stops=[1, 43],
        comment="The completion stamp: played from 2 it lands on 11 (the stamp sound) and stops "
                "on 43.")
    return s


def clear_anime_symbols():
    s = {}
    s["CatalogDefaultBackDraw"] = shape([{"roundRect": [0, 0, 240, 300, 18], "fill": "#eee8da"}])
    s["CatalogDefaultBack"] = clip([240, 300], [place("plate", "CatalogDefaultBackDraw")],
                                   stops=[1])
    s["CatalogClearAnimeBack"] = clip([240, 300], [place("bottleSkin", "CatalogSkinBack"),
                                                   place("defaultBack", "CatalogDefaultBack")],
                                      stops=[1])
    s["CatalogDetailBackDraw"] = shape([
        {"roundRect": [0, 0, 250, 300, 14], "fill": "#fff8e1", "stroke": stroke("#d4a017", 3)},
        {"circle": [40, 60, 6], "fill": "#ffd54f"}, {"circle": [210, 80, 8], "fill": "#ffd54f"},
        {"circle": [200, 240, 5], "fill": "#ffd54f"}, {"circle": [50, 230, 7], "fill": "#ffd54f"}],
        [cap("恭喜完成！", [0, 100, 250, 50], size=32, color="#c48a1a", bold=True),
         cap("瓶子里的植物\n长大开花了", [0, 150, 250, 70], size=20, color=SOFT, wrap=True)])
    # Played from frame 2 as the bottle starts to grow: the panel swells a little about its
    # centre and settles, staying opaque over the page's story below it.
    s["CatalogDetailBack"] = clip([250, 300], [
        layer("panel", kf(1, "CatalogDetailBackDraw", "panel", span=1),
              kf(2, x=0, y=0, scale=1, tween=True, span=4),
              kf(6, x=-7.5, y=-9, scale=1.06, tween=True, span=4),
              kf(10, x=0, y=0, scale=1))], frames=10, stops=[1, 10])
    s["CatalogPuffDraw"] = shape([
        {"circle": [0, 0, 40], "fill": "#ffffff", "alpha": 0.9},
        {"circle": [-44, 14, 30], "fill": "#ffffff", "alpha": 0.85},
        {"circle": [46, 10, 32], "fill": "#ffffff", "alpha": 0.85},
        {"circle": [0, 40, 34], "fill": "#ffffff", "alpha": 0.85},
        {"circle": [0, -36, 28], "fill": "#fffde7", "alpha": 0.85}])
    s["CatalogFuwa"] = clip([200, 200], [
        layer("puff", kf(1, empty=True, span=1),
              kf(2, "CatalogPuffDraw", "puff", scale=0.4, alpha=0.4, tween=True, span=6),
              kf(8, scale=1.6, alpha=1, tween=True, span=8),
              kf(16, scale=2.0, alpha=0))], frames=16, stops=[1, 16],
        comment="The puff that covers the grown bottle: played from 2, stops on 16.")
    s["CatalogContentsClearAnime"] = clip([640, 1120], [
        place("bottle_back", "CatalogClearAnimeBack", x=70, y=344),
        place("picture_aria", "CatalogPictureAria", x=70, y=344),
        place("picture_origin", "CatalogPictureOrigin", x=190, y=548, scale=0.35),
        place("detailBack", "CatalogDetailBack", x=330, y=342),
        place("fuwaAnime", "CatalogFuwa", x=190, y=494),
        place("stampAnime", "CatalogStamp", x=262, y=600)], stops=[1],
        comment="The completion animation over the completed order's page.")
    return s


def symbols():
    s = {}
    for part in (header_symbols, index_page_symbols, bottle_index_symbols,
                 contents_page_symbols, clear_page_symbols, locked_page_symbols, stamp_symbols,
                 clear_anime_symbols):
        s.update(part())
    return s
