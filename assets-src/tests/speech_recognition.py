"""How clearly the built sound library speaks, measured by a speech recogniser (pocketsphinx, US English).

- Words: every word sound ("FX_CARD_" ids, aliases followed) is recognised against a grammar of the app's
  whole word list; the share heard right is printed and must be at least MIN_WORD_SHARE. Words that the
  recogniser cannot tell apart even when spoken perfectly (HOMOPHONES) count as one class.
- Letters: the letter sounds ("sd_a" to "sd_z"), where the library has them, against a grammar of the 26
  letters; the share is printed.
- Lines: every other English line in free recognition with the general language model; the word error
  rate is printed.

Run with a Python that has Debian's python3-pocketsphinx: speech_recognition.py ASSETS_DIR. Exits 1 when the
word share is too low or a sound cannot be read.
"""
import json
import multiprocessing
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

from sound import library  # noqa: E402

MODEL = "/usr/share/pocketsphinx/model/en-us"
MIN_WORD_SHARE = 0.90
HOMOPHONES = [{"cola", "koala"}, {"flour", "flower"}]
LETTER_IDS = [f"sd_{c}" for c in "abcdefghijklmnopqrstuvwxyz"]
SAMPLE_RATE = "16000"


def normalise(text):
    """Lower case, hyphens as spaces, no punctuation: the form the recogniser answers in."""
    return " ".join(re.sub(r"[^a-z' ]", " ", text.lower().replace("-", " ")).split())


def same_class(heard, expected):
    return heard == expected or any(heard in c and expected in c for c in HOMOPHONES)


def spoken_rows():
    """(words, letters, lines): lists of (id, text) of the English sounds, aliases resolved to their text."""
    rows = library.read_table()
    by_id = {r["id"]: r for r in rows}
    words, letters, lines = [], [], []
    for row in rows:
        target = by_id[row["source"]] if row["kind"] == "alias" else row
        if target["kind"] not in ("say", "stream"):
            continue
        entry = (row["id"], normalise(target["source"]))
        if row["id"].startswith("FX_CARD_"):
            words.append(entry)
        elif row["id"] in LETTER_IDS:
            letters.append(entry)
        elif row["kind"] != "alias":
            lines.append(entry)
    return words, letters, lines


def dictionary():
    with open(os.path.join(MODEL, "cmudict-en-us.dict"), encoding="utf-8") as f:
        return {line.split()[0] for line in f if line.strip()}


def grammar_file(path, phrases):
    with open(path, "w", encoding="utf-8") as f:
        f.write("#JSGF V1.0;\ngrammar words;\npublic <w> = " + " | ".join(sorted(set(phrases))) + " ;\n")
    return path


_decoder = None


def _start(grammar, log):
    """Each worker's decoder: with a grammar (closed test) or the general language model (free)."""
    global _decoder
    from pocketsphinx import Decoder
    config = Decoder.default_config()
    config.set_string("-hmm", os.path.join(MODEL, "en-us"))
    config.set_string("-dict", os.path.join(MODEL, "cmudict-en-us.dict"))
    config.set_string("-logfn", log)
    if grammar:
        config.set_string("-jsgf", grammar)
    else:
        config.set_string("-lm", os.path.join(MODEL, "en-us.lm.bin"))
    _decoder = Decoder(config)


def _hear(path):
    """What the decoder hears in one sound file (decoded by sox to 16 kHz mono 16-bit), or None."""
    raw = subprocess.run(["sox", path, "-t", "raw", "-r", SAMPLE_RATE, "-c", "1", "-b", "16", "-e", "signed", "-"],
                         capture_output=True)
    if raw.returncode != 0:
        return None
    _decoder.start_utt()
    _decoder.process_raw(raw.stdout, False, True)
    _decoder.end_utt()
    hyp = _decoder.hyp()
    return normalise(hyp.hypstr) if hyp else ""


def hear_all(paths, grammar, log):
    with multiprocessing.Pool(initializer=_start, initargs=(grammar, log)) as pool:
        return pool.map(_hear, paths)


def word_errors(heard, expected):
    """Word-level edit distance."""
    h, e = heard.split(), expected.split()
    row = list(range(len(h) + 1))
    for i, ew in enumerate(e, 1):
        prev, row[0] = row[0], i
        for j, hw in enumerate(h, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (ew != hw))
    return row[len(h)]


def closed_test(name, entries, files, folder, vocabulary, log):
    """Prints and returns the share of `entries` heard as themselves (or their class) among all the texts."""
    usable = [(i, t) for i, t in entries if all(w in vocabulary for w in t.split())]
    for i, t in entries:
        if (i, t) not in usable:
            print(f"  {name}: {i} ({t!r}) has a word the recogniser's dictionary lacks; left out")
    if not usable:
        return None
    grammar = grammar_file(os.path.join(folder, f"{name}.jsgf"), [t for _, t in usable])
    heard = hear_all([files[i] for i, _ in usable], grammar, log)
    right = [same_class(h, t) for h, (_, t) in zip(heard, usable)]
    for ok, h, (i, t) in zip(right, heard, usable):
        if not ok:
            print(f"  {name}: {i} says {t!r}, heard {h!r}")
    share = sum(right) / len(usable)
    print(f"{name}: {sum(right)} of {len(usable)} heard right ({share:.1%}), closed test")
    return share


def main(assets):
    with open(os.path.join(assets, library.PACKAGE, "package.json"), encoding="utf-8") as f:
        sounds = json.load(f)["sounds"]
    folder = os.path.join(assets, library.PACKAGE)
    files = {i: os.path.join(folder, p) for i, p in sounds.items()}
    words, letters, lines = spoken_rows()
    missing = [i for i, _ in words + letters + lines if i not in files or not os.path.isfile(files[i])]
    if missing:
        print("sounds missing from the built library:", ", ".join(missing))
        return 1
    log = os.path.join(assets, "speech_recognition.log")
    vocabulary = dictionary()
    print(f"homophone classes: {', '.join('/'.join(sorted(c)) for c in HOMOPHONES)}")
    share = closed_test("words", words, files, assets, vocabulary, log)
    if letters:
        closed_test("letters", letters, files, assets, vocabulary, log)
    heard = hear_all([files[i] for i, _ in lines], None, log)
    errors = sum(word_errors(h, t) for h, (_, t) in zip(heard, lines))
    total = sum(len(t.split()) for _, t in lines)
    exact = sum(h == t for h, (_, t) in zip(heard, lines))
    for h, (i, t) in zip(heard, lines):
        if h != t:
            print(f"  lines: {i} says {t!r}, heard {h!r}")
    print(f"lines: word error rate {errors / max(total, 1):.1%} over {len(lines)} lines ({total} words), "
          f"{exact} heard exactly, free recognition")
    if share is None or share < MIN_WORD_SHARE:
        print(f"FAILED: the word share must be at least {MIN_WORD_SHARE:.0%}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.dirname(HERE)),
                                                                     "build", "assets")))
