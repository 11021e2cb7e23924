#!/usr/bin/env python3
"""The release app in a 1920x1080 window under its own Xvfb, driven by xdotool as a child would.

launches N   launch the app N times and report the wall time from launch to the map of each (the map is up
             when the daily-login page's red close button shows over it, at a first start)
road         one launch, then two minutes of the main road: map, the food island turned to the front, its
             carousel, two drags, the rabbit's card, the rewarded house video (closed by its button), the
             rabbit fed twelve plates to its win, a gift box, the card, back. Resident memory is sampled
             every 0.25 s; printed are the peak (VmHWM), the samples, the growth after the first minute and,
             at the sample with the most resident memory, where it goes (smaps_rollup and the largest
             mappings by resident size; the whole smaps goes to OUT/peak_smaps.txt). Screenshots go to OUT (default build/release/bench-shots/road).

Usage: bench/window_road.py launches N [APP-FLAGS...] | road [APP-FLAGS...]
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
APP = os.environ.get("QUILL_APP", os.path.join(ROOT, "build/release/quillmere"))
ASSETS = os.path.join(ROOT, "build/release/assets")
OUT = os.environ.get("QUILL_OUT", os.path.join(ROOT, "build/release/bench-shots/road"))
MAP_WAIT_S = 30
ROAD_S = 120
SAMPLE_S = 0.25
GROWTH_FROM_S = 60
TOP_MAPPINGS = 12


class Display:
    """An Xvfb server of its own, 1920x1080x24."""

    def __enter__(self):
        r, w = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                                       pass_fds=(w,), stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        while not number.endswith(b"\n"):
            number += os.read(r, 1)
        os.close(r)
        self.name = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.name, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
        return self

    def __exit__(self, *exc):
        self.server.terminate()
        self.server.wait()

    def grab(self, crop=None, path=None):
        args = ["ffmpeg", "-loglevel", "error", "-y", "-f", "x11grab", "-video_size", "1920x1080", "-i", self.name + "+0,0",
                "-frames:v", "1"]
        if path:
            subprocess.run(args + [path], env=self.env)
            return None
        x, y = crop
        raw = subprocess.run(args + ["-vf", f"crop=1:1:{x}:{y}", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"], env=self.env,
                             capture_output=True).stdout
        return tuple(raw[:3]) if len(raw) >= 3 else None

    def xdo(self, *args):
        subprocess.run(["xdotool", *args], env=self.env)


def launch(display, data, flags, log):
    return subprocess.Popen([APP, "--assets", ASSETS, "--size", "1920x1080", "--data-dir", data, "--input", "mouse", "--seed",
                             "1", "--ad-video-ms", "3000", *flags], env=display.env, stdout=log, stderr=log)


def status(pid):
    try:
        text = open(f"/proc/{pid}/status").read()
    except OSError:
        return None
    kb = lambda key: int(re.search(key + r":\s+(\d+)", text).group(1))
    return kb("VmRSS") / 1024, kb("VmHWM") / 1024


def wait_for_map(display, app, t0, sample):
    while time.time() - t0 < MAP_WAIT_S and app.poll() is None:
        sample()
        px = display.grab(crop=(1700, 150))  # the daily-login page's close button, over the map at a first start
        if px and px[0] > 200 and px[1] < 130 and px[2] < 150:
            return time.time() - t0
        time.sleep(SAMPLE_S)
    return None


def where_it_goes(pid):
    """smaps_rollup's totals and the mappings holding the most resident memory (MiB)."""
    rollup = {}
    for line in open(f"/proc/{pid}/smaps_rollup"):
        m = re.match(r"(\w+):\s+(\d+) kB", line)
        if m:
            rollup[m.group(1)] = int(m.group(2)) / 1024
    by_name = {}
    name = None
    for line in open(f"/proc/{pid}/smaps"):
        head = re.match(r"^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$", line)
        if head:
            name = head.group(1) or "[anonymous]"
            name = os.path.basename(name) if name.startswith("/") else name
            continue
        m = re.match(r"Rss:\s+(\d+) kB", line)
        if m:
            by_name[name] = by_name.get(name, 0) + int(m.group(1)) / 1024
    return rollup, sorted(by_name.items(), key=lambda kv: -kv[1])[:TOP_MAPPINGS]


def launches(count, flags):
    times = []
    for n in range(count):
        with Display() as display, tempfile.TemporaryDirectory() as data, open(os.devnull, "w") as log:
            t0 = time.time()
            app = launch(display, data, flags, log)
            try:
                at = wait_for_map(display, app, t0, lambda: None)
            finally:
                app.terminate()
                app.wait()
        times.append(at)
        print(f"  launch {n + 1}: " + (f"map up after {at:.2f} s" if at else f"no map within {MAP_WAIT_S} s"), flush=True)
    up = [t for t in times if t]
    if up:
        print(f"launch to map over {count} launches: min {min(up):.2f} s, median {statistics.median(up):.2f} s, "
              f"max {max(up):.2f} s; within 10 s: {sum(t <= 10 for t in up)} of {count}")


