"""The cake package "swfs/cake": a kitchen in four steps, on the 2350 x 1440 page canvas (design frame from
(215, 180)).

Root "CakeMain": four frames, frame n holding the step clip `step<n>`; the star burst `stars` on every
frame (a 24-frame timeline, stopped by the game). Library symbols "MianFenItem" and "MilkItem" are the
flour/batter and milk drops of the particle streams (four drop shapes, one per frame).

- `step1`: the bowl `productView` (its contents clip `productView` with the layers `flour`, `milk`, `sugar`,
  the mixed batter `completeView`, the cracked eggs `egg1`, `egg2`), the egg box `t_egg` (`egg1`, `egg2`),
  the tools `t_flour`, `t_sugar`, `t_milk` with labels `txt_*`, the tilted pour clips `d_*`, the cracking
  egg `eggAni` (8 frames), the whisk `mixer` and the hidden `t_mixer`.
- `step2`: the tin `productView` (a 40-frame timeline filling with batter) and the bowl of batter `tools`.
- `step3`: the tin `productView2` and the tin in the oven `productView` (each with its baked look
  `completeView`), the oven `door` (20 frames: 1-10 opening, 11 open, 11-20 closing), the `switcher`
  (frames 1 off, 2 blink, 3 on), the flame `fire` and the countdown text `timeTxt`.
- `step4`: the `cake` with its topping `decos` (frames 1-6 the fruits, 7 none), the fruit panel `tools`
  with the strip `list` of fruits `t1`-`t6` (fruit n at frame n, 1900 px long) and the done button.
"""
import math

from main import gamepictures
from pkglib import Package, circle, ellipse, path, rect

PACKAGE = "swfs/cake"
ROOT = "CakeMain"
CANVAS_W, CANVAS_H = 2350, 1440
BOWL_AT = (1300, 1000)
POUR_AT = {"flour": (1380, 700), "sugar": (1360, 720), "milk": (1420, 820)}  # where a tool is held to pour
TOOLS = {"t_egg": (560, 560), "t_sugar": (860, 560), "t_milk": (560, 960), "t_flour": (860, 960)}
TOOL_SIDE = 240
FRUITS = ("Strawberry", "Lemon", "Cherry", "Mango", "Kiwi", "Dragon Fruit")
STRIP_STEP = 300  # six fruits over the strip's 1900 px
INK = "#4a3222"
BATTER = "#f7d68a"
CREAM = "#fff4dc"


def add_pictures(package, twemoji, errors):
    for word, symbol in (("Egg", "CakePicEgg"), ("Flour", "CakePicFlour"), ("Sugar", "CakePicSugar"),
                         ("Milk", "CakePicMilk")):
        gamepictures.add(package, symbol, word, TOOL_SIDE, twemoji, errors)
    for n, word in enumerate(FRUITS, 1):
        gamepictures.add(package, f"CakePicFruit{n}", word, 200, twemoji, errors)


def add_kitchen(package):
    package.shape("CakeKitchen", [
        rect(0, 0, CANVAS_W, CANVAS_H, fill="#ffe9c7"),
        rect(0, 0, CANVAS_W, 300, fill="#f9d29c"),
        rect(0, 1120, CANVAS_W, 320, fill="#c98b55"),
        rect(0, 1110, CANVAS_W, 24, fill="#a86c3c"),
    ])


def add_drops(package):
    for name, colour in (("MianFenItem", "#fffaf0"), ("MilkItem", "#ffffff")):
        shapes = [
            [circle(0, 0, 9, fill=colour)],
            [ellipse(-7, -11, 14, 22, fill=colour)],
            [circle(0, 0, 6, fill=colour), circle(8, 6, 4, fill=colour)],
            [path([(0, -12), (8, 4), (0, 10), (-8, 4)], fill=colour)],
        ]
        clip = package.state_clip(name, len(shapes), cls=name)
        layer = clip.layer("drop")
        for frame, items in enumerate(shapes, 1):
            package.shape(f"{name}Shape{frame}", items)
            layer.key(frame, f"{name}Shape{frame}")


