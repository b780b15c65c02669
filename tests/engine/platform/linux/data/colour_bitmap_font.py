#!/usr/bin/env python3
"""Writes a font whose only glyph, "A", is a colour PNG in one fixed strike.

Built with fontTools, as emoji fonts are: CBDT/CBLC tables and no outlines.
Usage: colour_bitmap_font.py PNG STRIKE_PIXELS OUT.ttf
"""
import io
import sys

from fontTools.fontBuilder import FontBuilder


def line_metrics(direction, strike):
    fields = [("ascender", strike - strike // 5), ("descender", -(strike // 5)), ("widthMax", strike),
              ("caretSlopeNumerator", 0), ("caretSlopeDenominator", 0), ("caretOffset", 0),
              ("minOriginSB", 0), ("minAdvanceSB", 0), ("maxBeforeBL", strike - strike // 5),
              ("minAfterBL", -(strike // 5)), ("pad1", 0), ("pad2", 0)]
    inner = "".join('<%s value="%d"/>' % field for field in fields)
    return '<sbitLineMetrics direction="%s">%s</sbitLineMetrics>' % (direction, inner)


def main():
    png = open(sys.argv[1], "rb").read()
    strike = int(sys.argv[2])
    builder = FontBuilder(unitsPerEm=2048, isTTF=True)
    builder.setupGlyphOrder([".notdef", "A"])
    builder.setupCharacterMap({0x41: "A"})
    builder.setupHorizontalMetrics({".notdef": (2048, 0), "A": (2048, 0)})
    builder.setupHorizontalHeader(ascent=1638, descent=-410)
    builder.setupNameTable({"familyName": "Colour Strike", "styleName": "Regular"})
    builder.setupOS2()
    builder.setupPost()
    builder.setupMaxp()
    font = builder.font
    font["maxp"].tableVersion = 0x00005000  # no outlines
    tables = """<?xml version="1.0" encoding="UTF-8"?>
<ttFont>
  <CBDT>
    <header version="3.0"/>
    <strikedata index="0">
      <cbdt_bitmap_format_17 name="A">
        <SmallGlyphMetrics>
          <height value="{s}"/><width value="{s}"/><BearingX value="0"/>
          <BearingY value="{a}"/><Advance value="{s}"/>
        </SmallGlyphMetrics>
        <rawimagedata>{data}</rawimagedata>
      </cbdt_bitmap_format_17>
    </strikedata>
  </CBDT>
  <CBLC>
    <header version="3.0"/>
    <strike index="0">
      <bitmapSizeTable>
        {hori}{vert}
        <colorRef value="0"/><startGlyphIndex value="1"/><endGlyphIndex value="1"/>
        <ppemX value="{s}"/><ppemY value="{s}"/><bitDepth value="32"/><flags value="1"/>
      </bitmapSizeTable>
      <eblc_index_sub_table_1 imageFormat="17" firstGlyphIndex="1" lastGlyphIndex="1">
        <glyphLoc name="A"/>
      </eblc_index_sub_table_1>
    </strike>
  </CBLC>
</ttFont>
""".format(s=strike, a=strike - strike // 5, data=png.hex(), hori=line_metrics("hori", strike),
           vert=line_metrics("vert", strike))
    font.importXML(io.StringIO(tables))
    font.save(sys.argv[3])


if __name__ == "__main__":
    main()
