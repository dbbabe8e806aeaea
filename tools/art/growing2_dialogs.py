#!/usr/bin/env python3
"""Writes assets/growing/dialogs.json: the main screen's dialogs (video tickets, keep-up, away
reward, rank-up, settings, how to play, review request, tutorial note)."""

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
    [poly([(0, -26), (7, -7), (26, 0), (7, 7), (0, 26), (-7, 7), (-26, 0), (-7, -7)], "#ffee58",
          stroke=("#ef6c00", 2))])
S["DougaKira"] = clip(
    [layer("s%d" % i, kf(1, "DougaKiraStar", "s%d" % i, x, y, span=1, scale=0.6, alpha=0.6),
           kf(2, "DougaKiraStar", "s%d" % i, x, y, span=11, scale=0.6, alpha=0.6, tween=True),
           kf(13, "DougaKiraStar", "s%d" % i, x, y, span=12, scale=1.4, alpha=1, tween=True),
           kf(25, "DougaKiraStar", "s%d" % i, x, y, span=12, scale=0.6, alpha=0.6, tween=True),
           kf(37, "DougaKiraStar", "s%d" % i, x, y, span=12, scale=1.4, alpha=1, tween=True),
           kf(49, "DougaKiraStar", "s%d" % i, x, y, span=1, scale=0.6, alpha=0.6))
     for i, (x, y) in enumerate([(-150, -60), (140, -90), (-120, 80), (160, 60), (0, -120)])],
    frames=49, stops=[1], comment="Reward sparkle: the dialog steps it frame by frame (49).")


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


# ---------------------------------------------------------------- away reward
S["HouchiBack"] = panel_back(520, 440, "欢迎回来！", DARK_GREEN, extra=[
    rrect(-220, -70, 440, 120, 22, fill="#f1f8e9", stroke=("#aed581", 2))])
S["HouchiText"] = shape([], [cap("你不在的时候，瓶子里收获了", (-230, -124, 460, 44), 24, INK,
                                 name="text")])
S["HouchiAmount"] = text_box("0", (-200, -56, 400, 92), 56, "#e65100", bold=True,
                             name="kingaku")
S["HouchiIn"] = clip([place("back", "HouchiBack"), place("text", "HouchiText"),
                      place("kingaku", "HouchiAmount"), place("toClose", "PopOkButton", 0, 130)])
S["HouchiPop"] = dialog_clip("HouchiIn", comment="Away reward: what the bottle earned meanwhile.")


# ---------------------------------------------------------------- settings
def slide_clip(inner, comment=None, stop=16, end=22):
    """A dialog whose _in stands at the stage origin (its children at stage places): it fades
    in rising 40 px, and fades out sinking."""
    close = stop + 1
    return clip(
        [layer("_in",
               kf(1, inner, "_in", 0, 40, span=1, alpha=0),
               kf(2, inner, "_in", 0, 40, span=stop - 2, alpha=0, tween=True),
               kf(stop, inner, "_in", 0, 0, span=1, alpha=1),
               kf(close, inner, "_in", 0, 0, span=end - close, alpha=1, tween=True),
               kf(end, inner, "_in", 0, 40, span=1, alpha=0))],
        frames=end, size=(640, 1120),
        labels=[("open", 2), ("stop", stop), ("close", close), ("end", end)],
        stops=[1, stop, end], comment=comment)


S["OptionBack"] = shape(
    [rrect(-270, -350, 540, 700, 30, fill=CREAM, stroke=(WOOD_DARK, 4)),
     rect(-240, -244, 480, 3, "#d7ccc8")],  # under the close button, which the code places
    [cap("设置", (-250, -334, 500, 70), 38, WOOD_DARK, bold=True, name="title")],
    comment="The settings panel; it sits 80 lower while the review block shows.")
