#!/usr/bin/env python3
"""Writes assets/growing/dialogs.json: the main screen's dialogs (video tickets, keep-up,
rank-up, settings, how to play, review request, tutorial note)."""

from growing2_lib import *

S = {}
PURPLE = "#6a1b9a"
OK_COLORS = ["#aed581", "#558b2f"]
CLOSE_COLORS = ["#ef9a9a", "#c62828"]
BLUE_COLORS = ["#81d4fa", "#0277bd"]
GOLD_COLORS = ["#ffe082", "#ff8f00"]
GREY_COLORS = ["#cfd8dc", "#607d8b"]


def panel_back(w, h, title, title_color=WOOD_DARK, fill=CREAM, stroke=WOOD_DARK, extra=None):
    return shape([rrect(-w / 2, -h / 2, w, h, 30, fill=fill, stroke=(stroke, 4)),
                  rect(-w / 2 + 30, -h / 2 + 72, w - 60, 3, "#d7ccc8")] + (extra or []),
                 [cap(title, (-w / 2 + 20, -h / 2 + 10, w - 40, 60), 34, title_color, bold=True,
                      name="title")])


S["PopCloseButton"] = button("关闭", 96, 52, CLOSE_COLORS, size=24)
S["PopOkButton"] = button("好的", 220, 72, OK_COLORS, size=32)
S["TicketIcon"] = shape(
    [rrect(-30, -18, 60, 36, 6, gradient=["#ce93d8", "#8e24aa"], stroke=("#4a148c", 2)),
     circle(-30, 0, 7, CREAM), circle(30, 0, 7, CREAM)],
    [cap("券", (-22, -18, 44, 36), 20, "#ffffff", bold=True, name="label")])

# ---------------------------------------------------------------- video tickets
S["DougaPanelBack"] = panel_back(560, 800, "视频券", PURPLE, extra=[
    rrect(-250, -268, 500, 200, 22, fill="#f3e5f5", stroke=("#ce93d8", 2)),
    rrect(-250, -54, 500, 184, 22, fill="#e8f5e9", stroke=("#a5d6a7", 2))])
S["DougaTicketText"] = text_box("× 0", (-10, -20, 140, 40), 30, PURPLE, bold=True, align="left",
                                name="ticketCountText")
S["DougaOwned"] = shape([], [cap("持有", (-150, -20, 70, 40), 24, "#6d4c41", name="label")])
S["DougaDescText1"] = text_box("观看一段视频，可获得10张视频券", (-240, -24, 480, 48), 24, INK)
S["DougaDescText2"] = text_box("观看一段视频，可获得10张视频券", (-240, -24, 480, 48), 24, INK)
S["DougaDescription"] = clip(
    [layer("text", kf(1, "DougaDescText1", "text", span=1), kf(2, "DougaDescText2", "text", span=1))],
    frames=2, stops=[1], comment="What a video pays (frame 1 mist form, frame 2 bottle form).")
S["DougaSpendText1"] = text_box("10张：湿度立即全满，喷雾也补满", (-240, -24, 480, 48), 24,
                                DARK_GREEN)
S["DougaSpendText2"] = text_box("30张：自由瓶增加一个位置", (-240, -24, 480, 48), 24, DARK_GREEN)
S["DougaSpendDescription"] = clip(
    [layer("text", kf(1, "DougaSpendText1", "text", span=1),
           kf(2, "DougaSpendText2", "text", span=1))],
    frames=2, stops=[1], comment="What the tickets buy (frame 1 mist form, frame 2 bottle form).")

S["DougaPlayReady"] = button("观看视频", 320, 84, ["#ce93d8", "#7b1fa2"], size=34)
S["DougaPlayWaitFace"] = shape(
    [rrect(-160, -42, 320, 84, 42, gradient=GREY_COLORS, stroke=("#455a64", 3))],
    [cap("还需等待", (-150, -40, 130, 80), 24, "#ffffff", bold=True, name="label"),
     cap(":", (32, -40, 24, 80), 34, "#ffffff", bold=True, name="colon")])
S["DougaMinText"] = text_box("20", (-20, -28, 54, 56), 34, "#ffffff", bold=True, name="_min")
S["DougaSecText"] = text_box("00", (54, -28, 54, 56), 34, "#ffffff", bold=True, name="_sec")
S["DougaPlayButton"] = clip(
    [layer("face", kf(1, "DougaPlayReady", "face", span=1), kf(2, "DougaPlayWaitFace", "face", span=1)),
     layer("_min", kf(2, "DougaMinText", "_min", span=1)),
     layer("_sec", kf(2, "DougaSecText", "_sec", span=1))],
    frames=2, stops=[1], comment="Play: frame 1 ready, frame 2 the countdown (_min, _sec).")
