"""The fifteen backgrounds of a free bottle: Background<kind>_<variant>, five kinds of three.

Kinds (the bottle kinds): 1 forest, 2 seaside, 3 Japanese garden, 4 desert, 5 snow; each in
three variants (a time of day or a season). Every background is a 640 x 1120 shape from (0, 0)
to (640, 1120) exactly (the screens draw it into a picture of its bounds and centre it behind
the bottle); the ground line lies near y 720, where the bottles stand.

The scenes are drawn on an 840 x 1320 canvas and cut to its middle 640 x 1120, so that nothing
sits flush against an edge.

BackgroundThumbs is a clip whose frame n (1..15) shows background n at a tenth of its size,
centred on its origin: the album's slot backgrounds and the edit panel's background icons.
"""

import math
import random

from artlib import clip, grad, kf, layer, shape, stroke

W, H = 840, 1320
GROUND = 820
KIND_NAMES = ["森林", "海边", "和风庭园", "沙漠", "雪原"]
VARIANT_NAMES = [
    ["清晨", "秋日", "夜晚"],
    ["晴天", "黄昏", "月夜"],
    ["春樱", "夏竹", "红叶"],
    ["烈日", "夕照", "星空"],
    ["晴雪", "极光", "暮色"],
]


def sky(colors, ratios=None):
    return {"rect": [0, 0, W, GROUND + 40], "gradient": grad(colors, 90, ratios=ratios)}


def ground(colors, top=GROUND):
    return {"rect": [0, top, W, H - top], "gradient": grad(colors, 90)}


def hills(y, amp, color, seed, alpha=None, step=70):
    rnd = random.Random(seed)
    pts = [[0, H], [0, y]]
    x = 0
    while x <= W:
        pts.append([x, y - rnd.uniform(0.3, 1.0) * amp])
        x += step
    pts += [[W, y], [W, H]]
    d = {"polygon": pts, "fill": color}
    if alpha is not None:
        d["alpha"] = alpha
    return d


def stars(seed, n, color="#ffffff", top=40, bottom=600):
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        out.append({"circle": [rnd.uniform(10, W - 10), rnd.uniform(top, bottom),
                               rnd.uniform(1.2, 3.2)], "fill": color,
                    "alpha": round(rnd.uniform(0.5, 1.0), 2)})
    return out


def sun(x, y, r, color, glow):
    return [{"circle": [x, y, r * 1.9], "fill": glow, "alpha": 0.35},
            {"circle": [x, y, r], "fill": color}]


def moon(x, y, r, back):
    return [{"circle": [x, y, r * 1.8], "fill": "#fffde7", "alpha": 0.12},
            {"circle": [x, y, r], "fill": "#fff9c4"},
            {"circle": [x + r * 0.45, y - r * 0.25, r * 0.85], "fill": back}]


def conifer(x, base, h, color, snow=None):
    w = h * 0.42
    d = [{"rect": [x - h * 0.04, base - h * 0.18, h * 0.08, h * 0.18], "fill": "#5d4037"}]
    for i in range(3):
        top = base - h * (0.45 + 0.27 * i) - h * 0.1
        bot = base - h * (0.12 + 0.27 * i)
        ww = w * (1 - 0.25 * i)
        d.append({"polygon": [[x, top], [x + ww, bot], [x - ww, bot]], "fill": color})
        if snow:
            d.append({"polygon": [[x, top], [x + ww * 0.45, top + (bot - top) * 0.45],
                                  [x - ww * 0.45, top + (bot - top) * 0.45]], "fill": snow})
    return d


def round_tree(x, base, h, canopy, trunk="#6d4c41"):
    r = h * 0.3
    return [{"rect": [x - h * 0.05, base - h * 0.55, h * 0.1, h * 0.55], "fill": trunk},
            {"circle": [x, base - h * 0.7, r], "fill": canopy},
            {"circle": [x - r * 0.7, base - h * 0.58, r * 0.7], "fill": canopy},
            {"circle": [x + r * 0.7, base - h * 0.6, r * 0.75], "fill": canopy},
            {"circle": [x - r * 0.3, base - h * 0.82, r * 0.35], "fill": "#ffffff",
             "alpha": 0.15}]


