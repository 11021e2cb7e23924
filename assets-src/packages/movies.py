"""The cartoon catalogue's interface package "swfs/movies". Its root clip has three children:

- `movieList`, the list screen (design 1920 x 1080): `bg`, and `content` with `cover` (its `title`
  bilingual), `intro` (bilingual), `groupList` (the page tabs b1..b5, centred on their origin, each with
  `bg`: frame 1 the current page, frame 2 another; and the text `txt`), `movieList` (the episode items
  item1..item30 on the slots of a page of ten, each with `bg`, the bilingual `nameView` and the text
  `timeTxt`; and `toBeContinued` with its bilingual `txt`) and `btnBack`.
- `moviesView`, the player screen: `bg`, `btnBack`, `vplayer` (the stream player, 1370 x 820: `vpBg`, the
  `loading` clip, and `ctrlBar`, 1280 x 157, with `ctrlBarBg`, `pbarBg`, `progressBar`, `pbarMask`,
  `thumb`, `playMc` (frame 1 the play sign, 2 the pause sign), `btnFullScreen` (frame 1 "enter", 2 "leave")
  and the text `timeTxt`) and `movieList` (the thumbnail strip: `listBg` and the thumbnails item1..item30,
  407 x 285, each with `bg`: frame 1 plain, 2 the episode that plays; `nameView` and `timeTxt`).
- `newMovieHint`, the new-episode notice drawn around its origin: bilingual `txt`, `btnVideo`, `btnClose`.
Bilingual clips are plain two-frame clips (1 English, 2 Chinese): the catalogue picks the frame itself.
"""
from pkglib import Package, circle, path, rect

PACKAGE = "swfs/movies"
ROOT = "MoviesUi"
ITEMS = 30
TABS = 5
PER_PAGE = 10
SPIN_FRAMES = 30
ITEM_W, ITEM_H = 560, 150
THUMB_W, THUMB_H = 407, 285
PINK, GREY, INK, PAPER, DARK = "#ed80ad", "#cccccc", "#3a2a3a", "#fff6e8", "#241a2e"


def bilingual(package, name, english, chinese, size, color, width, align="center"):
    clip = package.state_clip(name, 2)
    layer = clip.layer("text")
    for frame, text, suffix in ((1, english, "En"), (2, chinese, "Zh")):
        package.text(f"{name}{suffix}", text, size=size, color=color, align=align, width=width)
        layer.place(f"{name}{suffix}", frame)
    return clip


def button(package, name, colour, sign):
    package.shape(f"{name}Face", [circle(0, 0, 58, fill=colour, stroke=["#ffffff", 8])] + sign)
    package.state_clip(name, 1).layer("face").key(1, f"{name}Face")


def back_button(package, name):
    button(package, name, "#ff9f1c", [path([(-24, 0), (8, -26), (8, 26)], fill="#ffffff"),
                                      rect(4, -9, 26, 18, fill="#ffffff")])


