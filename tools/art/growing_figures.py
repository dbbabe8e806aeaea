"""Pictures of the 10 trees, 40 flowers and 50 objects at their ranks, for the slot figures.

Every picture stands on its origin (its foot) and grows upward (negative y).
"""

import math

from artkit import (arc_pts, circle, darker, ellipse, glow, lens, lighter, line, linear, mix,
                    poly, radial, rect, rotate, rrect, shape, star_pts)

# Tap-box and picture heights of a tree by rank 1..5.
TREE_H = [0, 165, 230, 360, 420, 445]
# Trees drawn smaller at every rank, so that each one full-grown stands inside every glass kind
# at its slot (the seaside bottle's shoulders, the desert flask's neck, the forest jar's walls).
TREE_FIT = {2: 0.83, 3: 0.95, 6: 0.92, 7: 0.98, 8: 0.9, 9: 0.93}
# Stem heights of a flower by rank 1..5.
FLOWER_H = [0, 18, 44, 68, 88, 104]

LEAF = "#66bb6a"
LEAF_DARK = "#388e3c"
STEM = "#558b2f"


# ---- flowers ---------------------------------------------------------------------------------

def petals_ring(cx, cy, n, length, width, color, edge, deg0=0, alpha=None):
    out = []
    for i in range(n):
        out.append(poly(lens(cx, cy, length, deg0 + 360 * i / n, width), color, stroke=edge,
                        width=1.2, **({"alpha": alpha} if alpha else {})))
    return out


def head(style, cx, cy, s, p):
    """One bloom of `style` centred at (cx, cy), scaled by s."""
    c1, c2, cc = p["c1"], p.get("c2", lighter(p["c1"], 0.4)), p.get("cc", "#fdd835")
    edge = darker(c1, 0.25)
    n = p.get("n", 5)
    d = []
    if style == "daisy":
        d += petals_ring(cx, cy, n, 24 * s, 9 * s, c1, edge)
        if "c2" in p:
            d += petals_ring(cx, cy, n, 12 * s, 7 * s, c2, c2)
        d.append(circle(cx, cy, 7 * s, cc, stroke=darker(cc, 0.3), width=1.5))
    elif style == "many":
        d += petals_ring(cx, cy, n, 26 * s, 7 * s, c1, edge)
        d += petals_ring(cx, cy, n, 20 * s, 6 * s, c2, edge, deg0=180 / n)
        d.append(circle(cx, cy, p.get("cr", 8) * s, cc, stroke=darker(cc, 0.3), width=1.5))
    elif style == "five":
        d += petals_ring(cx, cy, n, 24 * s, 17 * s, c1, edge)
        d.append(circle(cx, cy, 5 * s, cc))
        d.append(line([(cx, cy), (cx, cy - 12 * s)], darker(cc, 0.2), 2))
    elif style == "pansy":
        d.append(circle(cx - 9 * s, cy - 9 * s, 12 * s, c2, stroke=edge, width=1.2))
        d.append(circle(cx + 9 * s, cy - 9 * s, 12 * s, c2, stroke=edge, width=1.2))
        d.append(circle(cx - 11 * s, cy + 4 * s, 11 * s, c1, stroke=edge, width=1.2))
        d.append(circle(cx + 11 * s, cy + 4 * s, 11 * s, c1, stroke=edge, width=1.2))
        d.append(circle(cx, cy + 9 * s, 12 * s, c1, stroke=edge, width=1.2))
        d.append(circle(cx, cy + 3 * s, 5 * s, cc))
    elif style == "puff":
        for i in range(16):
            a = 2 * math.pi * i / 16
            d.append(line([(cx, cy), (cx + 22 * s * math.sin(a), cy - 22 * s * math.cos(a))],
                          c2, 1.5))
        d.append(circle(cx, cy, 16 * s, c1, alpha=0.9, stroke=edge, width=1))
        d.append(circle(cx, cy, 7 * s, lighter(c1, 0.5)))
    elif style == "pompom":
        if p.get("trefoil"):
            for a in (-120, 0, 120):
                d.append(poly(lens(cx, cy + 22 * s, 20 * s, a, 16 * s), "#43a047",
                              stroke="#1b5e20", width=1))
        d.append(circle(cx, cy, 19 * s, c1, stroke=edge, width=1.5))
        for i in range(7):
            a = 2 * math.pi * i / 7
            d.append(circle(cx + 11 * s * math.sin(a), cy - 11 * s * math.cos(a), 6 * s, c2))
        d.append(circle(cx, cy, 5 * s, c2))
    elif style == "cluster":
        for i, (dx, dy) in enumerate([(-12, 4), (12, 4), (0, -12), (-8, -6), (8, -6), (0, 6),
                                      (-16, -8), (16, -8), (0, -22)][:p.get("n", 9)]):
            d += petals_ring(cx + dx * s, cy + dy * s, 4, 8 * s, 7 * s,
                             c1 if i % 2 == 0 else c2, edge, deg0=45)
            d.append(circle(cx + dx * s, cy + dy * s, 1.8 * s, cc))
    elif style == "tiny":
        spots = [(-14, 0), (10, -6), (0, -18), (-4, 10), (16, 8), (-18, -14), (14, -22)]
        for dx, dy in spots[:p.get("n", 5)]:
            d += petals_ring(cx + dx * s, cy + dy * s, 5, 6 * s, 5 * s, c1, edge)
            d.append(circle(cx + dx * s, cy + dy * s, 2 * s, cc))
    elif style == "cup":
        d.append(poly([(cx - 16 * s, cy - 14 * s), (cx - 8 * s, cy - 4 * s),
                       (cx, cy - 16 * s), (cx + 8 * s, cy - 4 * s), (cx + 16 * s, cy - 14 * s),
                       (cx + 15 * s, cy + 6 * s), (cx, cy + 16 * s), (cx - 15 * s, cy + 6 * s)],
                      gradient=linear([c2, c1], 90), stroke=edge, width=1.5))
        d.append(poly(lens(cx, cy + 14 * s, 26 * s, 0, 12 * s), c1, stroke=edge, width=1))
    elif style == "bells":
        # an arched stem hung with bells opening downward
        stem = arc_pts(cx + 14 * s, cy + 16 * s, 30 * s, -80, 30, 12)
        d.append(line(stem, STEM, 2.5))
        for i in range(p.get("n", 3)):
            bx, by = stem[3 + i * 3]
            bell = arc_pts(bx, by + 9 * s, 7 * s, -90, 90, 8)
            bell = [(x, by + 9 * s - (by + 9 * s - y)) for x, y in bell]
            outline = [(bx - 7 * s, by + 9 * s)] + arc_pts(bx, by + 9 * s, 7 * s, -90, 90, 8) + [
                (bx + 7 * s, by + 9 * s), (bx + 10 * s, by + 19 * s), (bx + 5 * s, by + 17 * s),
                (bx, by + 20 * s), (bx - 5 * s, by + 17 * s), (bx - 10 * s, by + 19 * s)]
            d.append(line([(bx, by), (bx, by + 3 * s)], STEM, 1.5))
            d.append(poly(outline, gradient=linear([c2, c1], 90), stroke=edge, width=1.2))
    elif style == "trumpet":
        d.append(poly([(cx - 5 * s, cy + 14 * s), (cx - 24 * s, cy - 14 * s),
                       (cx - 10 * s, cy - 22 * s), (cx, cy - 16 * s), (cx + 10 * s, cy - 22 * s),
                       (cx + 24 * s, cy - 14 * s), (cx + 5 * s, cy + 14 * s)],
                      gradient=linear([c2, c1], 90), stroke=edge, width=1.5))
        d.append(poly(star_pts(cx, cy - 14 * s, 9 * s, 4 * s, 5), lighter(c1, 0.6)))
        d.append(circle(cx, cy - 12 * s, 3 * s, cc))
    elif style == "rose":
        for rr, col in [(20, c1), (15, c2), (10, c1), (5, c2)]:
            d.append(circle(cx, cy, rr * s, col, stroke=edge, width=1.2))
        d.append(line(arc_pts(cx, cy, 8 * s, 0, 270, 8), edge, 1.5))
    elif style == "iris":
        d += [poly(lens(cx, cy, 24 * s, a, 12 * s), c1, stroke=edge, width=1.2)
              for a in (-40, 40)]
        d += [poly(lens(cx, cy, 26 * s, a, 13 * s), c2, stroke=edge, width=1.2)
              for a in (-130, 130)]
        d.append(poly(lens(cx, cy, 22 * s, 0, 10 * s), c1, stroke=edge, width=1.2))
        d.append(poly(lens(cx, cy, 12 * s, 180, 6 * s), cc))
    elif style == "star":
        d.append(poly(star_pts(cx, cy, 24 * s, 11 * s, n), c1, stroke=edge, width=1.5))
        d.append(poly(star_pts(cx, cy, 12 * s, 6 * s, n, 180 / n), c2))
        d.append(circle(cx, cy, 4 * s, cc))
    elif style == "swept":
        d += [poly(lens(cx, cy + 8 * s, 28 * s, a, 11 * s), c1, stroke=edge, width=1.2)
              for a in (-35, -12, 12, 35)]
        d.append(circle(cx, cy + 9 * s, 5 * s, darker(c1, 0.35)))
    elif style == "fringe":
        for i in range(14):
            a = 360 * i / 14
            tip = rotate([(cx, cy - 24 * s)], a, cx, cy)[0]
            d.append(line([(cx, cy), tip], c1, 4 * s))
            d.append(circle(tip[0], tip[1], 3 * s, c2))
        d.append(circle(cx, cy, 7 * s, darker(c1, 0.4)))
    elif style == "lotus":
        d += petals_ring(cx, cy + 6 * s, 7, 22 * s, 11 * s, c2, edge, deg0=-90)
        d += [poly(lens(cx, cy + 8 * s, 26 * s, a, 12 * s), c1, stroke=edge, width=1.2)
              for a in (-50, -25, 0, 25, 50)]
        d.append(circle(cx, cy + 2 * s, 5 * s, cc))
    else:
        raise ValueError(style)
    return d


