"""The selection carousels of the food and animal parts.

FoodSelectPage and AnimalSelectPage are full-canvas pages (2350 x 1440, design frame at (215, 180)) with a
bright backdrop (the food page's is its child `bg`, the animal page's an unnamed meadow), a title, the round
buttons `btnDailyTask`, `btnCollection` (frame 1 plain, frame 2 with a red "new" dot), `btnHome` and the
hidden `btnReview`, the new-card burst `ani` (it plays once and rests on an empty last frame), the WeChat
mark `wxHao` and the hidden statistics badge `tj` (a CardAnalytics with `progressBar` and `txt`).

The cards are made by code: FoodSelectItem and AnimalSelectItem hold `view`, a state clip with one frame per
game (a coloured card with its title, a big picture, three small ones and a green play button), the stamp
`yinZhang` and the counter `jishu` (class JiShu: an orange badge with a star; code puts the digits in). The
food card's art stands at (-984, -377) in its card, so its centre is the art's (984, 377); the animal card's
art is centred on its card. NUM is the digit clip: frame = digit + 1.
"""
import math
import os

from pkglib import circle, ellipse, path, rect

CANVAS_W, CANVAS_H = 2350, 1440
FRAME_X, FRAME_Y, FRAME_W, FRAME_H = 215, 180, 1920, 1080
GAMES = 11

# A card, centred on its origin.
CARD_W, CARD_H, CARD_R = 1160, 660, 60
BAND_H = 130
TITLE_SIZE = 60
TITLE_W = 800
HERO = (-300, 50)
HERO_R = 205
HERO_SCALE = 1.4          # of the 230 px word pictures
TILES_X = (100, 280, 460)
TILES_Y = -20
TILE_SIDE = 160
TILE_SCALE = 0.6
PLAY = (280, 200)
PLAY_R = 72
COUNTER = (360, -300)     # the counter badge's origin, from the card's centre
PICTURE_SIDE = 230
# The cartoon card's preview: 1192 x 674 from its origin, scaled into the card below its band.
MOVIE_W, MOVIE_H = 1192, 674
MOVIE_SCALE = 0.72
MOVIE_TOP = -CARD_H / 2 + BAND_H + 34

# Where each part's card art puts its centre, its stamp and its counter (in the art's coordinates).
PARTS = {
    "Food": {"centre": (984, 377), "stamp": (1555, 664)},
    "Animal": {"centre": (0, 0), "stamp": (581, 307)},
}

STAMP_R = 100
DIGIT_W, DIGIT_SIZE = 52, 76
BADGE = (-80, -14, 240, 128)    # x, y, w, h of the counter's pill, around the digit layer at (13.8, 10)

BUTTON_R = 58
BUTTON_ICON_SCALE = 0.34
BUTTONS = {  # instance name: (colour, icon)
    "btnDailyTask": ("#2d9cdb", "1f4c5"),
    "btnCollection": ("#ff5d8f", "1f4da"),
    "btnHome": ("#4caf50", "1f3e0"),
    "btnReview": ("#8e5cf7", "1f4dd"),
}
# Where the art first puts them; the page lays them out again on the stage fit.
BUTTON_Y = FRAME_Y + 80
BUTTON_X = {"btnDailyTask": FRAME_X + 200, "btnCollection": FRAME_X + 320,
            "btnHome": FRAME_X + FRAME_W - 100, "btnReview": FRAME_X + 440}
ANI_OFFSET = (350, 230)   # ani stands this far from btnCollection; its burst sits just right of the button
ANI_BURST = (-230, -230)
ANI_FRAMES = 36

# Card colours: (light face, strong band).
THEMES = [("#fff1d6", "#ff9f1c"), ("#ffe3ee", "#ff5d8f"), ("#e5f8d8", "#43a047"), ("#dff1ff", "#2d9cdb"),
          ("#efe4ff", "#8e5cf7"), ("#dcfaf4", "#14b8a6"), ("#ffe2dc", "#ef4444"), ("#fff4c2", "#e69500")]

