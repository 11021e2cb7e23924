"""The win page and the gift-box reward: the celebration "WinPage", the reward page "RewardPage" with its
gift-box timeline `ani` (boxes g1, g2, g3; labels "left", "middle", "right") and the three card reveals
CardRevealLeft, CardRevealMiddle and CardRevealRight (cards card1, card2, card3 of the shared WordCard).

All of it is drawn on the page canvas (2350 x 1440, design frame at (215, 180)). The win page is a sunny sky
with turning rays, a trophy that pops up with the praise sound on frame 11, stars bursting out and the line
"Great job!". The reward page shows three bright gift boxes that drop in and wiggle while they wait for a
tap; the chosen box's reveal throws its lid off, the won card flies out big into the middle and the two
other cards follow to the sides, with a pointing hand that says the child may tap to go on.
"""
import math
import os

from pkglib import circle, ellipse, path, rect

CANVAS_W, CANVAS_H = 2350, 1440
CX, CY = CANVAS_W / 2, CANVAS_H / 2
BLEED = 500     # backgrounds reach past the canvas so no stage shape shows an edge
PICTURES = {"Trophy": "1f3c6", "Star": "2b50", "Sparkles": "2728", "Party": "1f389", "Hand": "1f446"}
PICTURE_SIDE = 256

# The celebration.
WIN_FRAMES = 72
WIN_PRAISE = 11         # the trophy lands with the praise sound
RAYS = 16
WIN_STARS = [(-560, -220), (560, -220), (-700, 120), (700, 120), (-380, 300), (380, 300)]

# The gift boxes.
BOX_W, BOX_H, LID_W, LID_H = 280, 210, 320, 80
BOXES = [("#ff5a5f", "#ffd23f"), ("#1fb5ff", "#ff7ac8"), ("#3ec300", "#ff9f1c")]
BOX_XS = [CX - 480, CX, CX + 480]
BOX_Y = CY + 170
ANI_WAIT = 86           # code stops the timeline here; boxes take taps from 56
BOX_DROP = [(1, 18), (6, 23), (11, 28)]   # each box: start of its drop, landing
WIGGLE_START, WIGGLE_STEP, WIGGLE_DEG = 56, 6, 6
REVEAL_LABELS = [("left", "CardRevealLeft"), ("middle", "CardRevealMiddle"), ("right", "CardRevealRight")]

# The reveals: (symbol, box, frames) with card1, the other cards, the hand's frame and the last frame.
REVEALS = [("CardRevealLeft", 0, 11, 32, 51, 90),
           ("CardRevealMiddle", 1, 10, 30, 52, 92),
           ("CardRevealRight", 2, 10, 31, 53, 92)]
WON_Y, WON_SCALE = CY - 60, 1.35
OTHER_DX, OTHER_Y, OTHER_SCALE = 560, CY + 20, 0.95
FLY_FRAMES = 16


def add_pictures(package, twemoji_dir, errors):
    for name, code in PICTURES.items():
        source = os.path.join(twemoji_dir, code + ".svg")
        if not os.path.isfile(source):
            errors.append(f"reward: picture {code}: {source} not found (run scripts/setup)")
            continue
        package.image(f"Reward{name}", f"pictures/{code}.svg", (PICTURE_SIDE, PICTURE_SIDE), source=source)


def sunburst(name, package, colour_a, colour_b, radius):
    """A disc of alternating rays around the origin."""
    items = [circle(0, 0, radius, fill=colour_a)]
    for i in range(RAYS):
        a0 = 2 * math.pi * i / RAYS
        a1 = a0 + math.pi / RAYS
        items.append(path([(0, 0), (radius * math.cos(a0), radius * math.sin(a0)),
                           (radius * math.cos(a1), radius * math.sin(a1))], fill=colour_b))
    package.shape(name, items)