S["OptionRowBack"] = shape([rrect(-250, -46, 500, 92, 20, fill="#f1f8e9", stroke=("#c5e1a5", 2))])
S["OptionSoundOn"] = button("开", 120, 64, OK_COLORS, size=30)
S["OptionSoundOff"] = button("关", 120, 64, GREY_COLORS, size=30)
S["OptionSoundLook"] = clip(
    [layer("face", kf(1, "OptionSoundOn", "face", span=1), kf(2, "OptionSoundOff", "face", span=1))],
    frames=2, stops=[1], comment="Frame 1 sound on, frame 2 off.")
S["OptionSoundButton"] = clip([place("_in", "OptionSoundLook")])
S["OptionLabels"] = shape(
    [],
    [cap("声音", (96, 340, 160, 60), 30, INK, bold=True, align="left", name="sound"),
     cap("音乐", (96, 460, 160, 60), 30, INK, bold=True, align="left", name="music"),
     cap("分享给朋友", (50, 580, 540, 40), 26, "#6d4c41", name="share")])
for n in range(1, 6):
    S["OptionTrack%d" % n] = text_box("曲目 %d" % n, (-72, -28, 144, 56), 28, DARK_GREEN, bold=True)
S["OptionTrackLook"] = clip(
    [layer("text", *[kf(n, "OptionTrack%d" % n, "text", span=1) for n in range(1, 6)])],
    frames=5, stops=[1], comment="The chosen music track, frames 1 to 5.")
S["OptionTrackPlate"] = shape([rrect(-76, -32, 152, 64, 16, fill="#ffffff", stroke=("#aed581", 2))])
S["OptionTrackDisplay"] = clip([place("plate", "OptionTrackPlate"), place("_in", "OptionTrackLook")])
S["OptionNextButton"] = button("▶", 72, 64, OK_COLORS, size=28)
S["OptionPrevButton"] = button("◀", 72, 64, OK_COLORS, size=28)
S["OptionShareButton"] = button("分享图片", 200, 70, BLUE_COLORS, size=28)
S["OptionLineButton"] = button("LINE", 200, 70, ["#a5d6a7", "#2e7d32"], size=28)
S["OptionShareGroup"] = clip([place("toTwitter", "OptionShareButton", 210, 660),
                              place("toLine", "OptionLineButton", 430, 660)])
S["OptionReviewBack"] = shape([rrect(70, 736, 500, 120, 20, fill="#fff8e1", stroke=("#ffca28", 2))],
                              [cap("喜欢这款游戏吗？", (80, 740, 480, 40), 24, "#ef6c00",
                                   name="label")])
S["OptionReviewButton"] = button("去评价", 220, 60, GOLD_COLORS, size=28)
S["OptionIn"] = clip(
    [place("back", "OptionBack", 320, 571.5),
     place("sound_btn_back", "OptionRowBack", 320, 370),
     layer("row2", kf(1, "OptionRowBack", "row2", 320, 490)),
     place("labels", "OptionLabels"),
     place("sound_btn", "OptionSoundButton", 470, 370),
     place("music_back_btn", "OptionPrevButton", 288, 490),
     place("music_btn_back", "OptionTrackDisplay", 406, 490),
     place("music_btn", "OptionNextButton", 524, 490),
     place("kakusan_btn", "OptionShareGroup"),
     place("reviewBack", "OptionReviewBack"),
     place("review_btn", "OptionReviewButton", 320, 818),
     place("toClose", "PopCloseButton", 520, 292.8)],
    comment="Settings: children stand where they show on the stage.")
S["OptionPop"] = slide_clip("OptionIn", comment="Settings dialog.")
S["SNSImage"] = {"type": "bitmap", "size": [600, 600],
                 "gradient": {"colors": ["#f1f8e9", "#aed581"], "angle": 90},
                 "pattern": {"kind": "dots", "size": 40, "color": "#ffffff", "alpha": 0.4},
                 "caption": {"text": "Verdalis\n在瓶子里种一座花园", "size": 54, "color": DARK_GREEN,
                             "bold": True, "box": [0, 200, 600, 200]},
                 "comment": "The picture shared from the settings dialog."}

