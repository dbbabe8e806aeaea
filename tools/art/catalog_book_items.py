"""Item pictures (trees, flowers, objects) and the catalog's item icons.

Pictures: CatalogTreeArt1..10, CatalogFlowerArt1..40, CatalogObjArt1..50, each drawn in a box
from (-30, -56) to (30, 0): the origin is the foot of the item. Names come from the shipped
tables, so every icon shows its item's name under its picture.
Icons: CatalogItemIcon (frame = kind 1 tree, 2 flower, 3 object) with children icon1..icon3,
each a clip whose frame is the item number.
"""

from artlib import cap, clip, kf, layer, shape, stroke, table_names

TRUNK = "#8d6e63"

# Trees: canopy colour and form.
TREES = [
    ("#5b9a3c", "round"),    # oak
    ("#7cb342", "palm"),     # coconut palm
    ("#2e7d32", "pine"),     # black pine
    ("#9ccc65", "baobab"),   # baobab
    ("#e65100", "round"),    # maple
    ("#1b5e20", "fir"),      # fir
    ("#f8bbd0", "round"),    # cherry blossom
    ("#558b2f", "umbrella"), # dragon blood tree
    ("#aed581", "birch"),    # birch
    ("#9e9d24", "round"),    # olive
]


def tree_art(color, form):
    d = []
    trunk_w = 14 if form == "baobab" else 8
    trunk_fill = "#eeeeee" if form == "birch" else TRUNK
    d.append({"rect": [-trunk_w / 2, -26, trunk_w, 26], "fill": trunk_fill,
              "stroke": stroke("#5d4037", 1)})
    if form == "round":
        d.append({"circle": [0, -36, 20], "fill": color, "stroke": stroke("#33691e", 1.5)})
        d.append({"circle": [-8, -42, 6], "fill": "#ffffff", "alpha": 0.25})
    elif form == "birch":
        d.append({"ellipse": [-16, -56, 32, 36], "fill": color, "stroke": stroke("#689f38", 1.5)})
    elif form == "pine":
        for i, y in enumerate([-30, -40, -50]):
            w = 40 - i * 10
            d.append({"ellipse": [-w / 2, y - 6, w, 12], "fill": color,
                      "stroke": stroke("#1b5e20", 1)})
    elif form == "fir":
        d.append({"polygon": [[0, -58], [20, -18], [-20, -18]], "fill": color,
                  "stroke": stroke("#0d3311", 1.5)})
    elif form == "palm":
        for dx in (-18, -8, 8, 18):
            d.append({"ellipse": [min(0, dx), -46, abs(dx) + 4, 10], "fill": color,
                      "stroke": stroke("#33691e", 1)})
        d.append({"circle": [0, -40, 5], "fill": "#795548"})
    elif form == "baobab":
        d.append({"ellipse": [-22, -50, 44, 18], "fill": color, "stroke": stroke("#558b2f", 1.5)})
    elif form == "umbrella":
        d.append({"ellipse": [-24, -52, 48, 20], "fill": color, "stroke": stroke("#33691e", 1.5)})
    return d