def pop_in(layer, symbol, frame, x, y, side=1.0, settle=8, **extra):
    """A placement that grows from nothing with a little overshoot from `frame` on."""
    layer.key(frame, symbol, x=x, y=y, scaleX=0.05, scaleY=0.05, alpha=0, tween="easeOut", **extra)
    layer.key(frame + settle, scaleX=side * 1.15, scaleY=side * 1.15, alpha=1, tween="easeOut")
    layer.key(frame + settle + 5, scaleX=side, scaleY=side)


def add_win_page(package):
    package.shape("WinSky", [rect(-BLEED, -BLEED, CANVAS_W + 2 * BLEED, CANVAS_H + 2 * BLEED, fill="#7fd3ff")])
    sunburst("WinRays", package, "#9fe0ff", "#fff2a8", 1500)
    package.shape("WinGrass", [
        ellipse(-BLEED, CY + 330, CANVAS_W + 2 * BLEED, 900, fill="#7ed957"),
        ellipse(200, CY + 380, 900, 400, fill="#9be36f"),
        ellipse(1300, CY + 400, 1000, 420, fill="#9be36f"),
    ])
    package.shape("WinBanner", [
        rect(-620, 6, 1240, 170, fill="#00000030", radius=85),
        rect(-620, 0, 1240, 170, fill="#ff7a3d", stroke=["#ffffff", 10], radius=85),
    ])
    package.text("WinTitle", "Great job!", font="Sans Bold", size=110, color="#ffffff", width=1200)
    package.text("WinSubtitle", "太棒了！", font="Sans Bold", size=64, color="#b4400f", width=800)
    package.shape("WinConfetti", [
        rect(-6, -16, 12, 32, fill="#ff5a5f", radius=4), rect(40, 30, 12, 30, fill="#ffd23f", radius=4),
        rect(-60, 50, 30, 12, fill="#3ec300", radius=4), rect(90, -40, 14, 28, fill="#7b61ff", radius=4),
        circle(-100, -30, 10, fill="#ff7ac8"), circle(130, 70, 9, fill="#1fb5ff"),
    ])

    page = package.timeline_clip("WinPage", WIN_FRAMES, cls="WinPage")
    page.layer("sky").key(1, "WinSky")
    rays = page.layer("rays")
    rays.key(1, "WinRays", x=CX, y=CY - 40, rotation=0, tween="linear")
    rays.key(WIN_FRAMES, rotation=40)
    page.layer("grass").key(1, "WinGrass")
    confetti = page.layer("confetti")
    confetti.key(1, "WinConfetti", x=CX, y=CY - 900, scaleX=3, scaleY=3, tween="linear")
    confetti.key(WIN_FRAMES, y=CY + 200, rotation=30)
    if "RewardTrophy" in package.symbols:
        pop_in(page.layer("trophy"), "RewardTrophy", WIN_PRAISE - 8, CX, CY + 100, side=1.6)
    if "RewardStar" in package.symbols:
        for i, (dx, dy) in enumerate(WIN_STARS, 1):
            star = page.layer(f"star{i}")
            star.key(WIN_PRAISE, "RewardStar", x=CX, y=CY + 40, scaleX=0.1, scaleY=0.1, alpha=0, tween="easeOut")
            star.key(WIN_PRAISE + 14, x=CX + dx, y=CY + dy, scaleX=0.7, scaleY=0.7, alpha=1, rotation=20,
                     tween="linear")
            star.key(WIN_FRAMES, rotation=-20)
    banner_y = CY - 440
    banner = page.layer("banner")
    banner.key(1, "WinBanner", x=CX, y=banner_y - 500, tween="easeOut")
    banner.key(10, y=banner_y)
    title = page.layer("title")
    title.key(1, "WinTitle", x=CX - 600, y=banner_y - 500 + 14, tween="easeOut")
    title.key(10, y=banner_y + 14)
    subtitle = page.layer("subtitle")
    subtitle.key(14, "WinSubtitle", x=CX - 400, y=banner_y + 200, alpha=0, tween="easeOut")
    subtitle.key(24, alpha=1)


