"""The treasure hunt: the scrolling map with its dotted trail, the opened chests, the mark on a
chest already taken, and the reward cards (front, bonus front, back)."""

import math
import random

from svgkit import Doc, circle, darker, ellipse, lighter, path, polygon, rect, star_points
from extras import CHESTS, INK, chest_stars

SAND, SAND_DARK, WATER, TREE, TREE_DARK = "#f1d99a", "#d9b86a", "#7cc6ee", "#4f9a34", "#2f6a20"


def hill(x, y, w, h, colour):
    return path(f"M{x - w / 2:.1f} {y:.1f} Q{x:.1f} {y - h * 2:.1f} {x + w / 2:.1f} {y:.1f} Z", fill=colour)


def palm(x, y, s):
    out = [path(f"M{x:.1f} {y:.1f} Q{x + 6 * s:.1f} {y - 30 * s:.1f} {x + 2 * s:.1f} {y - 58 * s:.1f}",
                fill="none", stroke="#8a5a32", stroke_width=7 * s, stroke_linecap="round")]
    for a in (-150, -110, -60, -20):
        r = math.radians(a)
        tx, ty = x + 2 * s + 34 * s * math.cos(r), y - 58 * s + 34 * s * math.sin(r) + 14 * s
        out.append(path(f"M{x + 2 * s:.1f} {y - 58 * s:.1f} Q{(x + tx) / 2:.1f} {ty - 22 * s:.1f} {tx:.1f} {ty:.1f}",
                        fill="none", stroke=TREE, stroke_width=9 * s, stroke_linecap="round"))
    return out


def treasure_map():
    """1080x640, tiles horizontally: a sandy island trail between water, hills and palms. Pieces
    near the left or right edge are drawn once more one period over, so the scroll has no seam."""
    W, H = 1080, 640
    d = Doc(W, H)
    rng = random.Random(12)
    d.add(rect(0, 0, W, H, fill=SAND))
    for x0 in (0, W):
        d.add(path(f"M{x0 - W / 2:.1f} 0 H{x0 + W / 2:.1f} V120 Q{x0 + W / 4:.1f} 170 {x0:.1f} 120 "
                   f"Q{x0 - W / 4:.1f} 70 {x0 - W / 2:.1f} 120 Z", fill=WATER, opacity=0.85))
    for _ in range(40):
        x, y, r = rng.uniform(0, W), rng.uniform(180, H), rng.uniform(4, 12)
        for px in (x - W, x, x + W):
            d.add(ellipse(px, y, r * 1.6, r, fill=SAND_DARK, opacity=0.5))
    for i in range(6):
        x = i * W / 6 + 60
        for px in (x - W, x, x + W):
            d.add(hill(px, 230, 220, 60, lighter(TREE, 0.25)))
    for i in range(5):
        x, s = i * W / 5 + 90, rng.uniform(0.9, 1.2)
        for px in (x - W, x, x + W):
            d.add(palm(px, 250, s))
    # the trail: one dash per step along a gentle wave that repeats every width
    for i in range(36):
        x = i * W / 36 + 8
        y = 470 + 40 * math.sin(2 * math.pi * x / W * 2)
        d.add(ellipse(x, y, 14, 7, fill="#b0703c", opacity=0.85))
    for x in (260, 800):
        y = 470 + 40 * math.sin(2 * math.pi * x / W * 2) - 50
        d.add(path(f"M{x - 16} {y - 16} L{x + 16} {y + 16} M{x + 16} {y - 16} L{x - 16} {y + 16}",
                   stroke="#c0392b", stroke_width=9, stroke_linecap="round"))
    for _ in range(16):
        x, y = rng.uniform(20, W - 20), rng.uniform(560, H - 10)
        d.add(polygon(star_points(x, y, 6, 2.5), fill="#ffffff", opacity=0.6))
    return d.save("treasure_map")


def chests_open():
    """The chests of extras.py with the lid thrown back and light rising from inside."""
    made = []
    for level, (wood, band, gem) in enumerate(CHESTS):
        d = Doc(200, 180)
        d.add(ellipse(100, 170, 86, 9, fill="#000000", opacity=0.18))
        d.add(path("M20 26 Q100 -6 180 26 L170 70 Q100 52 30 70 Z", fill=darker(wood, 0.1), stroke=INK,
                   stroke_width=5, stroke_linejoin="round"))
        d.add(path("M40 36 Q100 14 160 36", fill="none", stroke=band, stroke_width=8, stroke_linecap="round"))
        d.add(ellipse(100, 84, 80, 16, fill=d.radial([(0, "#fffbe0"), (70, "#ffe27a"), (100, "#ffd23f")])))
        for a in range(-60, 61, 30):
            r = math.radians(a - 90)
            d.add(path(f"M100 84 L{100 + 90 * math.cos(r - 0.08):.1f} {84 + 90 * math.sin(r - 0.08):.1f} "
                       f"L{100 + 90 * math.cos(r + 0.08):.1f} {84 + 90 * math.sin(r + 0.08):.1f} Z",
                       fill="#fff3a0", opacity=0.55))
        d.add(rect(16, 84, 168, 82, 14, fill=darker(wood, 0.15), stroke=INK, stroke_width=5))
        for x in (40, 146):
            d.add(rect(x, 84, 14, 82, 3, fill=band, stroke=darker(band, 0.3), stroke_width=2.5))
        d.add(rect(82, 84, 36, 32, 8, fill=band, stroke=darker(band, 0.3), stroke_width=3))
        d.add(circle(100, 98, 8, fill=gem, stroke=darker(gem, 0.3), stroke_width=2))
        d.add(chest_stars(level))
        made.append(d.save(f"chest_open_{level}"))
    return made


def chest_taken():
    """Laid over a chest already opened: a dim disc with a tick."""
    d = Doc(160, 160)
    d.add(circle(80, 80, 76, fill="#2a2a2a", opacity=0.55))
    d.add(path("M46 82 L70 106 L116 56", fill="none", stroke="#9be86a", stroke_width=16, stroke_linecap="round",
               stroke_linejoin="round"))
    return d.save("chest_taken")


def card(name, top, bottom, edge):
    d = Doc(260, 340)
    d.add(rect(6, 12, 248, 322, 26, fill="#000000", opacity=0.2))
    d.add(rect(4, 4, 252, 322, 26, fill=d.linear([(0, top), (100, bottom)]), stroke=edge, stroke_width=6))
    d.add(rect(20, 20, 220, 190, 18, fill="#ffffff", opacity=0.35))
    return d.save(name)


def chest_card_back():
    d = Doc(260, 340)
    d.add(rect(4, 4, 252, 322, 26, fill=d.linear([(0, "#ffb347"), (100, "#d0641a")]), stroke="#8a3c0a",
               stroke_width=6))
    d.add(rect(22, 22, 216, 286, 18, fill="none", stroke="#ffe0a0", stroke_width=5, opacity=0.8))
    d.add(polygon(star_points(130, 165, 62, 26), fill="#ffe27a", stroke="#b8741a", stroke_width=4))
    return d.save("chest_card_back")


def build():
    return ([treasure_map(), chest_taken(), chest_card_back(),
             card("chest_card", "#fffaf0", "#ffe2a8", "#c98a30"),
             card("chest_card_bonus", "#e9dcff", "#b89af0", "#6b44b8")] + chests_open())
