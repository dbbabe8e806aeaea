"""Pictures of the game's items for the catalog: ten trees and forty flowers at growth stages 1
to 5 and fifty objects, each drawn standing on (0, 0) and recognisable by shape and colour, and
the five glass kinds of the order pictures."""

import math

from catalog_art_kit import (circle, ellipse, kf, layer, line, lin, poly, rad, rect, rrect,
                             shape, clip, stroke)

LEAF = "#66bb6a"
LEAF_DARK = "#2e7d32"
STEM = "#558b2f"
TRUNK = "#795548"

# name, crown type, crown colour, accent colour, trunk colour
TREES = [
    ("橡树", "round", "#43a047", "#8d6e63", "#6d4c41"),
    ("椰子树", "palm", "#7cb342", "#8d6e63", "#a1887f"),
    ("黑松", "pine", "#1b5e20", "#33691e", "#5d4037"),
    ("猴面包树", "baobab", "#689f38", "#9e9d24", "#a1887f"),
    ("枫树", "round", "#ef6c00", "#d84315", "#6d4c41"),
    ("冷杉", "fir", "#2e7d32", "#e8f5e9", "#5d4037"),
    ("樱花树", "round", "#f8bbd0", "#ec407a", "#6d4c41"),
    ("龙血树", "umbrella", "#558b2f", "#c62828", "#8d6e63"),
    ("白桦", "birch", "#9ccc65", "#424242", "#f5f5f5"),
    ("橄榄树", "olive", "#9e9d24", "#33691e", "#8d6e63"),
]

# name, flower type, petal colour, centre colour
FLOWERS = [
    ("雏菊", "daisy", "#ffffff", "#fbc02d"),
    ("蒲公英", "puff", "#fdd835", "#f9a825"),
    ("三色堇", "pansy", "#7e57c2", "#fdd835"),
    ("铃兰", "bell", "#ffffff", "#c5e1a5"),
    ("紫罗兰", "daisy", "#8e24aa", "#fff176"),
    ("郁金香", "tulip", "#e53935", "#b71c1c"),
    ("勿忘我", "cluster", "#64b5f6", "#fff59d"),
    ("三叶草", "clover", "#43a047", "#ffffff"),
    ("风铃草", "bell", "#9575cd", "#ede7f6"),
    ("蓝铃花", "bell", "#3949ab", "#c5cae9"),
    ("海石竹", "cluster", "#f06292", "#fce4ec"),
    ("木槿", "trumpet", "#d81b60", "#880e4f"),
    ("鸡蛋花", "star", "#fffde7", "#ffca28"),
    ("天人菊", "daisy", "#e64a19", "#ffca28"),
    ("牵牛花", "trumpet", "#5c6bc0", "#ffffff"),
    ("绣球花", "cluster", "#7986cb", "#e8eaf6"),
    ("山茶花", "rose", "#c62828", "#fdd835"),
    ("菖蒲", "iris", "#6a1b9a", "#fdd835"),
    ("桔梗", "star", "#7e57c2", "#ede7f6"),
    ("菊花", "daisy", "#fbc02d", "#f57f17"),
    ("仙人球", "cactus", "#7cb342", "#f06292"),
    ("芦荟", "aloe", "#81c784", "#ff8a65"),
    ("沙漠玫瑰", "trumpet", "#f48fb1", "#ad1457"),
    ("石莲花", "rosette", "#80cbc4", "#f8bbd0"),
    ("龙舌兰", "aloe", "#90a4ae", "#fdd835"),
    ("雪花莲", "bell", "#fafafa", "#aed581"),
    ("圣诞玫瑰", "star", "#f5f5f5", "#fdd835"),
    ("仙客来", "iris", "#ec407a", "#880e4f"),
    ("冰凌花", "daisy", "#ffee58", "#f9a825"),
    ("一品红", "star", "#d32f2f", "#fdd835"),
    ("向日葵", "sunflower", "#fdd835", "#6d4c41"),
    ("薰衣草", "spike", "#9575cd", "#b39ddb"),
    ("天竺葵", "cluster", "#e53935", "#ffcdd2"),
    ("百合", "star", "#ffffff", "#ff9800"),
    ("波斯菊", "daisy", "#f48fb1", "#fdd835"),
    ("牡丹", "rose", "#f06292", "#fff176"),
    ("满天星", "cluster", "#ffffff", "#f1f8e9"),
    ("矢车菊", "star", "#1e88e5", "#0d47a1"),
    ("睡莲", "lily", "#f8bbd0", "#fdd835"),
    ("雪绒花", "star", "#eceff1", "#fff59d"),
]