def leaves(h, k, color=LEAF):
    """k leaves along a stem of height h."""
    out = []
    for i in range(k):
        side = -1 if i % 2 == 0 else 1
        y = -h * (0.18 + 0.22 * i)
        out.append(poly(lens(0, y, 16 + 4 * min(i, 2), 55 * side, 9), color,
                        stroke=darker(color, 0.3), width=1))
    return out


def scaled(items, k):
    """The drawing scaled by k about the foot (the origin); strokes keep their widths."""
    if k == 1:
        return items
    out = []
    for item in items:
        item = dict(item)
        for key in ("polygon", "line"):
            if key in item:
                item[key] = [[round(x * k, 2), round(y * k, 2)] for x, y in item[key]]
        for key in ("rect", "roundRect", "ellipse", "circle"):
            if key in item:
                item[key] = [round(v * k, 2) for v in item[key]]
        out.append(item)
    return out


def stem(h, color=STEM, w=3.5):
    return line([(0, 0), (1.5, -h * 0.5), (0, -h)], color, w)


def flower_picture(no, spec, rank):
    style, p = spec["style"], spec
    kind = p.get("grow", "stem")
    tall = p.get("tall", 1.0)
    h = FLOWER_H[rank] * tall
    d = [ellipse(0, 0, 14, 4, "#5d4037", alpha=0.35)]
    c1 = p["c1"]
    if kind == "stem":
        if rank == 1:
            d.append(line([(0, 0), (0, -h)], STEM, 3))
            d.append(poly(lens(0, -h, 14, -60, 9), LEAF, stroke=LEAF_DARK, width=1))
            d.append(poly(lens(0, -h, 14, 60, 9), LEAF, stroke=LEAF_DARK, width=1))
        else:
            d.append(stem(h))
            d += leaves(h, {2: 2, 3: 3, 4: 3, 5: 4}[rank])
            if rank == 3:
                d.append(circle(0, -h, 7, "#9ccc65", stroke=LEAF_DARK, width=1.5))
            elif rank == 4:
                d.append(ellipse(0, -h - 4, 8, 12, c1, stroke=darker(c1, 0.3), width=1.5))
                d.append(poly(lens(0, -h + 6, 10, -35, 7), LEAF))
                d.append(poly(lens(0, -h + 6, 10, 35, 7), LEAF))
            elif rank == 5:
                d += head(style, 0, -h - 8, p.get("size", 1.0), p)
    else:
        s = [0, 0.35, 0.5, 0.68, 0.85, 1.0][rank]
        d += body(kind, s, rank, p)
    return shape(d)


