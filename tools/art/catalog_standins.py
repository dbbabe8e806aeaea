"""Stand-ins for pieces of other screens that the catalog shows (bars, dialogs, the bottle),
kept until those pieces land. Every symbol here is named CatalogStandIn*."""

from artlib import cap, clip, grad, kf, layer, place, shape, stroke, text_shape

GLASS = ["#c8e6c9", "#b3e5fc", "#f8bbd0", "#ffe0b2", "#e1f5fe"]
GLASS_EDGE = ["#66bb6a", "#29b6f6", "#ec407a", "#ffa726", "#81d4fa"]


def button(name, text, w, h, fill, edge, size=24):
    face = shape([{"roundRect": [-w / 2, -h / 2, w, h, h / 2], "fill": fill,
                   "stroke": stroke(edge, 3)}],
                 [cap(text, [-w / 2, -h / 2, w, h], size=size, color="#ffffff", bold=True)])
    return {name + "Face": face, name: clip([w, h], [place("face", name + "Face")], stops=[1])}


def symbols():
    s = {}
    # The top bar.
    s["CatalogStandInHeaderBar"] = shape([
        {"rect": [0, 0, 640, 104], "gradient": grad(["#6fbf5a", "#3f8a34"], 90)},
        {"rect": [0, 100, 640, 4], "fill": "#2e6b22"}])
    s["CatalogStandInHeaderTitle"] = text_shape("title", [0, 0, 380, 40], "", size=24,
                                                color="#ffffff", bold=True, align="left")
    s["CatalogStandInHeaderTime"] = text_shape("timeText", [0, 0, 380, 30], "", size=18,
                                               color="#e8f5e9", align="left")
    for name, text in (("CatalogStandInHowto", "玩法"), ("CatalogStandInOption", "设置"),
                       ("CatalogStandInJisha", "推荐")):
        s.update(button(name, text, 84, 56, "#ffffff33" if False else "#2e7d32", "#c8e6c9", 22))
    s["CatalogStandInHeader"] = clip([640, 104], [
        place("bar", "CatalogStandInHeaderBar"),
        place("title", "CatalogStandInHeaderTitle", x=20, y=14),
        place("timeText", "CatalogStandInHeaderTime", x=20, y=58),
        place("jishaBtn", "CatalogStandInJisha", x=406, y=52),
        place("howtoBtn", "CatalogStandInHowto", x=498, y=52),
        place("optionBtn", "CatalogStandInOption", x=590, y=52)], stops=[1],
        comment="Stand-in of the top bar: the growing order, how-to and settings.")
    # The bottom bar.
    s["CatalogStandInFooterBar"] = shape([
        {"rect": [0, 0, 640, 100], "gradient": grad(["#8d6e63", "#5d4037"], 90)},
        {"rect": [0, 0, 640, 4], "fill": "#3e2723"}])
    for name, text in (("Main", "主页"), ("Catalog", "图鉴"), ("Album", "相册")):
        for f, (fill, edge) in enumerate([("#a1887f", "#d7ccc8"), ("#ffb300", "#fff8e1")], 1):
            s["CatalogStandInFooter%sFace%d" % (name, f)] = shape(
                [{"roundRect": [-90, -34, 180, 68, 20], "fill": fill, "stroke": stroke(edge, 3)}],
                [cap(text, [-90, -34, 180, 68], size=28, color="#ffffff", bold=True)])
        s["CatalogStandInFooter%s" % name] = clip([180, 68], [
            layer("face", kf(1, "CatalogStandInFooter%sFace1" % name, "face"),
                  kf(2, "CatalogStandInFooter%sFace2" % name, "face", fresh=True))],
            frames=2, stops=[1, 2])
    s["CatalogStandInFooter"] = clip([640, 100], [
        place("bar", "CatalogStandInFooterBar"),
        place("mainBtn", "CatalogStandInFooterMain", x=110, y=50),
        place("catalogBtn", "CatalogStandInFooterCatalog", x=320, y=50),
        place("albumBtn", "CatalogStandInFooterAlbum", x=530, y=50)], stops=[1],
        comment="Stand-in of the bottom bar: the main, catalog and album buttons.")

    # A dialog: opens over 2..16, closes over 17..22.
    s["CatalogStandInPopPanel"] = shape([
        {"roundRect": [-250, -220, 500, 440, 30], "fill": "#fffaf0", "stroke": stroke("#8d6e63", 5)},
        {"roundRect": [-250, -220, 500, 70, 30], "fill": "#a5d6a7"}])
    s["CatalogStandInPopTitle"] = text_shape("titleText", [-230, -212, 460, 54], "", size=30,
                                             color="#1b5e20", bold=True)
    s["CatalogStandInPopBody"] = text_shape("bodyText", [-220, -120, 440, 220], "", size=24,
                                            color="#4e342e", wrap=True, valign="top",
                                            leading=8)
    s.update(button("CatalogStandInPopOk", "确定", 190, 70, "#66bb6a", "#2e7d32", 28))
    s.update(button("CatalogStandInPopClose", "关闭", 190, 70, "#bcaaa4", "#6d4c41", 28))
    s["CatalogStandInPopInner"] = clip([500, 440], [
        place("panel", "CatalogStandInPopPanel"),
        place("titleText", "CatalogStandInPopTitle"),
        place("bodyText", "CatalogStandInPopBody"),
        place("okBtn", "CatalogStandInPopOk", x=-110, y=150),
        place("closeBtn", "CatalogStandInPopClose", x=110, y=150)], stops=[1])
    s["CatalogStandInPop"] = clip([640, 1120], [
        layer("inner",
              kf(1, "CatalogStandInPopInner", "_in", x=320, y=560, scale=0.6, alpha=0, span=1),
              kf(2, x=320, y=560, scale=0.6, alpha=0, tween=True, span=14),
              kf(16, x=320, y=560, scale=1, alpha=1, span=1),
              kf(17, x=320, y=560, scale=1, alpha=1, tween=True, span=5),
              kf(22, x=320, y=560, scale=0.8, alpha=0))],
        frames=22, stops=[1, 16, 22],
        labels=[{"name": "open", "frame": 2}, {"name": "stop", "frame": 16},
                {"name": "close", "frame": 17}, {"name": "end", "frame": 22}],
        comment="Stand-in dialog: a title, a text and one or two buttons.")

    # The bottle: one glass per kind, the slot figures stand on its soil.
    for k in range(5):
        s["CatalogStandInGlass%d" % (k + 1)] = shape([
            {"roundRect": [-200, -300, 400, 460, 90], "fill": GLASS[k], "alpha": 0.55,
             "stroke": stroke(GLASS_EDGE[k], 8)},
            {"roundRect": [-90, -350, 180, 70, 20], "fill": GLASS[k],
             "stroke": stroke(GLASS_EDGE[k], 7)},
            {"ellipse": [-185, 40, 370, 120], "fill": "#8d6e63"},
            {"ellipse": [-170, 36, 340, 70], "fill": "#a1887f"}])
        s["CatalogStandInFront%d" % (k + 1)] = shape([
            {"roundRect": [-150, -260, 40, 300, 20], "fill": "#ffffff", "alpha": 0.35},
            {"roundRect": [120, -200, 18, 120, 9], "fill": "#ffffff", "alpha": 0.3}])
    s["CatalogStandInGlass"] = clip([400, 520], [
        layer("glass", *[kf(k + 1, "CatalogStandInGlass%d" % (k + 1), "glass", fresh=True)
                         for k in range(5)])], frames=5, stops=[1, 2, 3, 4, 5])
    s["CatalogStandInFront"] = clip([400, 520], [
        layer("front", *[kf(k + 1, "CatalogStandInFront%d" % (k + 1), "front", fresh=True)
                         for k in range(5)])], frames=5, stops=[1, 2, 3, 4, 5])
    s["CatalogStandInSmokeDraw"] = shape([
        {"circle": [0, -20, 22], "fill": "#ffffff", "alpha": 0.9},
        {"circle": [-20, -8, 16], "fill": "#ffffff", "alpha": 0.8},
        {"circle": [20, -8, 16], "fill": "#ffffff", "alpha": 0.8}])
    s["CatalogStandInSmoke"] = clip([80, 60], [
        layer("puff", kf(1, empty=True, span=1),
              kf(2, "CatalogStandInSmokeDraw", "puff", scale=0.4, alpha=1, tween=True, span=8),
              kf(10, scale=1.4, alpha=0))], frames=10, stops=[1, 10])
    return s
