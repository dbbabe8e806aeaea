"""The helpers every art script shares for writing symbol-library JSON (format:
src/platform/assets/AssetLibrary.h): shapes, gradients, layers, keyframes, clips and the file
writer. The older scripts' kits (artkit, catalog_art_kit, growing2_lib) take what they write alike
from here and keep only what they write differently (their rounding and argument orders), so the
files they write stay as they are."""

import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


def cap(text, box, size=24, color="#3e2723", bold=False, align="center", valign="middle",
        name=None, wrap=False, html=False, leading=None):
    c = {"text": text, "box": list(box), "size": size, "color": color}
    if bold:
        c["bold"] = True
    if align != "center":
        c["align"] = align
    if valign != "middle":
        c["valign"] = valign
    if name:
        c["name"] = name
    if wrap:
        c["wrap"] = True
    if html:
        c["html"] = True
    if leading is not None:
        c["leading"] = leading
    return c


def shape(draw, captions=None, comment=None):
    s = {"type": "shape", "draw": draw}
    if captions:
        s["captions"] = captions
    if comment:
        s["comment"] = comment
    return s


def text_shape(name, box, text="", **kw):
    """A shape holding one text field named `name` (its instance is a Sprite with it)."""
    return {"type": "shape", "captions": [cap(text, box, name=name, **kw)]}


def kf(frame, symbol=None, name=None, **props):
    k = {"frame": frame}
    if symbol:
        k["symbol"] = symbol
    if name:
        k["name"] = name
    for key, v in props.items():
        if v is not None:
            k[key] = v
    return k


def layer(name, *keyframes, mask=None):
    l = {"name": name, "keyframes": list(keyframes)}
    if mask:
        l["mask"] = mask
    return l


def layer_of(name, keyframes, mask=None):
    """The same layer from a list of keyframes."""
    return layer(name, *keyframes, mask=mask)


def place(name, symbol, x=0, y=0, **props):
    """A one-keyframe layer that places `symbol` as instance `name` for the whole clip."""
    return layer(name, kf(1, symbol, name, x=x, y=y, **props))


def book_layers(prefix, page, before_tabs=(), after_tabs=()):
    """The layers of a book screen (the catalog, the album) that the shared paging looks up, in
    their order: the backdrop, the book, the left-hand page's marker, the page number, the
    arrows, the six tabs down the page's right edge, the riffle and the cover. `prefix` names
    the screen's symbols (prefix + "BookBack", ...); `page` is the visible page (x, y, w, h)."""
    x, y, w, h = page
    layers = [
        place("back", prefix + "SceneBack"),
        place("book_back", prefix + "BookBack"),
        place("book_position", prefix + "BookPosition", x=x - w, y=y),
        place("page_count_mc", prefix + "PageCount", x=320, y=y + h - 26),
        place("left_arrow", prefix + "ArrowLeft", x=x + 44, y=y + h - 30),
        place("right_arrow", prefix + "ArrowRight", x=x + w - 44, y=y + h - 30),
        *before_tabs,
    ]
    for k in range(6):
        layers.append(place("jump_button%d" % (k + 1), prefix + "Tab%d" % (k + 1),
                            x=x + w, y=y + 24 + k * 114))
    return layers + [
        *after_tabs,
        place("pageSkipAnime", prefix + "PageSkipAnime"),
        place("startAnimationMC", prefix + "StartAnimation"),
    ]