def body(kind, s, rank, p):
    """Stemless growers (succulents, pads): the body grows with the rank, blooming at 5."""
    c1 = p["c1"]
    g = p.get("green", "#7cb342")
    d = []
    if kind == "ball":
        d.append(ellipse(0, -28 * s, 26 * s, 28 * s, gradient=radial([lighter(g, 0.3), g]),
                         stroke=darker(g, 0.35), width=2))
        for a in range(-60, 61, 30):
            d.append(line(arc_pts(0, -28 * s, 26 * s, a - 6, a + 6, 2), darker(g, 0.3), 1.5))
        for a in (-40, 0, 40):
            x, y = rotate([(0, -52 * s)], a, 0, -28 * s)[0]
            d.append(line([(x, y), (x, y - 6)], "#fff9c4", 1.5))
        if rank == 5:
            d += head("daisy", 0, -58 * s, 0.6, {"c1": c1, "n": 10, "cc": "#fff59d"})
    elif kind == "rosette":
        for ring, (rl, rw) in enumerate([(34, 16), (26, 14), (16, 10)]):
            col = mix(g, "#e1f5fe", 0.15 * ring)
            for i in range(7 - ring):
                a = -90 + 180 * i / (6 - ring)
                d.append(poly(lens(0, -4 * s, rl * s, a, rw * s), col, stroke=darker(g, 0.3),
                              width=1))
        if rank == 5:
            d.append(line([(0, -10 * s), (4, -70 * s)], STEM, 3))
            d += head("bells", -14, -74 * s, 0.7, {"c1": c1, "n": 3})
    elif kind == "spiky":
        for a in (-70, -45, -22, 0, 22, 45, 70):
            d.append(poly(lens(0, 0, (70 - abs(a) * 0.4) * s, a, 12 * s), g,
                          stroke=darker(g, 0.35), width=1.2))
        if rank == 5:
            d.append(line([(0, -40 * s), (0, -110 * s)], darker(g, 0.2), 3))
            for i in range(5):
                d.append(ellipse(0, -90 * s - i * 7, 6 - i * 0.6, 5, c1))
    elif kind == "trunk":
        d.append(poly([(-12 * s, 0), (-7 * s, -36 * s), (-14 * s, -62 * s), (14 * s, -62 * s),
                       (7 * s, -36 * s), (12 * s, 0)], "#a1887f", stroke="#6d4c41", width=1.5))
        for a in (-60, -20, 20, 60):
            d.append(poly(lens(0, -62 * s, 26 * s, a, 10 * s), LEAF, stroke=LEAF_DARK, width=1))
        if rank >= 4:
            d += head("five", 0, -86 * s, 0.55 if rank == 4 else 0.85, p)
    elif kind == "pad":
        d.append(ellipse(0, -6, 36 * s, 10 * s, "#43a047", stroke="#2e7d32", width=1.5))
        d.append(poly([(0, -6), (34 * s, -10 * s), (34 * s, -2 * s)], "#1b5e20"))
        if rank >= 3:
            d.append(circle(10 * s, -12 * s, 5 * s, "#9ccc65"))
        if rank == 5:
            d += head("lotus", 0, -26 * s, 0.9, p)
        elif rank == 4:
            d.append(ellipse(0, -22 * s, 7, 11, p["c1"]))
    return d


FLOWERS = {
    1: dict(style="daisy", c1="#ffffff", cc="#fdd835", n=12),
    2: dict(style="puff", c1="#fdd835", c2="#fff59d"),
    3: dict(style="pansy", c1="#7e57c2", c2="#b39ddb", cc="#fdd835"),
    4: dict(style="bells", c1="#f5f5f5", c2="#ffffff", n=3),
    5: dict(style="cluster", c1="#ab47bc", c2="#ce93d8", cc="#fff59d"),
    6: dict(style="cup", c1="#e53935", c2="#ff8a80"),
    7: dict(style="tiny", c1="#42a5f5", cc="#fff176", n=5),
    8: dict(style="pompom", c1="#f1f8e9", c2="#ffffff", trefoil=True, size=0.8),
    9: dict(style="bells", c1="#5c6bc0", c2="#9fa8da", n=3),
    10: dict(style="bells", c1="#1e88e5", c2="#64b5f6", n=2),
    11: dict(style="pompom", c1="#f06292", c2="#f8bbd0"),
    12: dict(style="five", c1="#d81b60", cc="#880e4f", size=1.1),
    13: dict(style="five", c1="#fffde7", cc="#ffca28"),
    14: dict(style="daisy", c1="#e64a19", c2="#ffca28", cc="#6d4c41", n=10),
    15: dict(style="trumpet", c1="#8e24aa", c2="#e1bee7", cc="#ffffff"),
    16: dict(style="cluster", c1="#5c9ded", c2="#90caf9", cc="#e3f2fd", size=1.2),
    17: dict(style="rose", c1="#c62828", c2="#ef5350"),
    18: dict(style="iris", c1="#6a1b9a", c2="#9575cd", cc="#fdd835"),
    19: dict(style="star", c1="#7986cb", c2="#c5cae9", cc="#ffffff"),
    20: dict(style="many", c1="#fbc02d", c2="#ffe082", cc="#f57f17", n=14),
    21: dict(style="ball", c1="#ec407a", green="#7cb342", grow="ball"),
    22: dict(style="spiky", c1="#ff7043", green="#8bc34a", grow="spiky"),
    23: dict(style="five", c1="#f48fb1", cc="#ad1457", grow="trunk"),
    24: dict(style="rosette", c1="#ffab91", green="#80cbc4", grow="rosette"),
    25: dict(style="spiky", c1="#ffd54f", green="#4db6ac", grow="spiky"),
    26: dict(style="bells", c1="#ffffff", c2="#e8f5e9", n=1),
    27: dict(style="five", c1="#fce4ec", cc="#c0ca33"),
    28: dict(style="swept", c1="#ec407a"),
    29: dict(style="many", c1="#ffeb3b", c2="#fff59d", cc="#8d6e63", n=10, cr=6),
    30: dict(style="star", c1="#d50000", c2="#ff5252", cc="#ffeb3b", n=6, size=1.2),
    31: dict(style="many", c1="#fdd835", c2="#ffb300", cc="#5d4037", n=16, cr=12, tall=1.25,
             size=1.25),
    32: dict(style="tiny", c1="#9575cd", cc="#d1c4e9", n=7),
    33: dict(style="pompom", c1="#e53935", c2="#ef9a9a"),
    34: dict(style="trumpet", c1="#fafafa", c2="#fff8e1", cc="#ff8f00", size=1.1),
    35: dict(style="daisy", c1="#f48fb1", cc="#fbc02d", n=8),
    36: dict(style="rose", c1="#f06292", c2="#f8bbd0", size=1.25),
    37: dict(style="tiny", c1="#ffffff", cc="#f5f5f5", n=7),
    38: dict(style="fringe", c1="#1565c0", c2="#64b5f6"),
    39: dict(style="lotus", c1="#f8bbd0", c2="#f48fb1", cc="#fff176", grow="pad"),
    40: dict(style="star", c1="#fafafa", c2="#eceff1", cc="#fff176", n=8),
}


# ---- trees -----------------------------------------------------------------------------------

