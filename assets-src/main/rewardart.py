"""Shared pieces of the reward pages (daily login, daily tasks, card collection, review quiz): Twemoji
pictures by code, the dimmed sheet that covers the whole canvas, a rounded panel and the round buttons."""
import os

from pkglib import circle, path, rect

CANVAS_W, CANVAS_H = 2350, 1440
CX, CY = CANVAS_W / 2, CANVAS_H / 2
FRAME_X, FRAME_Y, FRAME_W, FRAME_H = 215, 180, 1920, 1080
BLEED = 500


def picture(package, twemoji_dir, code, side, errors, where):
    """The Twemoji picture `code` as the image symbol RewardArt_<code>_<side> (made once); None when missing."""
    name = f"RewardArt_{code}_{side}"
    if name in package.symbols:
        return name
    source = os.path.join(twemoji_dir, code + ".svg")
    if not os.path.isfile(source):
        errors.append(f"{where}: picture {code}: {source} not found (run scripts/setup)")
        return None
    package.image(name, f"pictures/{code}.svg", (side, side), source=source)
    return name


def sheet(package, name, colour):
    """A sheet over the whole canvas and past it, so it catches every tap under the page."""
    if name not in package.symbols:
        package.shape(name, [rect(-BLEED, -BLEED, CANVAS_W + 2 * BLEED, CANVAS_H + 2 * BLEED, fill=colour)])
    return name


def panel(package, name, w, h, fill, border, radius=60):
    """A rounded panel centred on its origin, with a drop shadow."""
    package.shape(name, [
        rect(-w / 2, -h / 2 + 18, w, h, fill="#00000035", radius=radius),
        rect(-w / 2, -h / 2, w, h, fill=fill, stroke=[border, 14], radius=radius),
    ])
    return name


def close_button(package):
    """The round red close button with a white cross, centred on its origin (RewardBtnClose)."""
    name = "RewardBtnClose"
    if name in package.symbols:
        return name
    r, a, b = 56, 22, 6
    cross = [(-a, -a + b), (-a + b, -a), (0, -b), (a - b, -a), (a, -a + b), (b, 0), (a, a - b), (a - b, a),
             (0, b), (-a + b, a), (-a, a - b), (-b, 0)]
    package.shape("RewardBtnCloseFace", [
        circle(0, 6, r, fill="#00000033"),
        circle(0, 0, r, fill="#ff5a5f", stroke=["#ffffff", 8]),
        path(cross, fill="#ffffff"),
    ])
    clip = package.state_clip(name, 1)
    clip.layer("face").place("RewardBtnCloseFace", 1)
    return name


def round_button(package, name, colour, icon, icon_scale=0.4, r=62):
    """A round button of `colour` with the picture symbol `icon` (or none) on it, centred on its origin."""
    face = f"{name}Face"
    package.shape(face, [circle(0, 6, r, fill="#00000033"), circle(0, 0, r, fill=colour, stroke=["#ffffff", 8])])
    clip = package.state_clip(name, 1)
    clip.layer("face").place(face, 1)
    if icon:
        clip.layer("icon").place(icon, 1, scaleX=icon_scale, scaleY=icon_scale)
    return clip
