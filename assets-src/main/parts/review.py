"""The review quiz ReviewPage: a classroom-blue page over the whole canvas with the home button `btnHome`,
the speaker `btnLaba` (frame 1 quiet, frame 2 speaking), the four answer cards card1 to card4 (the shared
WordCard, where code drops them in), the category cards cate1 (animals) and cate2 (food), and the counter
`countView` (wrong answers `w` beside a cross, right answers `r` beside a tick), which code places by the
bottom-right corner. `Letter` is the spelled letter: 52 frames, "A" to "Z" then "a" to "z", each a bold
coloured letter centred on its origin. It is an art symbol only, linked to no class.
"""
import string

from pkglib import circle, ellipse, rect
from .. import bilingual
from ..rewardart import BLEED, CANVAS_H, CANVAS_W, CX, CY, picture, round_button

CARD_XS = [480, 943, 1406, 1871]
CARD_Y = 726
CATE_W, CATE_H = 520, 600
CATES = [("cate1", CX - 340, "Animals", "动物", "1f43e", "#4cb963", "#2e8b47"),
         ("cate2", CX + 340, "Food", "食物", "1f354", "#ff9f43", "#e67e22")]
# Chalk colours: bright on the dark green board that the letters are spelled on.
LETTER_COLOURS = ["#ffffff", "#ffe066", "#ff9ecd", "#9ad0ff", "#b8f28b", "#ffb870"]


def add_letters(package):
    letter = package.state_clip("Letter", 52)
    layer = letter.layer("glyph")
    for frame, ch in enumerate(string.ascii_uppercase + string.ascii_lowercase, 1):
        name = f"ReviewLetter_{'Cap' if ch.isupper() else 'Small'}{ch.upper()}"
        package.text(name, ch, font="Sans Bold", size=110, color=LETTER_COLOURS[frame % len(LETTER_COLOURS)],
                     width=120)
        layer.place(name, frame, x=-60, y=-70)


def add_category(package, twemoji_dir, errors, name, title, chinese, icon, colour, dark):
    face = f"Review{title}Face"
    package.shape(face, [
        rect(-CATE_W / 2, -CATE_H / 2 + 16, CATE_W, CATE_H, fill="#00000030", radius=60),
        rect(-CATE_W / 2, -CATE_H / 2, CATE_W, CATE_H, fill=colour, stroke=["#ffffff", 14], radius=60),
        circle(0, -60, 170, fill="#ffffff50"),
    ])
    clip = package.state_clip(f"Review{title}Card", 1)
    clip.layer("face").place(face, 1)
    art = picture(package, twemoji_dir, icon, 260, errors, "review")
    if art:
        clip.layer("icon").place(art, 1, y=-60)
    label = bilingual.text_clip(package, f"Review{title}Name", title, chinese, CATE_W - 40, 76)
    clip.layer("label").place(label.name, 1, y=160)
    return clip.name


def add_counter(package, twemoji_dir, errors):
    package.shape("ReviewCountPill", [rect(-330, -50 + 6, 420, 100, fill="#00000030", radius=50),
                                      rect(-330, -50, 420, 100, fill="#ffffff", stroke=["#3a86ff", 6], radius=50)])
    package.text("ReviewCountText", "0", font="Sans Bold", size=52, color="#333333", align="left", width=110)
    counter = package.state_clip("ReviewCount", 1)
    counter.layer("pill").place("ReviewCountPill", 1)
    cross = picture(package, twemoji_dir, "274c", 60, errors, "review")
    tick = picture(package, twemoji_dir, "2705", 60, errors, "review")
    if cross:
        counter.layer("cross").place(cross, 1, x=-280)
    counter.layer("w").place("ReviewCountText", 1, x=-240, y=-32)
    if tick:
        counter.layer("tick").place(tick, 1, x=-80)
    counter.layer("r").place("ReviewCountText", 1, x=-40, y=-32)


def add(package, twemoji_dir):
    errors = []
    add_letters(package)
    add_counter(package, twemoji_dir, errors)
    cates = [(name, x, add_category(package, twemoji_dir, errors, name, title, zh, icon, colour, dark))
             for name, x, title, zh, icon, colour, dark in CATES]
    home = picture(package, twemoji_dir, "1f3e0", 230, errors, "review")
    round_button(package, "ReviewBtnHome", "#4caf50", home, icon_scale=0.38, r=58)
    laba = package.state_clip("ReviewBtnLaba", 2)
    package.shape("ReviewLabaFace", [circle(0, 8, 80, fill="#00000030"),
                                     circle(0, 0, 80, fill="#ffd23f", stroke=["#ffffff", 10])])
    laba.layer("face").place("ReviewLabaFace", 1, 2)
    icon = laba.layer("icon")
    for frame, code in ((1, "1f508"), (2, "1f50a")):
        art = picture(package, twemoji_dir, code, 110, errors, "review")
        if art:
            icon.place(art, frame)
    package.shape("ReviewBackdrop", [
        rect(-BLEED, -BLEED, CANVAS_W + 2 * BLEED, CANVAS_H + 2 * BLEED, fill="#bfe6ff"),
        rect(-BLEED, CY + 330, CANVAS_W + 2 * BLEED, CANVAS_H, fill="#9fd08a"),
        ellipse(200, 240, 380, 140, fill="#ffffffb0"), ellipse(1650, 200, 460, 160, fill="#ffffffb0"),
        rect(CX - 620, 210, 1240, 240, fill="#2f6f4f", stroke=["#a0522d", 18], radius=24),
    ])
    page = package.state_clip("ReviewPage", 1, cls="ReviewPage")
    page.layer("backdrop").place("ReviewBackdrop", 1)
    for name, x, symbol in cates:
        page.layer(name).place(symbol, 1, x=x, y=CY + 40)
    for i, x in enumerate(CARD_XS, 1):
        page.layer(f"card{i}").place("WordCard", 1, x=x, y=CARD_Y)
    page.layer("btnLaba").place("ReviewBtnLaba", 1, x=CX, y=CY + 500)
    page.layer("countView").place("ReviewCount", 1, x=2000, y=1240)
    page.layer("btnHome").place("ReviewBtnHome", 1, x=2000, y=260)
    return errors
