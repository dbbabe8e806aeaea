"""The dress-up screen: KisekaeScene, its zoom frame, its top group, the edit panel KisekaePop
with its list rows, icons, headings and highlight, and the place of the shared item label.

Layout on the 640 x 1120 stage: the bottle stands in the zoom frame with its origin at
(320, 700) at scale 0.45; the top group's buttons sit along the top; the edit panel's body
fills 800..1020 above the footer banner (1020..1120). The edit framing brings the bottle's
origin to (320, 720) at scale 1.3, so its slots (10 to 150 below the origin) lie just above the
panel.
"""

from artlib import (cap, clip, draw_bounds, grad, kf, layer, place, read_symbols, shape, stroke,
                    table_names)
import freebottle_backgrounds as bgs

INK = "#3e2723"
PANEL_Y = 800
PANEL_H = 220
ICON = 84          # an icon's face
PITCH_X = 104      # icons along a row
PITCH_Y = 100      # rows
LIST_X, LIST_Y = 44, 912   # first row's top-left; the heading above it starts on the mask's top
KIND_COLORS = {1: "#6d9b3a", 2: "#e57399", 3: "#8d6e63", 5: "#4f8fbf"}


def growing_symbols():
    return read_symbols("growing/bottle.json")


def fitted(symbol, box_sym, size):
    """A keyframe placing `symbol` scaled into a size x size box centred at (0, -6)."""
    x, y, w, h = draw_bounds(box_sym)
    s = min(size / max(w, 1), size / max(h, 1), 1.6)
    cx, cy = x + w / 2, y + h / 2
    return dict(x=round(-cx * s, 2), y=round(-cy * s - 6, 2), scale=round(s, 4))


def icon_holder(prefix, count, item_names, growing, suffix=""):
    """A clip whose frame n shows item n with its name under it."""
    frames = []
    label_frames = []
    for n in range(1, count + 1):
        sym = "%s%d%s" % (prefix, n, suffix)
        frames.append(kf(n, sym, "pic", fresh=True, **fitted(sym, growing[sym], 56)))
        label = item_names[n - 1] if n - 1 < len(item_names) else str(n)
        label_frames.append(kf(n, "KisekaeIconLabel%s%d" % (prefix, n), "label", fresh=True))
    return clip([ICON, ICON], [layer("pic", *frames), layer("label", *label_frames)],
                frames=count, stops=list(range(1, count + 1)))