def add_list(package):
    package.shape("MvListBg", [rect(0, 0, 1920, 1080, fill="#ffe9f2")])
    bilingual(package, "MvCoverTitle", "Cartoons", "动画片", 72, PINK, 420)
    cover = package.state_clip("MvCover", 1)
    package.shape("MvCoverCard", [rect(0, 0, 420, 300, fill="#ffffff", stroke=[PINK, 8], radius=40),
                                  circle(210, 190, 70, fill=PINK), path([(185, 150), (245, 190), (185, 230)],
                                                                        fill="#ffffff")])
    cover.layer("card").key(1, "MvCoverCard")
    cover.layer("title").key(1, "MvCoverTitle", x=0, y=20)
    bilingual(package, "MvIntro", "Tap an episode to watch it.", "点一集来看吧。", 34, INK, 420)
    # The current page's tab (frame 1) carries the pink text, the others (frame 2) the grey one.
    for frame, colour in ((1, "#ffffff"), (2, "#8a6a8a")):
        package.shape(f"MvTabFace{frame}", [rect(-100, -40, 200, 80, fill=colour, stroke=[PINK, 5], radius=40)])
    tab_bg = package.state_clip("MvTabBg", 2)
    tab_bg.layer("face").place("MvTabFace1", 1)
    tab_bg.layer("face2").place("MvTabFace2", 2)
    package.text("MvTabTxt", "1-10", size=34, color="#cccccc", align="center", width=200)
    tab = package.state_clip("MvTab", 1)
    tab.layer("bg").key(1, "MvTabBg")
    tab.layer("txt").key(1, "MvTabTxt", x=-100, y=-22)
    groups = package.state_clip("MvGroupList", 1)
    for i in range(1, TABS + 1):
        groups.layer(f"b{i}").key(1, "MvTab", x=100 + (i - 1) * 220, y=40)
    package.shape("MvItemFace", [rect(0, 0, ITEM_W, ITEM_H, fill="#ffffff", stroke=[PINK, 6], radius=30),
                                 circle(80, 75, 50, fill=PINK), path([(62, 48), (108, 75), (62, 102)], fill="#ffffff")])
    package.state_clip("MvItemBg", 1).layer("face").key(1, "MvItemFace")
    items = package.state_clip("MvItems", 1)
    for n in range(1, ITEMS + 1):
        bilingual(package, f"MvName{n}", f"Episode {n}", f"第{n}集", 40, INK, 380, align="left")
        package.text(f"MvTime{n}", "00:00", size=30, color="#8a7a8a", align="left", width=200)
        item = package.state_clip(f"MvItem{n}", 1)
        item.layer("bg").key(1, "MvItemBg")
        item.layer("nameView").key(1, f"MvName{n}", x=150, y=30)
        item.layer("timeTxt").key(1, f"MvTime{n}", x=150, y=90)
        slot = (n - 1) % PER_PAGE
        items.layer(f"item{n}").key(1, f"MvItem{n}", x=(slot % 2) * 600, y=(slot // 2) * 170)
    bilingual(package, "MvMoreTxt", "More episodes are coming!", "更多剧集即将推出！", 36, PINK, 560)
    more = package.state_clip("MvMore", 1)
    package.shape("MvMoreFace", [rect(0, 0, 1160, 90, fill="#ffffff", radius=45)])
    more.layer("face").key(1, "MvMoreFace")
    more.layer("txt").key(1, "MvMoreTxt", x=580, y=22)
    items.layer("toBeContinued").key(1, "MvMore", x=0, y=5 * 170)
    content = package.state_clip("MvContent", 1)
    content.layer("cover").key(1, "MvCover", x=80, y=180)
    content.layer("intro").key(1, "MvIntro", x=80, y=510)
    content.layer("groupList").key(1, "MvGroupList", x=600, y=150)
    content.layer("movieList").key(1, "MvItems", x=600, y=270)
    back_button(package, "MvListBack")
    content.layer("btnBack").key(1, "MvListBack", x=98, y=98)
    screen = package.state_clip("MvListScreen", 1)
    screen.layer("bg").key(1, "MvListBg")
    screen.layer("content").key(1, "MvContent")


def add_player(package):
    package.shape("MvPlayBg", [rect(0, 0, 1920, 1080, fill=DARK)])
    back_button(package, "MvPlayBack")
    # The player's background frames the video's rectangle (44, 50, 1280, 720): the video plane shows
    # through the hole, whose fill is fully transparent so that a press on the video still reaches the player.
    package.shape("MvVpBg", [rect(0, 0, 1370, 50, fill="#000000"), rect(0, 770, 1370, 50, fill="#000000"),
                             rect(0, 50, 44, 720, fill="#000000"), rect(1324, 50, 46, 720, fill="#000000"),
                             rect(44, 50, 1280, 720, fill="#00000000")])
    # The spinner turns on a dark disc, so that it shows over a bright picture and over a plane without a frame.
    package.text("MvLoadingTxt", "Loading...", size=32, color="#ffffff", align="center", width=300)
    package.shape("MvSpinnerDisc", [circle(0, 10, 150, fill="#241a2ecc")])
    package.shape("MvSpinnerArc", [circle(0, 0, 60, stroke=["#ffffff55", 14]),
                                   path([(0, -60), (40, -45), (55, -10)], stroke=["#ffffff", 14], closed=False)])
    loading = package.timeline_clip("MvLoading", SPIN_FRAMES)
    loading.layer("disc").key(1, "MvSpinnerDisc")
    loading.layer("spin").key(1, "MvSpinnerArc", tween="linear", rotation=0)
    loading.layer("spin").key(SPIN_FRAMES, "MvSpinnerArc", rotation=360 - 360 / SPIN_FRAMES)
    loading.layer("txt").key(1, "MvLoadingTxt", x=-150, y=80)
    package.shape("MvBarStrip", [rect(0, 0, 1280, 157, fill="#000000a8")])
    package.shape("MvBarTrack", [rect(0, -8, 1000, 16, fill="#ffffff55", radius=8)])
    package.shape("MvBarFill", [rect(0, -8, 1000, 16, fill=PINK, radius=8)])
    package.shape("MvBarMask", [rect(0, -8, 1000, 16, fill="#ffffff")])
    package.shape("MvBarThumbFace", [circle(22, 0, 22, fill="#ffffff", stroke=[PINK, 6])])
    package.state_clip("MvBarThumb", 1).layer("face").key(1, "MvBarThumbFace")
    package.shape("MvPlaySign", [circle(0, 0, 44, fill=PINK), path([(-12, -22), (24, 0), (-12, 22)], fill="#ffffff")])
    package.shape("MvPauseSign", [circle(0, 0, 44, fill=PINK), rect(-16, -20, 11, 40, fill="#ffffff"),
                                  rect(5, -20, 11, 40, fill="#ffffff")])
    play = package.state_clip("MvPlayMc", 2)
    play.layer("a").place("MvPlaySign", 1)
    play.layer("b").place("MvPauseSign", 2)
    # Outlined signs over a transparent pad that takes the finger.
    package.shape("MvFullOn", [rect(-50, -50, 100, 100, fill="#00000000"),
                               rect(-30, -30, 60, 60, stroke=["#ffffff", 6], radius=8)])
    package.shape("MvFullOff", [rect(-50, -50, 100, 100, fill="#00000000"),
                                rect(-18, -18, 36, 36, stroke=["#ffffff", 6], radius=6)])
    full = package.state_clip("MvFullMc", 2)
    full.layer("a").place("MvFullOn", 1)
    full.layer("b").place("MvFullOff", 2)
    package.text("MvTimeTxt", "00:00/00:00", size=28, color="#ffffff", align="left", width=300)
    bar = package.state_clip("MvCtrlBar", 1)
    bar.layer("ctrlBarBg").key(1, "MvBarStrip")
    for name, symbol in (("pbarBg", "MvBarTrack"), ("progressBar", "MvBarFill"), ("pbarMask", "MvBarMask")):
        bar.layer(name).key(1, symbol, x=191.8, y=82.6)
    bar.layer("thumb").key(1, "MvBarThumb", x=213, y=84)
    bar.layer("playMc").key(1, "MvPlayMc", x=110, y=78)
    bar.layer("btnFullScreen").key(1, "MvFullMc", x=1210, y=82)
    bar.layer("timeTxt").key(1, "MvTimeTxt", x=194, y=103)
    vp = package.state_clip("MvVPlayer", 1)
    vp.layer("vpBg").key(1, "MvVpBg")
    vp.layer("ctrlBar").key(1, "MvCtrlBar", x=44, y=50 + 720 - 157)
    vp.layer("loading").key(1, "MvLoading", x=44 + 640, y=50 + 360)
    package.shape("MvStripBg", [rect(0, 0, 460, 1080, fill="#3a2a4a")])
    for frame, colour in ((1, "#ffffff"), (2, PINK)):
        package.shape(f"MvThumbFace{frame}", [rect(0, 0, THUMB_W, THUMB_H, fill=colour, radius=24),
                                              rect(14, 14, THUMB_W - 28, 180, fill="#8fd3ff", radius=16),
                                              circle(THUMB_W / 2, 104, 40, fill="#ffffffcc")])
    thumb_bg = package.state_clip("MvThumbBg", 2)
    thumb_bg.layer("a").place("MvThumbFace1", 1)
    thumb_bg.layer("b").place("MvThumbFace2", 2)
    strip = package.state_clip("MvStrip", 1)
    strip.layer("listBg").key(1, "MvStripBg")
    for n in range(1, ITEMS + 1):
        bilingual(package, f"MvThumbName{n}", f"Episode {n}", f"第{n}集", 32, INK, THUMB_W - 30, align="left")
        package.text(f"MvThumbTime{n}", "00:00", size=26, color="#8a7a8a", align="right", width=150)
        thumb = package.state_clip(f"MvThumb{n}", 1)
        thumb.layer("bg").key(1, "MvThumbBg")
        thumb.layer("nameView").key(1, f"MvThumbName{n}", x=18, y=205)
        thumb.layer("timeTxt").key(1, f"MvThumbTime{n}", x=THUMB_W - 170, y=245)
        strip.layer(f"item{n}").key(1, f"MvThumb{n}", x=26, y=27 + (n - 1) * 312)
    screen = package.state_clip("MvPlayScreen", 1)
    screen.layer("bg").key(1, "MvPlayBg")
    screen.layer("vplayer").key(1, "MvVPlayer", x=52, y=201)
    screen.layer("movieList").key(1, "MvStrip", x=1460)
    screen.layer("btnBack").key(1, "MvPlayBack", x=98, y=98)


def add_hint(package):
    package.shape("MvHintPanel", [rect(-420, -260, 840, 520, fill=PAPER, stroke=[PINK, 10], radius=50)])
    bilingual(package, "MvHintTxt", "A new cartoon is here!", "新动画片来啦！", 56, INK, 760)
    package.shape("MvHintPlay", [rect(-170, -55, 340, 110, fill=PINK, radius=55),
                                 path([(-20, -30), (30, 0), (-20, 30)], fill="#ffffff")])
    package.state_clip("MvHintVideo", 1).layer("face").key(1, "MvHintPlay")
    package.shape("MvHintX", [circle(0, 0, 40, fill="#ffffff", stroke=[PINK, 6]),
                              path([(-14, -14), (14, 14)], stroke=[PINK, 8], closed=False),
                              path([(14, -14), (-14, 14)], stroke=[PINK, 8], closed=False)])
    package.state_clip("MvHintClose", 1).layer("face").key(1, "MvHintX")
    hint = package.state_clip("MvHint", 1)
    hint.layer("panel").key(1, "MvHintPanel")
    hint.layer("txt").key(1, "MvHintTxt", y=-160)
    hint.layer("btnVideo").key(1, "MvHintVideo", y=110)
    hint.layer("btnClose").key(1, "MvHintClose", x=380, y=-220)


def build(assets_root, context):
    package = Package(PACKAGE, root=ROOT)
    add_list(package)
    add_player(package)
    add_hint(package)
    root = package.state_clip(ROOT, 1)
    root.layer("movieList").key(1, "MvListScreen")
    root.layer("moviesView").key(1, "MvPlayScreen")
    root.layer("newMovieHint").key(1, "MvHint")
    try:
        package.write(assets_root)
    except OSError as problem:
        return [f"{PACKAGE}: {problem}"]
    return []
