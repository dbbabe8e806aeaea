#!/usr/bin/env python3
"""Writes assets/growing/bars.json: the top bar Header with its hourglass and growth gauge, the
bottom bar Footer and the notice NoCatalogPop."""

from growing2_lib import *

S = {}

# ---------------------------------------------------------------- header
S["HeaderPlate"] = shape(
    [rrect(6, 4, 628, 226, 26, gradient=["#ffffff", "#f1f8e9"], stroke=(GREEN, 3), alpha=0.94),
     rect(20, 76, 600, 2, "#c5e1a5")],
    comment="Backing of the whole bar (_status_mc).")
S["HeaderLeaves"] = shape(
    [ellipse(-14, -8, 18, 10, LEAF), ellipse(-2, -12, 18, 10, "#9ccc65"),
     rect(-6, -4, 2, 14, "#558b2f")],
    comment="Leaf ornament beside the hourglass (_kougousei).")
S["HeaderJishaButton"] = button("更多游戏", 116, 50, ["#ffcc80", "#ef6c00"], size=22)
S["HeaderHelpButton"] = button("玩法", 88, 50, ["#81d4fa", "#0277bd"], size=24)
S["HeaderSettingButton"] = button("设置", 88, 50, ["#b0bec5", "#455a64"], size=24)
S["HeaderDougaFace"] = button("视频", 90, 44, ["#ce93d8", "#6a1b9a"], size=20)
S["HeaderDougaAreaRect"] = shape([rect(-50, -26, 100, 52, "#ffffff")])
S["HeaderDougaArea"] = clip([place("rect", "HeaderDougaAreaRect")])
S["HeaderTicketText"] = text_box("×0", (-45, 14, 90, 24), 18, "#4a148c", bold=True,
                                 name="ticket_cnt_text")
S["HeaderDougaButton"] = clip(
    [place("_kakudai", "HeaderDougaArea", visible=False), place("face", "HeaderDougaFace"),
     place("ticket_cnt_text", "HeaderTicketText")],
    stops=[1], actions=[{"frame": 1, "do": "hitArea", "child": "_kakudai"}],
    comment="The header's video button; the bar keeps it hidden.")

HEADINGS = ["商店", "图鉴", "设置", "订单", "目录", "培育", "自由瓶"]
for i, t in enumerate(HEADINGS, 1):
    S["HeaderHeadingText%d" % i] = text_box(t, (-96, -26, 192, 52), 32, "#ffffff", bold=True)
S["HeaderHeadingPlate"] = shape(
    [rrect(-100, -27, 200, 54, 27, gradient=["#66bb6a", "#2e7d32"], stroke=(DARK_GREEN, 3))])
S["HeaderHeadingIn"] = clip(
    [layer("text", *[kf(i, "HeaderHeadingText%d" % i, "text", span=1) for i in range(1, 8)])],
    frames=7, stops=[1], comment="One heading per screen: 5 catalog, 6 growing, 7 album.")
S["HeaderHeading"] = clip([place("plate", "HeaderHeadingPlate"), place("_in", "HeaderHeadingIn")])

S["HeaderTitleBack"] = shape([rrect(20, 84, 510, 48, 24, fill="#dcedc8", stroke=("#9ccc65", 2))])
SERIES = [("森", "#43a047"), ("海", "#1e88e5"), ("和", "#d81b60"), ("砂", "#f9a825"),
          ("雪", "#90caf9")]
for i, (t, c) in enumerate(SERIES, 1):
    S["HeaderSeriesIcon%d" % i] = shape(
        [circle(0, 0, 20, c, stroke=("#ffffff", 3))],
        [cap(t, (-20, -20, 40, 40), 22, "#ffffff", bold=True, name="label")])
S["HeaderBottleIcon"] = clip(
    [layer("icon", *[kf(i, "HeaderSeriesIcon%d" % i, "icon", span=1) for i in range(1, 6)])],
    frames=5, stops=[1], comment="Series icon of the growing order, frames 1 to 5.")
S["HeaderNameText"] = text_box("", (0, -22, 440, 44), 26, DARK_GREEN, bold=True, align="left",
                               name="bottle_name_text")
S["HeaderGrowText"] = text_box("", (0, -17, 300, 34), 24, INK, align="left", name="time_to_grow")
S["HeaderTotalText"] = text_box("", (0, -17, 230, 34), 22, "#6d4c41", align="left",
                                name="total_time_text")
