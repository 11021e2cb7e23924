"""Bilingual pictures: a two-frame clip, frame 1 English and frame 2 Simplified Chinese, linked to one of the
app's language classes (BilingualArt, BilingualDayArt, BilingualHintText), which shows the frame of the
display language by itself.
"""
ENGLISH_FRAME, CHINESE_FRAME = 1, 2
CLASSES = ("BilingualArt", "BilingualDayArt", "BilingualHintText")


def text_clip(package, name, english, chinese, width, size, color="#ffffff", cls="BilingualArt",
              font="Sans Bold", y=0):
    """A bilingual clip of two centred texts in a box `width` wide whose horizontal centre is the clip's
    origin; the text's top is at `y`. Returns the clip."""
    if cls not in CLASSES:
        raise ValueError(f"{name}: {cls!r} is not a language class")
    clip = package.state_clip(name, CHINESE_FRAME, cls=cls)
    layer = clip.layer("text")
    for frame, text, suffix in ((ENGLISH_FRAME, english, "En"), (CHINESE_FRAME, chinese, "Zh")):
        symbol = f"{name}{suffix}"
        package.text(symbol, text, font=font, size=size, color=color, align="center", width=width)
        layer.place(symbol, frame, x=-width / 2, y=y)
    return clip