PENCIL, SPARKLES, PALETTE, BRUSH = "@270f", "@2728", "@1f3a8", "@1f58c"
# Per game: (title, big picture, small pictures). "PIC_..." are the word pictures, "@code" Twemoji pictures.
FOOD_GAMES = [
    ("Trace the Ice Cream", "PIC_ICE_CREAM", [PENCIL, SPARKLES]),
    ("Colour the Cupcake", "@1f9c1", ["PIC_RED", "PIC_BLUE", "PIC_YELLOW"]),
    ("Harvest Time", "@1f69c", ["PIC_PEANUT", "PIC_POTATO", "PIC_CARROT"]),
    ("Trace the Pudding", "PIC_PUDDING", [PENCIL, SPARKLES]),
    ("Find Three", "@1f50d", ["PIC_BREAD", "PIC_CAKE", "PIC_DONUT"]),
    ("Colour the Pineapple", "PIC_PINEAPPLE", ["PIC_GREEN", "PIC_ORANGE", "PIC_PINK"]),
    ("Fruit Tree", "@1f333", ["PIC_APPLE", "PIC_PEAR", "PIC_CHERRY"]),
    ("Make a Pizza", "@1f355", ["PIC_MUSHROOM", "PIC_SALAMI", "PIC_GREEN_PEPPER"]),
    ("Bake a Cake", "PIC_CAKE", ["PIC_MILK", "PIC_EGG", "PIC_STRAWBERRY"]),
    ("Feed the Rabbit", "PIC_RABBIT", ["PIC_HAMBURGER", "PIC_SANDWICH", "PIC_COLA"]),
    ("Cartoon Time", None, []),  # the cartoon card shows its preview (MovieCard) in place of pictures
]
ANIMAL_GAMES = [
    ("Feed the Animals", "PIC_COW", ["PIC_SHEEP", "PIC_CAT", "PIC_LION"]),
    ("Shadow Puzzle", "PIC_ELEPHANT", ["PIC_BIRD", "PIC_KOALA", "PIC_MONKEY"]),
    ("Memory Cards", "@1f0cf", ["PIC_PIG", "PIC_DOG", "PIC_BEE"]),
    ("Trace the Bat", "PIC_BAT", [PENCIL, SPARKLES]),
    ("Trace the Crocodile", "PIC_CROCODILE", [PENCIL, SPARKLES]),
    ("Colour the Unicorn", "PIC_UNICORN", [PALETTE, BRUSH]),
    ("Colour the Peacock", "PIC_PEACOCK", [PALETTE, BRUSH]),
    ("Pick One", "PIC_PENGUIN", ["PIC_PARROT", "PIC_SEAL", "PIC_KANGAROO"]),
    ("Sea Shadows", "PIC_FISH", ["PIC_CRAB", "PIC_JELLYFISH", "PIC_CLAM"]),
    ("Hatch the Eggs", "@1f423", ["PIC_CHICKEN", "PIC_DUCK", "PIC_TURTLE"]),
    ("Hide and Seek", "PIC_OWL", ["PIC_FOX", "PIC_ZEBRA", "PIC_PANDA"]),
]


def add(package, twemoji_dir):
    errors = []
    codes = {p[1:] for games in (FOOD_GAMES, ANIMAL_GAMES) for _, hero, tiles in games
             for p in [hero, *tiles] if p and p.startswith("@")}
    codes |= {icon for _, icon in BUTTONS.values()} | {"2b50", "1f31f"}
    for code in sorted(codes):
        source = os.path.join(twemoji_dir, code + ".svg")
        if not os.path.isfile(source):
            errors.append(f"select: picture {code}: {source} not found (run scripts/setup)")
            continue
        package.image(picture(code), f"pictures/{code}.svg", (PICTURE_SIDE, PICTURE_SIDE), source=source)
    add_digits(package)
    add_counter(package)
    add_stamp(package)
    add_buttons(package)
    add_new_card_burst(package)
    add_small_marks(package)
    for part, games in (("Food", FOOD_GAMES), ("Animal", ANIMAL_GAMES)):
        errors += add_cards(package, part, games)
    add_food_page(package)
    add_animal_page(package)
    return errors


def picture(code):
    return f"SelectPic_{code}"


def symbol_of(name):
    return picture(name[1:]) if name.startswith("@") else name


# ---- the card's parts