# Flowers: petal colour, centre colour and form, in table order.
FLOWERS = [
    ("#ffffff", "#fdd835", "daisy"), ("#fdd835", "#f9a825", "daisy"),
    ("#8e24aa", "#fdd835", "daisy"), ("#ffffff", "#c5e1a5", "bell"),
    ("#7e57c2", "#fff59d", "daisy"), ("#e53935", "#ffcdd2", "tulip"),
    ("#42a5f5", "#fff59d", "daisy"), ("#43a047", "#66bb6a", "clover"),
    ("#7986cb", "#c5cae9", "bell"), ("#3949ab", "#9fa8da", "bell"),
    ("#f48fb1", "#ad1457", "daisy"), ("#ec407a", "#880e4f", "daisy"),
    ("#ffffff", "#ffca28", "daisy"), ("#ef6c00", "#c62828", "daisy"),
    ("#5c6bc0", "#ffffff", "tulip"), ("#9fa8da", "#7986cb", "ball"),
    ("#d32f2f", "#fdd835", "daisy"), ("#6a1b9a", "#fdd835", "tulip"),
    ("#7b1fa2", "#e1bee7", "daisy"), ("#fbc02d", "#f57f17", "daisy"),
    ("#66bb6a", "#f48fb1", "cactus"), ("#81c784", "#a5d6a7", "spike"),
    ("#f06292", "#ffffff", "daisy"), ("#a5d6a7", "#c8e6c9", "rosette"),
    ("#80cbc4", "#b2dfdb", "spike"), ("#ffffff", "#aed581", "bell"),
    ("#fce4ec", "#f8bbd0", "daisy"), ("#d81b60", "#f8bbd0", "tulip"),
    ("#ffee58", "#fbc02d", "daisy"), ("#c62828", "#fdd835", "daisy"),
    ("#fdd835", "#6d4c41", "sun"), ("#9575cd", "#b39ddb", "lavender"),
    ("#e53935", "#ffcdd2", "ball"), ("#ffffff", "#ffb74d", "tulip"),
    ("#f48fb1", "#fdd835", "daisy"), ("#f06292", "#f8bbd0", "ball"),
    ("#ffffff", "#eeeeee", "ball"), ("#1e88e5", "#0d47a1", "daisy"),
    ("#f8bbd0", "#fdd835", "lotus"), ("#f5f5f5", "#e0e0e0", "daisy"),
]


def flower_art(petal, centre, form):
    d = [{"line": [[0, 0], [0, -30]], "stroke": stroke("#558b2f", 3)},
         {"ellipse": [-14, -18, 14, 7], "fill": "#7cb342"},
         {"ellipse": [0, -14, 14, 7], "fill": "#7cb342"}]
    hx, hy = 0, -38
    if form == "daisy":
        for dx, dy in ((0, -10), (9, -4), (6, 8), (-6, 8), (-9, -4)):
            d.append({"circle": [hx + dx, hy + dy, 7], "fill": petal, "stroke": stroke("#9e9e9e", 0.8)})
        d.append({"circle": [hx, hy, 5], "fill": centre})
    elif form == "sun":
        for dx, dy in ((0, -12), (10, -6), (10, 6), (0, 12), (-10, 6), (-10, -6)):
            d.append({"circle": [hx + dx, hy + dy, 7], "fill": petal})
        d.append({"circle": [hx, hy, 8], "fill": centre})
    elif form == "tulip":
        d.append({"polygon": [[-10, -46], [-5, -38], [0, -48], [5, -38], [10, -46], [9, -30],
                              [-9, -30]], "fill": petal, "stroke": stroke("#6d4c41", 0.8)})
    elif form == "bell":
        for dx in (-8, 0, 8):
            d.append({"ellipse": [dx - 5, -46 + abs(dx), 10, 12], "fill": petal,
                      "stroke": stroke("#78909c", 0.8)})
    elif form == "ball":
        d.append({"circle": [hx, hy, 13], "fill": petal, "stroke": stroke("#757575", 0.8)})
        for dx, dy in ((-5, -4), (5, -3), (0, 5)):
            d.append({"circle": [hx + dx, hy + dy, 3], "fill": centre})
    elif form == "clover":
        for dx, dy in ((-6, -4), (6, -4), (0, 6)):
            d.append({"circle": [hx + dx, hy + dy, 7], "fill": petal, "stroke": stroke("#1b5e20", 0.8)})
    elif form == "cactus":
        d = [{"roundRect": [-12, -40, 24, 40, 12], "fill": petal, "stroke": stroke("#2e7d32", 1.5)},
             {"circle": [0, -42, 5], "fill": centre}]
    elif form == "spike":
        d = [{"polygon": [[-14, 0], [-10, -40], [-4, 0]], "fill": petal},
             {"polygon": [[-4, 0], [0, -50], [4, 0]], "fill": centre},
             {"polygon": [[4, 0], [10, -40], [14, 0]], "fill": petal}]
    elif form == "rosette":
        d = [{"ellipse": [-18, -24, 36, 22], "fill": petal, "stroke": stroke("#689f38", 1)},
             {"ellipse": [-10, -28, 20, 16], "fill": centre, "stroke": stroke("#689f38", 1)}]
    elif form == "lavender":
        for i in range(5):
            d.append({"ellipse": [-4, -34 - i * 5, 8, 7], "fill": petal})
    elif form == "lotus":
        d = [{"ellipse": [-20, -8, 40, 8], "fill": "#4db6ac"},
             {"polygon": [[-12, -8], [-6, -26], [0, -10], [6, -26], [12, -8]], "fill": petal,
              "stroke": stroke("#ad1457", 0.8)},
             {"circle": [0, -14, 3], "fill": centre}]
    return d


