"""How each kind of sound of the library is made: the commands (flite, espeak-ng, sox, ffmpeg) of one job.

Every recipe leaves a raw wave file at {tmp}/raw.wav; `finish` then trims leading and trailing silence
(not for loops, whose length is their period) and normalises the peak level, so words, lines and effects
sound equally loud side by side. Music is normalised lower so that it stays under speech. Spoken sounds
fade in and out over a few milliseconds, so that none starts or stops with a click.

English is spoken by flite's "rms" voice, the one a speech recogniser hears right most often over the app's
word list (assets-src/tests/test_speech.py measures it), a little slower than its default for young
listeners; Mandarin by espeak-ng.
"""
import math

RATE = "44100"
VOICE_EN = "rms"          # flite
EN_STRETCH = "1.1"         # flite's duration stretch: 10 % slower than its default
VOICE_CMN = "cmn"          # espeak-ng
CMN_SPEED = "130"
CMN_PITCH = "55"
SPEECH_FADE_S = "0.005"    # fade in and out of every spoken sound
PEAK_DB = "-1"           # words, lines and effects
MUSIC_PEAK_DB = "-7"     # music: quieter, the engine plays it under speech
LOOP_PEAK_DB = "-3"      # looping effects (pouring, stirring, drawing) run under speech too
def _trim(seconds, threshold, fade=None):
    """sox effects that cut leading and trailing sound quieter than `threshold` (lasting under `seconds`),
    then, with `fade` seconds, fade the sound in and out. Each fade is a fade-in (whose length sox needs not
    know) applied once to the reversed and once to the restored sound."""
    edge = ["silence", "1", seconds, threshold]
    fade_in = ["fade", "t", fade] if fade else []
    return edge + ["reverse"] + edge + fade_in + ["reverse"] + fade_in


TRIM_SPEECH = _trim("0.005", "0.2%", SPEECH_FADE_S)
TRIM_EFFECT = _trim("0.001", "0.1%")  # effects start at once; keep their soft tails
VORBIS_QUALITY = "4"
MP3_QUALITY = "4"

RAW = "{tmp}/raw.wav"


def speak(text, voice=VOICE_EN, out=RAW):
    """`text` spoken into `out`: English (VOICE_EN) by flite, Mandarin (VOICE_CMN) by espeak-ng."""
    if voice == VOICE_CMN:
        voiced = ["espeak-ng", "-v", voice, "-s", CMN_SPEED, "-p", CMN_PITCH, "-w", "{tmp}/voice.wav", text]
    else:
        voiced = ["flite", "-voice", voice, "--setf", f"duration_stretch={EN_STRETCH}", "-t", text,
                  "-o", "{tmp}/voice.wav"]
    return [voiced, ["sox", "{tmp}/voice.wav", "-r", RATE, "-c", "1", out]]


def sox_synth(seconds, *effects, out=RAW):
    """One sox command synthesising `seconds` of mono sound with the given synth arguments and effects."""
    return [["sox", "-n", "-r", RATE, "-c", "1", out, "synth", str(seconds), *effects]]


def notes_at(voice, notes, length, out, gain_db=0):
    """A sequence of notes, each (start seconds, note name or frequency), played by one synth voice
    ("pluck", "sine", "triangle"...) in one sox command: one channel per note, delayed, mixed to mono."""
    chans = str(len(notes))
    synth = []
    for _, note in notes:
        synth += [voice, str(note)]
    delays = [f"{start:.4f}" for start, _ in notes]
    return [["sox", "-c", chans, "-r", RATE, "-n", out, "synth", str(length), *synth,
             "delay", *delays, "remix", "-", "gain", str(gain_db), "trim", "0", str(length)]]


