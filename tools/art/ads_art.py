#!/usr/bin/env python3
"""Writes assets/ads/ads.json: the ad layer's placeholder art.

  InterAdMC  the interstitial's frame clip: frame 1 the scene-change and resume form, frame 2
             the idle form; ad_dummy (the 600 x 500 page rectangle), close_btn, and waku (the
             decorative frame) with _photo and _setsumei, 20 frames each
  Zengamen   the own-company full-screen ad: haikei (dim backdrop), loading, ad_waku (two
             frames, with close_btn) around the 480 x 400 page at (80, 438), dummy
  Appjisha   the app wall: holders haikei, close_btn, moji for the three pictures, the web
             area _in (620 x 1000 at (10, 110)) and loading

Run from the repository root: python3 tools/art/ads_art.py
"""

import os

import artlib

OUT = os.path.join(artlib.ASSETS, "ads", "ads.json")

S = {}

# Far beyond the stage on every side: tall and wide displays show past the 640 x 1120 stage.
COVER = [-400, -400, 1440, 1920]


def shape(name, draw, captions=None, comment=None):
    S[name] = artlib.shape(draw, captions, comment)


def clip(name, size, layers, frames=1, stops=None, labels=None, actions=None, comment=None):
    S[name] = artlib.clip(size, layers, frames, stops, labels, actions, comment)


def layer(name, symbol, inst=None, frame=1, span=None, **props):
    kf = {"frame": frame, "symbol": symbol}
    if inst:
        kf["name"] = inst
    if span:
        kf["span"] = span
    kf.update(props)
    return {"name": name, "keyframes": [kf]}


def cap(text, box, size=24, color="#3e2723", bold=False, name=None, align="center",
        valign="middle", wrap=False):
    c = {"text": text, "box": box, "size": size, "color": color, "align": align,
         "valign": valign}
    if bold:
        c["bold"] = True
    if name:
        c["name"] = name
    if wrap:
        c["wrap"] = True
    return c


# ---------------------------------------------------------------- the loading mark

for i in range(12):
    lit = i // 4
    dots = []
    for d in range(3):
        dots.append({"circle": [-44 + d * 44, 0, 14 if d == lit else 11],
                     "fill": "#aed581" if d != lit else "#689f38"})
    shape(f"AdLoadingFace{i + 1}", [{"roundRect": [-120, -52, 240, 130, 28], "fill": "#ffffff",
                                     "alpha": 0.92}] + dots,
          [cap("读取中…", [-110, 20, 220, 44], 24, "#558b2f", True)])
clip("AdLoading", [240, 130],
     [{"name": "face", "keyframes": [{"frame": i + 1, "span": 1, "symbol": f"AdLoadingFace{i + 1}",
                                      "name": "face", "fresh": True} for i in range(12)]}],
     frames=12, comment="A looping loading mark: three dots, one lit in turn.")

# ---------------------------------------------------------------- the interstitial

TIPS = [
    "小贴士：瓶子湿润时，植物长得更快。",
    "小贴士：喷雾器每 9 秒补充一次水。",
    "小贴士：点一下瓶子上方的小精灵就能收集它。",
    "小贴士：完成订单会解锁新的花和小摆设。",
    "小贴士：看视频可以得到 10 张券。",
    "小贴士：用券能让湿润保持得更久。",
    "小贴士：自由瓶子里可以随意装饰。",
    "小贴士：每个系列有 10 个订单。",
    "小贴士：雪国的瓶子里也能开花。",
    "小贴士：沙漠系列喜欢仙人掌。",
    "小贴士：和风庭院里有石灯笼。",
    "小贴士：海边系列的瓶子是蓝色的。",
    "小贴士：森林系列从一棵小树开始。",
    "小贴士：离开游戏时，植物也在生长。",
    "小贴士：铃声响起说明可以升级了。",
    "小贴士：升到 5 级，订单就完成了。",
    "小贴士：图鉴卡片里写着植物的故事。",
    "小贴士：背景一共有 15 种。",
    "小贴士：自由瓶子最多可以有 100 个。",
    "小贴士：分享你的瓶子给朋友看看吧！",
]
PALETTE = ["#ef9a9a", "#f48fb1", "#ce93d8", "#b39ddb", "#9fa8da", "#90caf9", "#81d4fa",
           "#80deea", "#80cbc4", "#a5d6a7", "#c5e1a5", "#e6ee9c", "#fff59d", "#ffe082",
           "#ffcc80", "#ffab91", "#bcaaa4", "#b0bec5", "#f8bbd0", "#dcedc8"]