def obj_art(no, series):
    """Objects are drawn by their series' palette with a few recognisable forms."""
    pal = ["#8d6e63", "#4fc3f7", "#e57373", "#ffb74d", "#b3e5fc"][series - 1]
    dark = ["#5d4037", "#0277bd", "#b71c1c", "#e65100", "#0288d1"][series - 1]
    forms = {
        1: "stone", 2: "mushroom", 3: "cone", 4: "stump", 5: "house", 6: "animal", 7: "animal",
        8: "bird", 9: "stone", 10: "fence", 11: "shell", 12: "star", 13: "tower", 14: "crab",
        15: "ring", 16: "umbrella", 17: "bottle", 18: "coral", 19: "boat", 20: "bird",
        21: "lantern", 22: "gate", 23: "fence", 24: "fish", 25: "bridge", 26: "tube",
        27: "cat", 28: "stone", 29: "fan", 30: "bowl", 31: "animal", 32: "pyramid",
        33: "hourglass", 34: "crab", 35: "animal", 36: "pool", 37: "pot", 38: "ball",
        39: "animal", 40: "mill", 41: "bench", 42: "snowman", 43: "bird", 44: "lamp",
        45: "igloo", 46: "sled", 47: "animal", 48: "star", 49: "animal", 50: "gift",
    }
    f = forms.get(no, "stone")
    s = stroke(dark, 1.5)
    if f == "stone":
        return [{"ellipse": [-20, -22, 40, 22], "fill": pal, "stroke": s}]
    if f == "mushroom":
        return [{"rect": [-5, -18, 10, 18], "fill": "#fff3e0", "stroke": s},
                {"ellipse": [-18, -34, 36, 20], "fill": "#e53935", "stroke": s},
                {"circle": [-6, -28, 3], "fill": "#ffffff"}, {"circle": [6, -26, 3], "fill": "#ffffff"}]
    if f == "cone":
        return [{"ellipse": [-12, -40, 24, 40], "fill": "#a1887f", "stroke": s}]
    if f == "stump":
        return [{"rect": [-16, -22, 32, 22], "fill": "#a1887f", "stroke": s},
                {"ellipse": [-16, -28, 32, 12], "fill": "#d7ccc8", "stroke": s}]
    if f == "house":
        return [{"rect": [-18, -24, 36, 24], "fill": "#bcaaa4", "stroke": s},
                {"polygon": [[-24, -24], [0, -46], [24, -24]], "fill": "#6d4c41", "stroke": s},
                {"rect": [-5, -14, 10, 14], "fill": "#5d4037"}]
    if f == "animal":
        return [{"ellipse": [-18, -26, 30, 20], "fill": pal, "stroke": s},
                {"circle": [12, -30, 9], "fill": pal, "stroke": s},
                {"circle": [14, -32, 2], "fill": "#212121"},
                {"rect": [-14, -8, 4, 8], "fill": dark}, {"rect": [4, -8, 4, 8], "fill": dark}]
    if f == "bird":
        return [{"ellipse": [-14, -34, 28, 30], "fill": pal, "stroke": s},
                {"circle": [-5, -26, 3], "fill": "#212121"}, {"circle": [5, -26, 3], "fill": "#212121"},
                {"polygon": [[-3, -20], [3, -20], [0, -15]], "fill": "#ffa000"}]
    if f == "fence":
        d = []
        for x in (-18, -6, 6):
            d.append({"rect": [x, -30, 10, 30], "fill": "#bcaaa4", "stroke": s})
        d.append({"rect": [-20, -20, 38, 5], "fill": "#8d6e63"})
        return d
    if f == "shell":
        return [{"polygon": [[-20, -4], [0, -34], [20, -4]], "fill": "#ffccbc", "stroke": s},
                {"line": [[0, -34], [0, -4]], "stroke": stroke(dark, 1)},
                {"line": [[0, -34], [-10, -4]], "stroke": stroke(dark, 1)},
                {"line": [[0, -34], [10, -4]], "stroke": stroke(dark, 1)}]
    if f == "star":
        pts = [[0, -44], [6, -30], [20, -30], [9, -20], [13, -6], [0, -14], [-13, -6], [-9, -20],
               [-20, -30], [-6, -30]]
        return [{"polygon": pts, "fill": pal, "stroke": s}]
    if f == "tower":
        return [{"polygon": [[-8, 0], [-5, -40], [5, -40], [8, 0]], "fill": "#ffffff", "stroke": s},
                {"rect": [-6, -30, 12, 6], "fill": "#e53935"}, {"rect": [-7, -14, 14, 6], "fill": "#e53935"},
                {"rect": [-6, -48, 12, 8], "fill": "#fff176", "stroke": s}]
    if f == "crab":
        return [{"ellipse": [-16, -20, 32, 18], "fill": pal, "stroke": s},
                {"circle": [-18, -24, 6], "fill": pal, "stroke": s},
                {"circle": [18, -24, 6], "fill": pal, "stroke": s}]
    if f == "ring":
        return [{"circle": [0, -22, 18], "fill": "#ef5350", "stroke": s},
                {"circle": [0, -22, 9], "fill": "#ffffff"}]
    if f == "umbrella":
        return [{"line": [[0, 0], [0, -34]], "stroke": stroke("#5d4037", 2)},
                {"polygon": [[-24, -30], [0, -48], [24, -30]], "fill": "#ff7043", "stroke": s}]
    if f == "bottle":
        return [{"roundRect": [-9, -34, 18, 34, 6], "fill": "#b2ebf2", "stroke": s},
                {"rect": [-4, -42, 8, 8], "fill": "#a1887f"}]
    if f == "coral":
        return [{"line": [[0, 0], [0, -34]], "stroke": stroke("#ff7043", 5)},
                {"line": [[0, -18], [-12, -30]], "stroke": stroke("#ff7043", 4)},
                {"line": [[0, -22], [12, -38]], "stroke": stroke("#ff7043", 4)}]
    if f == "boat":
        return [{"polygon": [[-20, -10], [20, -10], [12, 0], [-12, 0]], "fill": "#8d6e63", "stroke": s},
                {"polygon": [[0, -46], [0, -12], [18, -12]], "fill": "#ffffff", "stroke": s}]
    if f == "lantern":
        return [{"rect": [-4, -16, 8, 16], "fill": "#9e9e9e", "stroke": s},
                {"rect": [-10, -30, 20, 14], "fill": "#bdbdbd", "stroke": s},
                {"polygon": [[-14, -30], [0, -42], [14, -30]], "fill": "#757575", "stroke": s}]
    if f == "gate":
        return [{"rect": [-16, -34, 5, 34], "fill": "#e53935"}, {"rect": [11, -34, 5, 34], "fill": "#e53935"},
                {"rect": [-22, -40, 44, 6], "fill": "#c62828"}, {"rect": [-16, -30, 32, 4], "fill": "#e53935"}]
    if f == "fish":
        return [{"ellipse": [-18, -24, 30, 16], "fill": "#ff8a65", "stroke": s},
                {"polygon": [[10, -16], [22, -26], [22, -6]], "fill": "#ff8a65", "stroke": s},
                {"circle": [-10, -18, 2], "fill": "#212121"}]
    if f == "bridge":
        return [{"polygon": [[-26, 0], [-20, -16], [0, -24], [20, -16], [26, 0], [18, 0], [0, -14],
                             [-18, 0]], "fill": "#e53935", "stroke": s}]
    if f == "tube":
        return [{"polygon": [[-18, -40], [10, -22], [10, -16], [-18, -34]], "fill": "#9ccc65", "stroke": s},
                {"ellipse": [-4, -14, 24, 12], "fill": "#90a4ae", "stroke": s}]
    if f == "cat":
        return [{"ellipse": [-14, -28, 28, 28], "fill": "#ffffff", "stroke": s},
                {"polygon": [[-12, -24], [-8, -36], [-2, -26]], "fill": "#ffffff", "stroke": s},
                {"polygon": [[12, -24], [8, -36], [2, -26]], "fill": "#ffffff", "stroke": s},
                {"circle": [0, -10, 4], "fill": "#fdd835"}]
    if f == "fan":
        return [{"line": [[0, 0], [0, -16]], "stroke": stroke("#8d6e63", 3)},
                {"circle": [0, -30, 16], "fill": "#f48fb1", "stroke": s}]
    if f == "bowl":
        return [{"polygon": [[-18, -20], [18, -20], [10, 0], [-10, 0]], "fill": "#6d8f5e", "stroke": s}]
    if f == "pyramid":
        return [{"polygon": [[-24, 0], [0, -40], [24, 0]], "fill": "#ffca28", "stroke": s}]
    if f == "hourglass":
        return [{"polygon": [[-12, -40], [12, -40], [0, -20], [12, 0], [-12, 0], [0, -20]],
                 "fill": "#fff8e1", "stroke": s},
                {"polygon": [[-8, 0], [8, 0], [0, -8]], "fill": "#ffb74d"}]
    if f == "pool":
        return [{"ellipse": [-24, -14, 48, 14], "fill": "#4fc3f7", "stroke": s},
                {"ellipse": [-16, -34, 8, 22], "fill": "#7cb342"}]
    if f == "pot":
        return [{"ellipse": [-16, -30, 32, 30], "fill": "#d84315", "stroke": s},
                {"rect": [-8, -36, 16, 8], "fill": "#bf360c"}]
    if f == "ball":
        return [{"circle": [0, -18, 17], "fill": "#d7ccc8", "stroke": s},
                {"line": [[-12, -28], [12, -8]], "stroke": stroke(dark, 1)},
                {"line": [[-12, -8], [12, -28]], "stroke": stroke(dark, 1)}]
    if f == "mill":
        return [{"polygon": [[-8, 0], [-5, -28], [5, -28], [8, 0]], "fill": "#bcaaa4", "stroke": s},
                {"line": [[-18, -44], [18, -14]], "stroke": stroke("#5d4037", 3)},
                {"line": [[-18, -14], [18, -44]], "stroke": stroke("#5d4037", 3)}]
    if f == "bench":
        return [{"rect": [-22, -18, 44, 6], "fill": "#a1887f", "stroke": s},
                {"rect": [-22, -30, 44, 5], "fill": "#a1887f", "stroke": s},
                {"rect": [-18, -12, 4, 12], "fill": "#5d4037"}, {"rect": [14, -12, 4, 12], "fill": "#5d4037"}]
    if f == "snowman":
        return [{"circle": [0, -14, 14], "fill": "#ffffff", "stroke": s},
                {"circle": [0, -36, 10], "fill": "#ffffff", "stroke": s},
                {"polygon": [[0, -36], [10, -34], [0, -32]], "fill": "#ff7043"}]
    if f == "lamp":
        return [{"rect": [-2, -40, 4, 40], "fill": "#455a64"},
                {"circle": [0, -44, 7], "fill": "#fff176", "stroke": s}]
    if f == "igloo":
        return [{"polygon": [[-24, 0], [-20, -16], [-10, -26], [0, -28], [10, -26], [20, -16],
                             [24, 0]], "fill": "#ffffff", "stroke": s},
                {"rect": [-6, -12, 12, 12], "fill": "#90caf9"}]
    if f == "sled":
        return [{"rect": [-20, -16, 40, 8], "fill": "#e53935", "stroke": s},
                {"line": [[-22, -2], [22, -2]], "stroke": stroke("#5d4037", 3)}]
    if f == "gift":
        return [{"rect": [-16, -28, 32, 28], "fill": "#ef5350", "stroke": s},
                {"rect": [-3, -28, 6, 28], "fill": "#fdd835"},
                {"rect": [-16, -17, 32, 6], "fill": "#fdd835"}]
    return [{"ellipse": [-20, -22, 40, 22], "fill": pal, "stroke": s}]