def add_stars(package):
    package.shape("CakeStar", [path([(math.cos(a) * r, math.sin(a) * r) for a, r in
                                     ((i * math.pi / 5 - math.pi / 2, 60 if i % 2 == 0 else 26) for i in range(10))],
                                    fill="#ffd23f", stroke=["#ff9f1c", 5])])
    frames = 24
    stars = package.timeline_clip("CakeStars", frames)
    for n in range(8):
        a = n * math.pi / 4
        layer = stars.layer(f"star{n}")
        layer.key(1, "CakeStar", x=CANVAS_W / 2, y=CANVAS_H / 2, scaleX=0.3, scaleY=0.3, alpha=1, tween="easeOut")
        layer.key(frames, x=CANVAS_W / 2 + math.cos(a) * 520, y=CANVAS_H / 2 + math.sin(a) * 380, scaleX=1.4,
                  scaleY=1.4, alpha=0.2)


def add_step1(package):
    package.shape("CakeBowlBack", [ellipse(-260, -90, 520, 120, fill="#8fc9e8", stroke=["#4f90b8", 8])])
    package.shape("CakeBowlFront", [path([(-260, -30), (260, -30), (200, 170), (-200, 170)], fill="#6fb3dd",
                                         stroke=["#4f90b8", 8])])
    for name, colour, w in (("flour", "#fffdf6", 420), ("sugar", "#f4f4ff", 360), ("milk", "#ffffff", 460)):
        package.shape(f"CakeLayer_{name}", [ellipse(-w / 2, -50, w, 100, fill=colour, stroke=["#e6dccb", 3])])
    package.shape("CakeBatter", [ellipse(-230, -60, 460, 120, fill=BATTER, stroke=["#e2b65c", 4]),
                                 path([(-120, -10), (-40, -30), (40, -5), (120, -25)], stroke=["#e2b65c", 6],
                                      closed=False)])
    package.shape("CakeYolk", [ellipse(-60, -30, 120, 60, fill="#ffffff"), circle(0, 0, 24, fill="#ffb300")])
    contents = package.state_clip("CakeBowlContents", 1)
    for name in ("flour", "sugar", "milk"):
        contents.layer(name).key(1, f"CakeLayer_{name}", y=-40)
    contents.layer("completeView").key(1, "CakeBatter", y=-40)
    contents.layer("egg1").key(1, "CakeYolk", x=-90, y=-50)
    contents.layer("egg2").key(1, "CakeYolk", x=90, y=-40)
    bowl = package.state_clip("CakeBowl", 1)
    bowl.layer("back").key(1, "CakeBowlBack")
    bowl.layer("productView").key(1, "CakeBowlContents")
    bowl.layer("front").key(1, "CakeBowlFront")

    package.shape("CakeEggBox", [rect(-130, -40, 260, 110, fill="#d9b38c", stroke=["#9c7147", 6], radius=20)])
    box = package.state_clip("CakeEggTool", 1)
    box.layer("box").key(1, "CakeEggBox")
    for n, x in ((1, -60), (2, 60)):
        box.layer(f"egg{n}").key(1, "CakePicEgg", x=x, y=-40, scaleX=0.5, scaleY=0.5)
    crack = package.state_clip("CakeEggCrack", 8)
    shell = crack.layer("egg")
    shell.key(1, "CakePicEgg", scaleX=0.5, scaleY=0.5)
    shell.end(4)
    package.shape("CakeShellHalf", [path([(-50, 0), (-35, -50), (-15, -30), (0, -60), (15, -30), (35, -50), (50, 0),
                                          (0, 40)], fill="#fff3e0", stroke=["#d8b68a", 4])])
    left, right = crack.layer("left"), crack.layer("right")
    left.key(4, "CakeShellHalf", x=-20, rotation=-20, tween="linear")
    left.key(8, x=-80, y=40, rotation=-70)
    right.key(4, "CakeShellHalf", x=20, rotation=20, tween="linear")
    right.key(8, x=80, y=40, rotation=70)
    crack.layer("yolk").key(5, "CakeYolk", y=20, scaleX=0.6, scaleY=0.6, tween="linear").key(8, y=90)

    for name in ("Flour", "Sugar", "Milk"):
        tool = package.state_clip(f"CakeTool{name}", 1)
        tool.layer("picture").key(1, f"CakePic{name}")
        pour = package.state_clip(f"CakePour{name}", 1)
        pour.layer("picture").key(1, f"CakePic{name}", rotation=120)
    for name, text in (("egg", "Egg"), ("flour", "Flour"), ("sugar", "Sugar"), ("milk", "Milk")):
        package.text(f"CakeLabel_{name}", text, size=56, color=INK, width=260)

    package.shape("CakeWhisk", [
        rect(-14, -260, 28, 150, fill="#8d6e63", radius=12),
        ellipse(-60, -120, 120, 200, stroke=["#b0bec5", 8]),
        ellipse(-30, -120, 60, 200, stroke=["#b0bec5", 8]),
    ])
    step = package.state_clip("CakeStep1", 1)
    step.layer("bg").key(1, "CakeKitchen")
    step.layer("productView").key(1, "CakeBowl", x=BOWL_AT[0], y=BOWL_AT[1])
    for name, (x, y) in TOOLS.items():
        symbol = "CakeEggTool" if name == "t_egg" else f"CakeTool{name[2:].capitalize()}"
        step.layer(name).key(1, symbol, x=x, y=y)
        label = "txt_" + name[2:]
        step.layer(label).key(1, f"CakeLabel_{name[2:]}", x=x - 130, y=y + 130)
    for name, (x, y) in POUR_AT.items():
        step.layer(f"d_{name}").key(1, f"CakePour{name.capitalize()}", x=x, y=y)
    step.layer("eggAni").key(1, "CakeEggCrack", x=BOWL_AT[0], y=BOWL_AT[1] - 200)
    step.layer("mixer").key(1, "CakeWhisk", x=BOWL_AT[0] + 60, y=BOWL_AT[1] - 60)
    step.layer("t_mixer").key(1, "CakeWhisk", x=1900, y=1000)