S["DougaNoVideo"] = shape(
    [rrect(-160, -42, 320, 84, 42, fill="#eceff1", stroke=("#b0bec5", 2))],
    [cap("现在没有可以观看的视频", (-160, -42, 320, 84), 24, "#607d8b", name="label")])
S["DougaMistSpendButton"] = button("用10张兑换", 300, 76, OK_COLORS, size=30)
S["DougaBottleSpendFace"] = shape(
    [rrect(-150, -38, 300, 76, 38, gradient=OK_COLORS, stroke=("#33691e", 3))],
    [cap("张  兑换", (-30, -38, 150, 76), 30, "#ffffff", bold=True, align="left", name="label")])
S["DougaPriceText"] = text_box("30", (-110, -30, 76, 60), 34, "#ffffff", bold=True, align="right",
                               name="ticketCount")
S["DougaBottleSpendButton"] = clip(
    [place("face", "DougaBottleSpendFace"), place("ticketCount", "DougaPriceText")],
    comment="Bottle form's spend button; ticketCount shows the slot's price.")
S["DougaKeepBack"] = shape([rrect(-250, 146, 500, 230, 22, fill="#e0f7fa", stroke=("#80deea", 2))],
                           [cap("湿度持续时间", (-240, 152, 480, 40), 26, "#00695c", bold=True,
                                name="label"),
                            cap("→", (-40, 190, 80, 50), 34, "#00695c", bold=True, name="arrow")])
S["DougaKeepButtonBack"] = shape([rrect(-166, 272, 332, 88, 44, fill="#b2ebf2")])
S["DougaKeepButton"] = button("用100张延长", 300, 72, ["#80deea", "#00838f"], size=30)
S["DougaBeforeText"] = text_box("100%", (-200, 190, 160, 50), 34, "#546e7a", bold=True,
                                name="beforeText")
S["DougaAfterText"] = text_box("150%", (40, 190, 160, 50), 38, "#00838f", bold=True,
                               name="afterText")
S["DougaAfterText2"] = text_box("150%にUP", (-200, 236, 400, 34), 22, "#00838f", name="afterText2")
S["DougaKeepMax"] = shape([rrect(-230, 190, 460, 110, 20, fill="#fff8e1", stroke=("#ffca28", 2))],
                          [cap("湿度持续时间已经是最长了", (-230, 190, 460, 110), 28, "#ef6c00",
                               bold=True, name="label")])
S["DougaBottleArt"] = shape(
    [rrect(-150, 180, 70, 110, 20, fill="#e1f5fe", stroke=("#4fc3f7", 3)),
     rrect(-35, 170, 70, 120, 20, fill="#fff9c4", stroke=("#fbc02d", 3)),
     rrect(80, 180, 70, 110, 20, fill="#f8bbd0", stroke=("#ec407a", 3))],
    [cap("+1", (-40, 296, 80, 50), 34, DARK_GREEN, bold=True, name="label")])
S["DougaRewardBack"] = shape(
    [rrect(-250, -288, 500, 560, 26, gradient=["#fff8e1", "#ffe0b2"], stroke=("#ffb300", 3))],
    [cap("获得了10张视频券！", (-240, -250, 480, 60), 38, "#e65100", bold=True, name="label"),
     cap("谢谢观看", (-240, 120, 480, 50), 26, "#6d4c41", name="thanks")])
S["DougaBigTicket"] = shape(
    [rrect(-110, -60, 220, 120, 14, gradient=["#e1bee7", "#8e24aa"], stroke=("#4a148c", 4)),
     circle(-110, 0, 18, "#fff8e1"), circle(110, 0, 18, "#fff8e1")],
    [cap("×10", (-90, -50, 180, 100), 56, "#ffffff", bold=True, name="label")])
S["DougaKiraStar"] = shape(
    [poly([(0, -22), (6, -6), (22, 0), (6, 6), (0, 22), (-6, 6), (-22, 0), (-6, -6)], "#fff59d",
          stroke=("#ffb300", 2))])
S["DougaKira"] = clip(
    [layer("s%d" % i, kf(1, "DougaKiraStar", "s%d" % i, x, y, span=1, alpha=0),
           kf(2, "DougaKiraStar", "s%d" % i, x, y, span=23, scale=0.3, alpha=0, tween=True),
           kf(25, "DougaKiraStar", "s%d" % i, x, y, span=24, scale=1.2, alpha=1, tween=True),
           kf(49, "DougaKiraStar", "s%d" % i, x, y, span=1, scale=0.3, alpha=0))
     for i, (x, y) in enumerate([(-150, -60), (140, -90), (-120, 80), (160, 60), (0, -120)])],
    frames=49, stops=[1], comment="Reward sparkle: the dialog steps it frame by frame (49).")