KIND_BACK = {1: ("#e8f5e9", "#81c784"), 2: ("#fce4ec", "#f48fb1"), 3: ("#fff3e0", "#ffb74d")}


def icon_frame(kind, art_symbol, name):
    back, border = KIND_BACK[kind]
    return shape([{"roundRect": [0, 0, 64, 64, 10], "fill": back, "stroke": stroke(border, 2)}],
                 [cap(name, [0, 47, 64, 16], size=11, color="#4e342e", bold=True)])


def symbols():
    s = {}
    trees, flowers, objs = table_names("wood_name_setsumei.txt"), \
        table_names("plant_name_setsumei.txt"), table_names("obj_effect.txt")
    art = {1: [], 2: [], 3: []}
    for n, (c, form) in enumerate(TREES, start=1):
        s["CatalogTreeArt%d" % n] = shape(tree_art(c, form))
        art[1].append(("CatalogTreeArt%d" % n, trees[n - 1] if n <= len(trees) else str(n)))
    for n, (p, c, form) in enumerate(FLOWERS, start=1):
        s["CatalogFlowerArt%d" % n] = shape(flower_art(p, c, form))
        art[2].append(("CatalogFlowerArt%d" % n, flowers[n - 1] if n <= len(flowers) else str(n)))
    for n in range(1, 51):
        s["CatalogObjArt%d" % n] = shape(obj_art(n, (n - 1) // 10 + 1))
        art[3].append(("CatalogObjArt%d" % n, objs[n - 1] if n <= len(objs) else str(n)))
    kind_names = {1: "Tree", 2: "Flower", 3: "Obj"}
    for kind in (1, 2, 3):
        frames = []
        for n, (sym, name) in enumerate(art[kind], start=1):
            s["CatalogIcon%s%dBack" % (kind_names[kind], n)] = icon_frame(kind, sym, name)
            frames.append(n)
        count = len(art[kind])
        s["CatalogIcons%s" % kind_names[kind]] = clip([64, 64], [
            layer("back", *[kf(n, "CatalogIcon%s%dBack" % (kind_names[kind], n), "back", fresh=True)
                            for n in frames]),
            layer("art", *[kf(n, art[kind][n - 1][0], "art", x=32, y=46, scale=0.8, fresh=True)
                           for n in frames])], frames=count, stops=list(range(1, count + 1)),
            comment="One frame per item number.")
        s["CatalogArt%s" % kind_names[kind]] = clip([60, 56], [
            layer("art", *[kf(n, art[kind][n - 1][0], "art", fresh=True) for n in frames])],
            frames=count, stops=list(range(1, count + 1)),
            comment="The item pictures by number, foot at the origin.")
    s["CatalogItemIcon"] = clip([64, 64], [
        layer("icon1", kf(1, "CatalogIconsTree", "icon1", span=1), kf(2, empty=True)),
        layer("icon2", kf(1, empty=True, span=1), kf(2, "CatalogIconsFlower", "icon2", span=1),
              kf(3, empty=True)),
        layer("icon3", kf(1, empty=True, span=2), kf(3, "CatalogIconsObj", "icon3"))],
        frames=3, stops=[1, 2, 3],
        comment="An item icon: frame = kind; child icon<kind> shows frame = number.")
    return s