def symbols():
    s = {}
    growing = growing_symbols()
    trees, flowers, objs = (table_names("wood_name_setsumei.txt"),
                            table_names("plant_name_setsumei.txt"), table_names("obj_effect.txt"))
    for prefix, lst in (("Wood", trees), ("Flower", flowers), ("Obj", objs)):
        for n, nm in enumerate(lst, 1):
            s["KisekaeIconLabel%s%d" % (prefix, n)] = shape(
                [{"roundRect": [-40, 22, 80, 18, 8], "fill": "#ffffff", "alpha": 0.85}],
                [cap(nm, [-40, 22, 80, 18], size=13, color=INK, bold=True)])
    s["KisekaeIconWoods"] = icon_holder("Wood", 10, trees, growing, "_5")
    s["KisekaeIconFlowers"] = icon_holder("Flower", 40, flowers, growing, "_5")
    s["KisekaeIconObjs"] = icon_holder("Obj", 50, objs, growing)
    # Background icons: the background's thumbnail in a frame, with its number and name.
    skin_layers = []
    for n in range(1, 16):
        s["KisekaeIconLabelSkin%d" % n] = shape(
            [{"roundRect": [-40, 22, 80, 18, 8], "fill": "#ffffff", "alpha": 0.85}],
            [cap("%d %s" % (n, bgs.label(n).split("·")[1]), [-40, 22, 80, 18], size=13,
                 color=INK, bold=True)])
        skin_layers.append(kf(n, "KisekaeIconLabelSkin%d" % n, "label", fresh=True))
    pics = []
    for n in range(1, 16):
        k, v = (n - 1) // 3 + 1, (n - 1) % 3 + 1
        pics.append(kf(n, bgs.name(k, v), "pic", x=-17.5, y=-38, scale=0.055, fresh=True))
    s["KisekaeIconSkins"] = clip([ICON, ICON], [layer("pic", *pics), layer("label", *skin_layers)],
                                 frames=15, stops=list(range(1, 16)))

    # One icon: its plate by kind, the picture child of the kind, the highlight.
    for k, c in KIND_COLORS.items():
        s["KisekaeIconPlate%d" % k] = shape([
            {"roundRect": [-ICON / 2, -ICON / 2, ICON, ICON, 16], "fill": "#fffdf5",
             "stroke": stroke(c, 3)},
            {"roundRect": [-ICON / 2 + 4, -ICON / 2 + 4, ICON - 8, 14, 7], "fill": c,
             "alpha": 0.25}])
    s["KisekaeSelectRing"] = shape([{"roundRect": [-48, -48, 96, 96, 20],
                                     "stroke": stroke("#ffb300", 6)}])
    s["KisekaeSelectRingIn"] = clip([96, 96], [
        layer("ring", kf(1, "KisekaeSelectRing", "ring", alpha=0.5),
              kf(2, "KisekaeSelectRing", "ring", alpha=0.8),
              kf(3, "KisekaeSelectRing", "ring"))], frames=3, stops=[1, 2, 3])
    s["KisekaeSelectAnim"] = clip([96, 96], [
        layer("_in", kf(1, "KisekaeSelectRingIn", "_in"),
              kf(2, "KisekaeSelectRingIn", "_in", scale=1.0),
              kf(7, "KisekaeSelectRingIn", "_in", scale=1.08, tween=True),
              kf(12, "KisekaeSelectRingIn", "_in", scale=1.0))], frames=12, stops=[1],
        actions=[{"frame": 12, "do": "gotoAndPlay", "target": 2}],
        comment="The chosen icon's highlight: rests on frame 2 (hidden by code), pulses from 2.")
    s["KisekaeChoiceIcon"] = clip([ICON, ICON], [
        layer("plate", kf(1, "KisekaeIconPlate1", "plate"), kf(2, "KisekaeIconPlate2", "plate"),
              kf(3, "KisekaeIconPlate3", "plate"), kf(4, "KisekaeIconPlate3", "plate"),
              kf(5, "KisekaeIconPlate5", "plate")),
        layer("pic", kf(1, "KisekaeIconWoods", "icon1"), kf(2, "KisekaeIconFlowers", "icon2"),
              kf(3, "KisekaeIconObjs", "icon3"), kf(4, empty=True),
              kf(5, "KisekaeIconSkins", "icon4")),
        layer("select", kf(1, "KisekaeSelectAnim", "_select_anim", span=5))],
        frames=5, stops=[1, 2, 3, 4, 5],
        comment="A list icon: frame = item kind (1 tree, 2 flower, 3 object, 5 background).")
    s["KisekaePlantChoices"] = clip([PITCH_X * 5, ICON], [
        place("toChoice%d" % c, "KisekaeChoiceIcon", x=ICON / 2 + PITCH_X * (c - 1), y=ICON / 2)
        for c in range(1, 6)], comment="One list row of five icons.")
    # Section headings: frame 2 flowers, 1 trees, 3 objects, 5 backgrounds.
    heads = {1: ("树木", "#6d9b3a"), 2: ("花草", "#e57399"), 3: ("摆件", "#8d6e63"),
             4: ("", "#9e9e9e"), 5: ("背景", "#4f8fbf")}
    for k, (t, c) in heads.items():
        s["KisekaeKoumoku%d" % k] = shape(
            [{"roundRect": [0, -14, 520, 28, 14], "fill": c, "alpha": 0.18},
             {"circle": [16, 0, 8], "fill": c}],
            [cap(t, [32, -14, 200, 28], size=18, color=c, bold=True, align="left")])
    s["KoumokuMC"] = clip([520, 28], [layer("h", *[kf(k, "KisekaeKoumoku%d" % k, "h", fresh=True)
                                                   for k in range(1, 6)])],
                          frames=5, stops=[1, 2, 3, 4, 5])

    # The highlight over a selected placed item: a soft pulsing glow and the figure.
    s["KisekaeFlashGlow"] = shape([{"ellipse": [-60, -120, 120, 140],
                                    "gradient": grad(["#fff59d", "#fff59d"], kind="radial",
                                                     alphas=[0.7, 0])}])
    s["OrnamentFlashAnime"] = clip([120, 140], [
        layer("glow", kf(1, "KisekaeFlashGlow", "glow", alpha=0.5),
              kf(6, "KisekaeFlashGlow", "glow", alpha=1, tween=True),
              kf(12, "KisekaeFlashGlow", "glow", alpha=0.5)),
        layer("_in", kf(1, "OrnamentBase", "_in", span=12))], frames=12,
        actions=[{"frame": 12, "do": "gotoAndPlay", "target": 1}],
        comment="Highlight over the selected placed item; _in shows it at rank 5.")

    s.update(panel())
    s.update(scene())
    return s