PETAL = ["#e53935", "#d81b60", "#8e24aa", "#5e35b1", "#3949ab", "#1e88e5", "#039be5",
         "#00acc1", "#00897b", "#43a047", "#7cb342", "#c0ca33", "#fdd835", "#ffb300",
         "#fb8c00", "#f4511e", "#6d4c41", "#546e7a", "#ec407a", "#9ccc65"]

for i in range(20):
    back = PALETTE[i]
    petal = PETAL[i]
    draw = [{"roundRect": [0, 0, 130, 130, 22], "fill": back,
             "stroke": {"color": "#ffffff", "width": 4}}]
    kind = i % 3
    if kind == 0:  # a flower
        for k in range(6):
            import math
            a = k * math.pi / 3
            draw.append({"circle": [65 + 26 * math.cos(a), 60 + 26 * math.sin(a), 17],
                         "fill": petal})
        draw.append({"circle": [65, 60, 14], "fill": "#fff176"})
        draw.append({"rect": [62, 86, 6, 34], "fill": "#558b2f"})
    elif kind == 1:  # a tree
        draw.append({"rect": [58, 70, 14, 44], "fill": "#6d4c41"})
        draw.append({"circle": [65, 54, 34], "fill": petal})
        draw.append({"circle": [50, 46, 10], "fill": "#ffffff", "alpha": 0.35})
    else:  # a little bottle
        draw.append({"roundRect": [48, 18, 34, 16, 4], "fill": "#b3e5fc"})
        draw.append({"roundRect": [30, 32, 70, 84, 22], "fill": "#e1f5fe", "alpha": 0.9,
                     "stroke": {"color": "#4fc3f7", "width": 3}})
        draw.append({"ellipse": [38, 94, 54, 16], "fill": "#8d6e63"})
        draw.append({"ellipse": [56, 52, 18, 44], "fill": petal})
    shape(f"InterPhoto{i + 1}", draw)
    shape(f"InterSetsumei{i + 1}", [{"roundRect": [0, 0, 400, 130, 18], "fill": "#fff8e1"}],
          [cap(TIPS[i], [12, 8, 378, 114], 22, "#5d4037", False, "tip", "left", "middle", True)])

clip("InterPhoto", [130, 130],
     [{"name": "pic", "keyframes": [{"frame": i + 1, "span": 1, "symbol": f"InterPhoto{i + 1}",
                                     "name": "pic", "fresh": True} for i in range(20)]}],
     frames=20, stops=[1], comment="The interstitial's 20 pictures, one per frame.")
clip("InterSetsumei", [400, 130],
     [{"name": "text", "keyframes": [{"frame": i + 1, "span": 1,
                                      "symbol": f"InterSetsumei{i + 1}", "name": "text",
                                      "fresh": True} for i in range(20)]}],
     frames=20, stops=[1], comment="The captions of the 20 pictures, one per frame.")

shape("InterWakuPanel", [
    {"roundRect": [-10, 0, 620, 800, 30], "fill": "#fffdf5",
     "stroke": {"color": "#7cb342", "width": 6}},
    {"roundRect": [-10, 0, 620, 92, 30], "fill": "#8bc34a"},
    {"rect": [-10, 60, 620, 32], "fill": "#8bc34a"},
    {"circle": [40, 46, 12], "fill": "#dcedc8"},
    {"circle": [560, 46, 12], "fill": "#dcedc8"},
], [cap("精选推荐", [60, 8, 480, 76], 38, "#ffffff", True, "heading")],
    comment="The interstitial's decorative frame; the ad page lies over its middle.")
clip("InterWaku", [620, 800], [
    layer("panel", "InterWakuPanel", "panel"),
    layer("photo", "InterPhoto", "_photo", x=10, y=650),
    layer("setsumei", "InterSetsumei", "_setsumei", x=190, y=650),
], stops=[1], comment="The decorative frame: the heading, a picture and its caption.")

shape("InterBack", [{"rect": COVER, "fill": "#1b1208", "alpha": 0.72}])
shape("InterAdDummy", [{"rect": [0, 0, 600, 500], "fill": "#eeeeee",
                        "stroke": {"color": "#bdbdbd", "width": 2}}],
      [cap("广告读取中…", [0, 0, 600, 500], 30, "#9e9e9e")],
      comment="Where the ad page shows; seen only while the page loads.")