# ---------------------------------------------------------------- how to play
PAGES = [
    ("培育瓶中花园", "点击喷雾给瓶子保湿。\n湿度越高，植物长得越快。\n喷雾每9秒恢复一次，最多200次。"),
    ("收集小精灵", "小精灵会聚集在瓶子上方。\n点击它们可以让植物成长得更快。"),
    ("完成订单", "植物成长到第5阶段就完成啦！\n完成订单后可以打开目录和自由瓶，\n用得到的植物装饰自由瓶。"),
]
for i, (title, text) in enumerate(PAGES, 1):
    S["AsobiPage%d" % i] = shape(
        [rrect(-230, -200, 460, 340, 24, fill="#ffffff", stroke=("#c5e1a5", 2)),
         circle(0, -120, 46, ["#a5d6a7", "#81d4fa", "#ffcc80"][i - 1], stroke=("#ffffff", 4))],
        [cap(str(i), (-46, -166, 92, 92), 48, "#ffffff", bold=True, name="number"),
         cap(title, (-220, -60, 440, 50), 32, DARK_GREEN, bold=True, name="title"),
         cap(text, (-215, -4, 430, 140), 24, INK, name="text", wrap=True, leading=6)])
S["AsobiPages"] = clip(
    [layer("page", *[kf(i, "AsobiPage%d" % i, "page", span=1) for i in range(1, 4)])],
    frames=3, stops=[1], comment="The three pages.")
for i in range(1, 4):
    S["AsobiMark%d" % i] = shape(
        [circle(-40 + 40 * (j - 1), 0, 10, "#558b2f" if j == i else "#c5e1a5") for j in range(1, 4)])
S["AsobiPageMarks"] = clip(
    [layer("marks", *[kf(i, "AsobiMark%d" % i, "marks", span=1) for i in range(1, 4)])],
    frames=3, stops=[1], comment="Page marker, frames 1 to 3.")
S["AsobiLeft"] = button("◀", 80, 80, OK_COLORS, size=34, r=40)
S["AsobiRight"] = button("▶", 80, 80, OK_COLORS, size=34, r=40)
S["AsobiBack"] = panel_back(560, 600, "玩法说明", DARK_GREEN)
S["AsobiIn"] = clip([place("back", "AsobiBack"), place("_now_view", "AsobiPages", 0, 40),
                     place("_now_page", "AsobiPageMarks", 0, 236),
                     place("arrow_left", "AsobiLeft", -190, 236),
                     place("arrow_right", "AsobiRight", 190, 236),
                     place("toClose", "PopCloseButton", 214, -258)])
S["AsobiPop"] = dialog_clip("AsobiIn", comment="How to play: three pages.")

# ---------------------------------------------------------------- review request
S["ReviewEnqueteText"] = shape([], [cap("你喜欢Verdalis吗？", (-230, -120, 460, 60), 32,
                                        DARK_GREEN, bold=True, name="text")])
S["ReviewGood"] = button("很喜欢！", 280, 72, ["#f48fb1", "#c2185b"], size=30)
S["ReviewSoSo"] = button("一般般", 280, 64, GREY_COLORS, size=26)
S["ReviewNo"] = button("不太喜欢", 280, 64, GREY_COLORS, size=26)
S["ReviewEnquete"] = clip([place("text", "ReviewEnqueteText"),
                           place("good_button", "ReviewGood", 0, -20),
                           place("no_good_button1", "ReviewSoSo", 0, 70),
                           place("no_good_button2", "ReviewNo", 0, 150)])
S["ReviewOfferText"] = shape([], [cap("谢谢！能给我们写个评价吗？\n你的支持是我们最大的动力。",
                                      (-230, -140, 460, 100), 26, INK, name="text", wrap=True,
                                      leading=6)])
S["ReviewGoButton"] = button("去写评价", 280, 72, GOLD_COLORS, size=30)
S["ReviewLaterButton"] = button("下次再说", 280, 64, GREY_COLORS, size=26)
S["ReviewOffer"] = clip([place("text", "ReviewOfferText"),
                         place("_to_review", "ReviewGoButton", 0, 10),
                         place("_to_next", "ReviewLaterButton", 0, 110)])
