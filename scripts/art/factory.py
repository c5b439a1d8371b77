"""The milk factory: building, outlet, pipes, the milk column, belt, bottles, decorations,
the sale truck and the swipe hint."""

import math

from svgkit import (Doc, circle, darker, ellipse, group, lighter, path, poly_path, polygon, rect, star_points)

STEEL, STEEL_DARK, STEEL_LIGHT = "#b9c6d2", "#7d8b99", "#e6edf3"
MILK, MILK_SHADE = "#ffffff", "#e3eef7"
RED, RED_DARK = "#e8513e", "#a8321f"


def factory_building():
    """600x520. The outlet (factory_outlet, 140x110) is centred on (527, 422) from the top-left,
    over the grey socket; the belt starts under it."""
    d = Doc(600, 520)
    d.add(ellipse(300, 506, 290, 14, fill="#000000", opacity=0.16))
    # milk tank with cow spots
    d.add(rect(40, 96, 150, 404, 30, fill=d.linear([(0, "#ffffff"), (100, "#dfe7ee")], 0, 0, 100, 0)))
    d.add(ellipse(115, 100, 75, 26, fill="#eef3f7"))
    d.add(ellipse(115, 96, 75, 26, fill="#ffffff", stroke="#c9d4de", stroke_width=3))
    d.add(path("M40 170 Q70 150 96 176 Q104 210 70 220 Q50 224 40 214 Z", fill="#33302e"))
    d.add(path("M150 260 Q180 246 190 262 V330 Q168 342 150 320 Q136 290 150 260 Z", fill="#33302e"))
    d.add(ellipse(96, 390, 22, 16, fill="#33302e"))
    for y in (150, 300, 450):
        d.add(rect(40, y, 150, 8, 0, fill="#c9d4de"))
    d.add(path("M60 96 L60 40 Q60 24 76 24 H150", fill="none", stroke=STEEL_DARK, stroke_width=18,
               stroke_linecap="round"))
    d.add(path("M60 96 L60 40 Q60 24 76 24 H150", fill="none", stroke=STEEL, stroke_width=10,
               stroke_linecap="round"))
    # main hall
    d.add(rect(176, 190, 400, 310, 20, fill=darker("#fff1d6", 0.08)))
    d.add(rect(176, 184, 400, 310, 20, fill=d.linear([(0, "#fff8ea"), (100, "#f6e2bd")])))
    d.add(rect(176, 440, 400, 54, 0, fill="#d9b98a"))
    for x in range(176, 576, 40):
        d.add(rect(x, 440, 3, 54, 0, fill="#c6a273"))
    # roof with scalloped awning
    d.add(polygon([(156, 196), (236, 96), (516, 96), (596, 196)], fill=RED_DARK))
    d.add(polygon([(160, 190), (238, 92), (514, 92), (592, 190)], fill=d.linear([(0, "#ff7a5c"), (100, RED)])))
    for x in range(160, 592, 36):
        d.add(path(f"M{x} 188 A18 18 0 0 0 {x + 36} 188 Z", fill="#ffffff" if (x // 36) % 2 else RED))
    d.add(rect(238, 92, 276, 10, 5, fill="#ffffff", opacity=0.4))
    # sign board (the name is the scene's text, if any)
    d.add(rect(290, 46, 172, 60, 18, fill="#7a4a24"))
    d.add(rect(296, 40, 160, 60, 16, fill=d.linear([(0, "#ffc24b"), (100, "#f08a24")])))
    d.add(path("M340 70 C340 52 360 46 376 60 C392 46 412 52 412 70 C412 84 376 96 376 96 C376 96 340 84 340 70 Z",
               fill="#ffffff", opacity=0.9))
    # windows
    for x in (198, 294):
        d.add(rect(x, 232, 84, 84, 16, fill="#7a4a24"))
        d.add(rect(x + 6, 238, 72, 72, 12, fill=d.linear([(0, "#bfe8ff"), (100, "#7cc6ee")])))
        d.add(rect(x + 40, 238, 4, 72, 0, fill="#7a4a24"))
        d.add(polygon([(x + 12, 300), (x + 28, 244), (x + 40, 244), (x + 24, 300)], fill="#ffffff", opacity=0.45))
        d.add(rect(x - 4, 314, 92, 12, 6, fill="#b97a45"))
    # door
    d.add(rect(390, 262, 78, 178, 16, fill="#7a4a24"))
    d.add(rect(396, 268, 66, 172, 12, fill=d.linear([(0, "#c98a52"), (100, "#a9693a")])))
    d.add(circle(450, 360, 6, fill="#ffd23f"))
    d.add(rect(406, 280, 46, 46, 10, fill="#bfe8ff"))
    # socket of the outlet
    d.add(rect(478, 392, 98, 60, 14, fill=STEEL_DARK))
    d.add(circle(527, 300, 30, fill="#ffffff", stroke="#e8c27a", stroke_width=6))
    d.add(path("M527 280 C533 292 542 302 542 310 A15 15 0 0 1 512 310 C512 302 521 292 527 280 Z",
               fill="#bfe8ff"))
    return d.save("factory_building")


def factory_outlet():
    """140x110; scaled in x by the engine when a bottle comes out: its pivot is the centre."""
    d = Doc(140, 110)
    d.add(rect(6, 14, 128, 90, 22, fill="#000000", opacity=0.18))
    d.add(rect(4, 6, 132, 88, 22, fill=STEEL_DARK))
    d.add(rect(8, 6, 124, 80, 20, fill=d.linear([(0, STEEL_LIGHT), (100, STEEL)])))
    d.add(rect(28, 40, 84, 46, 14, fill="#4a5663"))
    d.add(rect(34, 44, 72, 10, 5, fill="#2e3944"))
    d.add(rect(22, 14, 96, 10, 5, fill="#ffffff", opacity=0.6))
    for x in (18, 122):
        d.add(circle(x, 30, 5, fill=STEEL_DARK))
    return d.save("factory_outlet")


def milk_tube():
    """40x200; tiles vertically (the joints sit on the top and bottom edges)."""
    d = Doc(40, 200)
    d.add(rect(6, 0, 28, 200, 0, fill=d.linear([(0, STEEL_DARK), (35, STEEL_LIGHT), (100, STEEL_DARK)], 0, 0, 100, 0)))
    d.add(rect(13, 0, 14, 200, 0, fill=MILK, opacity=0.85))
    d.add(rect(14, 0, 4, 200, 0, fill="#ffffff"))
    for y in (0, 200):
        d.add(rect(2, y - 10, 36, 20, 4, fill=d.linear([(0, STEEL), (50, STEEL_LIGHT), (100, STEEL_DARK)], 0, 0, 100, 0)))
    return d.save("milk_tube")


def milk_column():
    """The milk inside the column, 80x400: the engine scales it up from the bottom edge."""
    d = Doc(80, 400)
    d.add(rect(0, 0, 80, 400, 24, fill=d.linear([(0, MILK_SHADE), (40, MILK), (100, "#d6e6f2")], 0, 0, 100, 0)))
    d.add(rect(14, 12, 12, 376, 6, fill="#ffffff"))
    d.save("milk_column")
    g = Doc(100, 420)
    g.add(rect(4, 14, 96, 406, 34, fill="#000000", opacity=0.15))
    g.add(rect(0, 0, 100, 420, 34, fill="none", stroke=STEEL_DARK, stroke_width=14))
    g.add(rect(0, 0, 100, 420, 34, fill="none", stroke=STEEL, stroke_width=8))
    g.add(rect(10, 10, 80, 400, 26, fill="#bfe8ff", opacity=0.18))
    g.add(rect(66, 30, 10, 360, 5, fill="#ffffff", opacity=0.5))
    for y in range(60, 400, 60):
        g.add(rect(10, y, 20, 4, 2, fill=STEEL_DARK, opacity=0.6))
    g.save("milk_column_glass")
    return ["milk_column", "milk_column_glass"]


def belt_strip():
    """600x60; tiles horizontally: cleats every 60 px, ten across."""
    d = Doc(600, 60)
    d.add(rect(0, 0, 600, 60, 0, fill="#3f4650"))
    d.add(rect(0, 0, 600, 8, 0, fill="#5c6570"))
    d.add(rect(0, 52, 600, 8, 0, fill="#2a2f36"))
    for x in range(0, 600, 60):
        d.add(rect(x + 24, 10, 12, 40, 4, fill="#2c3138"))
        d.add(rect(x + 26, 12, 4, 36, 2, fill="#6a7480"))
    return d.save("belt_strip")


def belt_roller():
    d = Doc(60, 60)
    d.add(circle(30, 32, 28, fill="#000000", opacity=0.2))
    d.add(circle(30, 30, 28, fill=STEEL_DARK))
    d.add(circle(30, 30, 23, fill=d.linear([(0, STEEL_LIGHT), (100, STEEL)])))
    for a in range(0, 360, 60):
        r = math.radians(a)
        d.add(path(f"M30 30 L{30 + 19 * math.cos(r):.1f} {30 + 19 * math.sin(r):.1f}", stroke=STEEL_DARK,
                   stroke_width=4, stroke_linecap="round"))
    d.add(circle(30, 30, 7, fill="#4a5663"))
    d.add(circle(28, 28, 2.5, fill="#ffffff"))
    return d.save("belt_roller")


BOTTLE = ("M34 4 H56 V26 Q78 40 78 62 V150 Q78 166 62 166 H28 Q12 166 12 150 V62 Q12 40 34 26 Z")
MILK_SHAPE = ("M36 30 H54 Q72 44 72 64 V148 Q72 160 60 160 H30 Q18 160 18 148 V64 Q18 44 36 30 Z")


def bottles():
    """90x170 each, drawn in the same frame so bottle_milk lies exactly over bottle_empty."""
    e = Doc(90, 170)
    e.add(path(BOTTLE, fill="#dff1ff", opacity=0.55))
    e.add(path(BOTTLE, fill="none", stroke="#7fa8c8", stroke_width=4, stroke_linejoin="round"))
    e.add(rect(30, 0, 30, 14, 4, fill="#3c8be0"))
    e.add(rect(20, 60, 8, 80, 4, fill="#ffffff", opacity=0.8))
    e.save("bottle_empty")
    m = Doc(90, 170)
    m.add(path(MILK_SHAPE, fill=m.linear([(0, MILK), (100, MILK_SHADE)], 0, 0, 100, 0)))
    m.add(rect(24, 96, 42, 34, 8, fill="#3c8be0"))
    m.add(ellipse(45, 113, 10, 8, fill="#ffffff"))
    m.save("bottle_milk")
    f = Doc(90, 170)
    f.add(path(BOTTLE, fill="#dff1ff"))
    f.add(path(MILK_SHAPE, fill=f.linear([(0, MILK), (100, MILK_SHADE)], 0, 0, 100, 0)))
    f.add(rect(24, 96, 42, 34, 8, fill="#3c8be0"))
    f.add(ellipse(45, 113, 10, 8, fill="#ffffff"))
    f.add(path(BOTTLE, fill="none", stroke="#7fa8c8", stroke_width=4, stroke_linejoin="round"))
    f.add(rect(30, 0, 30, 14, 4, fill="#3c8be0"))
    f.add(rect(20, 60, 8, 80, 4, fill="#ffffff", opacity=0.8))
    f.save("bottle_full")
    return ["bottle_empty", "bottle_milk", "bottle_full"]


def deco_tree():
    d = Doc(220, 300)
    d.add(ellipse(110, 290, 80, 9, fill="#000000", opacity=0.16))
    d.add(path("M96 290 L100 190 Q110 180 120 190 L124 290 Z", fill="#8a5a32"))
    d.add(rect(104, 200, 5, 80, 2, fill="#b07a45"))
    for x, y, r, c in ((70, 170, 56, "#4f9a34"), (150, 168, 54, "#4f9a34"), (110, 110, 76, "#5da63c"),
                       (70, 140, 50, "#6cb845"), (148, 132, 52, "#6cb845"), (104, 84, 56, "#86c95a")):
        d.add(circle(x, y, r, fill=c))
    d.add(ellipse(86, 62, 26, 14, fill="#ffffff", opacity=0.25))
    for x, y in ((70, 130), (140, 110), (120, 170), (90, 90)):
        d.add(circle(x, y, 9, fill="#ff5a4e"))
        d.add(circle(x - 3, y - 3, 3, fill="#ffffff", opacity=0.6))
    return d.save("factory_deco_tree")


def deco_barrel():
    d = Doc(120, 150)
    d.add(ellipse(60, 142, 52, 7, fill="#000000", opacity=0.16))
    d.add(path("M14 20 Q6 75 14 130 Q60 146 106 130 Q114 75 106 20 Q60 6 14 20 Z",
               fill=d.linear([(0, "#8a5a32"), (45, "#c98a52"), (100, "#7a4a24")], 0, 0, 100, 0)))
    for y in (34, 116):
        d.add(path(f"M10 {y} Q60 {y + 12} 110 {y}", fill="none", stroke="#5a6470", stroke_width=8))
    d.add(ellipse(60, 20, 46, 12, fill="#6f4424"))
    d.add(ellipse(60, 20, 38, 8, fill="#ffffff"))
    d.add(ellipse(52, 18, 14, 3, fill="#ffffff", opacity=0.9))
    for x in (40, 60, 80):
        d.add(path(f"M{x} 30 Q{x + (x - 60) * 0.2} 75 {x} 124", fill="none", stroke="#6f4424", stroke_width=2,
                   opacity=0.5))
    return d.save("factory_deco_barrel")


def sell_truck():
    """420x260, facing right; bottles arrive at the open cargo door on the left, at about (60, 150)."""
    d = Doc(420, 260)
    d.add(ellipse(210, 246, 200, 12, fill="#000000", opacity=0.18))
    # cargo box with a cow-spot coat
    d.add(rect(20, 40, 270, 170, 22, fill="#dfe7ee"))
    d.add(rect(20, 34, 270, 170, 22, fill=d.linear([(0, "#ffffff"), (100, "#eef3f7")])))
    d.add(path("M120 34 H200 Q196 70 160 76 Q126 72 120 34 Z", fill="#33302e"))
    d.add(ellipse(240, 140, 30, 22, fill="#33302e"))
    d.add(ellipse(100, 170, 18, 14, fill="#33302e"))
    d.add(rect(20, 100, 270, 30, 0, fill="#3c8be0"))
    d.add(rect(20, 104, 270, 6, 0, fill="#ffffff", opacity=0.4))
    d.add(rect(20, 34, 44, 170, 14, fill="#c9d4de"))
    d.add(rect(28, 44, 28, 150, 8, fill="#7d8b99"))
    # cab
    d.add(path("M290 80 H350 Q372 80 382 104 L404 150 Q408 160 408 172 V204 H290 Z", fill=darker(RED, 0.15)))
    d.add(path("M290 74 H350 Q372 74 382 98 L404 144 Q408 154 408 166 V198 H290 Z", fill=d.linear([(0, "#ff7a5c"), (100, RED)])))
    d.add(path("M306 90 H346 Q362 90 370 108 L384 140 H306 Z", fill=d.linear([(0, "#bfe8ff"), (100, "#7cc6ee")])))
    d.add(polygon([(316, 134), (332, 96), (342, 96), (326, 134)], fill="#ffffff", opacity=0.45))
    d.add(rect(392, 170, 20, 14, 5, fill="#ffe066"))
    d.add(rect(286, 196, 126, 14, 7, fill="#7d8b99"))
    for x in (96, 340):
        d.add(circle(x, 212, 32, fill="#2e3338"))
        d.add(circle(x, 212, 16, fill="#c9d4de"))
        d.add(circle(x, 212, 6, fill="#7d8b99"))
    return d.save("sell_truck")


def speed_arrows():
    d = Doc(300, 120)
    for i, op in enumerate((0.5, 0.75, 1.0)):
        x = 20 + i * 88
        pts = [(x, 14), (x + 52, 14), (x + 100, 60), (x + 52, 106), (x, 106), (x + 46, 60)]
        d.add(polygon([(px, py + 5) for px, py in pts], fill="#000000", opacity=0.15 * op))
        d.add(group([polygon(pts, fill="#ffd23f", stroke="#e38b17", stroke_width=4, stroke_linejoin="round"),
                     polygon([(x + 6, 18), (x + 50, 18), (x + 90, 56), (x + 44, 56)], fill="#ffffff", opacity=0.35)],
                    opacity=op))
    return d.save("speed_arrows")


def build():
    return ([factory_building(), factory_outlet(), milk_tube(), belt_strip(), belt_roller(), deco_tree(),
             deco_barrel(), sell_truck(), speed_arrows()] + milk_column() + bottles())
