"""The looping pieces of music (three backgrounds and the memory cards' tune), written as chords and a tune
and played by sox.

Each piece is eight bars of four beats: a plucked bass on beats 1 and 3, chord tones in eighth notes, and a
melody in eighth-note steps ("-" holds the previous note). The loop is exactly eight bars long, so its end
meets its start.
"""
from . import recipes

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORDS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10)}
BARS = 8
BEATS_PER_BAR = 4
ARPEGGIO = (0, 1, 2, 1, 0, 1, 2, 1)  # chord-tone index per eighth note
BASS_GAIN_DB = -4
ARPEGGIO_GAIN_DB = -9
MELODY_GAIN_DB = 0

TUNES = {
    "sd_bg_game": {
        "bpm": 150, "key": 60,
        "chords": "C G Am F C F G C",
        "melody": "E5 - G5 - E5 D5 C5 - | D5 - B4 - G4 - - - | C5 - E5 - A5 - G5 - | F5 E5 D5 - C5 - A4 - |"
                  "E5 - G5 - C6 - B5 A5 | A5 - F5 - C5 - A4 - | B4 C5 D5 - G5 - F5 D5 | C5 - - - G4 - C5 - |",
    },
    "sd_bg_game1": {
        "bpm": 140, "key": 62,
        "chords": "D Bm G A D G A D",
        "melody": "F#5 - A5 - F#5 - D5 - | D5 - F#5 - B5 - A5 - | G5 - B5 - D5 - G5 - | E5 - C#5 - A4 - C#5 - |"
                  "F#5 - E5 F#5 A5 - F#5 - | G5 - B5 - G5 - D5 - | E5 F#5 G5 - E5 - C#5 - | D5 - - - A4 - D5 - |",
    },
    "sd_bg_game2": {
        "bpm": 156, "key": 65,
        "chords": "F Dm Bb C F Bb C7 F",
        "melody": "A5 - C6 - A5 - F5 - | F5 - A5 - D5 - F5 - | D5 - F5 - Bb5 - A5 G5 | G5 - E5 - C5 - E5 - |"
                  "F5 - A5 - C6 - A5 - | Bb5 - A5 - G5 - F5 - | E5 - G5 - Bb5 - G5 - | F5 - - - C5 - F5 - |",
    },
    # The memory cards shuffling about: quick and bouncy.
    "fanpai_shuffle": {
        "bpm": 184, "key": 67,
        "chords": "G C D G G C D G",
        "melody": "G5 A5 B5 - D6 - B5 - | C6 - E5 - G5 - E5 - | F#5 A5 D6 - A5 - F#5 - | G5 - D5 - B4 - D5 - |"
                  "B5 A5 G5 - B5 - D6 - | E6 - C6 - G5 - E5 - | A5 B5 C6 - A5 - F#5 - | G5 - - - D5 - G5 - |",
    },
}


def _midi(name):
    """MIDI number of a note name such as "C5", "F#4" or "Bb3"."""
    pitch = NOTE_NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        pitch, rest = pitch + 1, rest[1:]
    elif rest.startswith("b"):
        pitch, rest = pitch - 1, rest[1:]
    return 12 * (int(rest) + 1) + pitch


def _chord(name):
    """(root MIDI number in octave 3, intervals) of a chord name such as "Am", "Bb" or "C7"."""
    root = name[0] + ("#" if name[1:2] == "#" else "b" if name[1:2] == "b" else "")
    kind = name[len(root):]
    return _midi(root + "3"), CHORDS[kind]


def _parts(tune):
    beat = 60.0 / tune["bpm"]
    eighth = beat / 2
    length = BARS * BEATS_PER_BAR * beat
    bass, arpeggio, melody = [], [], []
    for bar, name in enumerate(tune["chords"].split()):
        root, intervals = _chord(name)
        start = bar * BEATS_PER_BAR * beat
        bass += [(start, recipes._freq(root - 12)), (start + 2 * beat, recipes._freq(root - 12 + 7))]
        for step, index in enumerate(ARPEGGIO):
            arpeggio.append((start + step * eighth, recipes._freq(root + 12 + intervals[index % len(intervals)])))
    tokens = [t for t in tune["melody"].replace("|", " ").split()]
    for step, token in enumerate(tokens):
        if token != "-":
            melody.append((step * eighth, recipes._freq(_midi(token))))
    return length, bass, arpeggio, melody


def commands(music_id):
    """The commands that leave the piece's raw wave at {tmp}/raw.wav."""
    length, bass, arpeggio, melody = _parts(TUNES[music_id])
    length = round(length, 4)
    return (recipes.notes_at("pluck", bass, length, "{tmp}/bass.wav", BASS_GAIN_DB) +
            recipes.notes_at("pluck", arpeggio, length, "{tmp}/chords.wav", ARPEGGIO_GAIN_DB) +
            recipes.notes_at("pluck", melody, length, "{tmp}/tune.wav", MELODY_GAIN_DB) +
            [["sox", "-m", "{tmp}/bass.wav", "{tmp}/chords.wav", "{tmp}/tune.wav", recipes.RAW,
              "reverb", "25", "trim", "0", str(length)]])