def trunk(h, w, color="#8d6e63", lean=0.0):
    return poly([(-w / 2, 0), (-w * 0.3 + lean, -h), (w * 0.3 + lean, -h), (w / 2, 0)], color,
                stroke=darker(color, 0.3), width=1.5)


def canopy_round(cx, cy, r, color):
    out = []
    for dx, dy, k in [(-0.55, 0.15, 0.62), (0.55, 0.15, 0.62), (0, -0.35, 0.7), (0, 0.1, 0.75)]:
        out.append(circle(cx + dx * r, cy + dy * r, k * r, gradient=radial(
            [lighter(color, 0.25), color, darker(color, 0.15)]), stroke=darker(color, 0.3),
            width=1.5))
    return out


def tree_picture(no, rank):
    H = TREE_H[rank]
    s = H / 445.0
    d = [ellipse(0, 2, 60 * s + 20, 8, "#4e342e", alpha=0.3)]
    bloom = rank == 5
    if no == 1:  # oak
        d.append(trunk(H * 0.5, 34 * s + 8))
        d += canopy_round(0, -H * 0.68, 120 * s + 12, "#43a047")
        if bloom:
            for x, y in [(-70, -300), (40, -350), (90, -270), (-20, -250), (-100, -360), (60, -220)]:
                d.append(ellipse(x, y, 7, 9, "#8d6e63", stroke="#5d4037", width=1))
                d.append(ellipse(x, y - 7, 8, 4, "#5d4037"))
    elif no == 2:  # coconut palm
        top = (30 * s, -H * 0.88)
        d.append(poly([(-12 * s - 6, 0), (top[0] - 7, top[1]), (top[0] + 7, top[1]),
                       (12 * s + 6, 0)], "#a1887f", stroke="#6d4c41", width=1.5))
        for i in range(1, 6):
            y = -H * 0.88 * i / 6
            d.append(line([(-10 * s - 5 + 30 * s * i / 6, y), (10 * s + 5 + 30 * s * i / 6, y)],
                          "#6d4c41", 1.5))
        for a in (-110, -70, -35, 35, 70, 110, 0):
            d.append(poly(lens(top[0], top[1], 130 * s + 20, a, 34 * s + 8), "#2e7d32",
                          stroke="#1b5e20", width=1.2))
        if bloom:
            for dx in (-12, 4, 18):
                d.append(circle(top[0] + dx, top[1] + 10, 10, "#795548", stroke="#4e342e",
                                width=1.5))
    elif no == 3:  # black pine
        d.append(poly([(-14 * s - 5, 0), (-20 * s, -H * 0.35), (10 * s, -H * 0.6),
                       (-5 * s, -H * 0.85), (5 * s, -H * 0.85), (22 * s, -H * 0.6),
                       (-6 * s, -H * 0.35), (14 * s + 5, 0)], "#5d4037", stroke="#3e2723",
                      width=1.5))
        for cx, cy, rx in [(-60, 0.42, 95), (70, 0.6, 90), (-30, 0.8, 80), (20, 0.97, 60)]:
            d.append(ellipse(cx * s, -H * cy, rx * s + 10, 26 * s + 6, "#1b5e20",
                             stroke="#0d3b12", width=1.5))
            d.append(ellipse(cx * s, -H * cy - 8 * s, (rx - 20) * s + 6, 12 * s + 3, "#2e7d32"))
        if bloom:
            for x, y in [(-90, 0.4), (110, 0.58), (40, 0.8), (-70, 0.78)]:
                d.append(ellipse(x * s, -H * y + 22, 7, 10, "#a1887f", stroke="#5d4037", width=1))
    elif no == 4:  # baobab
        d.append(poly([(-30 * s - 8, 0), (-40 * s - 8, -H * 0.3), (-22 * s - 5, -H * 0.7),
                       (22 * s + 5, -H * 0.7), (40 * s + 8, -H * 0.3), (30 * s + 8, 0)],
                      "#bcaaa4", stroke="#795548", width=2))
        for a in (-55, -25, 25, 55):
            tip = rotate([(0, -H * 0.7 - 70 * s)], a, 0, -H * 0.72)[0]
            d.append(line([(0, -H * 0.72), tip], "#a1887f", 8 * s + 3))
            d.append(ellipse(tip[0], tip[1] - 6, 42 * s + 6, 16 * s + 4, "#7cb342",
                             stroke="#558b2f", width=1.5))
        if bloom:
            for a in (-55, -25, 25, 55):
                tip = rotate([(0, -H * 0.7 - 70 * s)], a, 0, -H * 0.72)[0]
                d += head("five", tip[0], tip[1] + 14, 0.5, {"c1": "#ffffff", "cc": "#ffca28"})
    elif no == 5:  # maple
        d.append(trunk(H * 0.5, 28 * s + 8, "#6d4c41"))
        col = "#ef6c00" if rank < 5 else "#d84315"
        for cx, cy, r in [(-60, 0.62, 70), (60, 0.62, 70), (0, 0.8, 85), (0, 0.55, 70)]:
            d.append(poly(star_pts(cx * s, -H * cy, r * s + 10, (r * 0.62) * s + 6, 5), col,
                          stroke=darker(col, 0.3), width=1.5))
        if bloom:
            for x, y in [(-120, -80), (110, -140), (-90, -200), (140, -40)]:
                d.append(poly(star_pts(x, y, 12, 6, 5, 20), "#ff7043"))
    elif no == 6:  # fir
        d.append(rect(-8 * s - 3, -H * 0.25, 16 * s + 6, H * 0.25, "#6d4c41"))
        for i in range(4):
            y0 = -H * (0.18 + 0.2 * i)
            w = (150 - 28 * i) * s + 14
            d.append(poly([(-w, y0), (0, y0 - H * 0.32), (w, y0)], "#2e7d32" if i % 2 else "#1b5e20",
                          stroke="#0d3b12", width=1.5))
        if bloom:
            for x, y in [(-60, 0.25), (70, 0.3), (-30, 0.5), (40, 0.62), (0, 0.8)]:
                d.append(ellipse(x * s, -H * y + 8, 6, 10, "#7e57c2", stroke="#4527a0", width=1))
    elif no == 7:  # cherry
        d.append(trunk(H * 0.5, 26 * s + 8, "#5d4037"))
        d.append(line([(0, -H * 0.45), (-60 * s, -H * 0.6)], "#5d4037", 6 * s + 2))
        d.append(line([(0, -H * 0.45), (70 * s, -H * 0.62)], "#5d4037", 6 * s + 2))
        d += canopy_round(0, -H * 0.68, 125 * s + 12, "#f8bbd0" if rank < 5 else "#f48fb1")
        if bloom:
            for x, y in [(-90, -310), (30, -380), (100, -300), (-30, -260), (60, -240),
                         (-120, -240), (130, -360)]:
                d += petals_ring(x, y, 5, 9, 8, "#fce4ec", "#ec407a")
    elif no == 8:  # dragon blood tree
        d.append(trunk(H * 0.55, 24 * s + 8, "#a1887f"))
        for a in (-50, -20, 20, 50):
            tip = rotate([(0, -H * 0.55 - 80 * s)], a, 0, -H * 0.55)[0]
            d.append(line([(0, -H * 0.55), tip], "#a1887f", 7 * s + 2))
        d.append(ellipse(0, -H * 0.78, 160 * s + 14, 42 * s + 8, gradient=linear(
            ["#558b2f", "#2e7d32"], 90), stroke="#1b5e20", width=2))
        if bloom:
            for x in (-110, -60, 0, 60, 110):
                d.append(circle(x * s, -H * 0.72, 7, "#c62828", stroke="#7f0000", width=1))
    elif no == 9:  # birch
        d.append(poly([(-10 * s - 4, 0), (-6 * s - 3, -H * 0.7), (6 * s + 3, -H * 0.7),
                       (10 * s + 4, 0)], "#fafafa", stroke="#9e9e9e", width=1.5))
        for i in range(1, 6):
            y = -H * 0.7 * i / 6
            d.append(line([(-8 * s - 3, y), (-1, y - 3)], "#424242", 2))
        d.append(ellipse(0, -H * 0.72, 80 * s + 14, 150 * s + 16, gradient=radial(
            ["#dcedc8", "#9ccc65", "#7cb342"]), stroke="#558b2f", width=1.5))
        if bloom:
            for x, y in [(-40, 0.6), (30, 0.7), (-10, 0.85), (50, 0.55), (-55, 0.78)]:
                d.append(ellipse(x * s, -H * y, 4, 12, "#fdd835", stroke="#f9a825", width=1))
    elif no == 10:  # olive
        d.append(poly([(-14 * s - 5, 0), (10 * s, -H * 0.25), (-12 * s, -H * 0.5),
                       (8 * s, -H * 0.5), (24 * s, -H * 0.25), (14 * s + 5, 0)], "#8d8d7a",
                      stroke="#5d5d4e", width=1.5))
        for cx, cy, r in [(-55, 0.6, 65), (55, 0.62, 65), (0, 0.78, 75)]:
            d.append(ellipse(cx * s, -H * cy, r * s + 12, (r * 0.7) * s + 8, "#9e9d24",
                             stroke="#827717", width=1.5))
            d.append(ellipse(cx * s - 8, -H * cy - 6, (r * 0.5) * s + 6, (r * 0.3) * s + 4,
                             "#c0ca33", alpha=0.6))
        if bloom:
            for x, y in [(-70, 0.55), (-20, 0.7), (40, 0.6), (80, 0.66), (10, 0.85)]:
                d.append(ellipse(x * s, -H * y, 6, 8, "#4a148c", stroke="#311b92", width=1))
    return shape(scaled(d, TREE_FIT.get(no, 1)))


