#!/usr/bin/env python3
"""Writes assets/growing/sprayer.json: the sprayer panel KirifukiMC (spray button with its water
gauge, sprays left, minutes until full, wetness name, growth rate and wetness bar, the two
refill effects) and the spray overlay KirifukiAnim."""

from growing2_lib import *

S = {}
BLUE = "#0277bd"

# ---------------------------------------------------------------- panel
S["KirifukiPanelBack"] = shape(
    [rrect(8, 832, 624, 164, 26, gradient=["#ffffff", "#e1f5fe"], stroke=("#4fc3f7", 3),
           alpha=0.94),
     rect(370, 846, 2, 136, "#b3e5fc")],
    comment="Backing of the sprayer panel (artwork).")

# The spray button: a sprayer bottle whose tank shows the water gauge.
S["KirifukiButtonFace"] = shape(
    [rrect(-70, -72, 140, 144, 30, gradient=["#81d4fa", "#0288d1"], stroke=("#01579b", 3)),
     rrect(-26, -40, 52, 86, 16, fill="#e1f5fe", stroke=("#ffffff", 3), alpha=0.9),
     rrect(-12, -62, 24, 22, 6, fill="#ffffff", stroke=("#01579b", 2)),
     poly([(12, -58), (40, -56), (40, -50), (12, -48)], "#ffffff", stroke=("#01579b", 2)),
     poly([(-12, -48), (-34, -30), (-28, -24), (-8, -40)], "#ffffff", stroke=("#01579b", 2))],
    [cap("喷雾", (-70, 44, 140, 28), 22, "#ffffff", bold=True, name="label")])
S["KirifukiButtonGlass"] = shape(
    [rrect(-26, -40, 52, 86, 16, fill="#ffffff", alpha=0.18, stroke=("#ffffff", 3))])
S["KirifukiButtonIn"] = clip([place("face", "KirifukiButtonFace")],
                             comment="The spray button's tap target.")
S["KirifukiButtonAreaRect"] = shape([rrect(-80, -80, 160, 160, 30, fill="#ffffff")])
S["KirifukiButtonArea"] = clip([place("rect", "KirifukiButtonAreaRect")],
                              comment="Hit area (a sprite) of the spray button.")
S["KirifukiWaterHolder"] = holder()
S["KirifukiButton"] = clip(
    [place("_kakudai", "KirifukiButtonArea", visible=False),
     place("_in", "KirifukiButtonIn"),
     place("_water", "KirifukiWaterHolder", 0, 3, scale=0.44),
     place("glass", "KirifukiButtonGlass")],
    stops=[1], actions=[{"frame": 1, "do": "hitArea", "child": "_kakudai"}],
    comment="Spray button: _in takes the taps, _water holds the water gauge picture.")

S["KirifukiCheckerLabels"] = shape(
    [rrect(178, 850, 184, 128, 18, fill="#ffffff", alpha=0.7, stroke=("#b3e5fc", 2))],
    [cap("剩余喷雾", (178, 852, 184, 30), 22, BLUE, bold=True, name="title"),
     cap("/", (268, 884, 20, 44), 30, "#546e7a", name="slash"),
     cap("补满还需", (184, 934, 90, 34), 20, "#546e7a", align="left", name="fullIn"),
     cap("分钟", (318, 934, 44, 34), 20, "#546e7a", align="left", name="minutes")])
S["KirifukiKaisuText"] = text_box("200", (184, 882, 84, 48), 40, "#01579b", bold=True,
                                  align="right", name="kaisu")
S["KirifukiJougenText"] = text_box("200", (290, 892, 70, 34), 24, "#546e7a", align="left",
                                   name="jougen")
S["KirifukiMinText"] = text_box("0", (270, 930, 46, 38), 28, "#01579b", bold=True, name="min")
S["KirifukiChecker"] = clip(
    [place("labels", "KirifukiCheckerLabels"), place("kaisu", "KirifukiKaisuText"),
     place("jougen", "KirifukiJougenText"), place("min", "KirifukiMinText")],
    comment="Sprays left of the capacity and the minutes until full.")

WET_NAMES = [("微湿", "#80deea"), ("湿润", "#4dd0e1"), ("水润", "#26a69a"), ("水灵灵", "#00897b")]
for i, (t, c) in enumerate(WET_NAMES, 1):
    S["KirifukiWetName%d" % i] = shape(
        [rrect(-90, -24, 180, 48, 24, fill=c, stroke=("#ffffff", 3))],
        [cap("湿度 · " + t, (-90, -24, 180, 48), 26, "#ffffff", bold=True, name="label")])
S["KirifukiWetName"] = clip(
    [layer("name", *[kf(i, "KirifukiWetName%d" % i, "name", span=1) for i in range(1, 5)])],
    frames=4, stops=[1], comment="Name of the wetness level, frames 1 to 4.")
S["KirifukiWetLabels"] = shape(
    [rrect(552, 842, 72, 150, 16, fill="#ffffff", alpha=0.7, stroke=("#b2dfdb", 2))],
    [cap("成长速度", (382, 924, 96, 34), 21, "#00695c", align="left", name="rate")])
S["KirifukiPercentText"] = text_box("20%", (476, 920, 74, 40), 26, "#00695c", bold=True,
                                    align="left", name="growPercentText")
S["KirifukiWet"] = clip(
    [place("labels", "KirifukiWetLabels"),
     place("nameMC", "KirifukiWetName", 466, 880),
     place("growPercentText", "KirifukiPercentText"),
     place("barBack", "KirifukiWaterHolder", 588, 982),
     place("bar", "KirifukiWaterHolder", 588, 982)],
    comment="Wetness: the level's name, its growth rate and the bar over the level below.")