def button_face(text, w, h, fill, edge, size=24, color="#ffffff"):
    return shape([{"roundRect": [-w / 2, -h / 2, w, h, h / 2], "fill": fill,
                   "stroke": stroke(edge, 3)}],
                 [cap(text, [-w / 2, -h / 2, w, h], size=size, color=color, bold=True)])


def appear_clip(sym, child="face", dy=-30):
    """Frames 2..20 appear (stop 20), 21..30 disappear (stop 30); frame 1 shown at rest."""
    return clip([1, 1], [layer(child,
                               kf(1, sym, child),
                               kf(2, sym, child, alpha=0, y=dy),
                               kf(12, sym, child, alpha=1, y=0, tween=True),
                               kf(20, sym, child, alpha=1, y=0),
                               kf(21, sym, child, alpha=1, y=0),
                               kf(30, sym, child, alpha=0, y=dy, tween=True))],
                frames=30, stops=[20, 30])


def panel():
    s = {}
    y0 = PANEL_Y
    s["KisekaeBodyPlate"] = shape([
        {"roundRect": [6, y0, 628, PANEL_H, 24], "gradient": grad(["#fff8e7", "#f3e3c3"], 90),
         "stroke": stroke("#a1887f", 4)},
        {"rect": [20, y0 + 62, 600, 4], "fill": "#d7ccc8"}])
    # Tab buttons: frame 1 resting, frame 2 open.
    for key, text, x in (("plant", "花草树木", 20), ("obj", "摆件", 226), ("bottle", "背景", 432)):
        for f, (fill, col) in enumerate([("#e6d5b8", "#6d4c41"), ("#8bc34a", "#ffffff")], 1):
            s["KisekaeTab%sFace%d" % (key, f)] = shape(
                [{"roundRect": [0, 0, 188, 50, 20], "fill": fill,
                  "stroke": stroke("#8d6e63", 2)}], [cap(text, [0, 0, 188, 50], size=22,
                                                         color=col, bold=True)])
        s["KisekaeTab_" + key] = clip([188, 50], [
            layer("face", kf(1, "KisekaeTab%sFace1" % key, "face"),
                  kf(2, "KisekaeTab%sFace2" % key, "face", fresh=True))], frames=2, stops=[1, 2])
    # The list area of a tab page: reference points, the mask, the depth meter.
    s["KisekaeDot"] = shape([{"rect": [0, 0, 2, 2], "fill": "#000000", "alpha": 0.01}])
    s["KisekaeRefPoint"] = clip([2, 2], [place("dot", "KisekaeDot")])
    s["KisekaeListContainer"] = clip([1, 1], [
        place("dummy_koumoku", "KisekaeRefPoint", x=LIST_X, y=LIST_Y - 30),
        place("dummy1", "KisekaeRefPoint", x=LIST_X, y=LIST_Y),
        place("dummy2", "KisekaeRefPoint", x=LIST_X, y=LIST_Y + PITCH_Y)],
        comment="The list content: rows and headings are added here by code.")
    s["KisekaeMaskDraw"] = shape([{"rect": [20, y0 + 68, 568, PANEL_H - 76], "fill": "#ffffff"}])
    s["KisekaeMask"] = clip([568, PANEL_H - 76], [place("m", "KisekaeMaskDraw")])
    s["KisekaeTrackDraw"] = shape([{"roundRect": [0, 0, 12, PANEL_H - 90, 6], "fill": "#d7ccc8"}])
    s["KisekaeTrack"] = clip([12, PANEL_H - 90], [place("t", "KisekaeTrackDraw")])
    # The knob is drawn about its middle: the meter places the bar by its middle.
    s["KisekaeKnobDraw"] = shape([{"roundRect": [-2, -20, 16, 40, 8], "fill": "#8d6e63"}])
    s["KisekaeKnob"] = clip([16, 40], [place("k", "KisekaeKnobDraw")])
    for f, c in enumerate(["#e8f5e9", "#efebe9", "#e3f2fd"], 1):
        s["KisekaePageTint%d" % f] = shape([{"roundRect": [20, y0 + 68, 568, PANEL_H - 76, 12],
                                             "fill": c}])
    s["KisekaeTabPages"] = clip([600, PANEL_H], [
        layer("tint", *[kf(f, "KisekaePageTint%d" % f, "tint", fresh=True) for f in (1, 2, 3)]),
        layer("list", kf(1, "KisekaeListContainer", "_container", span=3)),
        layer("mask", kf(1, "KisekaeMask", "_masker", span=3)),
        layer("track", kf(1, "KisekaeTrack", "depthArea", x=604, y=y0 + 74, span=3)),
        layer("knob", kf(1, "KisekaeKnob", "_sign", x=604, y=y0 + 94, span=3))],
        frames=3, stops=[1, 2, 3], comment="The body's tab page: 1 plants, 2 objects, 3 backgrounds.")
    # Two scroll hints beside the meter (no action).
    for name, pts in (("Next", [[-9, -5], [9, -5], [0, 6]]), ("Back", [[-9, 5], [9, 5], [0, -6]])):
        s["KisekaeArrow%sDraw" % name] = shape([{"polygon": pts, "fill": "#8d6e63"}])
        s["KisekaeArrowBoxDraw"] = shape([{"rect": [-12, -10, 24, 20], "fill": "#000000",
                                           "alpha": 0.2}])
        s["KisekaeArrowBox"] = clip([24, 20], [place("r", "KisekaeArrowBoxDraw")])
        s["KisekaeArrow" + name] = clip([24, 20], [place("a", "KisekaeArrow%sDraw" % name),
                                                   place("_kakudai", "KisekaeArrowBox", visible=False)],
                                        actions=[{"frame": 1, "do": "hitArea",
                                                  "child": "_kakudai"}])
    s["KisekaeBody"] = clip([640, PANEL_H], [
        place("plate", "KisekaeBodyPlate"),
        place("_in", "KisekaeTabPages"),
        place("toTab_plant", "KisekaeTab_plant", x=20, y=y0 + 8),
        place("toTab_obj", "KisekaeTab_obj", x=226, y=y0 + 8),
        place("toTab_bottle", "KisekaeTab_bottle", x=432, y=y0 + 8),
        place("toBack", "KisekaeArrowBack", x=610, y=y0 + 66),
        place("toNext", "KisekaeArrowNext", x=610, y=y0 + PANEL_H - 8)])
    s["KisekaeUnder"] = clip([640, PANEL_H], [layer(
        "body",
        kf(1, "KisekaeBody", "body", y=PANEL_H + 120),
        kf(2, "KisekaeBody", "body", y=PANEL_H + 120, alpha=0),
        kf(12, "KisekaeBody", "body", y=0, alpha=1, tween=True),
        kf(19, "KisekaeBody", "body", y=0),
        kf(20, "KisekaeBody", "body", y=0),
        kf(30, "KisekaeBody", "body", y=PANEL_H + 120, alpha=0, tween=True))],
        frames=30, stops=[2, 19, 30],
        comment="The panel body: rests on 2 (below the stage), shows over 2..19, hides over 20..30.")
    # The edit-mode title.
    s["KisekaeLogoFace"] = shape([
        {"roundRect": [-150, -32, 300, 64, 32], "gradient": grad(["#aed581", "#7cb342"], 90),
         "stroke": stroke("#ffffff", 4)}],
        [cap("装扮瓶子", [-150, -32, 300, 64], size=30, color="#ffffff", bold=True)])
    s["KisekaeLogo"] = clip([300, 64], [layer(
        "face", kf(1, "KisekaeLogoFace", "face", alpha=0),
        kf(2, "KisekaeLogoFace", "face", alpha=0, y=-40),
        kf(10, "KisekaeLogoFace", "face", alpha=1, y=0, tween=True),
        kf(15, "KisekaeLogoFace", "face"),
        kf(16, "KisekaeLogoFace", "face"),
        kf(25, "KisekaeLogoFace", "face", alpha=0, y=-40, tween=True))],
        frames=25, stops=[1, 15, 25])
    # The remove/cancel button and its three faces.
    for f, (text, fill) in enumerate([("取下", "#e57373"), ("取下", "#a1887f"),
                                      ("取消", "#90a4ae")], 1):
        s["KisekaeRejectFace%d" % f] = shape([
            {"circle": [0, 0, 46], "fill": fill, "stroke": stroke("#ffffff", 4)},
            {"line": [[-12, -20], [12, -4]], "stroke": stroke("#ffffff", 5)},
            {"line": [[12, -20], [-12, -4]], "stroke": stroke("#ffffff", 5)}],
            [cap(text, [-46, 0, 92, 34], size=20, color="#ffffff", bold=True)])
    s["KisekaeRejectIn"] = clip([92, 92], [layer(
        "f", *[kf(f, "KisekaeRejectFace%d" % f, "f", fresh=True) for f in (1, 2, 3)])],
        frames=3, stops=[1, 2, 3])
    s["KisekaeRejectButton"] = clip([92, 92], [layer(
        "_in", kf(1, "KisekaeRejectIn", "_in", alpha=0, scale=0.2),
        kf(2, "KisekaeRejectIn", "_in", alpha=0, scale=0.2),
        kf(8, "KisekaeRejectIn", "_in", alpha=1, scale=1, tween=True),
        kf(20, "KisekaeRejectIn", "_in"),
        kf(21, "KisekaeRejectIn", "_in"),
        kf(27, "KisekaeRejectIn", "_in", alpha=0, scale=0.2, tween=True),
        kf(30, "KisekaeRejectIn", "_in", alpha=0, scale=0.2))],
        frames=30, stops=[1, 20, 30],
        comment="Remove/cancel: shows over 2..20, hides over 21..30; _in is its face.")
    s["KisekaeNoBlankFace"] = shape([
        {"roundRect": [-230, -50, 460, 100, 30], "fill": "#4e342e", "alpha": 0.9}],
        [cap("瓶子里没有空位了", [-230, -50, 460, 100], size=30, color="#ffffff", bold=True)])
    s["KisekaeNoBlankAlert"] = clip([460, 100], [layer(
        "face", kf(1, "KisekaeNoBlankFace", "face", alpha=0),
        kf(2, "KisekaeNoBlankFace", "face", alpha=0, scale=0.8),
        kf(8, "KisekaeNoBlankFace", "face", alpha=1, scale=1, tween=True),
        kf(40, "KisekaeNoBlankFace", "face", alpha=1),
        kf(49, "KisekaeNoBlankFace", "face", alpha=0, tween=True))],
        frames=49, stops=[1],
        actions=[{"frame": 49, "do": "hide"}, {"frame": 49, "do": "stop"}],
        comment="The no-room warning: plays from 2, hides itself and stops at 49.")
    s["KisekaePop"] = clip([640, 1120], [
        place("kisekae_logo", "KisekaeLogo", x=320, y=60),
        place("under", "KisekaeUnder"),
        place("toReject", "KisekaeRejectButton", x=566, y=PANEL_Y - 62),
        place("noBlankAlert", "KisekaeNoBlankAlert", x=320, y=560)],
        comment="The dress-up edit panel.")
    return s