S["HeaderValueText"] = text_box("0%", (0, -16, 90, 32), 26, DARK_GREEN, bold=True, align="left",
                                name="seichou_value_text")

# The growth gauge: 300 px wide (the gauge picture of the frame's art), four rank stretches.
SEG = [(0, 71.25), (71.25, 150), (150, 228.75), (228.75, 300)]
S["HeaderGaugeBack"] = shape(
    [rrect(-4, -16, 308, 32, 12, fill="#3e2723", alpha=0.18, stroke=("#33691e", 2))] +
    [rect(x0 + (x1 - x0) - 1, -16, 2, 32, "#ffffff", alpha=0.8) for x0, x1 in SEG[:3]])
for i, (x0, x1) in enumerate(SEG, 1):
    S["HeaderLightSeg%d" % i] = shape([rrect(x0, -14, x1 - x0, 28, 8, fill="#fff59d", alpha=0.75)])
    S["HeaderFlashSegFace%d" % i] = shape(
        [rrect(x0 - 2, -16, x1 - x0 + 4, 32, 10, fill="#ffffff", stroke=("#ffeb3b", 3), alpha=0.8)])
    S["HeaderFlashSeg%d" % i] = clip(
        [layer("face", kf(1, "HeaderFlashSegFace%d" % i, "face", span=6, alpha=0.25, tween=True),
               kf(7, "HeaderFlashSegFace%d" % i, "face", span=6, alpha=1, tween=True),
               kf(13, "HeaderFlashSegFace%d" % i, "face", span=1, alpha=0.25))],
        frames=13, comment="A stretch of the gauge blinking while its rank is ready.")
S["HeaderLightingBar"] = clip(
    [layer("seg", *[kf(i, "HeaderLightSeg%d" % i, "seg", span=1) for i in range(1, 5)])],
    frames=4, stops=[1])
S["HeaderFlashingBar"] = clip(
    [layer("seg", *[kf(i, "HeaderFlashSeg%d" % i, "seg", span=1) for i in range(1, 5)])],
    frames=4, stops=[1])
S["HeaderBarAnimation"] = clip(
    [layer("lightingBar", kf(1, "HeaderLightingBar", "lightingBar", span=1, alpha=0),
           kf(2, "HeaderLightingBar", "lightingBar", span=16, alpha=0, tween=True),
           kf(18, "HeaderLightingBar", "lightingBar", span=5, alpha=1)),
     layer("flashingBar", kf(1, "HeaderFlashingBar", "flashingBar", span=19, alpha=1),
           kf(20, "HeaderFlashingBar", "flashingBar", span=2, alpha=0.4, scaleY=1.3, tween=True),
           kf(22, "HeaderFlashingBar", "flashingBar", span=1, alpha=1, scaleY=1))],
    frames=22, stops=[1, 18, 22],
    comment="Light-and-flash of the growth gauge: lighting from frame 2 (stops at 18), flashing "
            "from frame 20 (stops at 22, the steady look).")
S["HeaderBarHolder"] = holder()
S["HeaderGauge"] = clip(
    [place("back", "HeaderGaugeBack"), place("bar", "HeaderBarHolder"),
     place("seichouBarAnimation", "HeaderBarAnimation")],
    comment="Growth gauge: code puts the gauge picture of the current frame into bar.")

# The hourglass: upper and lower sand each 28 px high, revealed by their masks.
S["HeaderSandGlass"] = shape(
    [rrect(-24, -42, 48, 7, 3, fill=WOOD_DARK), rrect(-24, 35, 48, 7, 3, fill=WOOD_DARK),
     poly([(-20, -35), (20, -35), (3, -2), (3, 2), (20, 35), (-20, 35), (-3, 2), (-3, -2)],
          "#e1f5fe", alpha=0.85, stroke=("#4fc3f7", 2))])