def add_step2(package):
    package.shape("CakeTin", [rect(-230, -70, 460, 150, fill="#c0c6cc", stroke=["#7d878f", 8], radius=26)])
    package.shape("CakeTinBatter", [rect(-200, -50, 400, 110, fill=BATTER, radius=20)])
    frames = 40
    tin = package.state_clip("CakeTinFilling", frames)
    tin.layer("tin").key(1, "CakeTin")
    fill = tin.layer("batter")
    fill.key(1, "CakeTinBatter", y=50, scaleY=0.02, tween="linear")
    fill.key(frames, y=5, scaleY=1)
    bowl = package.state_clip("CakeBatterBowl", 1)
    bowl.layer("bowl").key(1, "CakeBowlBack")
    bowl.layer("batter").key(1, "CakeBatter", y=-20)
    bowl.layer("front").key(1, "CakeBowlFront")
    step = package.state_clip("CakeStep2", 1)
    step.layer("bg").key(1, "CakeKitchen")
    step.layer("productView").key(1, "CakeTinFilling", x=1300, y=1010)
    step.layer("tools").key(1, "CakeBatterBowl", x=700, y=900)


def add_step3(package):
    package.shape("CakeBaked", [rect(-200, -110, 400, 170, fill="#d9923b", radius=40),
                                rect(-200, -110, 400, 40, fill="#b8732c", radius=20)])
    for name in ("CakeTinOut", "CakeTinIn"):
        clip = package.state_clip(name, 1)
        clip.layer("tin").key(1, "CakeTin")
        clip.layer("batter").key(1, "CakeTinBatter", y=5)
        clip.layer("completeView").key(1, "CakeBaked")
    package.shape("CakeOven", [rect(-420, -380, 840, 700, fill="#e05d44", stroke=["#8e2f20", 10], radius=40),
                               rect(-330, -260, 660, 470, fill="#3b2a2a", radius=24)])
    package.shape("CakeDoorFace", [rect(-330, -235, 660, 470, fill="#ffb199cc", stroke=["#8e2f20", 10], radius=24),
                                   rect(-200, -215, 400, 26, fill="#8e2f20", radius=12)])
    door = package.timeline_clip("CakeDoor", 20)  # the step moves it; no frame of its own stops it
    face = door.layer("face")
    # 1..10 opening (scaled down towards the floor), 11 open, 11..20 closing.
    for frame in range(1, 21):
        shown = (frame - 1) / 9 if frame <= 10 else (frame - 11) / 9
        closedness = 1 - shown if frame <= 10 else shown
        props = {"scaleY": max(0.02, closedness), "y": 235 * (1 - max(0.02, closedness))}
        face.key(frame, "CakeDoorFace" if frame == 1 else None, **props)
    package.shape("CakeSwitchOff", [circle(0, 0, 60, fill="#9e9e9e", stroke=["#ffffff", 8]),
                                    rect(-10, -50, 20, 60, fill="#ffffff", radius=8)])
    package.shape("CakeSwitchOn", [circle(0, 0, 60, fill="#43a047", stroke=["#ffffff", 8]),
                                   rect(-10, -50, 20, 60, fill="#ffffff", radius=8)])
    package.shape("CakeSwitchBlink", [circle(0, 0, 70, fill="#ffeb3b"), circle(0, 0, 60, fill="#9e9e9e",
                                                                             stroke=["#ffffff", 8])])
    # Frame 1 off, 3 on; played from 1 it blinks over frames 4 to 43 until it is tapped.
    switch = package.state_clip("CakeSwitch", 43)
    switch.layer("face").key(1, "CakeSwitchOff").key(3, "CakeSwitchOn").key(4, "CakeSwitchBlink").key(24, "CakeSwitchOff")
    switch.action(2, "gotoAndPlay", 4)
    switch.action(3, "stop")
    switch.action(43, "gotoAndPlay", 4)
    package.shape("CakeFire", [path([(-160, 40), (-100, -60), (-60, 10), (0, -100), (60, 10), (100, -60), (160, 40)],
                                    fill="#ff9800", stroke=["#f44336", 6])])
    package.text("CakeTime", "00:05", size=70, color=INK, width=300)
    step = package.state_clip("CakeStep3", 1)
    step.layer("bg").key(1, "CakeKitchen")
    step.layer("oven").key(1, "CakeOven", x=990, y=660)
    step.layer("productView").key(1, "CakeTinIn", x=990, y=723)
    step.layer("fire").key(1, "CakeFire", x=990, y=850)
    step.layer("door").key(1, "CakeDoor", x=990, y=660)
    step.layer("switcher").key(1, "CakeSwitch", x=1600, y=520)
    step.layer("timeTxt").key(1, "CakeTime", x=1450, y=640)
    step.layer("productView2").key(1, "CakeTinOut", x=1750, y=1000)