def scene():
    s = {}
    s["KisekaeSceneBackDraw"] = shape([{"rect": [-100, -100, 840, 1320],
                                        "gradient": grad(["#3e5a4a", "#24382d"], 90)}])
    s["KisekaeZoomHitDraw"] = shape([{"rect": [0, 0, 640, 1120], "fill": "#000000",
                                      "alpha": 0.01}])
    s["KisekaeZoomHit"] = clip([640, 1120], [place("r", "KisekaeZoomHitDraw")])
    s["KisekaeBackPlaceholder"] = shape([{"rect": [-320, -560, 640, 1120],
                                          "gradient": grad(["#cfe8d8", "#9cc7ab"], 90)}])
    s["KisekaeBackHolder"] = clip([640, 1120], [place("placeholder", "KisekaeBackPlaceholder")],
                                  comment="Holds the bottle's background, centred on its origin.")
    s["KisekaeZoomMc"] = clip([640, 1120], [
        place("_kakudai", "KisekaeZoomHit", visible=False),
        place("back", "KisekaeBackHolder", x=320, y=560),
        place("_terrarium", "TerrariumALL", x=320, y=700, scale=0.45)],
        actions=[{"frame": 1, "do": "hitArea", "child": "_kakudai"}],
        comment="The zoom frame: the background and the bottle that the pan view moves.")
    # The top group, placed at (320, 560): title, back, share and the mode button.
    s["KisekaeTitleFace"] = shape([
        {"roundRect": [-130, -30, 260, 60, 30], "fill": "#ffffff", "alpha": 0.85,
         "stroke": stroke("#8bc34a", 3)}],
        [cap("欣赏瓶子", [-130, -30, 260, 60], size=28, color="#558b2f", bold=True)])
    s["KisekaeTitleMC"] = appear_clip("KisekaeTitleFace")
    s["KisekaeBackFace"] = button_face("返回", 110, 60, "#8d6e63", "#ffffff", 24)
    s["KisekaeBackButton"] = appear_clip("KisekaeBackFace")
    s["KisekaeTweetFace"] = button_face("分享", 110, 60, "#42a5f5", "#ffffff", 24)
    s["KisekaeTweetButton"] = appear_clip("KisekaeTweetFace")
    s["KisekaeModeFace1"] = button_face("完成", 128, 64, "#ff8f00", "#ffffff", 28)
    s["KisekaeModeFace2"] = button_face("装扮", 128, 64, "#7cb342", "#ffffff", 28)
    s["KisekaeModeButton"] = clip([128, 64], [layer(
        "face", kf(1, "KisekaeModeFace1", "face"), kf(2, "KisekaeModeFace2", "face", fresh=True))],
        frames=2, stops=[1, 2], comment="Frame 1 the edit face (save), 2 the view face (edit).")
    s["KisekaeUIGroupMc"] = clip([640, 1120], [
        place("titleMC", "KisekaeTitleMC", y=-490),
        place("backButton", "KisekaeBackButton", x=-240, y=-490),
        place("tweetButton", "KisekaeTweetButton", x=240, y=-490),
        place("kisekaeButton", "KisekaeModeButton", x=236, y=-386)])
    s["KisekaeScene"] = clip([640, 1120], [
        place("bg", "KisekaeSceneBackDraw"),
        place("zoomMc", "KisekaeZoomMc"),
        place("uiGroup", "KisekaeUIGroupMc", x=320, y=560),
        place("kisekae", "KisekaePop"),
        place("cellMenu", "CellMenu", x=-3000, y=-3000)],
        comment="The dress-up screen.")
    return s
