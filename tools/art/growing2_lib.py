"""Helpers for the placeholder art of the growing screen's bars, sprayer and dialogs.

Each symbol is a plain dict in the asset library's JSON format (see the top of
src/platform/assets/AssetLibrary.h); the scripts build them here and write one JSON file
per group under assets/growing/.
"""

import os

import artlib
from artlib import ROOT, layer, shape  # noqa: F401

# Palette shared by the bars and dialogs.
CREAM = "#fffaf0"
PAPER = "#fdf6e3"
INK = "#3e2723"
GREEN = "#2e7d32"
DARK_GREEN = "#1b5e20"
LEAF = "#7cb342"
WOOD = "#8d6e63"
WOOD_DARK = "#5d4037"


def cap(text, box, size=24, color=INK, bold=False, align="center", name=None, **kw):
    """artlib's caption, with the name before the other options."""
    return artlib.cap(text, box, size, color, bold, align, name=name, **kw)


def rrect(x, y, w, h, r, fill=None, gradient=None, stroke=None, alpha=None):
    d = {"roundRect": [x, y, w, h, r]}
    if fill:
        d["fill"] = fill
    if gradient:
        d["gradient"] = {"colors": gradient, "angle": 90}
    if stroke:
        d["stroke"] = artlib.stroke(*stroke)
    if alpha is not None:
        d["alpha"] = alpha
    return d


def rect(x, y, w, h, fill, alpha=None, stroke=None):
    d = {"rect": [x, y, w, h], "fill": fill}
    if alpha is not None:
        d["alpha"] = alpha
    if stroke:
        d["stroke"] = artlib.stroke(*stroke)
    return d


def ellipse(x, y, w, h, fill, alpha=None, stroke=None):
    d = {"ellipse": [x, y, w, h], "fill": fill}
    if alpha is not None:
        d["alpha"] = alpha
    if stroke:
        d["stroke"] = artlib.stroke(*stroke)
    return d


def circle(cx, cy, r, fill, stroke=None, alpha=None):
    d = {"circle": [cx, cy, r], "fill": fill}
    if stroke:
        d["stroke"] = artlib.stroke(*stroke)
    if alpha is not None:
        d["alpha"] = alpha
    return d


def poly(points, fill, alpha=None, stroke=None):
    d = {"polygon": [list(p) for p in points], "fill": fill}
    if alpha is not None:
        d["alpha"] = alpha
    if stroke:
        d["stroke"] = artlib.stroke(*stroke)
    return d


def button(text, w, h, colors, size=26, text_color="#ffffff", stroke=None, r=None):
    """A pill button with its caption (a tap target: a sprite holding the caption)."""
    r = h / 2 if r is None else r
    stroke = stroke or (colors[-1], 3)
    return shape([rrect(-w / 2, -h / 2, w, h, r, gradient=colors, stroke=stroke)],
                 [cap(text, (-w / 2, -h / 2, w, h), size, text_color, bold=True, name="label")])


def text_box(text, box, size=24, color=INK, bold=False, align="center", name="text", **kw):
    """A text field: a shape holding one caption and no drawing."""
    return shape([rect(box[0], box[1], box[2], box[3], "#ffffff", alpha=0)],
                 [cap(text, box, size, color, bold, align, name, **kw)])


def kf(frame, symbol=None, name=None, x=0, y=0, span=None, **props):
    k = {"frame": frame}
    if symbol:
        k["symbol"] = symbol
    if name:
        k["name"] = name
    # Always written: a keyframe that continues an object would otherwise inherit them.
    k["x"] = x
    k["y"] = y
    if span:
        k["span"] = span
    k.update(props)
    return k


def place(name, symbol, x=0, y=0, frames=None, **props):
    """A layer holding one instance on every frame (or `frames` of them)."""
    k = kf(1, symbol, name, x, y, **props)
    if frames:
        k["span"] = frames
    return layer(name, k)


def clip(layers, frames=1, size=None, labels=None, stops=None, actions=None, comment=None):
    c = {"type": "clip", "frames": frames, "layers": layers}
    if size:
        c["size"] = list(size)
    if labels:
        c["labels"] = [{"name": n, "frame": f} for n, f in labels]
    if stops:
        c["stops"] = list(stops)
    if actions:
        c["actions"] = actions
    if comment:
        c["comment"] = comment
    return c


def holder():
    """An empty container that code fills with a picture."""
    return clip([], frames=1, stops=[1])


def dialog_clip(panel, panel_name="_in", x=320, y=560, comment=None, stop=16, end=22):
    """The dialog timeline every dialog here shares: rests on frame 1, opens from frame 2 to the
    stop frame, closes from the frame after it to the end frame, four labels in that order."""
    close = stop + 1
    return clip(
        [layer(panel_name,
               kf(1, panel, panel_name, x, y, span=1, scale=0.6, alpha=0),
               kf(2, panel, panel_name, x, y, span=stop - 2, scale=0.6, alpha=0, tween=True),
               kf(stop, panel, panel_name, x, y, span=1, scale=1, alpha=1),
               kf(close, panel, panel_name, x, y, span=end - close, scale=1, alpha=1, tween=True),
               kf(end, panel, panel_name, x, y, span=1, scale=0.6, alpha=0))],
        frames=end, size=(640, 1120),
        labels=[("open", 2), ("stop", stop), ("close", close), ("end", end)],
        stops=[1, stop, end], comment=comment)


def write(rel_path, symbols, comment):
    path = os.path.join(ROOT, "assets", rel_path)
    artlib.write(path, symbols, comment)
    print("wrote", os.path.relpath(path, ROOT), len(symbols), "symbols")
