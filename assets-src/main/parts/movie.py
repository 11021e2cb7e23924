"""The food cartoon's control bar and preview card.

ProgressBar (class ProgressBar): the player's control bar, 157 px high, laid out by code along the bottom
of the stage: `ctrlBarBg` (the dark strip, drawn from its top-left corner), the track `pbarBg`, the filled
part `progressBar` and its mask `pbarMask` (drawn from x 0 along their centre line; code sets their width),
the play and pause button `playMc` (frame 1 the play sign, shown while paused; frame 2 the pause sign) and
the round `thumb`, both centred on their origin.

MovieCard (class MovieCard): an empty clip in the cartoon card of the food carousel; code puts the preview
video and its rounded mask into it (1192 x 674 from its origin).
"""

BAR_H = 157
STRIP_W = 1920
TRACK_H, TRACK_W = 18, 1000
BUTTON_R = 48
THUMB_R = 26
INK, TRACK, FILL, WHITE = "#000000a8", "#ffffff55", "#ff5d8f", "#ffffff"


def add(package, twemoji_dir):
    from pkglib import circle, path, rect

    package.shape("PBarStrip", [rect(0, 0, STRIP_W, BAR_H, fill=INK)])
    package.shape("PBarTrack", [rect(0, -TRACK_H / 2, TRACK_W, TRACK_H, fill=TRACK, radius=TRACK_H / 2)])
    package.shape("PBarFill", [rect(0, -TRACK_H / 2, TRACK_W, TRACK_H, fill=FILL, radius=TRACK_H / 2)])
    package.shape("PBarMaskShape", [rect(0, -TRACK_H / 2, TRACK_W, TRACK_H, fill=WHITE)])
    package.shape("PBarThumb", [circle(0, 0, THUMB_R, fill=WHITE, stroke=[FILL, 8])])
    package.shape("PBarPlaySign", [circle(0, 0, BUTTON_R, fill=FILL, stroke=[WHITE, 6]),
                                   path([(-14, -24), (26, 0), (-14, 24)], fill=WHITE)])
    package.shape("PBarPauseSign", [circle(0, 0, BUTTON_R, fill=FILL, stroke=[WHITE, 6]),
                                    rect(-18, -22, 12, 44, fill=WHITE, radius=4),
                                    rect(6, -22, 12, 44, fill=WHITE, radius=4)])
    # The thumb and the track take presses, so they are clips around their shapes.
    for clip, shape in (("PBarThumbMc", "PBarThumb"), ("PBarTrackMc", "PBarTrack")):
        package.state_clip(clip, 1).layer("face").key(1, shape)
    play = package.state_clip("PBarPlayMc", 2)
    play.layer("look").place("PBarPlaySign", 1, 1)
    play.layer("look2").place("PBarPauseSign", 2, 2)
    bar = package.state_clip("ProgressBar", 1, cls="ProgressBar")
    bar.layer("ctrlBarBg").key(1, "PBarStrip")
    bar.layer("pbarBg").key(1, "PBarTrackMc", x=203, y=BAR_H - 82)
    bar.layer("progressBar").key(1, "PBarFill", x=203, y=BAR_H - 82)
    bar.layer("pbarMask").key(1, "PBarMaskShape", x=203, y=BAR_H - 82)
    bar.layer("playMc").key(1, "PBarPlayMc", x=110, y=BAR_H - 78)
    bar.layer("thumb").key(1, "PBarThumbMc", x=203, y=BAR_H - 82)
    package.state_clip("MovieCard", 1, cls="MovieCard")
    return []