def road(flags):
    os.makedirs(OUT, exist_ok=True)
    with Display() as display, tempfile.TemporaryDirectory() as data, open(os.path.join(OUT, "app.log"), "w") as log:
        t0 = time.time()
        app = launch(display, data, ["--verbose", *flags], log)
        samples, peak = [], {"rss": 0, "where": None}

        def sample():
            s = status(app.pid)
            if not s:
                return
            samples.append((time.time() - t0, *s))
            if s[0] > peak["rss"] + 1:
                peak["rss"], peak["at"] = s[0], time.time() - t0
                try:
                    peak["where"] = where_it_goes(app.pid)
                    with open(f"/proc/{app.pid}/smaps") as smaps, open(os.path.join(OUT, "peak_smaps.txt"), "w") as out:
                        out.write(smaps.read())
                except OSError:
                    pass

        try:
            map_at = wait_for_map(display, app, t0, sample)
            print(f"map up {map_at:.2f} s after launch" if map_at else f"no map within {MAP_WAIT_S} s", flush=True)
            if not map_at:
                return 1
            base = time.time() - t0

            def at(t, act):
                while time.time() - t0 < base + t:
                    sample()
                    time.sleep(SAMPLE_S)
                act()

            def drag(x1, y1, x2, y2):
                steps = []
                for k in range(1, 9):
                    steps += ["mousemove", str(int(x1 + (x2 - x1) * k / 8)), str(int(y1 + (y2 - y1) * k / 8)), "sleep", "0.05"]
                display.xdo("mousemove", str(x1), str(y1), "mousedown", "1", *steps, "mouseup", "1")

            def tap(x, y):
                display.xdo("mousemove", str(x), str(y), "click", "1")

            def shot(name):
                display.grab(path=os.path.join(OUT, name + ".png"))

            shot("map")
            at(1, lambda: tap(1710, 170))  # the daily-login page's close
            at(2, lambda: tap(1650, 620))  # the food island to the front
            at(3.5, lambda: tap(960, 900))  # into the food part, now in front
            at(6, lambda: shot("carousel"))
            at(6.5, lambda: drag(700, 600, 1150, 600))
            at(8.5, lambda: drag(700, 600, 1150, 600))
            at(10.5, lambda: tap(960, 600))  # the rabbit's card: the rewarded-video prompt
            at(11.5, lambda: tap(1110, 550))  # play
            at(13, lambda: shot("video"))
            at(15.5, lambda: tap(1848, 72))  # close the watched house video
            at(19, lambda: shot("rabbit"))
            plates = [(1075, 600), (1374, 600), (1675, 600)]
            for k in range(12):
                x, y = plates[k % 3]
                at(19.5 + 3 * k, lambda x=x, y=y: drag(x, y, 567, 680))
            at(56, lambda: shot("win"))
            at(60, lambda: shot("gifts"))
            at(60.5, lambda: tap(960, 790))  # the second gift box
            at(63.5, lambda: shot("card"))
            at(64, lambda: tap(960, 540))
            at(67, lambda: shot("back"))
            at(ROAD_S - base, lambda: None)
        finally:
            app.terminate()
            app.wait()
    print("resident MiB (s:MiB):", " ".join(f"{t:.0f}:{r:.0f}" for t, r, _ in samples[::8]))
    print(f"peak (VmHWM) {max(h for _, _, h in samples):.0f} MiB; last {samples[-1][1]:.0f} MiB")
    after = [s for s in samples if s[0] >= GROWTH_FROM_S]
    if after:
        print(f"after {GROWTH_FROM_S} s: {after[0][1]:.1f} -> {after[-1][1]:.1f} MiB "
              f"(min {min(a[1] for a in after):.1f}, max {max(a[1] for a in after):.1f})")
    if peak["where"]:
        rollup, top = peak["where"]
        print(f"at the most resident sample ({peak['rss']:.0f} MiB, {peak['at']:.1f} s): " +
              ", ".join(f"{k} {rollup[k]:.0f}" for k in ("Rss", "Pss", "Anonymous", "Shared_Clean", "Private_Clean")
                        if k in rollup))
        for name, mib in top:
            print(f"    {mib:7.1f} MiB  {name}")
    return 0


def main(argv):
    if len(argv) >= 2 and argv[0] == "launches":
        launches(int(argv[1]), argv[2:])
        return 0
    if argv and argv[0] == "road":
        return road(argv[1:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