# name, template, main colour, second colour
OBJECTS = [
    ("小石头", "rock", "#9e9e9e", "#757575"),
    ("蘑菇", "mushroom", "#e53935", "#fff8e1"),
    ("松果", "cone", "#8d6e63", "#5d4037"),
    ("树桩", "stump", "#8d6e63", "#d7ccc8"),
    ("小木屋", "house", "#a1887f", "#c62828"),
    ("松鼠", "critter", "#d84315", "#ffccbc"),
    ("小鹿", "deer", "#a1887f", "#fff3e0"),
    ("猫头鹰", "owl", "#8d6e63", "#fff8e1"),
    ("苔藓石", "rock", "#78909c", "#7cb342"),
    ("木栅栏", "fence", "#bcaaa4", "#8d6e63"),
    ("贝壳", "shell", "#ffccbc", "#ff8a65"),
    ("海星", "star", "#ff7043", "#ffab91"),
    ("灯塔", "tower", "#ffffff", "#e53935"),
    ("小螃蟹", "crab", "#e53935", "#ffcdd2"),
    ("救生圈", "ring", "#ffffff", "#e53935"),
    ("沙滩伞", "umbrella", "#29b6f6", "#ffffff"),
    ("漂流瓶", "bottle", "#b2ebf2", "#8d6e63"),
    ("珊瑚", "coral", "#ff7043", "#ffab91"),
    ("小帆船", "boat", "#8d6e63", "#ffffff"),
    ("海鸥", "bird", "#ffffff", "#fbc02d"),
    ("石灯笼", "lantern", "#9e9e9e", "#ffe082"),
    ("小鸟居", "torii", "#e53935", "#212121"),
    ("竹篱笆", "fence", "#aed581", "#689f38"),
    ("锦鲤", "koi", "#ff7043", "#ffffff"),
    ("太鼓桥", "bridge", "#e53935", "#90caf9"),
    ("竹筒流水", "bamboo", "#7cb342", "#4fc3f7"),
    ("招财猫", "cat", "#ffffff", "#e53935"),
    ("枯山水石", "rock", "#bdbdbd", "#eeeeee"),
    ("团扇", "fan", "#f48fb1", "#8d6e63"),
    ("茶碗", "bowl", "#6d4c41", "#8bc34a"),
    ("骆驼", "camel", "#d7a86e", "#8d6e63"),
    ("金字塔", "pyramid", "#ffca28", "#f57f17"),
    ("沙漏", "hourglass", "#8d6e63", "#ffe082"),
    ("蝎子", "crab", "#6d4c41", "#a1887f"),
    ("狐獴", "critter", "#d7a86e", "#fff3e0"),
    ("绿洲泉", "pond", "#4fc3f7", "#7cb342"),
    ("陶罐", "pot", "#d84315", "#ffab91"),
    ("风滚草", "weed", "#bcaaa4", "#8d6e63"),
    ("沙狐", "fox", "#ffb74d", "#fff3e0"),
    ("小风车", "windmill", "#90caf9", "#e53935"),
    ("小长椅", "bench", "#8d6e63", "#5d4037"),
    ("雪人", "snowman", "#ffffff", "#e53935"),
    ("企鹅", "penguin", "#263238", "#ffffff"),
    ("路灯", "lamp", "#455a64", "#ffe082"),
    ("雪屋", "igloo", "#e3f2fd", "#90caf9"),
    ("雪橇", "sled", "#c62828", "#8d6e63"),
    ("北极熊", "bear", "#fafafa", "#263238"),
    ("冰晶", "crystal", "#81d4fa", "#e1f5fe"),
    ("雪兔", "rabbit", "#ffffff", "#f48fb1"),
    ("礼物盒", "gift", "#e53935", "#fdd835"),
]

OUT = stroke("#3e2723", 2, 0.55)