# Short effects: the sox synth arguments and effects of each.
EFFECTS = {
    "click": ["0.04", "sine", "1800", "fade", "0", "0.04", "0.035"],
    "tick": ["0.02", "square", "3200", "highpass", "1500", "fade", "0", "0.02", "0.018"],
    "pop": ["0.09", "sine", "500:1600", "fade", "q", "0.005", "0.09", "0.06"],
    "flip": ["0.18", "pinknoise", "bandpass", "2500", "1.2q", "fade", "q", "0.03", "0.18", "0.12"],
    "whoosh": ["0.55", "pinknoise", "bandpass", "900", "0.8q", "fade", "h", "0.25", "0.55", "0.3",
               "tremolo", "3", "40"],
    "boing": ["0.32", "sine", "180:720", "tremolo", "16", "55", "fade", "q", "0.01", "0.32", "0.2"],
    "stamp": ["0.3", "brownnoise", "lowpass", "350", "gain", "12", "fade", "q", "0.003", "0.3", "0.26"],
}


def effect(name):
    if name == "chime":
        return chime()
    if name == "stars":
        return stars()
    if name not in EFFECTS:
        raise KeyError(name)
    return sox_synth(*EFFECTS[name][:1], *EFFECTS[name][1:])


def chime(root=72, out=RAW):
    """A bright rising bell arpeggio (major triad and octave)."""
    notes = [(0.0, _freq(root)), (0.09, _freq(root + 4)), (0.18, _freq(root + 7)), (0.27, _freq(root + 12))]
    return notes_at("pluck", notes, 1.4, out)


def stars(out=RAW):
    """Sparkles: quick high plucks running up a pentatonic scale."""
    steps = [0, 2, 4, 7, 9, 12, 14, 16, 19]
    notes = [(i * 0.055, _freq(84 + s)) for i, s in enumerate(steps)]
    return notes_at("pluck", notes, 1.2, out)


# Looping effects: a few seconds whose end meets their start.
LOOPS = {
    "pour": ["2.0", "brownnoise", "bandpass", "700", "0.6q", "tremolo", "9", "35", "gain", "6"],
    "stir": ["2.0", "pinknoise", "bandpass", "1200", "1q", "tremolo", "2", "80", "gain", "4"],
    "drawing": ["2.0", "whitenoise", "bandpass", "3500", "1.5q", "tremolo", "5", "70"],
}


def loop(name):
    args = LOOPS[name]
    return sox_synth(args[0], *args[1:])


def _freq(midi):
    return round(440.0 * math.pow(2.0, (midi - 69) / 12.0), 2)


def finish(out_kind):
    """The last commands: raw wave to the output file, trimmed (not loops) and normalised. out_kind: speech,
    fx, loop, music or mp3."""
    if out_kind == "music":
        return [["sox", RAW, "-C", VORBIS_QUALITY, "{out}", "norm", MUSIC_PEAK_DB]]
    if out_kind == "loop":
        return [["sox", RAW, "-C", VORBIS_QUALITY, "{out}", "norm", LOOP_PEAK_DB]]
    if out_kind == "mp3":
        return [["sox", RAW, "{tmp}/final.wav", *TRIM_SPEECH, "norm", PEAK_DB],
                ["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", "{tmp}/final.wav",
                 "-codec:a", "libmp3lame", "-q:a", MP3_QUALITY, "{out}"]]
    trim = TRIM_EFFECT if out_kind == "fx" else TRIM_SPEECH
    return [["sox", RAW, "-C", VORBIS_QUALITY, "{out}", *trim, "norm", PEAK_DB]]


def jingle(text, voice):
    """The brand jingle: the name spoken over a bell arpeggio."""
    return (chime(root=67, out="{tmp}/bells.wav") + speak(text, voice, out="{tmp}/words.wav") +
            [["sox", "{tmp}/words.wav", "{tmp}/words_late.wav", "pad", "0.35"],
             ["sox", "-m", "-v", "0.6", "{tmp}/bells.wav", "-v", "1.0", "{tmp}/words_late.wav", RAW]])