def frames_of(sym, name, frames, x=0, y=0, **kw):
    """One instance on each listed frame (a new object per run of frames)."""
    return layer(name, *[kf(f, sym, name, x, y, span=1, **kw) for f in frames])


def run(sym, name, first, last, x=0, y=0, **kw):
    return kf(first, sym, name, x, y, span=last - first + 1, **kw)


S["DougaPopIn"] = clip(
    [place("back", "DougaPanelBack", frames=5),
     layer("reward", kf(5, "DougaRewardBack", "reward", span=1)),
     layer("bigTicket", kf(5, "DougaBigTicket", "bigTicket", 0, -40, span=1)),
     layer("_kira_anim", kf(5, "DougaKira", "_kira_anim", 0, -40, span=1)),
     layer("toClose2", kf(5, "PopOkButton", "toClose2", 0, 230, span=1)),
     layer("owned", run("DougaOwned", "owned", 1, 4, 0, -298)),
     layer("ticketIcon", run("TicketIcon", "ticketIcon", 1, 4, -50, -298)),
     layer("ticketCountText", run("DougaTicketText", "ticketCountText", 1, 4, 0, -298)),
     layer("toClose", run("PopCloseButton", "toClose", 1, 4, 214, -358)),
     layer("dougaDescription1", run("DougaDescription", "dougaDescription1", 1, 4, 0, -228)),
     layer("toPlay", kf(1, "DougaPlayButton", "toPlay", 0, -128, span=1),
           kf(3, "DougaPlayButton", "toPlay", 0, -128, span=1)),
     layer("noVideo", kf(2, "DougaNoVideo", "noVideo", 0, -128, span=1),
           kf(4, "DougaNoVideo", "noVideo", 0, -128, span=1)),
     layer("dougaDescription2", run("DougaSpendDescription", "dougaDescription2", 1, 4, 0, -12)),
     layer("kirifukiMaxButton", run("DougaMistSpendButton", "kirifukiMaxButton", 1, 2, 0, 70),
           run("DougaBottleSpendButton", "kirifukiMaxButton", 3, 4, 0, 70)),
     layer("kirifukiKeepBack", run("DougaKeepBack", "kirifukiKeepBack", 1, 2)),
     layer("bottleArt", run("DougaBottleArt", "bottleArt", 3, 4)),
     layer("beforeText", run("DougaBeforeText", "beforeText", 1, 2)),
     layer("afterText", run("DougaAfterText", "afterText", 1, 2)),
     layer("afterText2", run("DougaAfterText2", "afterText2", 1, 2)),
     layer("kirifukiKeepButtonBack", run("DougaKeepButtonBack", "kirifukiKeepButtonBack", 1, 2)),
     layer("kirifukiKeepUpButton", run("DougaKeepButton", "kirifukiKeepUpButton", 1, 2, 0, 316)),
     layer("keepMaxLabel", run("DougaKeepMax", "keepMaxLabel", 1, 2))],
    frames=5, stops=[1],
    comment="Frames: 1 mist form with video, 2 mist form without, 3 bottle form with video, "
            "4 bottle form without, 5 the reward view.")
S["DougaPop"] = dialog_clip("DougaPopIn", comment="Video-ticket dialog.")

S["KeepUpBack"] = panel_back(520, 400, "湿度持续时间延长了！", "#00838f", extra=[
    rrect(-220, -90, 440, 130, 22, fill="#e0f7fa", stroke=("#80deea", 2))],)
S["KeepUpArrow"] = shape([], [cap("→", (-40, -50, 80, 60), 40, "#00695c", bold=True, name="arrow")])
S["KeepUpBefore"] = text_box("100%", (-200, -50, 160, 60), 38, "#546e7a", bold=True,
                             name="beforeText")
S["KeepUpAfter"] = text_box("150%", (40, -50, 160, 60), 44, "#00838f", bold=True, name="afterText")
S["KeepUpIn"] = clip([place("back", "KeepUpBack"), place("arrow", "KeepUpArrow"),
                      place("beforeText", "KeepUpBefore"), place("afterText", "KeepUpAfter"),
                      place("toClose", "PopOkButton", 0, 120)])
S["KeepUpPop"] = dialog_clip("KeepUpIn", comment="Wetness-keep step bought: before and after.")

write("growing/dialogs.json", S, "Placeholder art of the growing screen's dialogs "
      "(generated by tools/art/growing2_dialogs.py).")