S["HeaderSandUp"] = shape([poly([(-18, -32), (18, -32), (2, -4), (-2, -4)], "#ffb300")])
S["HeaderSandDown"] = shape([poly([(-2, 6), (2, 6), (18, 32), (-18, 32)], "#ffb300")])
S["HeaderSandUpMask"] = shape([rect(-20, -32, 40, 28, "#000000")])
S["HeaderSandDownMask"] = shape([rect(-20, 4, 40, 28, "#000000")])
S["HeaderSandClockBody"] = clip(
    [place("glassBack", "HeaderSandGlass"),
     layer("upSand", kf(1, "HeaderSandUp", "upSand"), mask="upMask"),
     place("upMask", "HeaderSandUpMask"),
     layer("downSand", kf(1, "HeaderSandDown", "downSand"), mask="downMask"),
     place("downMask", "HeaderSandDownMask")],
    comment="Hourglass body: the masks upMask and downMask reveal the upper and lower sand.")
S["HeaderSandClock"] = clip(
    [layer("sandClock", kf(1, "HeaderSandClockBody", "sandClock", span=1),
           kf(2, "HeaderSandClockBody", "sandClock", span=9, rotation=0, tween=True),
           kf(11, "HeaderSandClockBody", "sandClock", span=1, rotation=180))],
    frames=11, stops=[1, 11], comment="Playing from frame 2 turns the hourglass over.")

S["Header"] = clip(
    [place("_status_mc", "HeaderPlate"),
     place("_kougousei", "HeaderLeaves", 548, 106),
     place("toJisha", "HeaderJishaButton", 72, 40),
     place("midashi_mc", "HeaderHeading", 300, 40),
     place("toHelp", "HeaderHelpButton", 474, 40),
     place("toSetting", "HeaderSettingButton", 570, 40),
     place("toDouga", "HeaderDougaButton", 196, 42),
     place("titleBack", "HeaderTitleBack"),
     place("bottleIcon", "HeaderBottleIcon", 46, 108),
     place("bottle_name_text", "HeaderNameText", 76, 108),
     place("seichou_gauge", "HeaderGauge", 26, 162),
     place("seichou_value_text", "HeaderValueText", 338, 162),
     place("sandClockAnime", "HeaderSandClock", 590, 160),
     place("time_to_grow", "HeaderGrowText", 26, 204),
     place("total_time_text", "HeaderTotalText", 330, 204)],
    size=(640, 232), comment="Top bar of the growing screen, the catalog and the album.")

# ---------------------------------------------------------------- footer
S["FooterBottom"] = shape(
    [{"rect": [0, 1004, 640, 116], "gradient": {"colors": ["#d7ccc8", "#8d6e63"], "angle": 90}}],
    comment="Backing plate of the bottom bar.")
S["FooterBottom2"] = shape([rect(0, 1002, 640, 6, WOOD_DARK), rect(0, 1008, 640, 2, "#efebe9")],
                           comment="Rim along the top of the plate.")
S["FooterHitAreaRect"] = shape([rect(-74, -50, 148, 100, "#ffffff")])
S["FooterHitArea"] = clip([place("rect", "FooterHitAreaRect")],
                         comment="Hit area (a sprite) of a screen button.")


def footer_face(name, text, icon, lit):
    colors = ["#c5e1a5", "#558b2f"] if lit else ["#fffdf7", "#efebe9"]
    ink = "#ffffff" if lit else WOOD_DARK
    S[name] = shape(
        [rrect(-70, -48, 140, 96, 22, gradient=colors,
               stroke=(DARK_GREEN if lit else WOOD, 4 if lit else 3))] + icon,
        [cap(text, (-70, 10, 140, 34), 24, ink, bold=True, name="label")])


ICON_MAIN = [rrect(-11, -40, 22, 8, 3, fill="#81d4fa"),
             rrect(-20, -33, 40, 36, 12, fill="#e1f5fe", stroke=("#4fc3f7", 2)),
             ellipse(-12, -18, 12, 18, "#66bb6a"), ellipse(0, -22, 12, 22, "#43a047")]
ICON_BOOK = [rrect(-26, -38, 25, 38, 4, fill="#ef9a9a", stroke=("#c62828", 2)),
             rrect(1, -38, 25, 38, 4, fill="#ef9a9a", stroke=("#c62828", 2)),
             rect(-20, -30, 14, 3, "#ffffff"), rect(7, -30, 14, 3, "#ffffff")]
ICON_ALBUM = [rrect(-30, -30, 18, 28, 6, fill="#e1f5fe", stroke=("#4fc3f7", 2)),
              rrect(-9, -38, 18, 36, 6, fill="#fff9c4", stroke=("#fbc02d", 2)),
              rrect(12, -30, 18, 28, 6, fill="#f8bbd0", stroke=("#ec407a", 2))]