def add_gift_boxes(package):
    for i, (colour, ribbon) in enumerate(BOXES, 1):
        package.shape(f"GiftBody{i}", [
            rect(-BOX_W / 2, 14, BOX_W, BOX_H, fill="#00000030", radius=22),
            rect(-BOX_W / 2, 0, BOX_W, BOX_H, fill=colour, stroke=["#ffffff", 8], radius=22),
            rect(-26, 0, 52, BOX_H, fill=ribbon),
            circle(-80, 70, 14, fill="#ffffff80"), circle(80, 140, 12, fill="#ffffff80"),
            circle(-70, 170, 10, fill="#ffffff80"),
        ])
        package.shape(f"GiftLid{i}", [
            ellipse(-110, -LID_H - 70, 110, 90, fill=ribbon, stroke=["#ffffff", 6]),
            ellipse(0, -LID_H - 70, 110, 90, fill=ribbon, stroke=["#ffffff", 6]),
            circle(0, -LID_H - 22, 26, fill=ribbon, stroke=["#ffffff", 6]),
            rect(-LID_W / 2, -LID_H, LID_W, LID_H, fill=colour, stroke=["#ffffff", 8], radius=18),
            rect(-30, -LID_H, 60, LID_H, fill=ribbon),
        ])
        box = package.state_clip(f"GiftBox{i}", 1)
        box.layer("body").key(1, f"GiftBody{i}")
        box.layer("lid").key(1, f"GiftLid{i}")


def add_reward_page(package):
    package.shape("RewardBackdrop", [
        rect(-BLEED, -BLEED, CANVAS_W + 2 * BLEED, CANVAS_H + 2 * BLEED, fill="#ffe3f1"),
        *[circle(x, y, r, fill="#ffffff90") for x, y, r in
          ((300, 300, 60), (2000, 260, 80), (500, 1150, 90), (1900, 1100, 70), (1175, 200, 40))],
        ellipse(-BLEED, CY + 300, CANVAS_W + 2 * BLEED, 800, fill="#ffc7e4"),
    ])
    package.text("RewardTitle", "Choose a gift box!", font="Sans Bold", size=96, color="#e8590c", width=1400)
    package.text("RewardTitleZh", "选一个礼物盒吧！", font="Sans Bold", size=60, color="#b4400f", width=1000)

    ani = package.timeline_clip("RewardAni", ANI_WAIT + len(REVEAL_LABELS))
    title = ani.layer("title")
    title.key(1, "RewardTitle", x=CX - 700, y=CY - 520, alpha=0, tween="easeOut")
    title.key(12, y=CY - 430, alpha=1)
    title.end(ANI_WAIT + 1)
    zh = ani.layer("titleZh")
    zh.key(8, "RewardTitleZh", x=CX - 500, y=CY - 300, alpha=0, tween="easeOut")
    zh.key(20, alpha=1)
    zh.end(ANI_WAIT + 1)
    for i, ((start, land), x) in enumerate(zip(BOX_DROP, BOX_XS), 1):
        box = ani.layer(f"g{i}")
        box.key(start, f"GiftBox{i}", x=x, y=BOX_Y - 1200, tween="easeOut")
        box.key(land, y=BOX_Y + 20, scaleY=0.85, tween="easeOut")
        box.key(land + 6, y=BOX_Y - 30, scaleY=1.05, tween="easeOut")
        box.key(land + 12, y=BOX_Y, scaleY=1)
        # While the boxes wait they wiggle in turn, so the child sees they can be tapped.
        frame, side = WIGGLE_START + (i - 1) * 2, 1
        box.key(frame, rotation=0, tween="linear")
        while frame + WIGGLE_STEP < ANI_WAIT:
            frame += WIGGLE_STEP
            side = -side
            box.key(frame, rotation=side * WIGGLE_DEG, tween="linear")
        box.key(ANI_WAIT, rotation=0)
        box.end(ANI_WAIT + 1)
    reveal = ani.layer("reveal")
    for offset, (label, symbol) in enumerate(REVEAL_LABELS, 1):
        ani.label(label, ANI_WAIT + offset)
        reveal.place(symbol, ANI_WAIT + offset)

    page = package.state_clip("RewardPage", 1, cls="RewardPage")
    page.layer("backdrop").key(1, "RewardBackdrop")
    page.layer("ani").key(1, "RewardAni")


