"""The rewarded-video prompt "WatchVideo": a full-canvas page (2350 x 1440, design frame at (215, 180)) that
dims what lies beneath and shows a bright card with a television, a big green play button and the line
"watch a short video", in English and Chinese. The whole page takes the tap that asks for the video; the
round red close button `btnClose` at the card's top-right corner dismisses it.
"""
import os

from pkglib import circle, path, rect

CANVAS_W, CANVAS_H = 2350, 1440
CENTRE_X, CENTRE_Y = 215 + 960, 180 + 540
CARD_W, CARD_H, CARD_RADIUS = 1100, 720, 70
TV_SIDE = 340
TV_Y = -120
PLAY_R = 80
TITLE_Y = 120
TITLE_SIZE, SUBTITLE_SIZE = 64, 50
CLOSE_NAME = "btnClose"   # the close button the prompt's code reads
CLOSE_R = 62
CLOSE_X, CLOSE_Y = CARD_W / 2 - 30, -CARD_H / 2 + 30
STAR_SIDE = 110
STARS = [(-CARD_W / 2 + 110, -CARD_H / 2 + 110), (CARD_W / 2 - 85, CARD_H / 2 - 80)]
PICTURES = {"Tv": "1f4fa", "Star": "2b50"}


def add(package, twemoji_dir):
    errors = []
    for name, code in PICTURES.items():
        source = os.path.join(twemoji_dir, code + ".svg")
        if not os.path.isfile(source):
            errors.append(f"watchvideo: picture {code}: {source} not found (run scripts/setup)")
            continue
        package.image(f"WatchVideo{name}", f"pictures/{code}.svg", (TV_SIDE, TV_SIDE), source=source)

    package.shape("WatchVideoBackdrop", [rect(0, 0, CANVAS_W, CANVAS_H, fill="#3b2a6bb3")])
    package.shape("WatchVideoCard", [
        rect(-CARD_W / 2, -CARD_H / 2 + 14, CARD_W, CARD_H, fill="#00000040", radius=CARD_RADIUS),
        rect(-CARD_W / 2, -CARD_H / 2, CARD_W, CARD_H, fill="#fff6d8", stroke=["#ffb02e", 14], radius=CARD_RADIUS),
        rect(-CARD_W / 2 + 40, -CARD_H / 2 + 40, CARD_W - 80, CARD_H - 80, stroke=["#ffe08a", 6],
             radius=CARD_RADIUS - 30),
    ])
    package.shape("WatchVideoPlay", [
        circle(0, 6, PLAY_R, fill="#00000033"),
        circle(0, 0, PLAY_R, fill="#3cc45a", stroke=["#ffffff", 10]),
        path([(-26, -40), (44, 0), (-26, 40)], fill="#ffffff"),
    ])
    package.text("WatchVideoTitle", "Watch a short video!", size=TITLE_SIZE, color="#e8590c", width=CARD_W - 100)
    package.text("WatchVideoSubtitle", "看个小视频，就能开始玩啦！", font="Sans Bold", size=SUBTITLE_SIZE,
                 color="#7a4a12", width=CARD_W - 100)

    package.shape("WatchVideoCloseFace", [
        circle(0, 6, CLOSE_R, fill="#00000033"),
        circle(0, 0, CLOSE_R, fill="#ff5a5f", stroke=["#ffffff", 8]),
        path([(-22, -30), (0, -8), (22, -30), (30, -22), (8, 0), (30, 22), (22, 30), (0, 8), (-22, 30),
              (-30, 22), (-8, 0), (-30, -22)], fill="#ffffff"),
    ])
    close = package.state_clip("WatchVideoClose", 1)
    close.layer("face").key(1, "WatchVideoCloseFace")

    page = package.state_clip("WatchVideo", 1, cls="WatchVideo")
    page.layer("backdrop").key(1, "WatchVideoBackdrop")
    page.layer("card").key(1, "WatchVideoCard", x=CENTRE_X, y=CENTRE_Y)
    if "WatchVideoStar" in package.symbols:
        for i, (sx, sy) in enumerate(STARS, 1):
            page.layer(f"star{i}").key(1, "WatchVideoStar", x=CENTRE_X + sx, y=CENTRE_Y + sy,
                                       scaleX=STAR_SIDE / TV_SIDE, scaleY=STAR_SIDE / TV_SIDE)
    if "WatchVideoTv" in package.symbols:
        page.layer("tv").key(1, "WatchVideoTv", x=CENTRE_X, y=CENTRE_Y + TV_Y)
    page.layer("play").key(1, "WatchVideoPlay", x=CENTRE_X + TV_SIDE / 2 - 20, y=CENTRE_Y + TV_Y + TV_SIDE / 2 - 40)
    page.layer("title").key(1, "WatchVideoTitle", x=CENTRE_X - (CARD_W - 100) / 2, y=CENTRE_Y + TITLE_Y)
    page.layer("subtitle").key(1, "WatchVideoSubtitle", x=CENTRE_X - (CARD_W - 100) / 2,
                               y=CENTRE_Y + TITLE_Y + TITLE_SIZE + 40)
    page.layer(CLOSE_NAME).key(1, "WatchVideoClose", x=CENTRE_X + CLOSE_X, y=CENTRE_Y + CLOSE_Y)
    return errors

