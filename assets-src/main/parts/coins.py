"""Coins and the daily login: the coin counter MoneyView (`txt`, the coin animation `ani`), the flying star
TPL_REWARD_STAR (child `stars`: frame 1 small star, frame 2 big star) and the daily-login page DailyLogin.

The page is drawn on the page canvas (2350 x 1440, design frame at (215, 180)): a dimmed sheet, a sunny
panel with its bilingual title, the seven day tiles `day1` to `day7` and the close button `btnClose`; the
glow `lights` lies under the tiles and code moves it behind today's tile. A tile (DailyLoginTile) shows on
frame 1 the claimable look (bright gold), on frame 2 the waiting look (cream), and from frame 2 plays its
claim animation (a white flash that fades) to the claimed look on its last frame (green, a little faded);
its `v` (one frame per day: the day's name in both languages, its coins and the amount) and its tick
`hookView` stay over every frame.
"""
import math

from pkglib import circle, ellipse, path, rect
from .. import bilingual
from ..rewardart import CX, CY, close_button, panel, picture, sheet

STARS = [2, 5, 8, 10, 15, 20, 30]
COIN, SMALL_STAR, BIG_STAR, TICK = "1fa99", "2b50", "1f31f", "2705"

# The counter: its coin stands where the stars land, 20 px right of and below its origin.
COUNTER_COIN = (20, 20)
ANI_FRAMES = 24

# The page.
PANEL_W, PANEL_H = 1560, 860
PANEL_Y = CY + 30
TILE_W, TILE_H, TILE_R = 260, 290, 40
ROW1_Y, ROW2_Y = CY - 100, CY + 250
TILE_XS = [CX - 510, CX - 170, CX + 170, CX + 510, CX - 340, CX, CX + 340]
TILE_YS = [ROW1_Y] * 4 + [ROW2_Y] * 3
TILE_FRAMES = 12
FLASH_FRAMES = range(3, TILE_FRAMES)
LIGHTS_FRAMES = 90