def grass_tufts(seed, color, n=26, top=GROUND + 20, bottom=H - 40):
    rnd = random.Random(seed)
    d = []
    for _ in range(n):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(top, bottom)
        d.append({"polygon": [[x - 10, y], [x - 4, y - 18], [x, y - 4], [x + 5, y - 20],
                              [x + 10, y]], "fill": color})
    return d


# ---- 1 forest ----------------------------------------------------------------------------

def forest(v):
    pal = [
        dict(sky=["#bfe6ff", "#e8f7e4"], far="#9ccc9c", mid="#5f9e5a", canopy="#3f8a3a",
             round="#66a84f", ground=["#7cb860", "#4f8a3a"], tuft="#3d7a2c", extra="sun"),
        dict(sky=["#ffd9a8", "#fff1d6"], far="#d9a066", mid="#c46a2c", canopy="#a0522d",
             round="#e0782a", ground=["#c9a25a", "#8d6a35"], tuft="#7a5226", extra="leaves"),
        dict(sky=["#0d1b3d", "#27406b"], far="#1d3550", mid="#173047", canopy="#0f2a2a",
             round="#1f4a3a", ground=["#1f3d2a", "#0f2418"], tuft="#163a22", extra="fireflies"),
    ][v - 1]
    d = [sky(pal["sky"])]
    if pal["extra"] == "sun":
        d += sun(640, 240, 60, "#fff59d", "#fffde7")
    if pal["extra"] == "fireflies":
        d += moon(200, 220, 46, pal["sky"][0])
        d += stars(11, 40, bottom=500)
    d.append(hills(GROUND - 140, 120, pal["far"], 1))
    d.append(hills(GROUND - 40, 90, pal["mid"], 2, step=60))
    for i, x in enumerate([60, 170, 690, 790]):
        d += conifer(x, GROUND + 20, 420 - (i % 2) * 70, pal["canopy"])
    for x in (260, 600):
        d += round_tree(x, GROUND + 10, 260, pal["round"])
    d.append(ground(pal["ground"]))
    d.append({"ellipse": [180, GROUND + 60, 480, 120], "fill": "#000000", "alpha": 0.08})
    d += grass_tufts(3, pal["tuft"])
    if pal["extra"] == "leaves":
        rnd = random.Random(5)
        for _ in range(40):
            x, y = rnd.uniform(0, W), rnd.uniform(100, H - 60)
            d.append({"ellipse": [x, y, 16, 9], "fill": rnd.choice(["#e65100", "#ffb300",
                                                                      "#c62828"])})
    if pal["extra"] == "fireflies":
        rnd = random.Random(6)
        for _ in range(30):
            x, y = rnd.uniform(40, W - 40), rnd.uniform(500, H - 100)
            d += [{"circle": [x, y, 9], "fill": "#fff176", "alpha": 0.25},
                  {"circle": [x, y, 3], "fill": "#fff59d"}]
    return d


# ---- 2 seaside ---------------------------------------------------------------------------