def add_step4(package):
    package.shape("CakeSponge", [rect(-260, -120, 520, 240, fill="#f3c07a", stroke=["#c98b3c", 8], radius=40),
                                 rect(-260, -120, 520, 70, fill=CREAM, radius=34)])
    decos = package.state_clip("CakeDecos", 7)
    layer = decos.layer("fruit")
    for n in range(1, 7):
        layer.key(n, f"CakePicFruit{n}", y=-120, scaleX=0.8, scaleY=0.8)
    layer.end(7)
    cake = package.state_clip("CakeDecorated", 1)
    cake.layer("sponge").key(1, "CakeSponge")
    cake.layer("decos").key(1, "CakeDecos")
    fruit = package.state_clip("CakeFruit", 6)
    pic = fruit.layer("picture")
    for n in range(1, 7):
        pic.key(n, f"CakePicFruit{n}")
    strip = package.state_clip("CakeFruitStrip", 1)
    package.shape("CakeStripBg", [rect(-130, 0, 260, 1900, fill="#fff8ee", stroke=["#e0b98a", 6], radius=40)])
    strip.layer("bg").key(1, "CakeStripBg")
    for n in range(1, 7):
        strip.layer(f"t{n}").key(1, "CakeFruit", x=0, y=170 + (n - 1) * STRIP_STEP)
    panel = package.state_clip("CakeFruitPanel", 1)
    panel.layer("list").key(1, "CakeFruitStrip")
    package.shape("CakeDoneFace", [circle(0, 0, 80, fill="#3cc45a", stroke=["#ffffff", 10]),
                                   path([(-40, 0), (-10, 32), (44, -30)], stroke=["#ffffff", 16], closed=False)])
    done = package.state_clip("CakeDone", 1)
    done.layer("face").key(1, "CakeDoneFace")
    step = package.state_clip("CakeStep4", 1)
    step.layer("bg").key(1, "CakeKitchen")
    step.layer("cake").key(1, "CakeDecorated", x=1300, y=900)
    step.layer("tools").key(1, "CakeFruitPanel", x=500, y=0)
    step.layer("btnDone").key(1, "CakeDone", x=2000, y=300)


def build(assets_root, context):
    errors = []
    package = Package(PACKAGE, root=ROOT)
    add_pictures(package, context["twemoji"], errors)
    if errors:
        return errors
    add_kitchen(package)
    add_drops(package)
    add_stars(package)
    add_step1(package)
    add_step2(package)
    add_step3(package)
    add_step4(package)
    main = package.state_clip(ROOT, 4)
    for n in range(1, 5):
        main.layer(f"step{n}").place(f"CakeStep{n}", n)
    main.layer("stars").key(1, "CakeStars")
    try:
        package.write(assets_root)
    except OSError as problem:
        errors.append(f"{PACKAGE}: {problem}")
    return errors
