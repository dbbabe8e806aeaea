"""Small helpers for writing the symbol library's JSON (format: src/platform/assets/AssetLibrary.h).

Drawing helpers return lists of draw items; clip helpers return symbol dicts. Coordinates are
rounded to 0.1 px so the files stay small and stable.
"""

import json
import math

from artlib import layer_of as layer, linear, radial, shape  # noqa: F401
from artlib import stroke as stroke_of


def r1(v):
    v = round(float(v), 1)
    return int(v) if v == int(v) else v


def pts(points):
    return [[r1(x), r1(y)] for x, y in points]


# ---- colours -------------------------------------------------------------------------------

def _rgb(c):
    c = c.lstrip("#")
    return int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16)


def _hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    ra, ga, ba = _rgb(a)
    rb, gb, bb = _rgb(b)
    return _hex(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def darker(c, t=0.3):
    return mix(c, "#000000", t)


def lighter(c, t=0.3):
    return mix(c, "#ffffff", t)


# ---- draw items ----------------------------------------------------------------------------

def _style(item, fill=None, alpha=None, stroke=None, width=2, gradient=None, stroke_alpha=None):
    if fill is not None:
        item["fill"] = fill
    if alpha is not None and alpha != 1:
        item["alpha"] = r1(alpha * 100) / 100 if alpha * 100 != int(alpha * 100) else alpha
    if gradient is not None:
        item["gradient"] = gradient
    if stroke is not None:
        item["stroke"] = stroke_of(stroke, width, stroke_alpha)
    return item


def circle(cx, cy, r, fill=None, **kw):
    return _style({"circle": [r1(cx), r1(cy), r1(r)]}, fill, **kw)


def ellipse(cx, cy, rx, ry, fill=None, **kw):
    return _style({"ellipse": [r1(cx - rx), r1(cy - ry), r1(2 * rx), r1(2 * ry)]}, fill, **kw)


def rect(x, y, w, h, fill=None, **kw):
    return _style({"rect": [r1(x), r1(y), r1(w), r1(h)]}, fill, **kw)


def rrect(x, y, w, h, rad, fill=None, **kw):
    return _style({"roundRect": [r1(x), r1(y), r1(w), r1(h), r1(rad)]}, fill, **kw)


def poly(points, fill=None, **kw):
    return _style({"polygon": pts(points)}, fill, **kw)


def line(points, color, width=2, alpha=None):
    return {"line": pts(points), "stroke": stroke_of(color, width, alpha)}


def glow(cx, cy, r, color, core=0.85):
    return circle(cx, cy, r, gradient=radial([lighter(color, 0.6), color, color],
                                             alphas=[core, core * 0.45, 0], ratios=[0, 0.45, 1]))


# ---- geometry ------------------------------------------------------------------------------

def rotate(points, deg, cx=0.0, cy=0.0):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca)
            for x, y in points]


def lens(x, y, length, deg, width):
    """A leaf or petal: a pointed lens from (x, y) along the direction deg (0 = up)."""
    n = 8
    half = []
    for i in range(n + 1):
        t = i / n
        half.append((width / 2 * math.sin(math.pi * t), -length * t))
    other = [(-px, py) for px, py in reversed(half[1:-1])]
    shape = half + other
    return rotate([(x + px, y + py) for px, py in shape], deg, x, y)


def oval_pts(cx, cy, rx, ry, deg=0, n=16):
    p = [(cx + rx * math.sin(2 * math.pi * i / n), cy - ry * math.cos(2 * math.pi * i / n))
         for i in range(n)]
    return rotate(p, deg, cx, cy)


def star_pts(cx, cy, outer, inner, n=5, deg=0):
    p = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.pi * i / n
        p.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return rotate(p, deg, cx, cy)


def arc_pts(cx, cy, r, a0, a1, n=12):
    """Points on a circle from angle a0 to a1 (degrees, 0 = up, clockwise)."""
    out = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        out.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return out


# ---- symbols -------------------------------------------------------------------------------

def caption(text, box, size=20, color="#37474f", bold=False, name=None, align=None):
    c = {"text": text, "box": [r1(v) for v in box], "size": size, "color": color}
    if bold:
        c["bold"] = True
    if name:
        c["name"] = name
    if align:
        c["align"] = align
    return c


def kf(frame, symbol=None, name=None, span=None, **props):
    k = {"frame": frame}
    if span is not None:
        k["span"] = span
    if symbol is not None:
        k["symbol"] = symbol
    if name is not None:
        k["name"] = name
    for key, v in props.items():
        k[key] = r1(v) if isinstance(v, float) else v
    return k


def clip(frames, layers, stops=None, labels=None, actions=None, size=None, comment=None):
    c = {"type": "clip", "frames": frames}
    if comment:
        c["comment"] = comment
    if size:
        c["size"] = size
    if labels:
        c["labels"] = [{"name": n, "frame": f} for n, f in labels]
    if stops:
        c["stops"] = sorted(set(stops))
    if actions:
        c["actions"] = actions
    c["layers"] = layers
    return c


def act(frame, do, **kw):
    a = {"frame": frame, "do": do}
    a.update(kw)
    return a


def write_library(path, symbols, comment):
    """One symbol per line, so a change to one picture shows as a change to one line."""
    lines = ['{"comment": ' + json.dumps(comment, ensure_ascii=False) + ',', ' "symbols": {']
    items = list(symbols.items())
    for i, (name, sym) in enumerate(items):
        sep = "," if i + 1 < len(items) else ""
        lines.append("  " + json.dumps(name, ensure_ascii=False) + ": " +
                     json.dumps(sym, ensure_ascii=False, separators=(",", ":")) + sep)
    lines.append(" }}")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
