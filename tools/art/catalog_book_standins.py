"""Stand-ins for the catalog's dialogs still to land, kept until they do. Every symbol here is
named CatalogStandIn*."""

from artlib import cap, clip, kf, layer, place, shape, stroke, text_shape

def button(name, text, w, h, fill, edge, size=24):
    face = shape([{"roundRect": [-w / 2, -h / 2, w, h, h / 2], "fill": fill,
                   "stroke": stroke(edge, 3)}],
                 [cap(text, [-w / 2, -h / 2, w, h], size=size, color="#ffffff", bold=True)])
    return {name + "Face": face, name: clip([w, h], [place("face", name + "Face")], stops=[1])}

def symbols():
    s = {}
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

    return s