def add_digits(package):
    clip = package.state_clip("NUM", 10)
    layer = clip.layer("digit")
    for digit in range(10):
        text = f"NUM_{digit}"
        package.text(text, str(digit), font="Sans Bold", size=DIGIT_SIZE, color="#ffffff", align="center",
                     width=DIGIT_W)
        layer.place(text, digit + 1)


def add_counter(package):
    x, y, w, h = BADGE
    package.shape("JiShuBadge", [
        rect(x, y + 8, w, h, fill="#00000030", radius=h / 2),
        rect(x, y, w, h, fill="#7a4cff", stroke=["#ffffff", 8], radius=h / 2),
    ])
    clip = package.state_clip("JiShu", 1, cls="JiShu")
    clip.layer("badge").key(1, "JiShuBadge")
    if picture("2b50") in package.symbols:
        clip.layer("star").key(1, picture("2b50"), x=x + 48, y=y + h / 2, scaleX=0.34, scaleY=0.34)


def add_stamp(package):
    r = STAMP_R
    star = []
    for i in range(10):
        radius = 44 if i % 2 == 0 else 19
        angle = -math.pi / 2 + i * math.pi / 5
        star.append((round(radius * math.cos(angle), 1), round(radius * math.sin(angle) - 6, 1)))
    package.shape("SelectStamp", [
        circle(0, 8, r, fill="#00000030"),
        circle(0, 0, r, fill="#ff3b5c", stroke=["#ffffff", 10]),
        circle(0, 0, r - 22, stroke=["#ffd6de", 5]),
        path(star, fill="#ffe14d", stroke=["#ffffff", 3]),
        rect(-58, 40, 116, 12, fill="#ffffff", radius=6),
    ])