def riffle_layers(leaf, first, page):
    """The layers of a book's riffle clip (18 frames, stopping on 1 and 18) over the visible
    page (x, y, w, h), its spine on the left. The screen plays it from frame 2 for a jump
    forward and steps it back from frame 18 for a jump backward; `firstPage` (symbol `first`,
    its pictures centred on its origin) holds the page being left until frame 10 and, going
    backward, the destination's picture from then on.

    Frames 2 to 9: firstPage turns over to the spine above a blank leaf. Frames 10 to 18:
    firstPage stands open under three blank leaves (symbol `leaf`, drawn from their top-left
    corner), which turn over to the spine one after another. Forward, the page being left
    turns, the leaves riffle past and the last one uncovers the live new page (the screen hides
    firstPage from frame 10). Backward the same frames read in reverse: the page being left
    stands open, the leaves come over it from the spine, and the destination's picture comes
    over them last. On frame 10 the leaves cover firstPage whole, so its picture changes
    unseen, and the blank leaf of frames 2 to 9 looks exactly like them."""
    x, y, w, h = page
    cx, cy = x + w / 2, y + h / 2
    spine = 0.03
    layers = [
        layer("under", kf(1, empty=True, span=1), kf(2, leaf, "under", x=x, y=y, span=8),
              kf(10, empty=True)),
        layer("first", kf(1, empty=True, span=1),
              kf(2, first, "firstPage", x=cx, y=cy, scaleX=1, tween=True, span=7),
              kf(9, x=x + 8, y=cy, scaleX=spine, span=1),
              kf(10, x=cx, y=cy, scaleX=1)),
    ]
    # The leaves start turning on frames 10, 12 and 14, the top one first; bottom first here.
    for i, start in reversed(list(enumerate((10, 12, 14)))):
        name = "leaf%d" % (i + 1)
        keys = [kf(1, empty=True, span=9)]
        if start > 10:
            keys.append(kf(10, leaf, name, x=x, y=y, scaleX=1, span=start - 10))
            keys.append(kf(start, x=x, y=y, scaleX=1, tween=True, span=3))
        else:
            keys.append(kf(10, leaf, name, x=x, y=y, scaleX=1, tween=True, span=3))
        keys += [kf(start + 3, x=x, y=y, scaleX=spine, span=1), kf(start + 4, empty=True)]
        layers.append(layer(name, *keys))
    return layers


def clip(size, layers, frames=1, stops=None, labels=None, actions=None, comment=None):
    c = {"type": "clip", "size": list(size), "frames": frames, "layers": layers}
    if stops:
        c["stops"] = stops
    if labels:
        c["labels"] = labels
    if actions:
        c["actions"] = actions
    if comment:
        c["comment"] = comment
    return c


def linear(colors, angle=90, alphas=None, ratios=None):
    g = {"type": "linear", "colors": colors, "angle": angle}
    if alphas:
        g["alphas"] = alphas
    if ratios:
        g["ratios"] = ratios
    return g


def radial(colors, alphas=None, ratios=None):
    g = {"type": "radial", "colors": colors}
    if alphas:
        g["alphas"] = alphas
    if ratios:
        g["ratios"] = ratios
    return g


def grad(colors, angle=90, alphas=None, ratios=None, kind="linear"):
    if kind == "linear":
        return linear(colors, angle, alphas, ratios)
    g = radial(colors, alphas, ratios)
    g["type"] = kind
    return g


def stroke(color, width=2, alpha=None):
    s = {"color": color, "width": width}
    if alpha is not None:
        s["alpha"] = alpha
    return s


def read_symbols(rel_path):
    """The symbols of a shipped asset file (rel_path under assets/), e.g. the growing art."""
    with open(os.path.join(ASSETS, rel_path), encoding="utf-8") as f:
        return json.load(f)["symbols"]


def table_names(table):
    """The first column of a shipped game table (textfile/<table>), one name a row."""
    with open(os.path.join(ROOT, "textfile", table), encoding="utf-8") as f:
        return [line.split("\t")[0].strip() for line in f if line.strip()]


def draw_points(item):
    """The points that bound one draw item: two corners of a box or circle, or its points."""
    for k in ("rect", "roundRect", "ellipse"):
        if k in item:
            x, y, w, h = item[k][:4]
            return [(x, y), (x + w, y + h)]
    if "circle" in item:
        cx, cy, rr = item["circle"]
        return [(cx - rr, cy - rr), (cx + rr, cy + rr)]
    for k in ("polygon", "line"):
        if k in item:
            return [tuple(p) for p in item[k]]
    return []


def draw_bounds(sym, empty=(-30, -60, 60, 60)):
    """The box (x, y, w, h) of a shape's drawing; `empty` for a shape that draws nothing."""
    pts = [p for item in sym.get("draw", []) for p in draw_points(item)]
    if not pts:
        return empty
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return (min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys))


def write(path, symbols, comment):
    """One JSON file of symbols, indented one space a level."""
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"comment": comment, "symbols": symbols}, f, ensure_ascii=False, indent=1)
        f.write("\n")