def star_points(cx, cy, n, r_out, r_in, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        rr = r_out if i % 2 == 0 else r_in
        pts.append([cx + rr * math.cos(a), cy + rr * math.sin(a)])
    return pts


# ---------------------------------------------------------------------------------------- trees

def sprout(h, leaf=LEAF):
    return [
        line([[0, 0], [0, -h]], STEM, 3),
        ellipse(-16, -h - 8, 16, 10, leaf, stroke=OUT),
        ellipse(0, -h - 10, 16, 10, leaf, stroke=OUT),
    ]


def tree_stage(spec, s):
    name, kind, crown, accent, trunk = spec
    if s == 1:
        return sprout(14)
    k = [0, 0, 0.45, 0.65, 0.85, 1.0][s]
    h = 160 * k  # height of the whole tree
    tw = 14 * k + 4
    d = []
    if kind == "palm":
        d.append(poly([[-tw / 2, 0], [tw / 2, 0], [tw / 2 + 6 * k, -h * 0.8], [6 * k - tw / 3, -h * 0.8]],
                      trunk, stroke=OUT))
        top = (6 * k, -h * 0.8)
        for ang in (-160, -120, -60, -20, -90):
            a = math.radians(ang)
            L = 70 * k
            tip = [top[0] + math.cos(a) * L, top[1] + math.sin(a) * L * 0.6 + 12 * k]
            mid = [top[0] + math.cos(a) * L * 0.5, top[1] + math.sin(a) * L * 0.5 - 10 * k]
            d.append(poly([list(top), mid, tip, [mid[0], mid[1] + 12 * k]], crown, stroke=OUT))
        if s == 5:
            for dx in (-8, 4, 14):
                d.append(circle(top[0] + dx * k, top[1] + 8 * k, 7 * k, accent, stroke=OUT))
        return d
    if kind == "fir":
        d.append(rect(-tw / 2, -h * 0.2, tw, h * 0.2, trunk, stroke=OUT))
        for i in range(3):
            y0 = -h * (0.15 + i * 0.27)
            wdt = 90 * k * (1 - i * 0.25)
            d.append(poly([[-wdt / 2, y0], [wdt / 2, y0], [0, y0 - h * 0.42]], crown, stroke=OUT))
        if s == 5:
            d.append(poly(star_points(0, -h * 0.98, 5, 9, 4), "#fdd835", stroke=OUT))
        return d
    if kind == "pine":
        d.append(poly([[-tw / 2, 0], [tw / 2, 0], [10 * k + tw / 3, -h * 0.6], [10 * k - tw / 3, -h * 0.6]],
                      trunk, stroke=OUT))
        for (dx, dy, wdt) in ((-22, 0.55, 70), (22, 0.75, 64), (-4, 0.95, 54)):
            d.append(ellipse(dx * k - wdt * k / 2, -h * dy - 12 * k, wdt * k, 26 * k, crown, stroke=OUT))
        return d
    if kind == "baobab":
        d.append(poly([[-tw * 1.4, 0], [tw * 1.4, 0], [tw * 0.9, -h * 0.7], [-tw * 0.9, -h * 0.7]],
                      trunk, stroke=OUT))
        d.append(ellipse(-60 * k, -h * 0.95, 120 * k, 36 * k, crown, stroke=OUT))
        if s == 5:
            for dx in (-30, 0, 30):
                d.append(circle(dx * k, -h * 0.62, 5 * k, accent, stroke=OUT))
        return d
    if kind == "umbrella":
        d.append(rect(-tw / 2, -h * 0.6, tw, h * 0.6, trunk, stroke=OUT))
        for dx in (-20, 20):
            d.append(line([[0, -h * 0.6], [dx * k * 1.6, -h * 0.78]], trunk, tw * 0.6))
        d.append(ellipse(-65 * k, -h, 130 * k, 42 * k, crown, stroke=OUT))
        if s == 5:
            for dx in (-34, -10, 14, 38):
                d.append(circle(dx * k, -h * 0.82, 4.5 * k, accent, stroke=OUT))
        return d
    # round crowns: oak, maple, cherry, birch, olive
    trunk_draw = rect(-tw / 2, -h * 0.55, tw, h * 0.55, trunk, stroke=OUT)
    d.append(trunk_draw)
    if kind == "birch":
        for i in range(3):
            d.append(rect(-tw / 2, -h * (0.12 + i * 0.14), tw * 0.6, 3, "#424242"))
    cw = {"olive": 100, "birch": 80}.get(kind, 110) * k
    ch = {"olive": 70, "birch": 95}.get(kind, 90) * k
    d.append(ellipse(-cw / 2, -h, cw, ch, crown, stroke=OUT))
    d.append(ellipse(-cw * 0.42, -h * 0.78, cw * 0.45, ch * 0.5, crown, stroke=OUT))
    d.append(ellipse(cw * 0.0, -h * 0.8, cw * 0.45, ch * 0.5, crown, stroke=OUT))
    if s == 5:
        n = 6
        for i in range(n):
            a = math.radians(200 + i * 140 / (n - 1))
            d.append(circle(math.cos(a) * cw * 0.33, -h + ch * 0.5 + math.sin(a) * ch * 0.3 + ch * 0.15,
                            5.5 * k, accent, stroke=OUT))
    return d


# -------------------------------------------------------------------------------------- flowers

def bloom(kind, cx, cy, sz, petal, centre):
    """The flower head of a kind, size sz (radius-ish), centred on (cx, cy)."""
    d = []
    if kind in ("daisy", "sunflower"):
        n = 12 if kind == "sunflower" else 9
        for i in range(n):
            a = math.radians(i * 360 / n)
            d.append(circle(cx + math.cos(a) * sz * 0.72, cy + math.sin(a) * sz * 0.72, sz * 0.34,
                            petal, stroke=OUT))
        d.append(circle(cx, cy, sz * (0.5 if kind == "sunflower" else 0.38), centre, stroke=OUT))
    elif kind == "puff":
        d.append(circle(cx, cy, sz * 0.9, petal, stroke=OUT))
        for i in range(10):
            a = math.radians(i * 36)
            d.append(line([[cx, cy], [cx + math.cos(a) * sz * 0.85, cy + math.sin(a) * sz * 0.85]],
                          centre, 2))
    elif kind == "pansy":
        for dx, dy in ((-0.45, -0.4), (0.45, -0.4), (-0.5, 0.25), (0.5, 0.25), (0, 0.45)):
            d.append(circle(cx + dx * sz, cy + dy * sz, sz * 0.48, petal, stroke=OUT))
        d.append(circle(cx, cy, sz * 0.22, centre, stroke=OUT))
    elif kind == "bell":
        for i, dx in enumerate((-0.7, 0.0, 0.7)):
            bx, by = cx + dx * sz, cy + (0.25 if i != 1 else -0.1) * sz
            d.append(poly([[bx - sz * 0.35, by + sz * 0.35], [bx - sz * 0.25, by - sz * 0.25],
                           [bx + sz * 0.25, by - sz * 0.25], [bx + sz * 0.35, by + sz * 0.35]],
                          petal, stroke=OUT))
        d.append(line([[cx - sz * 0.8, cy - sz * 0.35], [cx, cy - sz * 0.6], [cx + sz * 0.8, cy - sz * 0.35]],
                      STEM, 2))
    elif kind == "tulip":
        d.append(poly([[cx - sz * 0.6, cy - sz * 0.7], [cx - sz * 0.2, cy - sz * 0.2],
                       [cx, cy - sz * 0.8], [cx + sz * 0.2, cy - sz * 0.2], [cx + sz * 0.6, cy - sz * 0.7],
                       [cx + sz * 0.55, cy + sz * 0.3], [cx, cy + sz * 0.6], [cx - sz * 0.55, cy + sz * 0.3]],
                      petal, stroke=OUT))
    elif kind == "cluster":
        for i in range(9):
            a = math.radians(i * 40)
            rr = sz * (0.55 if i % 2 else 0.3)
            d.append(circle(cx + math.cos(a) * rr, cy + math.sin(a) * rr, sz * 0.3, petal, stroke=OUT))
        d.append(circle(cx, cy, sz * 0.3, petal, stroke=OUT))
        d.append(circle(cx, cy, sz * 0.1, centre))
    elif kind == "clover":
        for a in (-90, 30, 150):
            rr = math.radians(a)
            d.append(circle(cx + math.cos(rr) * sz * 0.42, cy + math.sin(rr) * sz * 0.42, sz * 0.42,
                            petal, stroke=OUT))
        d.append(circle(cx, cy, sz * 0.12, centre))
    elif kind == "trumpet":
        d.append(circle(cx, cy, sz * 0.85, petal, stroke=OUT))
        d.append(poly(star_points(cx, cy, 5, sz * 0.7, sz * 0.3), centre, alpha=0.7))
        d.append(circle(cx, cy, sz * 0.2, "#ffffff"))
    elif kind == "star":
        d.append(poly(star_points(cx, cy, 5, sz, sz * 0.45), petal, stroke=OUT))
        d.append(circle(cx, cy, sz * 0.22, centre, stroke=OUT))
    elif kind == "rose":
        d.append(circle(cx, cy, sz * 0.85, petal, stroke=OUT))
        d.append(circle(cx, cy, sz * 0.55, petal, stroke=OUT))
        d.append(circle(cx, cy, sz * 0.25, centre, stroke=OUT))
    elif kind == "iris":
        d.append(poly([[cx, cy - sz], [cx + sz * 0.35, cy], [cx, cy + sz * 0.3], [cx - sz * 0.35, cy]],
                      petal, stroke=OUT))
        d.append(poly([[cx - sz, cy - sz * 0.1], [cx, cy], [cx - sz * 0.3, cy + sz * 0.6]], petal, stroke=OUT))
        d.append(poly([[cx + sz, cy - sz * 0.1], [cx, cy], [cx + sz * 0.3, cy + sz * 0.6]], petal, stroke=OUT))
        d.append(circle(cx, cy - sz * 0.1, sz * 0.15, centre))
    elif kind == "spike":
        for i in range(6):
            d.append(ellipse(cx - sz * 0.28, cy - sz + i * sz * 0.32, sz * 0.56, sz * 0.34, petal, stroke=OUT))
    elif kind == "lily":
        d.append(poly(star_points(cx, cy, 8, sz, sz * 0.55), petal, stroke=OUT))
        d.append(circle(cx, cy, sz * 0.25, centre, stroke=OUT))
    return d


def flower_stage(spec, s):
    name, kind, petal, centre = spec
    if s == 1:
        return sprout(10)
    if kind == "cactus":
        k = [0, 0, 0.5, 0.7, 0.85, 1.0][s]
        d = [ellipse(-24 * k, -56 * k, 48 * k, 56 * k, petal, stroke=OUT)]
        for i in range(3):
            d.append(line([[(-12 + i * 12) * k, -52 * k], [(-12 + i * 12) * k, -6 * k]], LEAF_DARK, 1.5))
        if s >= 4:
            d += bloom("star", 0, -56 * k, 11 * (s - 3) * 0.6 + 4, centre, "#fff59d")
        return d
    if kind in ("aloe", "rosette"):
        k = [0, 0, 0.5, 0.7, 0.85, 1.0][s]
        d = []
        if kind == "aloe":
            for a in (-150, -120, -90, -60, -30):
                rr = math.radians(a)
                d.append(poly([[-6 * k, 0], [6 * k, 0], [math.cos(rr) * 50 * k, math.sin(rr) * 50 * k]],
                              petal, stroke=OUT))
            if s >= 4:
                d.append(line([[0, 0], [0, -70 * k]], STEM, 2))
                d += bloom("spike", 0, -66 * k, 8 * (s - 2) * 0.7, centre, centre)
        else:
            for ring, rr in ((0, 30), (1, 20), (2, 10)):
                for i in range(6):
                    a = math.radians(i * 60 + ring * 30)
                    d.append(ellipse(math.cos(a) * rr * k - 9 * k, -16 * k + math.sin(a) * rr * k * 0.5 - 8 * k,
                                     18 * k, 16 * k, petal, stroke=OUT))
            if s >= 4:
                d += bloom("star", 0, -34 * k, 6 + (s - 4) * 4, centre, "#fff59d")
        return d
    if kind == "lily":
        k = [0, 0, 0.5, 0.7, 0.85, 1.0][s]
        d = [ellipse(-34 * k, -12 * k, 68 * k, 16 * k, LEAF_DARK, stroke=OUT)]
        if s == 3:
            d.append(ellipse(-8, -24 * k, 16, 14, petal, stroke=OUT))
        elif s >= 4:
            d += bloom("lily", 0, -10 * k - 6, 10 + (s - 4) * 8, petal, centre)
        return d
    k = [0, 0, 0.45, 0.7, 0.85, 1.0][s]
    h = (90 if kind in ("sunflower", "iris", "spike") else 66) * k
    d = [line([[0, 0], [0, -h]], STEM, 3)]
    d.append(ellipse(-22 * k - 2, -h * 0.45, 22 * k + 2, 10 * k + 2, LEAF, stroke=OUT))
    d.append(ellipse(0, -h * 0.3, 22 * k + 2, 10 * k + 2, LEAF, stroke=OUT))
    if s == 3:
        d.append(ellipse(-7, -h - 14, 14, 18, petal, stroke=OUT))
    elif s >= 4:
        sz = (20 if kind != "sunflower" else 26) * (0.65 if s == 4 else 1.0)
        d += bloom(kind, 0, -h - sz * 0.5, sz, petal, centre)
    return d


# -------------------------------------------------------------------------------------- objects

def critter_face(cx, cy, rr, body, belly):
    return [
        circle(cx, cy, rr, body, stroke=OUT),
        circle(cx - rr * 0.35, cy - rr * 0.1, rr * 0.12, "#212121"),
        circle(cx + rr * 0.35, cy - rr * 0.1, rr * 0.12, "#212121"),
        ellipse(cx - rr * 0.3, cy + rr * 0.15, rr * 0.6, rr * 0.4, belly),
        circle(cx, cy + rr * 0.2, rr * 0.1, "#5d4037"),
    ]


def object_draw(spec):
    name, t, a, b = spec
    O = OUT
    if t == "rock":
        return [ellipse(-30, -30, 60, 32, a, stroke=O), ellipse(-18, -40, 30, 20, a, stroke=O),
                ellipse(-10, -36, 24, 10, b, alpha=0.8)]
    if t == "mushroom":
        return [rrect(-8, -30, 16, 30, 6, b, stroke=O), ellipse(-28, -50, 56, 32, a, stroke=O),
                circle(-10, -40, 5, "#ffffff"), circle(8, -44, 4, "#ffffff"), circle(14, -36, 3, "#ffffff")]
    if t == "cone":
        d = [ellipse(-18, -50, 36, 50, a, stroke=O)]
        for i in range(4):
            d.append(line([[-16, -42 + i * 11], [16, -38 + i * 11]], b, 2))
        return d
    if t == "stump":
        return [rect(-24, -30, 48, 30, a, stroke=O), ellipse(-24, -38, 48, 16, b, stroke=O),
                ellipse(-12, -34, 24, 8, "#bcaaa4", alpha=0.8)]
    if t == "house":
        return [rect(-26, -34, 52, 34, a, stroke=O), poly([[-32, -32], [0, -60], [32, -32]], b, stroke=O),
                rect(-6, -18, 12, 18, "#5d4037"), rect(12, -28, 10, 10, "#fff59d", stroke=O)]
    if t == "critter":
        return [ellipse(-16, -34, 32, 34, a, stroke=O), ellipse(8, -52, 30, 40, a, stroke=O, alpha=0.9)] + \
            critter_face(-2, -42, 14, a, b) + [circle(-12, -56, 5, a, stroke=O), circle(8, -56, 5, a, stroke=O)]
    if t == "deer":
        return [ellipse(-24, -36, 44, 24, a, stroke=O), rect(-20, -16, 5, 16, a), rect(12, -16, 5, 16, a),
                circle(22, -44, 11, a, stroke=O), line([[18, -54], [12, -66], [8, -72]], "#5d4037", 2),
                line([[26, -54], [32, -66], [36, -72]], "#5d4037", 2), circle(-10, -30, 3, b), circle(2, -28, 3, b),
                circle(25, -46, 2, "#212121")]
    if t == "owl":
        return [ellipse(-20, -56, 40, 56, a, stroke=O), ellipse(-12, -36, 24, 28, b),
                circle(-8, -42, 7, "#ffffff", stroke=O), circle(8, -42, 7, "#ffffff", stroke=O),
                circle(-8, -42, 3, "#212121"), circle(8, -42, 3, "#212121"),
                poly([[-3, -36], [3, -36], [0, -30]], "#ff9800"),
                poly([[-18, -54], [-12, -64], [-8, -54]], a), poly([[18, -54], [12, -64], [8, -54]], a)]
    if t == "fence":
        d = [rect(-34, -26, 68, 6, b, stroke=O), rect(-34, -14, 68, 6, b, stroke=O)]
        for x in (-30, -12, 6, 24):
            d.append(poly([[x, 0], [x + 8, 0], [x + 8, -34], [x + 4, -40], [x, -34]], a, stroke=O))
        return d
    if t == "shell":
        d = [poly([[-26, -4], [0, -44], [26, -4], [0, 0]], a, stroke=O)]
        for x in (-14, 0, 14):
            d.append(line([[0, -40], [x, -3]], b, 2))
        return d
    if t == "star":
        return [poly(star_points(0, -24, 5, 26, 11), a, stroke=O), circle(0, -24, 5, b)]
    if t == "tower":
        return [poly([[-14, 0], [14, 0], [9, -60], [-9, -60]], a, stroke=O), rect(-12, -14, 24, 8, b),
                rect(-10, -34, 20, 8, b), rect(-11, -72, 22, 12, "#fff59d", stroke=O),
                poly([[-13, -72], [0, -84], [13, -72]], b, stroke=O)]
    if t == "crab":
        return [ellipse(-22, -26, 44, 24, a, stroke=O), circle(-26, -32, 8, a, stroke=O),
                circle(26, -32, 8, a, stroke=O), circle(-6, -28, 3, "#212121"), circle(6, -28, 3, "#212121"),
                line([[-20, -6], [-30, 0]], a, 3), line([[20, -6], [30, 0]], a, 3), ellipse(-10, -18, 20, 6, b)]
    if t == "ring":
        return [circle(0, -26, 26, a, stroke=O), circle(0, -26, 12, "#b3e5fc"),
                rect(-4, -52, 8, 12, b), rect(-4, -12, 8, 12, b), rect(-26, -30, 12, 8, b), rect(14, -30, 12, 8, b)]
    if t == "umbrella":
        return [line([[0, 0], [0, -56]], "#5d4037", 3),
                poly([[-36, -48], [0, -70], [36, -48]], a, stroke=O), poly([[-12, -48], [0, -70], [12, -48]], b),
                ]
    if t == "bottle":
        return [rrect(-14, -44, 28, 44, 10, a, alpha=0.85, stroke=O), rect(-6, -56, 12, 14, a, stroke=O),
                rect(-6, -62, 12, 8, b), rect(-8, -30, 16, 12, "#fff8e1")]
    if t == "coral":
        return [line([[0, 0], [0, -44]], a, 8), line([[0, -20], [-18, -40]], a, 6), line([[0, -28], [16, -50]], a, 6),
                circle(-18, -42, 5, b), circle(16, -52, 5, b), circle(0, -46, 5, b)]
    if t == "boat":
        return [poly([[-34, -14], [34, -14], [24, 0], [-24, 0]], a, stroke=O), line([[0, -14], [0, -64]], "#5d4037", 3),
                poly([[2, -62], [2, -18], [30, -18]], b, stroke=O), poly([[-2, -54], [-2, -18], [-22, -18]], "#90caf9", stroke=O)]
    if t == "bird":
        return [ellipse(-22, -30, 44, 22, a, stroke=O), poly([[-6, -26], [-30, -46], [6, -30]], "#b0bec5", stroke=O),
                circle(16, -30, 9, a, stroke=O), poly([[24, -32], [34, -29], [24, -26]], b), circle(18, -32, 2, "#212121")]
    if t == "lantern":
        return [rect(-8, -24, 16, 24, a, stroke=O), rect(-18, -30, 36, 6, a, stroke=O), rect(-12, -44, 24, 14, b, stroke=O),
                poly([[-20, -44], [0, -58], [20, -44]], a, stroke=O)]
    if t == "torii":
        return [rect(-24, -46, 6, 46, a, stroke=O), rect(18, -46, 6, 46, a, stroke=O), rect(-30, -50, 60, 6, b, stroke=O),
                rect(-26, -40, 52, 5, a, stroke=O)]
    if t == "koi":
        return [ellipse(-36, -6, 72, 8, "#4fc3f7", alpha=0.7), ellipse(-24, -24, 44, 18, a, stroke=O),
                poly([[18, -16], [32, -26], [32, -6]], a, stroke=O), circle(-10, -18, 5, b), circle(4, -20, 4, b),
                circle(-18, -17, 2, "#212121")]
    if t == "bridge":
        return [ellipse(-40, -8, 80, 10, b, alpha=0.8), poly([[-40, 0], [-30, -22], [0, -32], [30, -22], [40, 0], [30, 0],
                                                         [0, -22], [-30, 0]], a, stroke=O),
                rect(-28, -40, 4, 16, a), rect(24, -40, 4, 16, a), line([[-26, -38], [0, -46], [26, -38]], a, 3)]
    if t == "bamboo":
        return [ellipse(-30, -10, 40, 10, b, alpha=0.8), rect(10, -50, 10, 50, a, stroke=O),
                poly([[16, -44], [-20, -30], [-20, -24], [16, -36]], a, stroke=O), line([[-20, -24], [-20, -8]], b, 3)]
    if t == "cat":
        return [ellipse(-18, -34, 36, 34, a, stroke=O), circle(0, -44, 16, a, stroke=O),
                poly([[-14, -54], [-10, -66], [-4, -56]], a, stroke=O), poly([[14, -54], [10, -66], [4, -56]], a, stroke=O),
                circle(-6, -46, 2, "#212121"), circle(6, -46, 2, "#212121"), rect(14, -56, 8, 22, a, stroke=O),
                circle(0, -24, 6, "#fdd835", stroke=O), rect(-10, -32, 20, 3, b)]
    if t == "fan":
        return [line([[0, 0], [0, -26]], b, 4), circle(0, -44, 22, a, stroke=O), circle(0, -44, 10, "#ffffff", alpha=0.6)]
    if t == "bowl":
        return [poly([[-26, -26], [26, -26], [18, -4], [-18, -4]], a, stroke=O), rect(-10, -4, 20, 4, a),
                ellipse(-24, -30, 48, 8, b)]
    if t == "camel":
        return [ellipse(-26, -40, 44, 24, a, stroke=O), circle(-12, -44, 10, a), circle(6, -44, 10, a),
                line([[14, -34], [24, -56]], a, 7), ellipse(18, -62, 16, 10, a, stroke=O),
                rect(-22, -20, 5, 20, b), rect(8, -20, 5, 20, b)]
    if t == "pyramid":
        return [poly([[-36, 0], [0, -50], [36, 0]], a, stroke=O), poly([[0, -50], [36, 0], [10, 0]], b, alpha=0.6)]
    if t == "hourglass":
        return [rect(-18, -56, 36, 6, a, stroke=O), rect(-18, -6, 36, 6, a, stroke=O),
                poly([[-14, -50], [14, -50], [2, -30], [14, -6], [-14, -6], [-2, -30]], "#e1f5fe", stroke=O),
                poly([[-9, -6], [9, -6], [0, -18]], b)]
    if t == "pond":
        return [ellipse(-36, -14, 72, 16, a, stroke=O), ellipse(-26, -11, 26, 6, "#e1f5fe", alpha=0.7),
                line([[28, -8], [34, -36]], b, 3), line([[30, -8], [22, -34]], b, 3)]
    if t == "pot":
        return [ellipse(-22, -40, 44, 40, a, stroke=O), rect(-12, -50, 24, 10, a, stroke=O),
                rect(-20, -26, 40, 4, b)]
    if t == "weed":
        d = [circle(0, -24, 24, a, alpha=0.6, stroke=O)]
        for i in range(6):
            ang = math.radians(i * 60)
            d.append(line([[math.cos(ang) * 20, -24 + math.sin(ang) * 20],
                           [-math.cos(ang) * 20, -24 - math.sin(ang) * 16]], b, 2))
        return d
    if t == "fox":
        return [ellipse(-20, -30, 36, 30, a, stroke=O), ellipse(10, -26, 30, 12, a, stroke=O),
                circle(-8, -40, 13, a, stroke=O), poly([[-20, -48], [-22, -66], [-10, -52]], a, stroke=O),
                poly([[4, -48], [6, -66], [-6, -52]], a, stroke=O), ellipse(-16, -38, 16, 8, b),
                circle(-12, -43, 2, "#212121"), circle(-3, -43, 2, "#212121")]
    if t == "windmill":
        d = [poly([[-8, 0], [8, 0], [4, -44], [-4, -44]], "#eeeeee", stroke=O)]
        for ang in (0, 90, 180, 270):
            rr = math.radians(ang + 20)
            d.append(poly([[0, -44], [math.cos(rr) * 26, -44 + math.sin(rr) * 26],
                           [math.cos(rr + 0.5) * 22, -44 + math.sin(rr + 0.5) * 22]], a if ang % 180 else b, stroke=O))
        d.append(circle(0, -44, 4, "#fdd835"))
        return d
    if t == "bench":
        return [rect(-32, -22, 64, 6, a, stroke=O), rect(-32, -38, 64, 6, a, stroke=O),
                rect(-28, -16, 5, 16, b), rect(23, -16, 5, 16, b), rect(-28, -38, 5, 20, b), rect(23, -38, 5, 20, b)]
    if t == "snowman":
        return [circle(0, -18, 18, a, stroke=O), circle(0, -46, 13, a, stroke=O), rect(-12, -36, 24, 5, b),
                circle(-4, -48, 2, "#212121"), circle(4, -48, 2, "#212121"), poly([[0, -45], [10, -43], [0, -41]], "#ff9800"),
                rect(-10, -66, 20, 8, "#424242")]
    if t == "penguin":
        return [ellipse(-18, -52, 36, 52, a, stroke=O), ellipse(-12, -42, 24, 38, b),
                circle(-5, -44, 2, "#212121"), circle(5, -44, 2, "#212121"), poly([[-4, -40], [4, -40], [0, -34]], "#ff9800"),
                ellipse(-14, -4, 12, 5, "#ff9800"), ellipse(2, -4, 12, 5, "#ff9800")]
    if t == "lamp":
        return [rect(-3, -60, 6, 60, a), rect(-10, -4, 20, 4, a), poly([[-12, -60], [12, -60], [8, -72], [-8, -72]], a, stroke=O),
                circle(0, -62, 6, b), circle(0, -64, 14, b, alpha=0.35)]
    if t == "igloo":
        return [ellipse(-34, -42, 68, 84, a, stroke=O), ellipse(-10, -22, 20, 44, "#607d8b", stroke=O),
                line([[-30, -30], [30, -30]], b, 1.5), line([[-33, -16], [33, -16]], b, 1.5)]
    if t == "sled":
        return [rect(-28, -20, 56, 10, a, stroke=O), line([[-30, -4], [30, -4], [36, -12]], b, 3),
                line([[-20, -10], [-20, -4]], b, 3), line([[20, -10], [20, -4]], b, 3)]
    if t == "bear":
        return [ellipse(-30, -34, 56, 34, a, stroke=O), circle(22, -38, 14, a, stroke=O), circle(16, -50, 5, a, stroke=O),
                circle(28, -50, 5, a, stroke=O), circle(26, -38, 2, b), circle(33, -34, 3, b)]
    if t == "crystal":
        return [poly([[0, -60], [14, -30], [0, 0], [-14, -30]], a, stroke=O), poly([[-16, -36], [-8, -20], [-16, 0], [-24, -20]], b, stroke=O),
                poly([[16, -40], [24, -22], [16, 0], [8, -22]], b, stroke=O)]
    if t == "rabbit":
        return [ellipse(-18, -30, 36, 30, a, stroke=O), circle(0, -38, 12, a, stroke=O),
                ellipse(-10, -66, 8, 24, a, stroke=O), ellipse(2, -66, 8, 24, a, stroke=O),
                ellipse(-8, -62, 4, 16, b), ellipse(4, -62, 4, 16, b), circle(-4, -40, 2, "#e53935"), circle(4, -40, 2, "#e53935")]
    if t == "gift":
        return [rect(-24, -36, 48, 36, a, stroke=O), rect(-28, -44, 56, 10, a, stroke=O), rect(-4, -44, 8, 44, b),
                ellipse(-16, -56, 16, 12, b, stroke=O), ellipse(0, -56, 16, 12, b, stroke=O)]
    raise ValueError(t)


# ---------------------------------------------------------------------------------------- glass

SERIES = [
    # name, soil colours, glass tint, accent
    ("森", ["#8d6e63", "#5d4037"], "#e8f5e9", "#43a047"),
    ("海", ["#fff3c4", "#ffe082"], "#e1f5fe", "#1e88e5"),
    ("和", ["#c5e1a5", "#9e9d24"], "#f3e5f5", "#e53935"),
    ("砂漠", ["#ffcc80", "#f57c00"], "#fff8e1", "#fb8c00"),
    ("雪", ["#ffffff", "#cfd8dc"], "#e3f2fd", "#64b5f6"),
]


def glass_outline(kind):
    """The glass of a kind as a polygon, around the slot area (x -230..230, y -230..200)."""
    if kind == 1:  # round jar with a cork
        pts = []
        for i in range(25):
            a = math.radians(-60 + i * 300 / 24 + 90)
            pts.append([math.cos(a) * 235, 10 + math.sin(a) * 200])
        return pts
    if kind == 2:  # tall bottle
        return [[-70, -250], [70, -250], [80, -200], [220, -120], [230, 170], [200, 205], [-200, 205],
                [-230, 170], [-220, -120], [-80, -200]]
    if kind == 3:  # square jar
        return [[-200, -200], [200, -200], [230, -170], [230, 180], [205, 205], [-205, 205], [-230, 180],
                [-230, -170]]
    if kind == 4:  # wide bowl
        return [[math.cos(math.radians(i * 9)) * 240, -110 + math.sin(math.radians(i * 9)) * 315]
                for i in range(21)]
    # dome (cloche) on a plate
    pts = [[-235, 195]]
    for i in range(21):
        a = math.radians(180 + i * 9)
        pts.append([math.cos(a) * 225, 150 + math.sin(a) * 370])
    pts.append([235, 195])
    return pts


def glass_back(kind):
    name, soil, tint, accent = SERIES[kind - 1]
    out = glass_outline(kind)
    return [poly(out, tint, alpha=0.55),
            ellipse(-215, 40, 430, 170, grad=lin(soil, 90)),
            ellipse(-180, 50, 360, 40, "#ffffff", alpha=0.15)]


def glass_front(kind):
    name, soil, tint, accent = SERIES[kind - 1]
    out = glass_outline(kind)
    d = [poly(out, "#ffffff", alpha=0.08, stroke=stroke("#90a4ae", 6, 0.9)),
         line([[-170, -120], [-190, -20], [-185, 60]], "#ffffff", 10, 0.55),
         line([[150, -140], [165, -100]], "#ffffff", 8, 0.45)]
    if kind == 1:
        d.append(rrect(-70, -205, 140, 40, 10, "#bcaaa4", stroke=OUT))
    if kind == 2:
        d.append(rrect(-60, -280, 120, 40, 10, "#a1887f", stroke=OUT))
    if kind == 3:
        d.append(rrect(-215, -225, 430, 30, 10, accent, stroke=OUT))
    if kind == 5:
        d.append(rrect(-250, 190, 500, 22, 10, "#b0bec5", stroke=OUT))
        d.append(circle(0, -228, 18, "#b0bec5", stroke=OUT))
    return d


def item_symbols():
    """Every item picture: trees and flowers at stages 1..5 (shapes) with a five-frame clip each,
    objects as one shape each; and the glass of the five kinds."""
    sym = {}
    for n, spec in enumerate(TREES, 1):
        for s in range(1, 6):
            sym[f"CatalogItemTree{n}S{s}"] = shape(tree_stage(spec, s))
        sym[f"CatalogItemTree{n}"] = stage_clip(f"CatalogItemTree{n}", f"Tree {n} ({spec[0]}) at stages 1 to 5.")
    for n, spec in enumerate(FLOWERS, 1):
        for s in range(1, 6):
            sym[f"CatalogItemFlower{n}S{s}"] = shape(flower_stage(spec, s))
        sym[f"CatalogItemFlower{n}"] = stage_clip(f"CatalogItemFlower{n}", f"Flower {n} ({spec[0]}) at stages 1 to 5.")
    for n, spec in enumerate(OBJECTS, 1):
        sym[f"CatalogItemObj{n}"] = shape(object_draw(spec), comment=f"Object {n}: {spec[0]}.")
    for k in range(1, 6):
        sym[f"CatalogGlassBack{k}"] = shape(glass_back(k), comment=f"Glass kind {k}: back and soil.")
        sym[f"CatalogGlassFront{k}"] = shape(glass_front(k), comment=f"Glass kind {k}: front glass.")
    return sym


def stage_clip(base, comment):
    keys = [kf(s, f"{base}S{s}", "stage", fresh=True) for s in range(1, 6)]
    return clip([200, 200], [layer("stage", keys)], frames=5, stops=[1, 2, 3, 4, 5], comment=comment)