shape("InterHouchiNote", [{"roundRect": [-250, -34, 500, 68, 34], "fill": "#ffffff",
                           "alpha": 0.95}],
      [cap("休息一下吧～ 关闭广告继续游戏", [-240, -30, 480, 60], 28, "#5d4037", True)])

clip("InterAdMC", [640, 1120], [
    layer("back", "InterBack", "back"),
    layer("waku", "InterWaku", "waku", x=20, y=170),
    layer("ad", "InterAdDummy", "ad_dummy", x=20, y=270),
    layer("close", "CloseButton", "close_btn", x=596, y=176),
    {"name": "note", "keyframes": [{"frame": 1, "empty": True},
                                   {"frame": 2, "symbol": "InterHouchiNote", "name": "note",
                                    "x": 320, "y": 100}]},
], frames=2, stops=[1, 2],
    comment="The interstitial: 1 scene-change and resume form, 2 idle form (with its note).")

# ---------------------------------------------------------------- the full-screen ad

shape("ZengamenBack", [{"rect": COVER, "fill": "#000000"}])
shape("ZengamenDummy", [{"rect": [80, 438, 480, 400], "fill": "#ffffff", "alpha": 0}])
shape("ZengamenFrame1", [
    {"roundRect": [62, 360, 516, 496, 26], "fill": "#fff8e1",
     "stroke": {"color": "#ff8f00", "width": 6}},
    {"roundRect": [62, 360, 516, 70, 26], "fill": "#ffb300"},
    {"rect": [62, 400, 516, 30], "fill": "#ffb300"},
    {"rect": [78, 436, 484, 404], "fill": "#ffffff"},
], [cap("Verdalis 工作室的游戏", [90, 364, 400, 62], 30, "#ffffff", True, "heading")])
shape("ZengamenFrame2", [
    {"roundRect": [40, 330, 560, 540, 20], "fill": "#e3f2fd",
     "stroke": {"color": "#1e88e5", "width": 6}},
    {"rect": [78, 436, 484, 404], "fill": "#ffffff"},
], [cap("推荐游戏", [90, 350, 400, 70], 34, "#1565c0", True, "heading")])
clip("ZengamenWaku", [640, 1120], [
    {"name": "frame", "keyframes": [{"frame": 1, "symbol": "ZengamenFrame1", "name": "frame"},
                                    {"frame": 2, "symbol": "ZengamenFrame2", "name": "frame",
                                     "fresh": True}]},
    layer("close", "CloseButton", "close_btn", x=560, y=366),
], frames=2, stops=[1, 2], comment="The full-screen ad's frame: 1 for layouts 0 and 1, else 2.")
clip("Zengamen", [640, 1120], [
    layer("haikei", "ZengamenBack", "haikei", alpha=0.6),
    layer("dummy", "ZengamenDummy", "dummy"),
    layer("waku", "ZengamenWaku", "ad_waku"),
    layer("loading", "AdLoading", "loading", x=320, y=638),
], stops=[1], comment="The own-company full-screen ad over a dimmed backdrop.")

# ---------------------------------------------------------------- the app wall

clip("AdHolder", [1, 1], [], stops=[1], comment="An empty holder a picture is put into.")
shape("AppjishaArea", [{"rect": [0, 0, 620, 1000], "fill": "#ffffff",
                        "stroke": {"color": "#90a4ae", "width": 3}}],
      comment="The wall's web area (sized by code to the display less 20 by less 120).")
clip("Appjisha", [640, 1120], [
    layer("haikei", "AdHolder", "haikei", x=-200, y=-300, scaleX=1040 / 600, scaleY=1720 / 900),
    layer("moji", "AdHolder", "moji", x=30, y=15),
    layer("close", "AdHolder", "close_btn", x=540, y=15),
    layer("area", "AppjishaArea", "_in", x=10, y=110),
    layer("loading", "AdLoading", "loading", x=320, y=600),
], stops=[1], comment="The app wall: backdrop, title and close pictures, the web area.")

artlib.write(OUT, S, "The ad layer's art. Written by tools/art/ads_art.py; edit that, not this.")
print("wrote", os.path.relpath(OUT), len(S), "symbols")