S["ReviewThanksText"] = shape([], [cap("感谢你的回答！\n祝你的花园越来越美。", (-230, -120, 460, 100),
                                       28, DARK_GREEN, bold=True, name="text", wrap=True,
                                       leading=6)])
S["ReviewThanks"] = clip([place("text", "ReviewThanksText"),
                          place("_to_close", "PopOkButton", 0, 80)])
S["ReviewBack"] = panel_back(540, 480, "小小的问卷", "#ad1457")
S["ReviewIn"] = clip([place("back", "ReviewBack"), place("_enquete_in", "ReviewEnquete"),
                      place("_review_in", "ReviewOffer"), place("_thunk_in", "ReviewThanks")])
S["GoReviewPop"] = dialog_clip("ReviewIn", comment="Review request: questionnaire, offer, thanks.")

# ---------------------------------------------------------------- tutorial note
S["SummaryBack"] = panel_back(540, 520, "瓶子放好啦！", DARK_GREEN, extra=[
    rrect(-60, -150, 120, 150, 30, fill="#e1f5fe", stroke=("#4fc3f7", 3)),
    ellipse(-34, -110, 30, 70, "#66bb6a"), ellipse(4, -120, 30, 80, "#43a047")])
S["SummaryText"] = shape([], [cap("用喷雾保持瓶子湿润，植物就会慢慢长大。\n"
                                  "成长的时间到了，就点击植物让它升级吧！",
                                  (-240, 10, 480, 110), 24, INK, name="text", wrap=True,
                                  leading=6)])
S["SummaryIn"] = clip([place("back", "SummaryBack"), place("text", "SummaryText"),
                       place("toClose", "PopOkButton", 0, 180)])
S["ManualGSummaryPop"] = dialog_clip("SummaryIn", comment="Tutorial note after the first put-down.")

# ---------------------------------------------------------------- rank-up
def twinkle(n):
    """Sparkles around a plant; bigger and more of them for higher frames."""
    count = 2 + n % 4
    color = ["#fff59d", "#f8bbd0", "#b3e5fc", "#ffe082"][n % 4] if n <= 4 else \
        ["#c5e1a5", "#fff176", "#ffcc80", "#b2ebf2"][n % 4]
    size = 44 + n * 5
    pts = [(-90, -130), (80, -170), (-20, -240), (110, -70), (-120, -40)][:count]
    layers = []
    for j, (x, y) in enumerate(pts):
        star = "KiraStar%d" % n
        layers.append(layer("s%d" % j,
                            kf(1, star, "s%d" % j, x, y, span=5, scale=0.4, alpha=0.3, tween=True),
                            kf(6, star, "s%d" % j, x, y, span=5, scale=1, alpha=1, tween=True),
                            kf(11, star, "s%d" % j, x, y, span=1, scale=0.4, alpha=0.3)))
    S["KiraStar%d" % n] = shape([poly([(0, -size), (size * .25, -size * .25), (size, 0),
                                       (size * .25, size * .25), (0, size), (-size * .25, size * .25),
                                       (-size, 0), (-size * .25, -size * .25)], color,
                                      stroke=("#ffffff", 2))])
    S["KiraTwinkle%d" % n] = clip(layers, frames=11, comment="A looping twinkle.")


for n in range(1, 14):
    twinkle(n)
S["KirakiraList"] = clip(
    [layer("tw", *[kf(n, "KiraTwinkle%d" % n, "tw", span=1) for n in range(1, 14)])],
    frames=13, stops=[1],
    comment="Sparkle over a plant in the rank-up dialog, one look per frame (flowers 1-4, "
            "trees 4-13).")
S["RankUpBack"] = panel_back(580, 1040, "成长啦！", "#ef6c00", extra=[
    rrect(-250, -86, 500, 120, 20, fill="#fff8e1", stroke=("#ffcc80", 2))])