ICON_FILM = [rrect(-28, -36, 56, 34, 5, fill="#7e57c2", stroke=("#4527a0", 2))] + \
    [rect(-24 + 12 * i, -33, 6, 5, "#ffffff") for i in range(5)] + \
    [poly([(-6, -26), (-6, -12), (8, -19)], "#ffffff")]
for lit in (False, True):
    sfx = "Lit" if lit else ""
    footer_face("FooterMainFace" + sfx, "培育", ICON_MAIN, lit)
    footer_face("FooterCatalogFace" + sfx, "目录", ICON_BOOK, lit)
    footer_face("FooterFreeBottleFace" + sfx, "自由瓶", ICON_ALBUM, lit)
footer_face("FooterDougaFace", "视频券", ICON_FILM, False)
S["FooterTicketBadge"] = shape([rrect(-34, -14, 68, 28, 14, fill="#ffffff", stroke=("#4527a0", 2))])
S["FooterTicketText"] = text_box("×0", (-34, -14, 68, 28), 20, "#4527a0", bold=True,
                                 name="ticket_cnt_text")


def footer_button(face, comment):
    return clip(
        [place("_kakudai", "FooterHitArea", visible=False),
         layer("face", kf(1, face, "face", span=1), kf(2, face + "Lit", "face", span=1))],
        frames=2, stops=[1], actions=[{"frame": 1, "do": "hitArea", "child": "_kakudai"}],
        comment=comment)


S["FooterMainButton"] = footer_button("FooterMainFace", "Frame 1 normal, frame 2 lit.")
S["FooterCatalogButton"] = footer_button("FooterCatalogFace", "Frame 1 normal, frame 2 lit.")
S["FooterFreeBottleButton"] = footer_button("FooterFreeBottleFace", "Frame 1 normal, 2 lit.")
S["FooterDougaButton"] = clip(
    [place("face", "FooterDougaFace"), place("badge", "FooterTicketBadge", 38, -34),
     place("ticket_cnt_text", "FooterTicketText", 38, -34)],
    frames=1, stops=[1], comment="Video button; the ticket count sits over its icon.")
S["Footer"] = clip(
    [place("bottom", "FooterBottom"), place("bottom2", "FooterBottom2"),
     place("toMain", "FooterMainButton", 84, 1064),
     place("toCatalog", "FooterCatalogButton", 236, 1064),
     place("toFreeBottle", "FooterFreeBottleButton", 388, 1064),
     place("toDouga", "FooterDougaButton", 556, 1064)],
    size=(640, 1120), comment="Bottom bar: three screen buttons and the video button.")

# ---------------------------------------------------------------- notice
S["NoCatalogPanelBack"] = shape(
    [rrect(-250, -180, 500, 360, 30, fill=CREAM, stroke=(WOOD_DARK, 4)),
     rect(-220, -112, 440, 3, "#d7ccc8"),
     rrect(-110, -100, 100, 68, 8, fill="#ef9a9a", stroke=("#c62828", 2)),
     rrect(10, -100, 100, 68, 20, fill="#e1f5fe", stroke=("#4fc3f7", 2))],
    [cap("还不能使用", (-230, -170, 460, 56), 34, "#bf360c", bold=True, name="title"),
     cap("目录", (-110, -100, 100, 68), 26, "#ffffff", bold=True, name="book"),
     cap("自由瓶", (10, -100, 100, 68), 24, "#0277bd", bold=True, name="album"),
     cap("完成第一个订单后，\n就可以使用目录和自由瓶了。", (-230, -22, 460, 80), 26, INK,
         name="message", wrap=True, leading=6)])
S["NoCatalogCloseButton"] = button("知道了", 200, 70, ["#aed581", "#558b2f"], size=30)
S["NoCatalogPanel"] = clip([place("back", "NoCatalogPanelBack"),
                            place("toClose", "NoCatalogCloseButton", 0, 128)])
S["NoCatalogPop"] = dialog_clip("NoCatalogPanel",
                                comment="Notice: the catalog and the album open after the first "
                                        "completed order.")

write("growing/bars.json", S, "Placeholder art of the header, the footer and their notice "
      "(generated by tools/art/growing2_bars.py).")
