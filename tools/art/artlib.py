"""Small helpers that write symbol-library JSON (format: src/platform/assets/AssetLibrary.h)."""

import json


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


def place(name, symbol, x=0, y=0, **props):
    """A one-keyframe layer that places `symbol` as instance `name` for the whole clip."""
    return layer(name, kf(1, symbol, name, x=x, y=y, **props))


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


def grad(colors, angle=90, alphas=None, ratios=None, kind="linear"):
    g = {"type": kind, "colors": colors, "angle": angle}
    if alphas:
        g["alphas"] = alphas
    if ratios:
        g["ratios"] = ratios
    if kind != "linear":
        g.pop("angle")
    return g


def stroke(color, width=2, alpha=None):
    s = {"color": color, "width": width}
    if alpha is not None:
        s["alpha"] = alpha
    return s


def write(path, symbols, comment):
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"comment": comment, "symbols": symbols}, f, ensure_ascii=False, indent=1)
        f.write("\n")