# Refill effects: frame 1 moves to the resting frame 2; started from frame 2 they play once,
# stop on their last frame and hide themselves.
S["KirifukiStar"] = shape(
    [poly([(0, -14), (4, -4), (14, 0), (4, 4), (0, 14), (-4, 4), (-14, 0), (-4, -4)],
          "#fff59d", stroke=("#fbc02d", 2))])
S["KirifukiDrop"] = shape([ellipse(-8, -12, 16, 24, "#4fc3f7", stroke=("#ffffff", 2))])


def effect(last, symbol, cx, cy, spread, comment):
    layers = []
    for j, (dx, dy) in enumerate([(-1, -1), (1, -1), (0, -1.4), (-1.2, 0.4), (1.2, 0.4)]):
        x0, y0 = cx + dx * spread * 0.3, cy + dy * spread * 0.3
        x1, y1 = cx + dx * spread, cy + dy * spread
        layers.append(layer("p%d" % j,
                            kf(1, symbol, "p%d" % j, x0, y0, span=1, alpha=0),
                            kf(2, symbol, "p%d" % j, x0, y0, span=last - 2, scale=0.5, alpha=1,
                               tween=True),
                            kf(last, symbol, "p%d" % j, x1, y1, span=1, scale=1.3, alpha=0)))
    return clip(layers, frames=last,
                actions=[{"frame": 1, "do": "gotoAndStop", "target": 2},
                         {"frame": last, "do": "stop"}, {"frame": last, "do": "hide"}],
                comment=comment)


S["KirifukiWetEffect"] = effect(33, "KirifukiStar", 588, 924, 60,
                                "Wetness refill: sparkles over the wetness bar (33 frames).")
S["KirifukiWaterEffect"] = effect(39, "KirifukiDrop", 92, 914, 90,
                                  "Sprayer refill: drops around the spray button (39 frames).")

S["KirifukiMC"] = clip(
    [place("back", "KirifukiPanelBack"),
     place("toKirihuki", "KirifukiButton", 92, 914),
     place("suiryouChecker", "KirifukiChecker"),
     place("wet", "KirifukiWet"),
     place("effect1", "KirifukiWetEffect"),
     place("effect2", "KirifukiWaterEffect")],
    size=(640, 1120), comment="Sprayer panel, drawn where it stands on the stage.")

# ---------------------------------------------------------------- spray overlay
S["KirifukiSprayerArt"] = shape(
    [rrect(-30, -10, 60, 110, 20, gradient=["#b3e5fc", "#0288d1"], stroke=("#01579b", 3)),
     rrect(-14, -36, 28, 28, 6, fill="#eceff1", stroke=("#455a64", 2)),
     poly([(-14, -30), (-52, -26), (-52, -16), (-14, -14)], "#eceff1", stroke=("#455a64", 2)),
     poly([(6, -8), (38, 24), (30, 32), (0, 4)], "#eceff1", stroke=("#455a64", 2)),
     rect(-18, 30, 36, 40, "#ffffff", alpha=0.35)],
    comment="The sprayer held over the bottle (nozzle to the left).")
S["KirifukiMist"] = shape(
    [ellipse(-60, -30, 90, 60, "#e1f5fe", alpha=0.8), ellipse(-10, -40, 80, 70, "#ffffff",
                                                               alpha=0.75),
     ellipse(-90, 0, 70, 46, "#b3e5fc", alpha=0.7), circle(-40, 30, 8, "#4fc3f7", alpha=0.8),
     circle(10, 36, 6, "#4fc3f7", alpha=0.8), circle(-70, -30, 5, "#4fc3f7", alpha=0.8)])
S["KirifukiCycle"] = clip(
    [layer("mist", kf(1, "KirifukiMist", "mist", 0, 0, span=1, alpha=0),
           kf(2, "KirifukiMist", "mist", -10, 0, span=6, scale=0.3, alpha=0, tween=True),
           kf(8, "KirifukiMist", "mist", -40, 20, span=12, scale=0.8, alpha=1, tween=True),
           kf(20, "KirifukiMist", "mist", -120, 80, span=1, scale=1.6, alpha=0))],
    frames=20, labels=[("open", 2), ("spray", 8), ("close", 20)], stops=[1, 20],
    comment="One spray cycle: open, spray (the puff leaves the nozzle), close.")
S["KirifukiAnim"] = clip(
    [layer("_in2", kf(1, "KirifukiSprayerArt", "_in2", 720, 420, span=2, alpha=0),
           kf(3, "KirifukiSprayerArt", "_in2", 720, 420, span=8, alpha=0, tween=True),
           kf(11, "KirifukiSprayerArt", "_in2", 520, 420, span=1, alpha=1),
           kf(12, "KirifukiSprayerArt", "_in2", 520, 420, span=9, alpha=1, tween=True),
           kf(21, "KirifukiSprayerArt", "_in2", 720, 420, span=1, alpha=0)),
     place("_in", "KirifukiCycle", 470, 400, frames=21)],
    frames=21, labels=[("open", 2), ("stop", 11), ("close", 12), ("end", 21)],
    stops=[11, 21], actions=[{"frame": 1, "do": "gotoAndStop", "target": 2}],
    comment="Spray overlay over the bottle: the sprayer slides in (2-11), "
                               "sprays while cycles run, slides out (12-21).")

write("growing/sprayer.json", S, "Placeholder art of the sprayer panel and the spray overlay "
      "(generated by tools/art/growing2_sprayer.py).")
