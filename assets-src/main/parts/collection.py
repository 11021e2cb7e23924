"""The card collection CollectionPage: a starry violet page over the whole canvas with its bilingual title,
the ring `items` of eight word cards item1 to item8 (the shared WordCard; code places them along the ring
and stacks them, the front card item1 on top before the first turn), a soft floor under the ring, the
progress bar `progressBar` (frame n fills n per cent) and the count `txt` ("5/42") beside it.
"""
from pkglib import circle, ellipse, rect
from .. import bilingual
from ..rewardart import BLEED, CANVAS_H, CANVAS_W, CX, CY

RING_Y = CY + 10
BAR_W, BAR_H = 900, 44
BAR_X, BAR_Y = CX - BAR_W / 2 - 90, CY + 430
PERCENT_FRAMES = 100
# Bottom to top: the back card, then pairs from the back to the front, the front card last.
STACK = [8, 7, 6, 5, 4, 3, 2, 1]


def add_bar(package):
    package.shape("CollectionBarBack", [
        rect(-8, -8 + 5, BAR_W + 16, BAR_H + 16, fill="#00000030", radius=(BAR_H + 16) / 2),
        rect(-8, -8, BAR_W + 16, BAR_H + 16, fill="#3b2a8a", stroke=["#ffffff", 6], radius=(BAR_H + 16) / 2),
    ])
    package.shape("CollectionBarFill", [rect(0, 0, BAR_W, BAR_H, fill="#ffd23f", radius=BAR_H / 2),
                                        rect(12, 8, BAR_W - 24, 10, fill="#fff3b0", radius=5)])
    bar = package.state_clip("CollectionProgress", PERCENT_FRAMES)
    bar.layer("back").place("CollectionBarBack", 1, PERCENT_FRAMES)
    fill = bar.layer("fill")
    fill.key(1, "CollectionBarFill", scaleX=1 / PERCENT_FRAMES, tween="linear")
    fill.key(PERCENT_FRAMES, scaleX=1)


def add(package, twemoji_dir):
    package.shape("CollectionBackdrop", [
        rect(-BLEED, -BLEED, CANVAS_W + 2 * BLEED, CANVAS_H + 2 * BLEED, fill="#6a4cc9"),
        *[circle(x, y, r, fill="#ffffff30") for x, y, r in
          ((330, 260, 10), (520, 420, 6), (1900, 300, 12), (2050, 520, 7), (400, 1050, 8), (1950, 1100, 9),
           (1175, 230, 5), (800, 300, 7), (1550, 260, 6))],
        ellipse(CX - 760, RING_Y + 120, 1520, 220, fill="#4b3399"),
    ])
    package.shape("CollectionRibbon", [
        rect(-440, -70 + 8, 880, 140, fill="#00000030", radius=70),
        rect(-440, -70, 880, 140, fill="#ff5d8f", stroke=["#ffffff", 8], radius=70),
    ])
    bilingual.text_clip(package, "CollectionTitle", "My Word Cards", "我的单词卡", 840, 64, y=-44)
    package.text("CollectionCount", "0/0", font="Sans Bold", size=56, color="#ffffff", align="left", width=260)
    add_bar(package)
    ring = package.state_clip("CollectionRing", 1)
    for n in STACK:
        ring.layer(f"item{n}").place("WordCard", 1, x=0, y=0)
    page = package.state_clip("CollectionPage", 1, cls="CollectionPage")
    page.layer("backdrop").place("CollectionBackdrop", 1)
    page.layer("ribbon").place("CollectionRibbon", 1, x=CX, y=300)
    page.layer("title").place("CollectionTitle", 1, x=CX, y=300)
    page.layer("items").place("CollectionRing", 1, x=CX, y=RING_Y)
    page.layer("progressBar").place("CollectionProgress", 1, x=BAR_X, y=BAR_Y)
    page.layer("txt").place("CollectionCount", 1, x=BAR_X + BAR_W + 40, y=BAR_Y - 12)
    return []