def tile_xs(count):
    """The centres of `count` small pictures, centred on the row of three."""
    middle = TILES_X[len(TILES_X) // 2]
    step = TILES_X[1] - TILES_X[0]
    return [middle + (i - (count - 1) / 2) * step for i in range(count)]


def card_items(light, strong, tiles, pictures=True):
    w, h = CARD_W, CARD_H
    band_w = w - 40
    frame = [
        rect(-w / 2, -h / 2 + 18, w, h, fill="#00000030", radius=CARD_R),
        rect(-w / 2, -h / 2, w, h, fill=light, stroke=["#ffffff", 16], radius=CARD_R),
        rect(-band_w / 2, -h / 2 + 20, band_w, BAND_H, fill=strong, radius=CARD_R - 16),
    ]
    if not pictures:  # a screen-dark frame behind the preview
        mw, mh = MOVIE_W * MOVIE_SCALE, MOVIE_H * MOVIE_SCALE
        return frame + [rect(-mw / 2 - 12, MOVIE_TOP - 12, mw + 24, mh + 24, fill="#3a2a3a", radius=30)]
    return frame + [
        circle(HERO[0], HERO[1], HERO_R, fill="#ffffff", stroke=[strong, 10]),
        *[rect(tx - TILE_SIDE / 2, TILES_Y - TILE_SIDE / 2, TILE_SIDE, TILE_SIDE, fill="#ffffff",
               stroke=[strong, 6], radius=30) for tx in tile_xs(tiles)],
        circle(PLAY[0], PLAY[1] + 8, PLAY_R, fill="#00000030"),
        circle(PLAY[0], PLAY[1], PLAY_R, fill="#3cc45a", stroke=["#ffffff", 10]),
        path([(PLAY[0] - 22, PLAY[1] - 34), (PLAY[0] + 36, PLAY[1]), (PLAY[0] - 22, PLAY[1] + 34)],
             fill="#ffffff"),
    ]


def add_cards(package, part, games):
    errors = []
    cx, cy = PARTS[part]["centre"]
    view = package.state_clip(f"{part}CardView", GAMES)
    face, hero, title = view.layer("face"), view.layer("hero"), view.layer("title")
    tiles = [view.layer(f"tile{i + 1}") for i in range(len(TILES_X))]
    for game, (text, big, small) in enumerate(games, 1):
        light, strong = THEMES[(game - 1) % len(THEMES)]
        face_name = f"{part}CardFace{game}"
        package.shape(face_name, card_items(light, strong, len(small), pictures=big is not None))
        face.place(face_name, game, x=cx, y=cy)
        title_name = f"{part}CardTitle{game}"
        package.text(title_name, text, font="Sans Bold", size=TITLE_SIZE, color="#ffffff", align="center",
                     width=TITLE_W)
        title.place(title_name, game, x=cx - CARD_W / 2 + 40, y=cy - CARD_H / 2 + 20 + (BAND_H - TITLE_SIZE * 1.25) / 2)
        if big is None:
            view.layer("movie").place("MovieCard", game, x=cx - MOVIE_W * MOVIE_SCALE / 2, y=cy + MOVIE_TOP,
                                      scaleX=MOVIE_SCALE, scaleY=MOVIE_SCALE)
            continue
        for name, layer, (px, py), scale in [(big, hero, HERO, HERO_SCALE)] + [
                (s, tiles[i], (tile_xs(len(small))[i], TILES_Y), TILE_SCALE) for i, s in enumerate(small)]:
            symbol = symbol_of(name)
            if symbol not in package.symbols:
                errors.append(f"select: {part} game {game}: no picture {symbol}")
                continue
            layer.place(symbol, game, x=cx + px, y=cy + py, scaleX=scale, scaleY=scale)
    sx, sy = PARTS[part]["stamp"]
    view.layer("yinZhang").key(1, "SelectStamp", x=sx, y=sy)
    view.layer("jishu").key(1, "JiShu", x=cx + COUNTER[0], y=cy + COUNTER[1])
    item = package.state_clip(f"{part}SelectItem", 1, cls=f"{part}SelectItem")
    item.layer("view").key(1, f"{part}CardView", x=-cx, y=-cy)
    return errors


# ---- the page's parts

def add_buttons(package):
    for name, (colour, icon) in BUTTONS.items():
        face = f"SelectButton_{name}"
        package.shape(face, [
            circle(0, 6, BUTTON_R, fill="#00000033"),
            circle(0, 0, BUTTON_R, fill=colour, stroke=["#ffffff", 8]),
        ])
        frames = 2 if name == "btnCollection" else 1
        clip = package.state_clip(f"SelectBtn_{name}", frames)
        clip.layer("face").key(1, face)
        if picture(icon) in package.symbols:
            clip.layer("icon").key(1, picture(icon), scaleX=BUTTON_ICON_SCALE, scaleY=BUTTON_ICON_SCALE)
        if frames == 2:
            package.shape("SelectNewDot", [circle(0, 0, 20, fill="#ff2d2d", stroke=["#ffffff", 5]),
                                           rect(-3, -11, 6, 13, fill="#ffffff", radius=3),
                                           circle(0, 8, 3.5, fill="#ffffff")])
            clip.layer("dot").place("SelectNewDot", 2, x=BUTTON_R * 0.7, y=-BUTTON_R * 0.7)


def add_new_card_burst(package):
    bx, by = ANI_BURST
    package.shape("SelectNewBurst", [
        path(burst_points(70, 44, 12), fill="#ffe14d", stroke=["#ff9f1c", 5]),
    ])
    package.text("SelectNewText", "NEW!", font="Sans Bold", size=34, color="#e8590c", align="center", width=120)
    clip = package.timeline_clip("SelectNewCardAni", ANI_FRAMES)
    burst = clip.layer("burst")
    burst.key(1, "SelectNewBurst", x=bx, y=by, scaleX=0.2, scaleY=0.2, alpha=0, tween="easeOut")
    burst.key(10, scaleX=1.25, scaleY=1.25, alpha=1, rotation=20, tween="easeOut")
    burst.key(16, scaleX=1, scaleY=1, rotation=0)
    burst.key(28, tween="easeOut")
    burst.key(34, alpha=0, scaleX=1.4, scaleY=1.4)
    burst.end(ANI_FRAMES)
    words = clip.layer("text")
    words.key(4, "SelectNewText", x=bx - 60, y=by - 22, alpha=0, tween="easeOut")
    words.key(12, alpha=1)
    words.key(28, tween="easeOut")
    words.key(34, alpha=0)
    words.end(ANI_FRAMES)
    clip.action(ANI_FRAMES, "stop")


def burst_points(outer, inner, spikes):
    points = []
    for i in range(spikes * 2):
        radius = outer if i % 2 == 0 else inner
        angle = i * math.pi / spikes
        points.append((round(radius * math.cos(angle), 1), round(radius * math.sin(angle), 1)))
    return points


def add_small_marks(package):
    package.shape("SelectWxPill", [rect(0, 0, 520, 70, fill="#ffffffcc", stroke=["#43a047", 4], radius=35)])
    package.text("SelectWxText", "微信公众号：快乐学英语", font="Sans Bold", size=32, color="#2e7d32",
                 align="center", width=520)
    wx = package.state_clip("SelectWxHao", 1)
    wx.layer("pill").key(1, "SelectWxPill")
    wx.layer("text").key(1, "SelectWxText", y=14)

    package.shape("CardAnalyticsBack", [rect(0, 0, 360, 90, fill="#ffffffdd", radius=24)])
    package.shape("CardAnalyticsBar", [rect(0, 0, 300, 18, fill="#ffb02e", radius=9)])
    package.text("CardAnalyticsText", "0 / 0", font="Sans Bold", size=28, color="#7a4a12", width=300)
    tj = package.state_clip("CardAnalytics", 1)
    tj.layer("back").key(1, "CardAnalyticsBack")
    tj.layer("progressBar").key(1, "CardAnalyticsBar", x=30, y=58)
    tj.layer("txt").key(1, "CardAnalyticsText", x=30, y=12)


def add_page_parts(clip, title):
    """The layers both pages share, above their backdrop."""
    clip.layer("title").key(1, title, x=FRAME_X + (FRAME_W - 1000) / 2, y=FRAME_Y + 30)
    for name in BUTTONS:
        clip.layer(name).key(1, f"SelectBtn_{name}", x=BUTTON_X[name], y=BUTTON_Y)
    clip.layer("ani").key(1, "SelectNewCardAni", x=BUTTON_X["btnCollection"] + ANI_OFFSET[0],
                          y=BUTTON_Y + ANI_OFFSET[1])
    clip.layer("wxHao").key(1, "SelectWxHao", x=FRAME_X + 40, y=FRAME_Y + FRAME_H - 100)
    clip.layer("tj").key(1, "CardAnalytics", x=FRAME_X + FRAME_W - 400, y=FRAME_Y + FRAME_H - 120)


def title_text(package, name, text, colour):
    package.text(name, text, font="Sans Bold", size=88, color=colour, align="center", width=1000)


def add_food_page(package):
    stripes = [rect(x, 1150, 100, CANVAS_H - 1150, fill="#ffffff") for x in range(0, CANVAS_W, 200)]
    package.shape("FoodSelectBg", [
        rect(0, 0, CANVAS_W, CANVAS_H, fill="#fff2c9"),
        circle(2150, 160, 190, fill="#ffd54a"),
        circle(2150, 160, 140, fill="#ffe27a"),
        rect(0, 1120, CANVAS_W, CANVAS_H - 1120, fill="#ff7b6b"),
        *stripes,
        rect(0, 1120, CANVAS_W, 24, fill="#e0584a"),
    ])
    title_text(package, "FoodSelectTitle", "Yummy Food!", "#ff7a1a")
    page = package.state_clip("FoodSelectPage", 1, cls="FoodSelectPage")
    page.layer("bg").key(1, "FoodSelectBg")
    add_page_parts(page, "FoodSelectTitle")


def add_animal_page(package):
    package.shape("AnimalSelectMeadow", [
        rect(0, 0, CANVAS_W, CANVAS_H, fill="#cdeeff"),
        circle(1850, 330, 85, fill="#fff27a"),
        ellipse_cloud(700, 330), ellipse_cloud(1750, 250),
        circle(400, 2300, 1300, fill="#9be07a"),
        circle(2000, 2350, 1400, fill="#86d468"),
        rect(0, 1180, CANVAS_W, CANVAS_H - 1180, fill="#6cc24a"),
    ])
    title_text(package, "AnimalSelectTitle", "Animal Friends!", "#2e8b47")
    page = package.state_clip("AnimalSelectPage", 1, cls="AnimalSelectPage")
    page.layer("meadow").key(1, "AnimalSelectMeadow")
    add_page_parts(page, "AnimalSelectTitle")


def ellipse_cloud(x, y):
    return ellipse(x, y, 260, 90, fill="#ffffff")
