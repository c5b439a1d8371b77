"""Income chips, the gene-fragment gift and the cards of the shop and the bag.

The chips are circuit boards in the colour of their multiple (x2 green, x4 blue, x10 purple,
x50 gold) with the multiple written on a badge; the rasteriser has no text, so the figures are
stroked paths from a small digit set."""

from svgkit import Doc, circle, ellipse, group, path, polygon, rect, star_points

INK = "#3a2410"

# Strokes of each glyph in a 10 x 16 box (x grows right, y down).
GLYPHS = {
    "0": ["M5 0 Q0 0 0 8 Q0 16 5 16 Q10 16 10 8 Q10 0 5 0 Z"],
    "1": ["M1.5 3.5 L5.5 0 V16", "M1.5 16 H9.5"],
    "2": ["M0.5 4 Q1 0 5 0 Q10 0 9.5 4.5 Q9 7.5 0.5 16 H10"],
    "4": ["M7.5 16 V0 L0 11 H10"],
    "5": ["M9.5 0 H1.5 L0.5 7 Q4 5 7.5 6.5 Q10.5 8.5 10 11.5 Q9 16 4.5 16 Q1.5 16 0 14"],
    "x": ["M0.5 6 L9.5 16", "M9.5 6 L0.5 16"],
}
GLYPH_ADVANCE = 12


def label(text, x, y, height, color="#ffffff", outline=INK):
    """`text` centred on (x, y), `height` tall: an outline stroke under the glyph's stroke."""
    scale = height / 16.0
    width = (len(text) * GLYPH_ADVANCE - 2) * scale
    left = x - width / 2
    top = y - height / 2
    out = []
    for stroke_color, stroke_width in ((outline, 6.5), (color, 3.2)):
        for i, ch in enumerate(text):
            transform = f"translate({left + i * GLYPH_ADVANCE * scale:.1f} {top:.1f}) scale({scale:.3f})"
            strokes = [path(d, fill="none", stroke=stroke_color, stroke_width=stroke_width, stroke_linecap="round",
                            stroke_linejoin="round") for d in GLYPHS[ch]]
            out.append(group(strokes, transform=transform))
    return out


CHIPS = {
    # name: (board, board edge, label)
    "x2": ("#46b878", "#1f6a40", "x2"),
    "x4": ("#4a9ee8", "#1d5a9a", "x4"),
    "x10": ("#a56ee0", "#5a2e96", "x10"),
    "x50": ("#f2b43a", "#a8640e", "x50"),
}


def _board(d, board, edge):
    d.add(ellipse(60, 112, 42, 7, fill="#000000", opacity=0.18))
    for i in range(4):
        p = 33 + i * 18
        for x1, y1, x2, y2 in ((p, 12, p, 24), (p, 96, p, 108), (12, p, 24, p), (96, p, 108, p)):
            d.add(path(f"M{x1} {y1} L{x2} {y2}", stroke="#d9a13a", stroke_width=7, stroke_linecap="round"))
    d.add(rect(20, 20, 80, 80, 15, fill=edge))
    d.add(rect(25, 24, 70, 70, 11, fill=board))
    d.add(rect(29, 27, 62, 10, 5, fill="#ffffff", opacity=0.28))
    for x, y in ((34, 84), (86, 84), (34, 44), (86, 44)):
        d.add(circle(x, y, 3, fill="#ffffff", opacity=0.35))


def chip(name):
    board, edge, text = CHIPS[name]
    d = Doc(120, 120)
    _board(d, board, edge)
    height = 30 if len(text) == 2 else 24
    d.add(label(text, 60, 62, height))
    return d.save(f"booster_chip_{name}")


def chip_video():
    """The video booster: a red board with a play sign and its x2."""
    d = Doc(120, 120)
    _board(d, "#ef6a50", "#9a2a1a")
    d.add(circle(60, 50, 15, fill="#ffffff"))
    d.add(polygon([(55, 42), (55, 58), (68, 50)], fill="#ef6a50"))
    d.add(label("x2", 60, 80, 16))
    return d.save("booster_chip_video")


def gene_gift():
    """A gift box with a gene fragment (the teal gem of the fragment counter) on its lid."""
    d = Doc(120, 120)
    d.add(ellipse(60, 110, 42, 7, fill="#000000", opacity=0.18))
    d.add(rect(20, 54, 80, 52, 8, fill="#9b5de5", stroke=INK, stroke_width=4))
    d.add(rect(14, 42, 92, 20, 6, fill="#b980f0", stroke=INK, stroke_width=4))
    d.add(rect(53, 42, 14, 64, 2, fill="#ffd23f", stroke=INK, stroke_width=3))
    gem = [(60, 8), (80, 22), (72, 42), (48, 42), (40, 22)]
    d.add(polygon(gem, fill="#38c6c4", stroke="#1a6e6c", stroke_width=3, stroke_linejoin="round"))
    d.add(polygon([(60, 8), (66, 22), (54, 22)], fill="#ffffff", opacity=0.5))
    d.add(polygon(star_points(92, 20, 8, 3.5), fill="#fff6a0"))
    return d.save("booster_gene_gift")


def shop_item_card():
    d = Doc(300, 400)
    d.add(rect(6, 12, 288, 384, 30, fill="#000000", opacity=0.16))
    d.add(rect(4, 4, 292, 384, 30, fill="#c98a52"))
    d.add(rect(12, 12, 276, 368, 24, fill="#fff4dc"))
    d.add(rect(12, 12, 276, 220, 24, fill=d.linear([(0, "#fff9ea"), (100, "#ffe7b8")])))
    return d.save("shop_item_card")


def bag_slot():
    d = Doc(170, 200)
    d.add(rect(4, 10, 162, 186, 24, fill="#000000", opacity=0.16))
    d.add(rect(4, 4, 162, 186, 24, fill="#c98a52"))
    d.add(rect(10, 10, 150, 174, 20, fill="#fff4dc"))
    return d.save("booster_bag_slot")


def hot_badge():
    """The highlight of a good offer: a burst with a heart."""
    d = Doc(110, 110)
    d.add(polygon(star_points(55, 55, 52, 40, n=12), fill="#e8513e", stroke="#9c2219", stroke_width=3))
    d.add(path("M55 78 C30 62 30 40 44 36 C50 34 54 38 55 42 C56 38 60 34 66 36 C80 40 80 62 55 78 Z",
               fill="#ffffff"))
    return d.save("booster_hot_badge")


def strip_bg():
    """The factory's booster strip: a dark pill stretched to the boosters shown."""
    d = Doc(120, 80)
    d.add(rect(2, 6, 116, 72, 36, fill="#000000", opacity=0.18))
    d.add(rect(2, 2, 116, 72, 36, fill="#4a2a12", opacity=0.78))
    d.add(rect(10, 8, 100, 14, 7, fill="#ffffff", opacity=0.12))
    return d.save("booster_strip_bg")


def build():
    return [chip("x2"), chip("x4"), chip("x10"), chip("x50"), chip_video(), gene_gift(), shop_item_card(), bag_slot(),
            hot_badge(), strip_bg()]
