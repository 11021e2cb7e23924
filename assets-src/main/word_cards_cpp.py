"""Writes the app's word cards, derived from the one word list (words.tsv), as a C++ source file: every row
with a card frame, in table order, as {frame, word, part}. Usage: word_cards_cpp.py OUT.cpp"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from main.words import read_table  # noqa: E402


def cpp_text(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main(out):
    rows = [row for row in read_table() if row["frame"] is not None]
    lines = [
        "// Made at build time by assets-src/main/word_cards_cpp.py from assets-src/main/words.tsv; edit that.",
        '#include "vo/WordCards.h"',
        "",
        "const WordCard kWordCards[] = {",
    ]
    lines += [f"    {{{row['frame']}, {cpp_text(row['word'])}, {cpp_text(row['part'])}}}," for row in rows]
    lines += ["};", "const size_t kWordCardCount = sizeof(kWordCards) / sizeof(kWordCards[0]);", ""]
    text = "\n".join(lines)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    old = open(out, encoding="utf-8").read() if os.path.exists(out) else None
    if old != text:
        with open(out, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main(sys.argv[1])
