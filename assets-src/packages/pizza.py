"""The pizza package "swfs/pizza": a kitchen with a pizza on its wooden board on the left and a bar of six
toppings on the right.

Root clip children (page canvas 2350 x 1440, design frame from (215, 180)):
- `pizza`: frames 1..6 the six layouts; child 0 the pizza itself, child 1 the layout clip. A layout clip
  holds one hidden `complete` and its places `t<n>_<k>` (topping n, running number k): a place's child 0 is
  its marker (a dotted ring round a faint picture of the topping), child 1 the topping, hidden until filled.
- `tools`: the topping bar, origin at its right edge; its children `t1`..`t6` are the topping buttons
  (button n shows frame n).
- `d1`..`d6`: the dragged piece of each topping.
The package is checked as it is built: every layout has exactly one `complete`, and every other child is a
place named t<n>_<k> with n in 1..6.
"""
import re

from main import gamepictures
from pkglib import Package, circle, ellipse, rect

PACKAGE = "swfs/pizza"
ROOT = "PizzaMain"

TOPPINGS = ("Salami", "Green Pepper", "Shrimp", "Onion", "Mushroom", "Pineapple")  # topping numbers 1..6
PIZZA_AT = (857, 760)
TOOLS_AT = (2135 + 40, 720)   # 40 px right of the design frame's right edge, where the game rests it
PIECE_SIDE = 150
BUTTON_SIDE = 130
BUTTON_COLUMNS = (-365, -175)
BUTTON_ROWS = (-290, 0, 290)
PIECES_AT = (1500, 760)       # hidden until dragged

# Where a layout's places lie (from the pizza's centre) and how each place is turned.
SPOTS = ((-170, -170, -20), (30, -230, 15), (205, -135, 35), (-240, 25, -40), (0, -10, 0), (225, 75, 25),
         (-125, 200, -10), (110, 215, 50))
# The toppings of each layout, one entry per place, taking the spots in order.
LAYOUTS = (
    (1, 1, 1, 5, 5, 2, 2),
    (3, 3, 3, 4, 4, 6, 6),
    (1, 1, 4, 4, 6, 6, 6),
    (2, 2, 2, 3, 3, 5, 5),
    (1, 1, 3, 3, 5, 5, 6),
    (2, 2, 4, 4, 4, 6, 6, 6),
)
COMPLETE = "complete"
PLACE_NAME = re.compile(r"^t([1-6])_(\d+)$")


def place_names(layout):
    """The place names of a layout, in child order: t<topping>_<running number of that topping>."""
    seen = {}
    names = []
    for topping in layout:
        seen[topping] = seen.get(topping, 0) + 1
        names.append(f"t{topping}_{seen[topping]}")
    return names


def lint(layouts):
    """Errors of layouts given as lists of child names: exactly one `complete`, every other child a place."""
    errors = []
    for number, names in enumerate(layouts, 1):
        if names.count(COMPLETE) != 1:
            errors.append(f"{PACKAGE}: layout {number} has {names.count(COMPLETE)} children named {COMPLETE!r}")
        for name in names:
            if name != COMPLETE and not PLACE_NAME.match(name):
                errors.append(f"{PACKAGE}: layout {number}: {name!r} is no place name t<1..6>_<k>")
    return errors


def add_scenery(package):
    tiles = [rect(x, 1000, 120, 120, fill="#e5484d") for x in range(0, 2350, 240)]
    tiles += [rect(x + 120, 1120, 120, 120, fill="#e5484d") for x in range(0, 2350, 240)]
    tiles += [rect(x, 1240, 120, 120, fill="#e5484d") for x in range(0, 2350, 240)]
    package.shape("PizzaBg", [
        rect(0, 0, 2350, 1440, fill="#ffe9c7"),
        rect(0, 0, 2350, 90, fill="#f6c98f"),
        rect(1130, 230, 300, 230, fill="#bfe9ff", stroke=["#c98a4b", 16], radius=12),
        rect(1272, 230, 16, 230, fill="#c98a4b"), rect(1130, 337, 300, 16, fill="#c98a4b"),
        rect(0, 1000, 2350, 440, fill="#ffffff"),
    ] + tiles)
    package.shape("PizzaBase", [
        circle(0, 0, 420, fill="#c98a4b", stroke=["#8a5a2b", 8]),
        circle(0, 0, 385, fill="#e8b15a", stroke=["#c98a4b", 6]),
        circle(0, 0, 340, fill="#d9452b"),
        ellipse(-270, -230, 220, 170, fill="#ffd35c"), ellipse(-20, -300, 220, 150, fill="#ffdf7e"),
        ellipse(90, -90, 200, 180, fill="#ffd35c"), ellipse(-300, 0, 200, 170, fill="#ffdf7e"),
        ellipse(-100, 80, 230, 160, fill="#ffd35c"), ellipse(140, 130, 150, 130, fill="#ffdf7e"),
        ellipse(-220, 200, 170, 90, fill="#ffdf7e"),
    ])
    package.shape("PizzaComplete", [circle(0, 0, 400, stroke=["#fff3a0", 14])])