def add_counter(package, twemoji_dir, errors):
    cx, cy = COUNTER_COIN
    package.shape("MoneyViewPill", [
        rect(cx - 50, cy - 44 + 6, 290, 88, fill="#00000030", radius=44),
        rect(cx - 50, cy - 44, 290, 88, fill="#ffb400", stroke=["#ffffff", 7], radius=44),
    ])
    package.text("MoneyViewText", "0", font="Sans Bold", size=54, color="#ffffff", align="left", width=170)
    rays = []
    for i in range(8):
        a = i * math.pi / 4
        rays.append(path([(cx + 44 * math.cos(a - 0.12), cy + 44 * math.sin(a - 0.12)),
                          (cx + 70 * math.cos(a), cy + 70 * math.sin(a)),
                          (cx + 44 * math.cos(a + 0.12), cy + 44 * math.sin(a + 0.12))], fill="#fff6a8"))
    package.shape("MoneyViewGlow", [circle(cx, cy, 50, fill="#fff6a860"), *rays])
    ani = package.timeline_clip("MoneyViewAni", ANI_FRAMES)
    glow = ani.layer("glow")
    glow.key(1, "MoneyViewGlow", x=0, y=0, alpha=1, tween="linear")
    glow.key(ANI_FRAMES // 2, alpha=0.3, tween="linear")
    glow.key(ANI_FRAMES, alpha=1)
    clip = package.state_clip("MoneyView", 1, cls="MoneyView")
    clip.layer("pill").place("MoneyViewPill", 1)
    clip.layer("ani").place("MoneyViewAni", 1)
    coin = picture(package, twemoji_dir, COIN, 84, errors, "coins")
    if coin:
        clip.layer("coin").place(coin, 1, x=cx, y=cy)
    clip.layer("txt").place("MoneyViewText", 1, x=cx + 52, y=cy - 36)


def add_star(package, twemoji_dir, errors):
    faces = package.state_clip("TPL_REWARD_STAR_Faces", 2)
    layer = faces.layer("face")
    for frame, code, side in ((1, SMALL_STAR, 80), (2, BIG_STAR, 130)):
        name = picture(package, twemoji_dir, code, side, errors, "coins")
        if name:
            layer.place(name, frame)
    star = package.state_clip("TPL_REWARD_STAR", 1)
    star.layer("stars").place("TPL_REWARD_STAR_Faces", 1)


def tile_face(package, name, fill, border):
    package.shape(name, [
        rect(-TILE_W / 2, -TILE_H / 2 + 10, TILE_W, TILE_H, fill="#00000030", radius=TILE_R),
        rect(-TILE_W / 2, -TILE_H / 2, TILE_W, TILE_H, fill=fill, stroke=[border, 8], radius=TILE_R),
    ])
    return name


def add_day_pictures(package, twemoji_dir, errors):
    coin = picture(package, twemoji_dir, COIN, 80, errors, "coins")
    days = package.state_clip("DailyLoginDay", len(STARS))
    labels, coins, amounts = days.layer("label"), days.layer("coins"), days.layer("amount")
    for day, stars in enumerate(STARS, 1):
        label = bilingual.text_clip(package, f"DailyLoginDayName{day}", f"Day {day}", f"第{day}天", TILE_W - 20,
                                    44, color="#7a4a00")
        labels.place(label.name, day, y=-TILE_H / 2 + 18)
        if coin:
            pile = min(1 + stars // 8, 4)     # more coins, a bigger pile
            for i in range(pile):
                layer = days.layer(f"coin{i + 1}") if i else coins
                layer.place(coin, day, x=(i - (pile - 1) / 2) * 34, y=-4 - (i % 2) * 14)
        package.text(f"DailyLoginAmount{day}", f"×{stars}", font="Sans Bold", size=52, color="#c45c00",
                     width=TILE_W - 20)
        amounts.place(f"DailyLoginAmount{day}", day, x=-(TILE_W - 20) / 2, y=52)


def add_tile(package, twemoji_dir, errors):
    tile_face(package, "DailyLoginTileClaimable", "#ffd84d", "#ff9f1c")
    tile_face(package, "DailyLoginTileWaiting", "#fff6dc", "#f2c98a")
    tile_face(package, "DailyLoginTileClaimed", "#c9f2c0", "#5cb85c")
    package.shape("DailyLoginTileFlash", [rect(-TILE_W / 2, -TILE_H / 2, TILE_W, TILE_H, fill="#ffffff",
                                              radius=TILE_R)])
    tile = package.state_clip("DailyLoginTile", TILE_FRAMES)
    bg = tile.layer("bg")
    bg.place("DailyLoginTileClaimable", 1)
    bg.place("DailyLoginTileWaiting", 2)
    bg.key(3, "DailyLoginTileClaimed")
    flash = tile.layer("flash")
    flash.key(FLASH_FRAMES[0], "DailyLoginTileFlash", alpha=1, scaleX=1, scaleY=1, tween="easeOut")
    flash.key(TILE_FRAMES - 1, alpha=0, scaleX=1.25, scaleY=1.25)
    flash.end(TILE_FRAMES)
    tile.layer("v").place("DailyLoginDay", 1, TILE_FRAMES)
    tick = picture(package, twemoji_dir, TICK, 96, errors, "coins")
    if tick:
        tick_clip = package.state_clip("DailyLoginTick", 1)
        tick_clip.layer("tick").place(tick, 1)
        tile.layer("hookView").place("DailyLoginTick", 1, TILE_FRAMES, x=TILE_W / 2 - 30, y=TILE_H / 2 - 30)
    tile.action(TILE_FRAMES, "stop")


def add_lights(package):
    rays = [circle(0, 0, 200, fill="#fff3a060")]
    for i in range(12):
        a0 = 2 * math.pi * i / 12
        a1 = a0 + math.pi / 12
        rays.append(path([(0, 0), (300 * math.cos(a0), 300 * math.sin(a0)), (300 * math.cos(a1), 300 * math.sin(a1))],
                         fill="#fff7b880"))
    package.shape("DailyLoginRays", rays)
    lights = package.timeline_clip("DailyLoginLights", LIGHTS_FRAMES)
    layer = lights.layer("rays")
    layer.key(1, "DailyLoginRays", rotation=0, tween="linear")
    layer.key(LIGHTS_FRAMES, rotation=29)


def add_page(package):
    sheet(package, "DailyLoginSheet", "#00000080")
    panel(package, "DailyLoginPanel", PANEL_W, PANEL_H, "#fffaf0", "#ffb400")
    package.shape("DailyLoginRibbon", [
        rect(-460, -70 + 8, 920, 140, fill="#00000030", radius=70),
        rect(-460, -70, 920, 140, fill="#ff7a3d", stroke=["#ffffff", 8], radius=70),
        *[circle(x, 0, 10, fill="#ffd23f") for x in (-400, 400)],
    ])
    bilingual.text_clip(package, "DailyLoginTitle", "Daily Login Reward", "每日登录奖励", 860, 64, y=-44)
    page = package.state_clip("DailyLogin", 1, cls="DailyLogin")
    page.layer("sheet").place("DailyLoginSheet", 1)
    page.layer("panel").place("DailyLoginPanel", 1, x=CX, y=PANEL_Y)
    page.layer("lights").place("DailyLoginLights", 1, x=TILE_XS[0], y=TILE_YS[0])
    page.layer("ribbon").place("DailyLoginRibbon", 1, x=CX, y=PANEL_Y - PANEL_H / 2)
    page.layer("title").place("DailyLoginTitle", 1, x=CX, y=PANEL_Y - PANEL_H / 2)
    for day, (x, y) in enumerate(zip(TILE_XS, TILE_YS), 1):
        page.layer(f"day{day}").place("DailyLoginTile", 1, x=x, y=y)
    page.layer("btnClose").place(close_button(package), 1, x=CX + PANEL_W / 2 - 30, y=PANEL_Y - PANEL_H / 2 + 30)


def add(package, twemoji_dir):
    errors = []
    add_counter(package, twemoji_dir, errors)
    add_star(package, twemoji_dir, errors)
    add_day_pictures(package, twemoji_dir, errors)
    add_tile(package, twemoji_dir, errors)
    add_lights(package)
    add_page(package)
    return errors
