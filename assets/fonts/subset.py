#!/usr/bin/env python3
"""Cuts a font down to the characters the game can show, with Debian's pyftsubset.

Usage: subset.py <font in> <font out> <text folder>...

The characters kept: printable ASCII, the Latin letters of the Latin-1, Latin Extended-A and
Latin Extended Additional blocks (players' names and the cultures' number formats), general
punctuation, currency signs and a few signs, plus every character of the JSON and text files below
the given folders (tables, screen layouts). Everything else of the font is kept as it is (hinting,
kerning, layout tables), so the text the game draws stays the same to the pixel.
"""

import os
import subprocess
import sys
import tempfile

BLOCKS = [
    (0x20, 0x7E),      # ASCII
    (0xA0, 0x17F),     # Latin-1 Supplement, Latin Extended-A
    (0x1E00, 0x1EFF),  # Latin Extended Additional
    (0x2000, 0x206F),  # General Punctuation (no-break and narrow spaces, dashes, ellipsis)
    (0x20A0, 0x20CF),  # Currency Symbols
    (0x2190, 0x2193),  # arrows
    (0x2212, 0x2212),  # minus sign
    (0x221E, 0x221E),  # infinity
    (0xFFFD, 0xFFFD),  # replacement character
]
TEXT_SUFFIXES = (".json", ".txt")


def characters(folders):
    chars = set()
    for first, last in BLOCKS:
        chars.update(chr(c) for c in range(first, last + 1))
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in sorted(files):
                if not name.endswith(TEXT_SUFFIXES):
                    continue
                with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                    chars.update(c for c in f.read() if c.isprintable() and ord(c) >= 0x20)
    return chars


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    font_in, font_out, folders = argv[0], argv[1], argv[2:]
    unicodes = ",".join("U+%04X" % ord(c) for c in sorted(characters(folders)))
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(unicodes)
        list_file = f.name
    try:
        subprocess.run(
            ["pyftsubset", font_in, "--output-file=" + font_out, "--unicodes-file=" + list_file,
             "--layout-features=*", "--glyph-names", "--symbol-cmap", "--legacy-cmap",
             "--notdef-glyph", "--notdef-outline", "--recommended-glyphs", "--name-IDs=*",
             "--name-legacy", "--name-languages=*", "--hinting",
             "--drop-tables=MATH,FFTM"],
            check=True)
    finally:
        os.unlink(list_file)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