def add_toppings(package, twemoji, errors):
    for n, word in enumerate(TOPPINGS, 1):
        gamepictures.add(package, f"PizzaPic{n}", word, PIECE_SIDE, twemoji, errors)
    package.shape("PizzaRing", [circle(0, 0, 82, fill="#fff6e0", stroke=["#ffffff", 8])])
    package.shape("PizzaButtonDisc", [circle(0, 0, 82, fill="#ffffff", stroke=["#f0b429", 8])])
    button = package.state_clip("PizzaButton", len(TOPPINGS))
    button.layer("disc").place("PizzaButtonDisc", 1, len(TOPPINGS))
    pictures = button.layer("picture")
    for n in range(1, len(TOPPINGS) + 1):
        pictures.place(f"PizzaPic{n}", n, scaleX=BUTTON_SIDE / PIECE_SIDE, scaleY=BUTTON_SIDE / PIECE_SIDE)
        marker = package.state_clip(f"PizzaMarker{n}", 1)
        marker.layer("ring").place("PizzaRing", 1, alpha=0.55)
        marker.layer("ghost").place(f"PizzaPic{n}", 1, alpha=0.35)
        place = package.state_clip(f"PizzaPlace{n}", 1)
        place.layer("marker").place(f"PizzaMarker{n}", 1)
        place.layer("topping").place(f"PizzaPic{n}", 1)


def add_layouts(package):
    names = []
    for number, layout in enumerate(LAYOUTS, 1):
        clip = package.state_clip(f"PizzaLayout{number}", 1)
        clip.layer(COMPLETE).place("PizzaComplete", 1)
        for (x, y, angle), topping, name in zip(SPOTS, layout, place_names(layout)):
            clip.layer(name).place(f"PizzaPlace{topping}", 1, x=x, y=y, rotation=angle)
        names.append([layer.name for layer in clip.layers])
    pizza = package.state_clip("Pizza", len(LAYOUTS))
    pizza.layer("base").place("PizzaBase", 1, len(LAYOUTS))
    layouts = pizza.layer("layout")
    for number in range(1, len(LAYOUTS) + 1):
        layouts.place(f"PizzaLayout{number}", number)
    return names


def add_tools(package):
    package.shape("PizzaToolsBar", [rect(-480, -440, 420, 880, fill="#fff6d6", stroke=["#f0b429", 8], radius=50)])
    tools = package.state_clip("PizzaTools", 1)
    tools.layer("bar").place("PizzaToolsBar", 1)
    for n in range(1, len(TOPPINGS) + 1):
        x = BUTTON_COLUMNS[(n - 1) % 2]
        y = BUTTON_ROWS[(n - 1) // 2]
        tools.layer(f"t{n}").place("PizzaButton", 1, show=n, x=x, y=y)


def build(assets_root, context):
    errors = []
    package = Package(PACKAGE, root=ROOT)
    add_toppings(package, context["twemoji"], errors)
    if errors:
        return errors
    add_scenery(package)
    errors += lint(add_layouts(package))
    add_tools(package)
    main = package.state_clip(ROOT, 1)
    main.layer("background").place("PizzaBg", 1)
    main.layer("pizza").place("Pizza", 1, x=PIZZA_AT[0], y=PIZZA_AT[1])
    main.layer("tools").place("PizzaTools", 1, x=TOOLS_AT[0], y=TOOLS_AT[1])
    for n in range(1, len(TOPPINGS) + 1):
        main.layer(f"d{n}").place(f"PizzaPic{n}", 1, x=PIECES_AT[0], y=PIECES_AT[1], visible=False)
    if errors:
        return errors
    try:
        package.write(assets_root)
    except OSError as problem:
        errors.append(f"{PACKAGE}: {problem}")
    return errors