def add_reveal(package, symbol, box, won, others, listen, last):
    i = box + 1
    bx = BOX_XS[box]
    clip = package.timeline_clip(symbol, last, cls=symbol)
    clip.layer("hit").key(1, "RevealHitSheet")
    glow = clip.layer("glow")
    glow.key(1, "RevealGlow", x=bx, y=BOX_Y, scaleX=0.1, scaleY=0.1, alpha=0, tween="easeOut")
    glow.key(won, scaleX=0.5, scaleY=0.5, alpha=1, tween="easeOut")
    glow.key(won + FLY_FRAMES, x=CX, y=WON_Y, scaleX=1, scaleY=1, rotation=0, tween="linear")
    glow.key(last, rotation=45)
    body = clip.layer("box")
    body.key(1, f"GiftBody{i}", x=bx, y=BOX_Y, tween="easeOut")
    body.key(won + FLY_FRAMES, alpha=0, y=BOX_Y + 200)
    lid = clip.layer("lid")
    lid.key(1, f"GiftLid{i}", x=bx, y=BOX_Y, tween="easeOut")
    lid.key(10, x=bx + 220, y=BOX_Y - 520, rotation=35, alpha=0)
    places = [("card2", others, CX - OTHER_DX, OTHER_SCALE), ("card3", others, CX + OTHER_DX, OTHER_SCALE)]
    for name, start, x, side in places:
        card = clip.layer(name)
        card.key(1, "WordCard", x=CX, y=WON_Y, scaleX=0.3, scaleY=0.3, alpha=0)
        card.key(start, alpha=1, tween="easeOut")
        card.key(start + FLY_FRAMES, x=x, y=OTHER_Y, scaleX=side, scaleY=side, rotation=-8 if x < CX else 8)
    card = clip.layer("card1")
    card.key(1, "WordCard", x=bx, y=BOX_Y, scaleX=0.1, scaleY=0.1, alpha=0)
    card.key(won, alpha=1, tween="easeOut")
    card.key(won + FLY_FRAMES, x=CX, y=WON_Y, scaleX=WON_SCALE * 1.1, scaleY=WON_SCALE * 1.1, tween="easeOut")
    card.key(won + FLY_FRAMES + 6, scaleX=WON_SCALE, scaleY=WON_SCALE)
    if "RewardSparkles" in package.symbols:
        pop_in(clip.layer("sparkles"), "RewardSparkles", won + FLY_FRAMES, CX + 230, WON_Y - 280, side=0.8)
    if "RewardHand" in package.symbols:
        hand = clip.layer("hand")
        hand.key(listen, "RewardHand", x=CX + 300, y=WON_Y + 380, scaleX=0.6, scaleY=0.6, alpha=0, tween="easeOut")
        hand.key(listen + 8, alpha=1, y=WON_Y + 350, tween="easeOut")
        frame, up = listen + 8, True
        while frame + 10 <= last:
            frame += 10
            hand.key(frame, y=WON_Y + (320 if up else 350), tween="easeOut")
            up = not up


def add(package, twemoji_dir):
    errors = []
    add_pictures(package, twemoji_dir, errors)
    add_win_page(package)
    add_gift_boxes(package)
    sunburst("RevealGlow", package, "#fff6c2", "#ffd23f", 520)
    # A clear sheet over the whole canvas takes the tap that goes on, wherever it lands.
    package.shape("RevealHitSheet", [rect(-BLEED, -BLEED, CANVAS_W + 2 * BLEED, CANVAS_H + 2 * BLEED,
                                          fill="#ffffff00")])
    add_reward_page(package)
    for symbol, box, won, others, listen, last in REVEALS:
        add_reveal(package, symbol, box, won, others, listen, last)
    return errors