S["RankUpTimeLabels"] = shape([], [
    cap("下一次成长：", (-240, -80, 230, 50), 24, "#6d4c41", align="left", name="next"),
    cap("距离完成：", (-240, -30, 230, 50), 24, "#6d4c41", align="left", name="total")])
S["RankUpTimeText"] = text_box("", (-10, -80, 250, 50), 28, "#e65100", bold=True, align="left",
                               name="_timeText")
S["RankUpTotalText"] = text_box("", (-10, -30, 250, 50), 28, "#e65100", bold=True, align="left",
                                name="_totalTimeText")
S["RankUpTimes"] = clip([place("labels", "RankUpTimeLabels"),
                         place("_timeText", "RankUpTimeText"),
                         place("_totalTimeText", "RankUpTotalText")],
                        comment="Growth time of the next step and until completion.")
S["RankUpAdBack"] = shape(
    [rrect(0, 0, 450, 375, 20, fill="#f1f8e9", stroke=("#c5e1a5", 2)),
     ellipse(170, 110, 110, 150, "#c8e6c9")],
    [cap("Verdalis", (0, 270, 450, 60), 34, "#81c784", bold=True, name="label")],
    comment="Shown in place of the rectangle ad until ads are confirmed.")
for kind in range(1, 6):
    for skin in range(1, 4):
        f = skin + (kind - 1) * 3
        base = ["#c8e6c9", "#b3e5fc", "#f8bbd0", "#ffe0b2", "#e3f2fd"][kind - 1]
        deep = ["#2e7d32", "#0277bd", "#ad1457", "#ef6c00", "#5c6bc0"][kind - 1]
        S["RankUpShareBack%d" % f] = {
            "type": "bitmap", "size": [600, 600],
            "gradient": {"colors": ["#ffffff", base], "angle": 90},
            "pattern": {"kind": ["dots", "stripes", "grid"][skin - 1], "size": 40, "color": deep,
                        "alpha": 0.15},
            "caption": {"text": "Verdalis", "box": [0, 520, 600, 60], "size": 36, "color": deep,
                        "bold": True}}
S["RankUpBottleBack"] = clip(
    [layer("pic", *[kf(f, "RankUpShareBack%d" % f, "pic", span=1) for f in range(1, 16)])],
    frames=15, stops=[1], comment="Share picture background: frame skin + (kind - 1) x 3.")
S["RankUpPictureOrigin"] = clip([place("_terrarium", "TerrariumALL", 0, 0, scale=0.7)])
S["RankUpBottles"] = clip([place("bottleBack", "RankUpBottleBack"),
                           place("pictureOrigin", "RankUpPictureOrigin", 300, 470)],
                          comment="The share composition, drawn into the shared picture.")
S["RankUpShareButton"] = button("分享图片", 160, 64, BLUE_COLORS, size=26)
S["RankUpLineButton"] = button("LINE", 160, 64, ["#a5d6a7", "#2e7d32"], size=26)
S["RankUpOkButton"] = button("好的", 160, 64, OK_COLORS, size=28)
S["RankUpIn"] = clip(
    [place("back", "RankUpBack"),
     place("bottles", "RankUpBottles", -300, -300, visible=False),
     place("_terrarium", "TerrariumALL", 0, -186, scale=0.4),
     place("next_time", "RankUpTimes", 0, 4),
     place("toTwitter", "RankUpShareButton", -172, 96),
     place("toLine", "RankUpLineButton", 0, 96),
     place("toClose", "RankUpOkButton", 172, 96),
     place("adBack", "RankUpAdBack", -225, 140),
     place("ad_450", "AdGuide", -225, 140, visible=False)],
    comment="Rank-up dialog: the bottle at its new rank, the times, sharing and the ad.")
S["PopRankUp"] = dialog_clip("RankUpIn", comment="Rank-up dialog for ranks 2 to 4.")

write("growing/dialogs.json", S, "Placeholder art of the growing screen's dialogs "
      "(generated by tools/art/growing2_dialogs.py).")
