"""A page of text for the help and credits screens: headings and paragraphs
one under the other in a 312-point column, the page as tall as its text (the
scroll view takes its size from the page's root)."""

from screen_kit import label, sized_root, text_height

WIDTH = 312
MARGIN = 12
HEADING = 14
BODY = 11
GAP = 14


def page(sections, top=10, bottom=14, heading_tint="jelly_yellow"):
    """sections: (heading, paragraph) pairs; either may be empty."""
    placed = []
    y = top
    for heading, paragraph in sections:
        if heading:
            placed.append((heading, HEADING, y, heading_tint))
            y += text_height(heading, HEADING, WIDTH - 2 * MARGIN) + 4
        if paragraph:
            placed.append((paragraph, BODY, y, "ui_text"))
            y += text_height(paragraph, BODY, WIDTH - 2 * MARGIN)
        y += GAP
    height = int(y + bottom)
    labels = [label(words, points, WIDTH / 2.0, height - at, at=(0.5, 1), tint=tint,
                    box=(WIDTH - 2 * MARGIN, 0)) for words, points, at, tint in placed]
    return sized_root(WIDTH, height, labels)