def seaside(v):
    pal = [
        dict(sky=["#7ec8f5", "#d8f1ff"], sea=["#2f8fd0", "#67c1ee"], sand=["#f3dfa8", "#e2c47f"],
             extra="sun", cloud=True),
        dict(sky=["#ff8a65", "#ffcc80", "#ffe0b2"], sea=["#7e57c2", "#ff8a65"],
             sand=["#e8b98a", "#c98f5c"], extra="sunset", cloud=False),
        dict(sky=["#0b1533", "#243b6b"], sea=["#0f2547", "#1f3f73"], sand=["#8a8fa8", "#5c6280"],
             extra="moon", cloud=False),
    ][v - 1]
    horizon = GROUND - 200
    d = [{"rect": [0, 0, W, horizon + 10], "gradient": grad(pal["sky"], 90)}]
    if pal["extra"] == "sun":
        d += sun(620, 220, 58, "#fff59d", "#ffffff")
    elif pal["extra"] == "sunset":
        d += sun(420, horizon - 20, 90, "#ff7043", "#ffab91")
    else:
        d += moon(600, 220, 48, pal["sky"][0])
        d += stars(21, 50, bottom=horizon - 60)
    if pal["cloud"]:
        for cx, cy in ((180, 200), (460, 320)):
            for dx, r in ((-40, 34), (0, 46), (44, 32)):
                d.append({"circle": [cx + dx, cy, r], "fill": "#ffffff", "alpha": 0.9})
    d.append({"rect": [0, horizon, W, GROUND - horizon + 40], "gradient": grad(pal["sea"], 90)})
    if pal["extra"] == "sunset":
        for i in range(6):
            d.append({"rect": [360 - i * 10, horizon + 16 + i * 26, 120 + i * 20, 6],
                      "fill": "#ffccbc", "alpha": 0.6})
    if pal["extra"] == "moon":
        for i in range(6):
            d.append({"rect": [560 - i * 6, horizon + 16 + i * 26, 80 + i * 12, 5],
                      "fill": "#fff9c4", "alpha": 0.5})
    for i in range(5):
        y = horizon + 40 + i * 42
        pts = [[x, y + (8 if (x // 40) % 2 else 0)] for x in range(0, W + 40, 40)]
        d.append({"line": pts, "stroke": stroke("#ffffff", 3, 0.55)})
    # The beach, with shells, a starfish and a palm on the left.
    d.append({"polygon": [[0, GROUND - 30], [W * 0.3, GROUND - 10], [W * 0.7, GROUND + 10],
                          [W, GROUND - 20], [W, H], [0, H]], "gradient": grad(pal["sand"], 90)})
    d.append({"line": [[0, GROUND - 30], [W * 0.3, GROUND - 10], [W * 0.7, GROUND + 10],
                       [W, GROUND - 20]], "stroke": stroke("#ffffff", 6, 0.7)})
    d += [{"rect": [172, GROUND - 330, 18, 330], "fill": "#8d6e63"}]
    for ang in range(-150, 40, 38):
        a = math.radians(ang)
        d.append({"polygon": [[180, GROUND - 330], [180 + 150 * math.cos(a) - 16,
                                                      GROUND - 330 + 90 * math.sin(a)],
                              [180 + 150 * math.cos(a) + 16, GROUND - 330 + 90 * math.sin(a) + 20]],
                  "fill": "#2e7d32" if v != 3 else "#1b3a2a"})
    star = []
    for i in range(10):
        r = 34 if i % 2 == 0 else 14
        a = math.radians(-90 + i * 36)
        star.append([690 + r * math.cos(a), 1080 + r * math.sin(a)])
    d.append({"polygon": star, "fill": "#ff7043", "stroke": stroke("#bf360c", 2)})
    for x, y in ((230, 1160), (520, 1210), (330, 1040)):
        d.append({"polygon": [[x - 22, y], [x, y - 26], [x + 22, y]], "fill": "#ffe0e6",
                  "stroke": stroke("#c48b9f", 2)})
    return d


# ---- 3 Japanese garden -------------------------------------------------------------------

def japanese(v):
    pal = [
        dict(sky=["#fde4ec", "#fff7fa"], wall="#f5e6c8", roof="#5d6b73", tree="#f8bbd0",
             ground=["#d7ccc8", "#bcaaa4"], petals="#f48fb1"),
        dict(sky=["#bfe7d7", "#effaf4"], wall="#efe3c4", roof="#4e5d65", tree="#43a047",
             ground=["#cfd8c4", "#a9b89a"], petals=None),
        dict(sky=["#ffcf9e", "#fff0dc"], wall="#f1dfc0", roof="#5a4a42", tree="#d84315",
             ground=["#d6c4a8", "#b39b78"], petals="#e64a19"),
    ][v - 1]
    d = [sky(pal["sky"])]
    d += sun(640, 210, 52, "#ffffff" if v == 1 else "#fff59d", "#ffffff")
    # A garden wall with its tiled roof.
    d.append({"rect": [0, GROUND - 230, W, 230], "fill": pal["wall"]})
    d.append({"polygon": [[-20, GROUND - 230], [W + 20, GROUND - 230], [W, GROUND - 270],
                          [0, GROUND - 270]], "fill": pal["roof"]})
    for x in range(0, W, 42):
        d.append({"line": [[x, GROUND - 270], [x - 4, GROUND - 230]],
                  "stroke": stroke("#37474f", 2, 0.5)})
    # A red torii on the right.
    tx = 640
    d += [{"rect": [tx - 110, GROUND - 420, 26, 420], "fill": "#d32f2f"},
          {"rect": [tx + 84, GROUND - 420, 26, 420], "fill": "#d32f2f"},
          {"polygon": [[tx - 160, GROUND - 440], [tx + 160, GROUND - 440], [tx + 140, GROUND - 470],
                       [tx - 140, GROUND - 470]], "fill": "#b71c1c"},
          {"rect": [tx - 130, GROUND - 400, 260, 18], "fill": "#d32f2f"},
          {"rect": [tx - 14, GROUND - 440, 28, 58], "fill": "#212121"}]
    # Tree on the left: cherry, pine or maple by the variant; bamboo in summer.
    if v == 2:
        for i, x in enumerate((40, 80, 130, 175)):
            d.append({"rect": [x, 120 + i * 30, 16, GROUND - 100 - i * 30], "fill": "#689f38"})
            for y in range(160 + i * 30, GROUND, 90):
                d.append({"rect": [x - 2, y, 20, 5], "fill": "#33691e"})
            d.append({"ellipse": [x + 10, 200 + i * 40, 70, 18], "fill": "#7cb342"})
    else:
        d += [{"polygon": [[110, GROUND], [130, GROUND - 300], [150, GROUND]], "fill": "#5d4037"},
              {"line": [[130, GROUND - 250], [230, GROUND - 340]], "stroke": stroke("#5d4037", 10)}]
        rnd = random.Random(31 + v)
        for _ in range(18):
            d.append({"circle": [rnd.uniform(40, 290), rnd.uniform(GROUND - 460, GROUND - 270),
                                 rnd.uniform(28, 48)], "fill": pal["tree"], "alpha": 0.9})
    # A stone lantern.
    lx = 330
    d += [{"rect": [lx - 40, GROUND - 20, 80, 20], "fill": "#9e9e9e"},
          {"rect": [lx - 14, GROUND - 120, 28, 100], "fill": "#a8a8a8"},
          {"rect": [lx - 34, GROUND - 170, 68, 50], "fill": "#b0b0b0"},
          {"rect": [lx - 14, GROUND - 160, 28, 28], "fill": "#fff59d"},
          {"polygon": [[lx - 56, GROUND - 170], [lx + 56, GROUND - 170], [lx, GROUND - 220]],
           "fill": "#8f8f8f"}]
    # Raked gravel with a pond and stepping stones.
    d.append(ground(pal["ground"]))
    for i in range(10):
        y = GROUND + 30 + i * 48
        d.append({"line": [[0, y], [W, y]], "stroke": stroke("#ffffff", 3, 0.5)})
    d.append({"ellipse": [520, GROUND + 150, 280, 120], "fill": "#4fa3c7",
              "stroke": stroke("#78909c", 6)})
    d.append({"ellipse": [590, GROUND + 185, 50, 22], "fill": "#ff7043"})
    for x, y in ((120, 1000), (220, 1080), (330, 1150), (440, 1230)):
        d.append({"ellipse": [x, y, 90, 40], "fill": "#8d8d8d", "stroke": stroke("#616161", 2)})
    if pal["petals"]:
        rnd = random.Random(40 + v)
        for _ in range(36):
            d.append({"ellipse": [rnd.uniform(0, W), rnd.uniform(100, H - 40), 14, 9],
                      "fill": pal["petals"], "alpha": 0.85})
    return d


# ---- 4 desert ----------------------------------------------------------------------------

def cactus(x, base, h, color):
    w = h * 0.16
    return [{"roundRect": [x - w / 2, base - h, w, h, w / 2], "fill": color},
            {"roundRect": [x - w * 1.8, base - h * 0.62, w * 0.8, h * 0.32, w * 0.4], "fill": color},
            {"rect": [x - w * 1.8, base - h * 0.36, w * 1.4, w * 0.6], "fill": color},
            {"roundRect": [x + w, base - h * 0.78, w * 0.8, h * 0.34, w * 0.4], "fill": color},
            {"rect": [x + w * 0.4, base - h * 0.5, w * 1.4, w * 0.6], "fill": color}]


def desert(v):
    pal = [
        dict(sky=["#8fd3ff", "#fff3c4"], dune1="#f4c86c", dune2="#e7a948", dune3="#d48b2e",
             cactus="#4c9a3c", extra="sun"),
        dict(sky=["#ff7043", "#ffb74d", "#ffe082"], dune1="#e0914c", dune2="#c9703a",
             dune3="#a9552c", cactus="#33691e", extra="sunset"),
        dict(sky=["#0a0f2e", "#2b2a5e"], dune1="#6d5a7a", dune2="#564766", dune3="#3f3552",
             cactus="#2e4d2e", extra="stars"),
    ][v - 1]
    d = [sky(pal["sky"])]
    if pal["extra"] == "sun":
        d += sun(600, 230, 80, "#fff176", "#ffffff")
    elif pal["extra"] == "sunset":
        d += sun(260, GROUND - 240, 110, "#ff5722", "#ffab91")
    else:
        d += stars(51, 90, bottom=GROUND - 160)
        d += moon(620, 200, 44, pal["sky"][0])
    # Pyramids far away.
    for x, h in ((560, 200), (700, 150)):
        d.append({"polygon": [[x - h, GROUND - 160], [x, GROUND - 160 - h], [x + h, GROUND - 160]],
                  "fill": pal["dune3"]})
        d.append({"polygon": [[x, GROUND - 160 - h], [x + h, GROUND - 160], [x + h * 0.2,
                                                                               GROUND - 160]],
                  "fill": "#000000", "alpha": 0.15})
    d.append({"polygon": [[0, GROUND - 120], [300, GROUND - 220], [620, GROUND - 130],
                          [W, GROUND - 170], [W, H], [0, H]], "fill": pal["dune2"]})
    d += cactus(190, GROUND - 20, 300, pal["cactus"])
    d += cactus(680, GROUND + 20, 220, pal["cactus"])
    d.append({"polygon": [[0, GROUND], [260, GROUND - 40], [560, GROUND + 10], [W, GROUND - 30],
                          [W, H], [0, H]], "fill": pal["dune1"]})
    for i in range(6):
        y = GROUND + 60 + i * 70
        d.append({"line": [[60 + i * 20, y], [360, y - 24], [700 - i * 30, y + 6]],
                  "stroke": stroke("#ffffff", 3, 0.25)})
    for x, y, r in ((210, 1150, 26), (560, 1060, 18), (640, 1220, 30)):
        d.append({"ellipse": [x - r, y - r * 0.6, r * 2, r * 1.2], "fill": "#a1887f",
                  "stroke": stroke("#6d4c41", 2)})
    return d


# ---- 5 snow ------------------------------------------------------------------------------

def snowflake(x, y, r, color, alpha=0.9):
    d = []
    for i in range(3):
        a = math.radians(i * 60)
        d.append({"line": [[x - r * math.cos(a), y - r * math.sin(a)],
                           [x + r * math.cos(a), y + r * math.sin(a)]],
                  "stroke": stroke(color, max(1.5, r / 6), alpha)})
    return d


def snow(v):
    pal = [
        dict(sky=["#9fd4f5", "#eaf6ff"], far="#dbe9f5", mid="#c4dcef", tree="#2e6b4a",
             ground=["#ffffff", "#dfeefa"], extra="sun"),
        dict(sky=["#081a33", "#12375a", "#1d4f6e"], far="#6f8fb0", mid="#4f6f92", tree="#16392e",
             ground=["#c6d8ec", "#9fb8d6"], extra="aurora"),
        dict(sky=["#f6b3c9", "#ffd9c4", "#fff0e0"], far="#f3d5e0", mid="#e8c3d3", tree="#3e5a52",
             ground=["#fff6f8", "#f1dbe6"], extra="dusk"),
    ][v - 1]
    d = [sky(pal["sky"])]
    if pal["extra"] == "sun":
        d += sun(610, 230, 56, "#fffde7", "#ffffff")
    elif pal["extra"] == "aurora":
        d += stars(61, 50, bottom=500)
        for i, c in enumerate(["#69f0ae", "#40c4ff", "#b388ff"]):
            pts = [[x, 260 + i * 50 + 50 * math.sin(x / 120 + i)] for x in range(0, W + 30, 30)]
            d.append({"line": pts, "stroke": stroke(c, 34 - i * 8, 0.45)})
    else:
        d += sun(220, GROUND - 300, 70, "#ffccbc", "#fff3e0")
    d.append(hills(GROUND - 160, 160, pal["far"], 71, step=90))
    d.append(hills(GROUND - 60, 90, pal["mid"], 72, step=70))
    for i, x in enumerate([70, 180, 660, 770]):
        d += conifer(x, GROUND + 10, 360 - (i % 2) * 80, pal["tree"], snow="#ffffff")
    d.append(ground(pal["ground"]))
    # A little snowman and a sled track.
    sx, sy = 560, GROUND + 160
    d += [{"circle": [sx, sy, 56], "fill": "#ffffff", "stroke": stroke("#b0c4de", 3)},
          {"circle": [sx, sy - 84, 38], "fill": "#ffffff", "stroke": stroke("#b0c4de", 3)},
          {"circle": [sx - 12, sy - 92, 4], "fill": "#263238"},
          {"circle": [sx + 12, sy - 92, 4], "fill": "#263238"},
          {"polygon": [[sx, sy - 84], [sx + 30, sy - 78], [sx, sy - 74]], "fill": "#ff7043"},
          {"rect": [sx - 40, sy - 58, 80, 10], "fill": "#e53935"},
          {"rect": [sx - 26, sy - 150, 52, 30], "fill": "#37474f"},
          {"rect": [sx - 38, sy - 122, 76, 8], "fill": "#37474f"}]
    d.append({"line": [[60, H - 40], [300, GROUND + 120], [420, GROUND + 60]],
              "stroke": stroke("#a9c4e0", 6, 0.6)})
    rnd = random.Random(80 + v)
    for _ in range(34):
        d += snowflake(rnd.uniform(20, W - 20), rnd.uniform(80, H - 60), rnd.uniform(6, 14),
                       "#ffffff")
    return d


KINDS = [forest, seaside, japanese, desert, snow]

OUT_W, OUT_H = 640, 1120
CUT_X, CUT_Y = (W - OUT_W) / 2, (H - OUT_H) / 2
THUMB_W, THUMB_H = OUT_W / 10, OUT_H / 10


def ring(cx, cy, rx, ry, n=36):
    return [[cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n)]
            for i in range(n)]


def clip_polygon(pts, x0, y0, x1, y1):
    """Sutherland-Hodgman against the box."""
    def cut(points, inside, cross):
        out = []
        for i, p in enumerate(points):
            q = points[i - 1]
            if inside(p):
                if not inside(q):
                    out.append(cross(q, p))
                out.append(p)
            elif inside(q):
                out.append(cross(q, p))
        return out

    def at_x(x):
        return lambda a, b: [x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0])]

    def at_y(y):
        return lambda a, b: [a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y]

    for inside, cross in ((lambda p: p[0] >= x0, at_x(x0)), (lambda p: p[0] <= x1, at_x(x1)),
                          (lambda p: p[1] >= y0, at_y(y0)), (lambda p: p[1] <= y1, at_y(y1))):
        pts = cut(pts, inside, cross)
        if not pts:
            break
    return [[round(x, 1), round(y, 1)] for x, y in pts]


def cut_item(item):
    """The item moved by the cut and kept inside 0..640 x 0..1120 (strokes included)."""
    it = dict(item)
    # Strokes reach half their width (at least half a pixel) past the geometry.
    inset = max(it["stroke"]["width"], 1) / 2 + 0.5 if "stroke" in it else 0
    x0, y0, x1, y1 = inset, inset, OUT_W - inset, OUT_H - inset
    for key in ("rect", "roundRect", "ellipse"):
        if key in it:
            v = list(it.pop(key))
            x, y, w, h = v[0] - CUT_X, v[1] - CUT_Y, v[2], v[3]
            if x >= x0 and y >= y0 and x + w <= x1 and y + h <= y1:
                it[key] = [round(x, 1), round(y, 1), w, h] + v[4:]
                return it
            if key == "ellipse":
                pts = ring(x + w / 2, y + h / 2, w / 2, h / 2)
            else:
                pts = [[x, y], [x + w, y], [x + w, y + h], [x, y + h]]
            it["polygon"] = clip_polygon(pts, x0, y0, x1, y1)
            return it if len(it["polygon"]) >= 3 else None
    if "circle" in it:
        cx, cy, r = it.pop("circle")
        cx, cy = cx - CUT_X, cy - CUT_Y
        if cx - r >= x0 and cy - r >= y0 and cx + r <= x1 and cy + r <= y1:
            it["circle"] = [round(cx, 1), round(cy, 1), r]
            return it
        it["polygon"] = clip_polygon(ring(cx, cy, r, r), x0, y0, x1, y1)
        return it if len(it["polygon"]) >= 3 else None
    if "polygon" in it:
        pts = [[x - CUT_X, y - CUT_Y] for x, y in it["polygon"]]
        it["polygon"] = clip_polygon(pts, x0, y0, x1, y1)
        return it if len(it["polygon"]) >= 3 else None
    if "line" in it:
        pts = [[min(max(x - CUT_X, x0), x1), min(max(y - CUT_Y, y0), y1)] for x, y in it["line"]]
        it["line"] = [[round(x, 1), round(y, 1)] for x, y in pts]
        return it
    return it


def cut(items):
    out = [{"rect": [0, 0, OUT_W, OUT_H], "fill": "#ffffff"}]
    for item in items:
        c = cut_item(item)
        if c:
            out.append(c)
    return out


def name(kind, variant):
    return "Background%d_%d" % (kind, variant)


def symbols():
    s = {}
    for k in range(1, 6):
        for v in range(1, 4):
            s[name(k, v)] = shape(cut(KINDS[k - 1](v)),
                                  comment="Background %d: %s, %s." % ((k - 1) * 3 + v,
                                                                      KIND_NAMES[k - 1],
                                                                      VARIANT_NAMES[k - 1][v - 1]))
    # Frame n shows background n, centred on the origin, at a tenth of its size.
    frames = []
    for n in range(1, 16):
        k, v = (n - 1) // 3 + 1, (n - 1) % 3 + 1
        frames.append(kf(n, name(k, v), "pic", x=-THUMB_W / 2, y=-THUMB_H / 2, scale=0.1, fresh=True))
    s["BackgroundThumbs"] = clip([THUMB_W, THUMB_H], [layer("pic", *frames)], frames=15,
                                 stops=list(range(1, 16)),
                                 comment="Frame n: background n at a tenth of its size, centred.")
    return s


def label(n):
    k, v = (n - 1) // 3 + 1, (n - 1) % 3 + 1
    return "%s·%s" % (KIND_NAMES[k - 1], VARIANT_NAMES[k - 1][v - 1])
