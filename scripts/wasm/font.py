#!/usr/bin/env python3
"""Cuts the window's face down to the characters the browser build can show.

Those are the characters of the program's texts as the compiler reads them (every string and
character literal of its sources, escapes decoded), of Qt's translations of the fields' edit
menu, and what a user can type into a field: printable ASCII, and the full-width forms and
ideographic punctuation an input method writes. A character the face lacks but draws as
another (the minus sign, which this face draws as its hyphen-minus: as wide as the plus sign and
at the height of its bar) is given that glyph.

Usage: font.py FACE OUTPUT QM_FILE QM_CONTEXT SOURCE...
"""
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

sys.dont_write_bytecode = True  # nothing written beside the script, in the checkout
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import qmtexts  # noqa: E402

# What can be typed: printable ASCII; the ideographic space, comma and full stop; the full-width
# forms of ASCII.
TYPED = [chr(c) for c in range(0x20, 0x7F)] + ["\u3000", "\u3001", "\u3002"] + \
    [chr(c) for c in range(0xFF01, 0xFF5F)]
# Characters the face has no glyph of its own for, and the character whose glyph draws them.
DRAWN_AS = {"\u2212": "-"}

LITERAL = re.compile(r'''//[^\n]*|/\*.*?\*/|(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"|(?:u8|u|U|L)?'((?:[^'\\\n]|\\.)+)\'''',
                     re.S)
ESCAPE = re.compile(r'\\(u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|x[0-9A-Fa-f]+|[0-7]{1,3}|.)', re.S)
SIMPLE = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def decode(literal):
    def one(match):
        escape = match.group(1)
        if escape[0] in "uU":
            return chr(int(escape[1:], 16))
        if escape[0] == "x" or escape[0].isdigit():
            value = int(escape[1:], 16) if escape[0] == "x" else int(escape, 8)
            return chr(value) if value < 0x80 else ""
        return SIMPLE.get(escape, escape)
    return ESCAPE.sub(one, literal)


def literals(source):
    """The texts of the string and character literals of a C++ source, comments left out."""
    for match in LITERAL.finditer(source):
        text = match.group(1) if match.group(1) is not None else match.group(2)
        if text is not None:
            yield decode(text)


def main():
    face, output, qm, context, *sources = sys.argv[1:]
    characters = set(TYPED)
    for path in sources:
        with open(path, encoding="utf-8") as source:
            for text in literals(source.read()):
                characters.update(text)
    with open(qm, "rb") as translations:
        for message_context, text in qmtexts.messages(translations.read()):
            if message_context == context:
                characters.update(text)
    characters = {c for c in characters if c.isprintable()}

    font = TTFont(face, fontNumber=0, recalcTimestamp=False)
    cmap = font.getBestCmap()
    drawn_as = {c: DRAWN_AS[c] for c in characters if ord(c) not in cmap and c in DRAWN_AS}
    wanted = {ord(c) for c in characters if ord(c) in cmap} | {ord(c) for c in drawn_as.values()}
    # Qt reads the face's writing systems from its code page bits: they stay as the whole face
    # has them, or the cut face would no longer count as a Chinese one.
    options = subset.Options(prune_codepage_ranges=False, recalc_timestamp=False)
    options.drop_tables += ["BDF", "FFTM"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted)
    subsetter.subset(font)
    for table in font["cmap"].tables:
        if table.isUnicode():
            for character, drawn in drawn_as.items():
                table.cmap[ord(character)] = table.cmap[ord(drawn)]
    font.save(output)
    missing = sorted(c for c in characters if ord(c) not in cmap and c not in drawn_as)
    if missing:
        print("font.py: the face draws none of " + " ".join(f"U+{ord(c):04X}" for c in missing), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
