"""The catalog's builders for symbol-library JSON (format: src/platform/assets/AssetLibrary.h):
coordinates rounded to 0.01; what they write alike is artlib's."""

from artlib import layer_of as layer, linear as lin, radial as rad, shape  # noqa: F401


def r(v):
    """Round coordinates so the JSON stays small and stable."""
    if isinstance(v, float):
        v = round(v, 2)
        if v == int(v):
            return int(v)
    return v


def rl(vals):
    return [r(v) for v in vals]


def fill_of(d, fill=None, alpha=None, stroke=None, grad=None):
    if fill is not None:
        d["fill"] = fill
    if alpha is not None:
        d["alpha"] = r(alpha)
    if grad is not None:
        d["gradient"] = grad
    if stroke is not None:
        d["stroke"] = stroke
    return d


def rect(x, y, w, h, fill=None, alpha=None, stroke=None, grad=None):
    return fill_of({"rect": rl([x, y, w, h])}, fill, alpha, stroke, grad)


def rrect(x, y, w, h, rad, fill=None, alpha=None, stroke=None, grad=None):
    return fill_of({"roundRect": rl([x, y, w, h, rad])}, fill, alpha, stroke, grad)


def ellipse(x, y, w, h, fill=None, alpha=None, stroke=None, grad=None):
    return fill_of({"ellipse": rl([x, y, w, h])}, fill, alpha, stroke, grad)


def circle(cx, cy, rad, fill=None, alpha=None, stroke=None, grad=None):
    return fill_of({"circle": rl([cx, cy, rad])}, fill, alpha, stroke, grad)


def poly(points, fill=None, alpha=None, stroke=None, grad=None):
    return fill_of({"polygon": [rl(p) for p in points]}, fill, alpha, stroke, grad)


def stroke(color, width, alpha=None):
    s = {"color": color, "width": r(width)}
    if alpha is not None:
        s["alpha"] = r(alpha)
    return s


def line(points, color, width, alpha=None):
    return {"line": [rl(p) for p in points], "stroke": stroke(color, width, alpha)}


def cap(text, box=None, size=24, color="#000000", bold=False, name=None, align=None,
        valign=None, wrap=False, leading=None):
    c = {"text": text, "size": size, "color": color}
    if box is not None:
        c["box"] = rl(box)
    if bold:
        c["bold"] = True
    if name:
        c["name"] = name
    if align:
        c["align"] = align
    if valign:
        c["valign"] = valign
    if wrap:
        c["wrap"] = True
    if leading is not None:
        c["leading"] = leading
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
        k[key] = r(v) if not isinstance(v, (bool, dict, list)) else v
    return k


def clip(size, layers, frames=None, labels=None, stops=None, actions=None, comment=None):
    c = {"type": "clip", "size": size}
    if comment:
        c["comment"] = comment
    if frames:
        c["frames"] = frames
    if labels:
        c["labels"] = labels
    if stops:
        c["stops"] = stops
    if actions:
        c["actions"] = actions
    c["layers"] = layers
    return c


def still(symbol, name, x=0, y=0, **props):
    """A one-frame layer holding one placed symbol."""
    return layer(name, [kf(1, symbol, name, x=x, y=y, **props)])


def dialog_clip(inner, size=(640, 1120), comment=None):
    """A dialog clip of the game's convention: four labels in frame order (open 2, stop 16,
    close 17, end 22), stops at 1, 16 and 22; its inner clip `_in` pops in and out."""
    cx, cy = 320, 560
    keys = [
        kf(1, inner, "_in", span=1, x=cx, y=cy, scale=0.6, alpha=0),
        kf(2, span=7, x=cx, y=cy, scale=0.6, alpha=0, tween=True),
        kf(9, span=7, x=cx, y=cy, scale=1.04, alpha=1, tween=True),
        kf(16, span=1, x=cx, y=cy, scale=1, alpha=1),
        kf(17, span=5, x=cx, y=cy, scale=1, alpha=1, tween=True),
        kf(22, span=1, x=cx, y=cy, scale=0.6, alpha=0),
    ]
    return clip(list(size), [layer("_in", keys)], frames=22,
                labels=[{"name": "open", "frame": 2}, {"name": "stop", "frame": 16},
                        {"name": "close", "frame": 17}, {"name": "end", "frame": 22}],
                stops=[1, 16, 22], comment=comment)


SERIES = [
    # series word, soil colours, glass tint, accent
    ("森", ["#8d6e63", "#5d4037"], "#e8f5e9", "#43a047"),
    ("海", ["#fff3c4", "#ffe082"], "#e1f5fe", "#1e88e5"),
    ("和", ["#c5e1a5", "#9e9d24"], "#f3e5f5", "#e53935"),
    ("砂漠", ["#ffcc80", "#f57c00"], "#fff8e1", "#fb8c00"),
    ("雪", ["#ffffff", "#cfd8dc"], "#e3f2fd", "#64b5f6"),
]


def star_points(cx, cy, n, r_out, r_in, rot=-90):
    import math
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        rr = r_out if i % 2 == 0 else r_in
        pts.append([cx + rr * math.cos(a), cy + rr * math.sin(a)])
    return pts