# ---- objects ---------------------------------------------------------------------------------

def obj_draw(no):
    """The picture of object `no`, about 50-90 px wide, standing on its origin."""
    D = []
    a = D.append
    if no == 1:  # stones
        a(ellipse(-10, -10, 18, 11, "#9e9e9e", stroke="#616161", width=1.5))
        a(ellipse(12, -7, 12, 8, "#bdbdbd", stroke="#757575", width=1.5))
        a(ellipse(-14, -14, 6, 3, "#eeeeee", alpha=0.7))
    elif no == 2:  # mushroom
        a(rrect(-7, -26, 14, 26, 6, "#fff8e1", stroke="#bcaaa4", width=1.5))
        a(poly(arc_pts(0, -24, 24, -90, 90, 12), "#e53935", stroke="#b71c1c", width=1.5))
        for x, y in [(-12, -34), (6, -40), (13, -30)]:
            a(circle(x, y, 3.5, "#ffffff"))
    elif no == 3:  # pinecone
        a(ellipse(0, -20, 14, 20, "#8d6e63", stroke="#4e342e", width=1.5))
        for y in (-30, -22, -14, -6):
            a(line(arc_pts(0, y + 10, 13, -60, 60, 6), "#4e342e", 1.5))
    elif no == 4:  # stump
        a(rect(-22, -26, 44, 26, "#8d6e63", stroke="#4e342e", width=1.5))
        a(ellipse(0, -26, 22, 7, "#d7ccc8", stroke="#6d4c41", width=1.5))
        a(ellipse(0, -26, 10, 3, None, stroke="#a1887f", width=1))
    elif no == 5:  # log cabin
        a(rect(-26, -34, 52, 34, "#a1887f", stroke="#5d4037", width=1.5))
        for y in (-26, -18, -10):
            a(line([(-26, y), (26, y)], "#6d4c41", 1.2))
        a(poly([(-32, -32), (0, -56), (32, -32)], "#c62828", stroke="#7f0000", width=1.5))
        a(rect(-7, -20, 14, 20, "#5d4037"))
        a(rect(12, -26, 9, 9, "#fff59d", stroke="#5d4037", width=1))
    elif no == 6:  # squirrel
        a(poly(lens(14, -6, 36, -20, 20), "#ff8f00", stroke="#e65100", width=1.5))
        a(ellipse(-6, -14, 11, 14, "#ffa726", stroke="#e65100", width=1.5))
        a(circle(-8, -32, 9, "#ffa726", stroke="#e65100", width=1.5))
        a(poly([(-14, -38), (-12, -46), (-8, -39)], "#e65100"))
        a(circle(-11, -33, 1.8, "#212121"))
    elif no == 7:  # fawn
        a(ellipse(2, -26, 20, 10, "#bc8f6f", stroke="#6d4c41", width=1.5))
        for x in (-12, -4, 8, 16):
            a(line([(x, -20), (x, 0)], "#8d6e63", 3))
        a(line([(-14, -30), (-20, -44)], "#bc8f6f", 6))
        a(ellipse(-22, -46, 7, 6, "#bc8f6f", stroke="#6d4c41", width=1))
        for x, y in [(0, -28), (8, -24), (-6, -24)]:
            a(circle(x, y, 2, "#fff8e1"))
    elif no == 8:  # owl
        a(ellipse(0, -24, 17, 23, "#8d6e63", stroke="#4e342e", width=1.5))
        a(ellipse(0, -18, 10, 13, "#d7ccc8"))
        for x in (-7, 7):
            a(circle(x, -34, 6, "#ffffff", stroke="#4e342e", width=1))
            a(circle(x, -34, 2.5, "#212121"))
        a(poly([(-3, -29), (3, -29), (0, -24)], "#ff8f00"))
        a(poly([(-15, -42), (-8, -46), (-10, -38)], "#4e342e"))
        a(poly([(15, -42), (8, -46), (10, -38)], "#4e342e"))
    elif no == 9:  # moss rock
        a(ellipse(0, -14, 26, 15, "#78909c", stroke="#455a64", width=1.5))
        a(ellipse(-4, -24, 20, 7, "#7cb342", stroke="#558b2f", width=1))
        a(circle(12, -22, 5, "#9ccc65"))
    elif no == 10:  # wooden fence
        for x in (-24, -8, 8, 24):
            a(poly([(x - 5, 0), (x - 5, -30), (x, -36), (x + 5, -30), (x + 5, 0)], "#d7a86e",
                   stroke="#8d6e63", width=1.2))
        a(rect(-30, -24, 60, 5, "#bc8f6f"))
        a(rect(-30, -12, 60, 5, "#bc8f6f"))
    elif no == 11:  # shell
        a(poly(arc_pts(0, -4, 22, -100, 100, 14) + [(0, 0)], "#ffccbc", stroke="#e64a19", width=1.5))
        for ang in (-60, -30, 0, 30, 60):
            a(line([(0, -2), rotate([(0, -24)], ang, 0, -4)[0]], "#ff8a65", 1.2))
    elif no == 12:  # starfish
        a(poly(star_pts(0, -18, 20, 8, 5), "#ff7043", stroke="#d84315", width=1.5))
        for x, y in [(0, -28), (-8, -18), (8, -18), (-4, -12), (4, -12)]:
            a(circle(x, y, 1.6, "#ffe0b2"))
    elif no == 13:  # lighthouse
        a(poly([(-12, 0), (-8, -56), (8, -56), (12, 0)], "#ffffff", stroke="#546e7a", width=1.5))
        for y in (-12, -34):
            a(poly([(-11.5, y), (-10.6, y - 10), (10.6, y - 10), (11.5, y)], "#e53935"))
        a(rect(-9, -66, 18, 10, "#fff176", stroke="#546e7a", width=1.2))
        a(poly([(-11, -66), (0, -76), (11, -66)], "#e53935", stroke="#b71c1c", width=1))
    elif no == 14:  # crab
        a(ellipse(0, -12, 18, 11, "#e53935", stroke="#b71c1c", width=1.5))
        for x in (-1, 1):
            a(line([(x * 14, -16), (x * 24, -28)], "#e53935", 3))
            a(circle(x * 25, -31, 5, "#e53935", stroke="#b71c1c", width=1))
            for k in (6, 11, 16):
                a(line([(x * k, -5), (x * (k + 6), 0)], "#b71c1c", 2))
        for x in (-5, 5):
            a(circle(x, -22, 2.5, "#212121"))
    elif no == 15:  # life ring
        a(circle(0, -22, 20, "#ffffff", stroke="#9e9e9e", width=1.5))
        for ang in (0, 90, 180, 270):
            a(poly(arc_pts(0, -22, 20, ang + 20, ang + 70, 5) +
                   list(reversed(arc_pts(0, -22, 11, ang + 20, ang + 70, 5))), "#e53935"))
        a(circle(0, -22, 10, "#b3e5fc", stroke="#9e9e9e", width=1.5))
    elif no == 16:  # beach umbrella
        a(line([(0, 0), (4, -50)], "#8d6e63", 3))
        a(poly(arc_pts(4, -42, 30, -90, 90, 14), "#ff5252", stroke="#c62828", width=1.5))
        a(poly([(4, -72), (-8, -44), (16, -44)], "#ffffff"))
    elif no == 17:  # message bottle
        a(poly(rotate([(-9, 0), (-9, -24), (-4, -30), (-4, -40), (4, -40), (4, -30), (9, -24),
                       (9, 0)], 60, 0, -10), "#a5d6a7", alpha=0.85, stroke="#2e7d32", width=1.5))
        a(poly(rotate([(-5, -6), (-5, -20), (5, -20), (5, -6)], 60, 0, -10), "#fff8e1"))
    elif no == 18:  # coral
        for x, h, c in [(-14, 34, "#ff8a80"), (0, 46, "#ff5252"), (14, 30, "#ff80ab")]:
            a(line([(x, 0), (x, -h)], c, 6))
            a(line([(x, -h * 0.5), (x - 8, -h * 0.8)], c, 4))
            a(line([(x, -h * 0.6), (x + 8, -h * 0.9)], c, 4))
    elif no == 19:  # sailboat
        a(poly([(-26, -10), (26, -10), (18, 0), (-18, 0)], "#8d6e63", stroke="#4e342e", width=1.5))
        a(line([(0, -10), (0, -58)], "#5d4037", 2.5))
        a(poly([(2, -56), (24, -16), (2, -16)], "#ffffff", stroke="#90a4ae", width=1.2))
        a(poly([(-2, -48), (-18, -16), (-2, -16)], "#4fc3f7", stroke="#0288d1", width=1.2))
    elif no == 20:  # gull
        a(ellipse(0, -18, 16, 9, "#ffffff", stroke="#90a4ae", width=1.5))
        a(circle(-14, -24, 7, "#ffffff", stroke="#90a4ae", width=1.5))
        a(poly([(-20, -24), (-28, -22), (-20, -21)], "#ffb300"))
        a(poly([(-2, -22), (14, -38), (16, -20)], "#b0bec5", stroke="#78909c", width=1))
        a(line([(0, -9), (0, 0)], "#ffb300", 2))
    elif no == 21:  # stone lantern
        a(rect(-14, -6, 28, 6, "#9e9e9e", stroke="#616161", width=1))
        a(rect(-5, -26, 10, 20, "#bdbdbd", stroke="#616161", width=1))
        a(rect(-12, -40, 24, 14, "#bdbdbd", stroke="#616161", width=1))
        a(rect(-6, -37, 12, 8, "#fff176"))
        a(poly([(-20, -40), (0, -54), (20, -40)], "#9e9e9e", stroke="#616161", width=1))
        a(circle(0, -57, 4, "#9e9e9e"))
    elif no == 22:  # torii
        for x in (-18, 18):
            a(rect(x - 3, -44, 6, 44, "#e53935", stroke="#b71c1c", width=1))
        a(poly([(-30, -52), (30, -52), (26, -44), (-26, -44)], "#424242"))
        a(rect(-24, -40, 48, 5, "#e53935"))
    elif no == 23:  # bamboo fence
        for x in (-24, -12, 0, 12, 24):
            a(rrect(x - 5, -40, 10, 40, 4, "#c5e1a5", stroke="#689f38", width=1.2))
            a(line([(x - 5, -20), (x + 5, -20)], "#689f38", 1.2))
        a(line([(-30, -28), (30, -28)], "#8d6e63", 3))
    elif no == 24:  # koi in a pond
        a(ellipse(0, -8, 30, 9, "#4fc3f7", alpha=0.8, stroke="#0288d1", width=1.5))
        a(ellipse(-2, -10, 13, 5, "#ff7043", stroke="#ffffff", width=1))
        a(poly([(10, -10), (18, -15), (18, -5)], "#ff7043"))
        a(circle(-6, -11, 2.5, "#ffffff"))
    elif no == 25:  # arched bridge
        a(poly(arc_pts(0, 8, 34, -80, 80, 12), "#e53935", stroke="#b71c1c", width=1.5))
        a(poly(arc_pts(0, 10, 22, -80, 80, 10), "#4fc3f7"))
        for x in (-22, 0, 22):
            a(line([(x, -20 + abs(x) * 0.35), (x, -32 + abs(x) * 0.35)], "#b71c1c", 2))
    elif no == 26:  # bamboo spout
        a(ellipse(6, -6, 18, 6, "#78909c", stroke="#455a64", width=1))
        a(rect(-20, -36, 6, 36, "#aed581", stroke="#689f38", width=1))
        a(poly(rotate([(-17, -30), (-17, -36), (14, -36), (14, -30)], 18, -17, -33), "#c5e1a5",
               stroke="#689f38", width=1))
        a(line([(12, -26), (12, -12)], "#4fc3f7", 2))
    elif no == 27:  # lucky cat
        a(rrect(-14, -30, 28, 30, 10, "#ffffff", stroke="#9e9e9e", width=1.5))
        a(circle(0, -38, 12, "#ffffff", stroke="#9e9e9e", width=1.5))
        a(poly([(-11, -44), (-10, -54), (-4, -48)], "#ffffff", stroke="#9e9e9e", width=1))
        a(poly([(11, -44), (10, -54), (4, -48)], "#ffffff", stroke="#9e9e9e", width=1))
        a(rrect(12, -52, 8, 18, 4, "#ffffff", stroke="#9e9e9e", width=1))
        a(circle(0, -24, 4, "#fdd835", stroke="#f57f17", width=1))
        a(line([(-8, -28), (8, -28)], "#e53935", 2))
    elif no == 28:  # zen garden rock
        a(ellipse(0, -6, 30, 8, "#eeeeee", stroke="#bdbdbd", width=1))
        for rr in (14, 20, 26):
            a(line(arc_pts(0, -6, rr, -80, 80, 8), "#bdbdbd", 1))
        a(ellipse(0, -14, 12, 10, "#616161", stroke="#424242", width=1.5))
    elif no == 29:  # round fan
        a(line([(0, 0), (0, -20)], "#8d6e63", 3))
        a(circle(0, -34, 16, "#fce4ec", stroke="#ad1457", width=1.5))
        a(circle(-4, -36, 5, "#e91e63"))
        a(circle(6, -30, 3, "#e91e63"))
    elif no == 30:  # tea bowl
        a(poly(arc_pts(0, -22, 22, 90, 270, 12), "#6d4c41", stroke="#3e2723", width=1.5))
        a(ellipse(0, -22, 22, 5, "#7cb342", stroke="#3e2723", width=1))
        a(rect(-8, -2, 16, 2, "#3e2723"))
    elif no == 31:  # camel
        a(ellipse(2, -24, 22, 10, "#d4a373", stroke="#8d6e63", width=1.5))
        a(ellipse(-4, -34, 8, 8, "#d4a373"))
        a(ellipse(10, -33, 7, 7, "#d4a373"))
        for x in (-14, -6, 10, 18):
            a(line([(x, -18), (x, 0)], "#b98a5c", 3))
        a(line([(-18, -26), (-26, -42)], "#d4a373", 6))
        a(ellipse(-29, -44, 7, 5, "#d4a373", stroke="#8d6e63", width=1))
    elif no == 32:  # pyramid
        a(poly([(-32, 0), (0, -42), (32, 0)], "#fbc02d", stroke="#f57f17", width=1.5))
        a(poly([(0, -42), (32, 0), (10, 0)], "#f9a825"))
        for y in (-10, -20, -30):
            a(line([(-32 + (-y) * 0.76, y), (32 - (-y) * 0.76, y)], "#f57f17", 1))
    elif no == 33:  # hourglass
        a(rect(-14, -48, 28, 4, "#8d6e63"))
        a(rect(-14, -4, 28, 4, "#8d6e63"))
        a(poly([(-11, -44), (11, -44), (2, -24), (11, -4), (-11, -4), (-2, -24)], "#e1f5fe",
               alpha=0.8, stroke="#4fc3f7", width=1.2))
        a(poly([(-6, -4), (6, -4), (0, -14)], "#ffca28"))
        a(poly([(-6, -38), (6, -38), (0, -28)], "#ffca28"))
    elif no == 34:  # scorpion
        a(ellipse(-6, -8, 14, 6, "#5d4037", stroke="#3e2723", width=1))
        a(line(arc_pts(8, -18, 12, 180, 20, 8), "#5d4037", 4))
        a(poly([(12, -32), (18, -34), (14, -28)], "#3e2723"))
        for x in (-1, 1):
            a(line([(-18, -8), (-26, -8 - x * 8)], "#5d4037", 3))
        for k in (-10, -4, 2):
            a(line([(k, -4), (k - 3, 0)], "#3e2723", 1.5))
    elif no == 35:  # meerkat
        a(ellipse(0, -20, 8, 20, "#d7b98e", stroke="#8d6e63", width=1.5))
        a(ellipse(0, -42, 7, 8, "#d7b98e", stroke="#8d6e63", width=1.5))
        a(ellipse(0, -18, 4, 10, "#f1e0c5"))
        for x in (-3, 3):
            a(circle(x, -44, 2, "#3e2723"))
    elif no == 36:  # oasis spring
        a(ellipse(0, -6, 30, 8, "#29b6f6", stroke="#0277bd", width=1.5))
        a(line([(18, -6), (22, -40)], "#8d6e63", 3))
        for ang in (-70, -30, 20, 60):
            a(poly(lens(22, -40, 22, ang, 8), "#43a047"))
    elif no == 37:  # clay pot
        a(poly([(-10, 0), (-18, -18), (-12, -34), (12, -34), (18, -18), (10, 0)], "#d2691e",
               stroke="#8d3e0f", width=1.5))
        a(rect(-12, -38, 24, 5, "#bf5b18"))
        a(line([(-16, -20), (16, -20)], "#fbe9e7", 2))
    elif no == 38:  # tumbleweed
        a(circle(0, -18, 18, None, stroke="#a1887f", width=2))
        for ang in range(0, 180, 30):
            p1 = rotate([(0, -36)], ang, 0, -18)[0]
            p2 = rotate([(0, 0)], ang, 0, -18)[0]
            a(line([p1, p2], "#bcaaa4", 1.5))
        a(circle(0, -18, 9, None, stroke="#8d6e63", width=1.5))
    elif no == 39:  # fennec fox
        a(ellipse(6, -14, 16, 10, "#f5deb3", stroke="#bc8f6f", width=1.5))
        a(circle(-10, -26, 9, "#f5deb3", stroke="#bc8f6f", width=1.5))
        a(poly([(-18, -30), (-22, -50), (-10, -34)], "#f5deb3", stroke="#bc8f6f", width=1))
        a(poly([(-4, -32), (0, -50), (-8, -34)], "#f5deb3", stroke="#bc8f6f", width=1))
        a(poly(lens(20, -10, 22, 60, 10), "#f5deb3", stroke="#bc8f6f", width=1))
        a(circle(-12, -27, 1.8, "#212121"))
    elif no == 40:  # windmill
        a(poly([(-10, 0), (-6, -40), (6, -40), (10, 0)], "#ffffff", stroke="#90a4ae", width=1.5))
        for ang in (20, 110, 200, 290):
            a(poly(rotate([(-3, -42), (-5, -68), (5, -68), (3, -42)], ang, 0, -42), "#ef5350",
                   stroke="#c62828", width=1))
        a(circle(0, -42, 3, "#546e7a"))
    elif no == 41:  # bench
        a(rect(-26, -18, 52, 5, "#a1887f", stroke="#6d4c41", width=1))
        a(rect(-26, -32, 52, 5, "#a1887f", stroke="#6d4c41", width=1))
        for x in (-22, 22):
            a(line([(x, -34), (x, 0)], "#424242", 3))
    elif no == 42:  # snowman
        a(circle(0, -14, 15, "#ffffff", stroke="#90a4ae", width=1.5))
        a(circle(0, -38, 11, "#ffffff", stroke="#90a4ae", width=1.5))
        a(poly([(0, -38), (10, -36), (0, -35)], "#ff7043"))
        for x in (-4, 4):
            a(circle(x, -41, 1.8, "#212121"))
        a(rect(-9, -56, 18, 8, "#424242"))
        a(rect(-13, -49, 26, 3, "#424242"))
        a(rect(-12, -30, 24, 4, "#e53935"))
    elif no == 43:  # penguin
        a(ellipse(0, -22, 14, 22, "#263238", stroke="#000000", width=1))
        a(ellipse(0, -18, 9, 15, "#ffffff"))
        for x in (-4, 4):
            a(circle(x, -36, 2, "#ffffff"))
        a(poly([(-3, -32), (3, -32), (0, -28)], "#ffb300"))
        a(ellipse(-6, -1, 5, 2, "#ffb300"))
        a(ellipse(6, -1, 5, 2, "#ffb300"))
    elif no == 44:  # street lamp
        a(line([(0, 0), (0, -54)], "#37474f", 3))
        a(poly([(-8, -54), (8, -54), (5, -66), (-5, -66)], "#fff59d", stroke="#37474f",
               width=1.2))
        a(glow(0, -60, 16, "#fff176", 0.6))
        a(rect(-7, -3, 14, 3, "#37474f"))
    elif no == 45:  # igloo
        a(poly(arc_pts(0, 0, 30, -90, 90, 14), "#e3f2fd", stroke="#90caf9", width=1.5))
        for rr in (10, 20):
            a(line(arc_pts(0, 0, rr + 10, -80, 80, 8), "#bbdefb", 1))
        a(poly(arc_pts(0, 0, 10, -90, 90, 8), "#546e7a"))
    elif no == 46:  # sled
        a(rect(-24, -16, 48, 6, "#e53935", stroke="#b71c1c", width=1))
        a(line([(-26, -2), (24, -2), (30, -10)], "#8d6e63", 3))
        for x in (-16, 16):
            a(line([(x, -10), (x, -2)], "#8d6e63", 2))
    elif no == 47:  # polar bear
        a(ellipse(4, -16, 22, 13, "#fafafa", stroke="#b0bec5", width=1.5))
        a(circle(-18, -22, 9, "#fafafa", stroke="#b0bec5", width=1.5))
        a(circle(-22, -30, 3, "#fafafa", stroke="#b0bec5", width=1))
        for x in (-8, 4, 16):
            a(rect(x - 4, -6, 8, 6, "#fafafa", stroke="#b0bec5", width=1))
        a(circle(-24, -22, 2, "#212121"))
        a(circle(-20, -25, 1.5, "#212121"))
    elif no == 48:  # ice crystal
        a(poly([(0, -54), (10, -30), (6, 0), (-6, 0), (-10, -30)], "#b3e5fc", alpha=0.9,
               stroke="#0288d1", width=1.5))
        a(poly([(-10, -30), (-22, -22), (-16, 0), (-6, 0)], "#e1f5fe", stroke="#0288d1", width=1))
        a(poly([(10, -30), (22, -18), (16, 0), (6, 0)], "#e1f5fe", stroke="#0288d1", width=1))
        a(line([(-2, -48), (-4, -12)], "#ffffff", 2))
    elif no == 49:  # snow hare
        a(ellipse(4, -12, 16, 11, "#ffffff", stroke="#b0bec5", width=1.5))
        a(circle(-10, -22, 8, "#ffffff", stroke="#b0bec5", width=1.5))
        a(ellipse(-14, -38, 3, 10, "#ffffff", stroke="#b0bec5", width=1))
        a(ellipse(-7, -38, 3, 10, "#ffffff", stroke="#b0bec5", width=1))
        a(circle(-13, -23, 1.8, "#e91e63"))
        a(circle(19, -14, 4, "#ffffff", stroke="#b0bec5", width=1))
    elif no == 50:  # gift box
        a(rect(-18, -30, 36, 30, "#ab47bc", stroke="#6a1b9a", width=1.5))
        a(rect(-20, -36, 40, 8, "#ce93d8", stroke="#6a1b9a", width=1.5))
        a(rect(-3, -36, 6, 36, "#fdd835"))
        a(ellipse(-7, -40, 7, 4, "#fdd835"))
        a(ellipse(7, -40, 7, 4, "#fdd835"))
    return D


def object_picture(no):
    return shape([ellipse(0, 0, 22, 4, "#5d4037", alpha=0.3)] + obj_draw(no))
