#!/usr/bin/python3
"""Writes a TrueType font whose every glyph is one filled square far beyond its em.

    make_square_font.py EXTENT OUT.ttf

With unitsPerEm 16, each glyph is the square from -EXTENT to EXTENT font units around the
pen and the baseline, and advances, ascender and descender are as large: at 40 px, an
EXTENT of 2000 is a glyph of 10,000 x 10,000 pixels. Needs python3-fonttools.
"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS_PER_EM = 16


def square(extent):
    pen = TTGlyphPen(None)
    pen.moveTo((-extent, -extent))
    pen.lineTo((-extent, extent))
    pen.lineTo((extent, extent))
    pen.lineTo((extent, -extent))
    pen.closePath()
    return pen.glyph()


def main():
    extent = int(sys.argv[1])
    out = sys.argv[2]
    names = [".notdef", "square"]
    # Printable ASCII and Latin-1: every letter of the game's German texts.
    cmap = {cp: "square" for cp in list(range(0x20, 0x7F)) + list(range(0xA0, 0x100))}
    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf({name: square(extent) for name in names})
    fb.setupHorizontalMetrics({name: (2 * extent, -extent) for name in names})
    fb.setupHorizontalHeader(ascent=extent, descent=-extent)
    fb.setupNameTable({"familyName": "Square", "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=extent, sTypoDescender=-extent, usWinAscent=extent,
                usWinDescent=extent)
    fb.setupPost()
    fb.save(out)


if __name__ == "__main__":
    main()
