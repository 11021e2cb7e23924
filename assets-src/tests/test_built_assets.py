"""Checks the built packages: every sound id of the table is in the sound library with a real audio file,
and every word of the dictionaries and of the letters has its card frame, picture and spoken word.

The assets folder is $QUILL_ASSETS_DIR (set by CTest), else build/assets of the source tree.
"""
import json
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
sys.path.insert(0, SOURCE)

from main import words  # noqa: E402
from sound import library  # noqa: E402

ASSETS = os.environ.get("QUILL_ASSETS_DIR") or os.path.join(os.path.dirname(SOURCE), "build", "assets")
FOOD_WORDS, ANIMAL_WORDS, LETTERS = 42, 48, 26
CARD_FRAMES = 213
BACK_FRAMES = (212, 213)
# Plausible lengths, in seconds, of each kind of sound.
LENGTHS = {"say": (0.15, 5.0), "say_cmn": (0.3, 6.0), "jingle": (0.5, 6.0), "jingle_cmn": (0.5, 6.0),
           "fx": (0.01, 3.0), "loop": (0.5, 10.0), "music": (8.0, 16.0), "stream": (0.15, 5.0)}


def load(package):
    with open(os.path.join(ASSETS, package, "package.json"), encoding="utf-8") as f:
        return json.load(f)


def duration(path):
    out = subprocess.run(["soxi", "-D", path], capture_output=True, text=True)
    return float(out.stdout) if out.returncode == 0 else None


def sound_id(word):
    return "FX_CARD_" + words.word_key(word)


class SoundLibrary(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.rows = library.read_table()
        cls.sounds = load("sound")["sounds"]
        cls.folder = os.path.join(ASSETS, "sound")

    def test_every_id_of_the_table_has_a_non_empty_file_of_sensible_length(self):
        by_id = {row["id"]: row for row in self.rows}
        for row in self.rows:
            with self.subTest(id=row["id"]):
                self.assertIn(row["id"], self.sounds)
                path = os.path.join(self.folder, self.sounds[row["id"]])
                self.assertGreater(os.path.getsize(path), 0)
                kind = by_id[row["source"]]["kind"] if row["kind"] == "alias" else row["kind"]
                low, high = LENGTHS[kind]
                seconds = duration(path)
                self.assertIsNotNone(seconds, f"{path} is not readable audio")
                self.assertTrue(low <= seconds <= high, f"{path}: {seconds:.2f} s outside {low}..{high}")

    def test_the_library_holds_nothing_but_the_table(self):
        self.assertEqual(set(self.sounds), {row["id"] for row in self.rows})

    def test_aliases_play_their_targets_file(self):
        for row in (r for r in self.rows if r["kind"] == "alias"):
            with self.subTest(id=row["id"]):
                self.assertEqual(self.sounds[row["id"]], self.sounds[row["source"]])

    def test_streamed_words_are_mp3_files(self):
        self.assertEqual(self.sounds["FX_CARD_BALL"], "mp3/ball.mp3")
        self.assertEqual(self.sounds["FX_CARD_HORSE"], "mp3/horse.mp3")

    def test_every_word_and_letter_can_be_spoken(self):
        for row in words.read_table():
            self.assertIn(sound_id(row["word"]), self.sounds, row["word"])
        for letter in "abcdefghijklmnopqrstuvwxyz":
            self.assertIn("sd_" + letter, self.sounds)

    def test_music_is_quieter_than_speech(self):
        def peak(path):
            out = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True).stderr
            return float(next(l for l in out.splitlines() if l.startswith("Maximum amplitude")).split()[-1])
        music = peak(os.path.join(self.folder, self.sounds["sd_bg_game"]))
        speech = peak(os.path.join(self.folder, self.sounds["FX_GOODJOB"]))
        self.assertLess(music, speech * 0.6)


class WordCards(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.rows = words.read_table()
        cls.doc = load("main")
        cls.symbols = cls.doc["symbols"]
        cls.card = cls.symbols["WordCard"]

    def shown_on(self, layer_name, frame):
        """The symbol a card layer shows on a frame (None when nothing)."""
        layer = next(l for l in self.card["layers"] if l["name"] == layer_name)
        shown = None
        for key in layer["keys"]:
            if key["frame"] > frame:
                break
            shown = key.get("symbol", shown)
        return shown

    def assertPictureFile(self, symbol):
        image = self.symbols[symbol]["image"]
        path = os.path.join(ASSETS, "main", image)
        self.assertGreater(os.path.getsize(path), 100, path)

    def test_the_dictionaries_have_their_sizes(self):
        parts = [row["part"] for row in self.rows]
        self.assertEqual(parts.count("food"), FOOD_WORDS)
        self.assertEqual(parts.count("animal"), ANIMAL_WORDS)
        letters = sorted(row["letter"] for row in self.rows if row["letter"])
        self.assertEqual(letters, [chr(ord("A") + i) for i in range(LETTERS)])

    def test_every_dictionary_word_has_a_card_frame_with_its_picture_and_word(self):
        for row in (r for r in self.rows if r["part"] != "letter"):
            with self.subTest(word=row["word"], frame=row["frame"]):
                picture = self.shown_on("picture", row["frame"])
                self.assertEqual(picture, words.picture_name(row))
                self.assertPictureFile(picture)
                label = self.shown_on("label", row["frame"])
                self.assertEqual(self.symbols[label]["text"], row["label"])

    def test_every_letter_word_has_a_picture(self):
        for row in (r for r in self.rows if r["letter"]):
            with self.subTest(word=row["word"]):
                self.assertPictureFile(words.picture_name(row))

    def test_card_backs_and_the_card_rests_on_its_frame(self):
        self.assertEqual(self.card["frames"], CARD_FRAMES)
        self.assertTrue(self.card.get("stopped"))
        for frame in BACK_FRAMES:
            self.assertTrue(self.shown_on("face", frame).startswith("CardBack"))
            self.assertIsNotNone(self.shown_on("picture", frame))
        self.assertEqual(self.shown_on("face", 1), "CardFace")

    def test_the_two_shrimps_have_their_own_pictures(self):
        self.assertNotEqual(self.shown_on("picture", 26), self.shown_on("picture", 156))

    def test_back_button_plays_once_and_stops(self):
        button = self.symbols["BtnBack"]
        self.assertFalse(button.get("stopped", False))
        last = button["frames"]
        self.assertGreater(last, 1)
        self.assertIn(["stop"], button["actions"][str(last)])


if __name__ == "__main__":
    unittest.main()
