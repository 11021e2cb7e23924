"""The local videos: the food cartoon "swfs/video" (2350 x 1440, 12 s, with the app's music) and its silent
preview "swfs/preview" (1192 x 674, 6 s), made with ffmpeg from Twemoji pictures (rasterised by
rsvg-convert) and the sound library's music. A rabbit hops across a meadow under the title while the foods
bounce. Each video gets a poster frame ("<name>.png") and a sidecar ("<name>.json": duration, width,
height, poster), which the scripted video backend of tests and headless runs reads in place of decoding.
"""
import json
import os

from pkglib import Job

FPS = 24
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
MUSIC = "sound/music/sd_bg_game.ogg"   # made by the sound library before this module runs
POSTER_AT_S = 2

# name, width, height, seconds, with sound
VIDEOS = [("swfs/video", 2350, 1440, 12, True), ("swfs/preview", 1192, 674, 6, False)]

SKY, GRASS, TITLE_INK, TITLE_EDGE = "0x8fd3ff", "0x7bd36a", "white", "0xff5d8f"
GROUND = 0.74        # of the height: where the meadow starts
RABBIT = "1f430"
# Bouncing foods: picture, x as a fraction of the width, bounce speed (rad/s), phase.
FOODS = [("1f34e", 0.22, 3.0, 0.0), ("1f955", 0.40, 2.4, 1.2), ("1f370", 0.58, 2.8, 2.1), ("1f353", 0.76, 3.3, 0.6)]
SUN = "1f31e"


def _pictures(twemoji, side_rabbit, side_food, side_sun):
    sizes = [(RABBIT, side_rabbit)] + [(code, side_food) for code, *_ in FOODS] + [(SUN, side_sun)]
    return [(code, os.path.join(twemoji, code + ".svg"), side) for code, side in sizes]


def _graph(w, h, seconds):
    """The filter graph: inputs 0 the sky, 1 the rabbit, 2.. the foods, last the sun."""
    ground_y = int(h * GROUND)
    steps = [f"[0]drawbox=x=0:y={ground_y}:w={w}:h={h - ground_y}:color={GRASS}:t=fill[s0]"]
    last = "s0"
    sun = 2 + len(FOODS)
    steps.append(f"[{last}][{sun}]overlay=x=W*0.78:y=H*0.16+H*0.02*sin(t*2)[s1]")
    last = "s1"
    for i, (_, fx, speed, phase) in enumerate(FOODS):
        out = f"f{i}"
        steps.append(f"[{last}][{2 + i}]overlay=x=W*{fx}-w/2:"
                     f"y={ground_y}-h-H*0.22*abs(sin(t*{speed}+{phase}))[{out}]")
        last = out
    steps.append(f"[{last}][1]overlay=x=-w+(W+w)*t/{seconds}:y={ground_y}-h*0.9-H*0.06*abs(sin(t*6))[r]")
    size = int(h / 9)
    steps.append(f"[r]drawtext=fontfile={FONT}:text='Yummy Food!':fontsize={size}:fontcolor={TITLE_INK}:"
                 f"borderw={max(2, size // 12)}:bordercolor={TITLE_EDGE}:x=(w-tw)/2:y=h*0.16[v]")
    return ";".join(steps)


def _video_job(assets_root, twemoji, name, w, h, seconds, sound):
    out = os.path.join(assets_root, name + ".mp4")
    pictures = _pictures(twemoji, int(h * 0.26), int(h * 0.14), int(h * 0.18))
    commands = [["rsvg-convert", "-w", str(side), "-h", str(side), "-o", f"{{tmp}}/{code}.png", source]
                for code, source, side in pictures]
    ffmpeg = ["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-filter_complex_threads", "{threads}",
              "-f", "lavfi", "-i", f"color=c={SKY}:s={w}x{h}:r={FPS}:d={seconds}"]
    order = [RABBIT] + [code for code, *_ in FOODS] + [SUN]
    for code in order:
        ffmpeg += ["-loop", "1", "-framerate", str(FPS), "-i", f"{{tmp}}/{code}.png"]
    inputs = [source for _, source, _ in pictures]
    if sound:
        music = os.path.join(assets_root, MUSIC)
        ffmpeg += ["-stream_loop", "-1", "-i", music]
        inputs.append(music)
    ffmpeg += ["-filter_complex", _graph(w, h, seconds), "-map", "[v]"]
    if sound:
        ffmpeg += ["-map", f"{len(order) + 1}:a", "-c:a", "aac", "-b:a", "96k"]
    else:
        ffmpeg += ["-an"]
    ffmpeg += ["-t", str(seconds), "-r", str(FPS), "-threads", "{threads}", "-c:v", "libx264", "-preset", "veryfast", "-crf", "30",
               "-pix_fmt", "yuv420p", "-movflags", "+faststart", "-f", "mp4", "{out}"]
    commands.append(ffmpeg)
    return Job(out, commands, inputs)


def _poster_job(assets_root, name):
    video = os.path.join(assets_root, name + ".mp4")
    return Job(os.path.join(assets_root, name + ".png"),
               [["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-ss", str(POSTER_AT_S), "-i", video,
                 "-frames:v", "1", "-f", "image2", "-c:v", "png", "{out}"]], [video])


def build(assets_root, context):
    twemoji, cache, workers = context["twemoji"], context["cache"], context["workers"]
    errors = []
    missing = [p for _, p, _ in _pictures(twemoji, 1, 1, 1) if not os.path.isfile(p)]
    if missing:
        return [f"videos: picture {p} not found (run scripts/setup)" for p in missing]
    if not os.path.isfile(os.path.join(assets_root, MUSIC)):
        return [f"videos: {MUSIC} is missing (the sound library did not build)"]
    _, failed = cache.run([_video_job(assets_root, twemoji, *v) for v in VIDEOS], workers=workers)
    errors += failed
    if errors:
        return errors
    _, failed = cache.run([_poster_job(assets_root, name) for name, *_ in VIDEOS], workers=workers)
    errors += failed
    for name, w, h, seconds, _ in VIDEOS:
        side = {"duration": seconds, "width": w, "height": h, "poster": os.path.basename(name) + ".png"}
        with open(os.path.join(assets_root, name + ".json"), "w") as f:
            json.dump(side, f, indent=1)
    return errors
