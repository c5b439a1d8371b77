"""The field, the row lanes, the loading screen, emoji and milk drops."""

import math
import random

from svgkit import (Doc, circle, darker, ellipse, group, lighter, path, poly_path, polygon, rect, star_points)

GRASS = "#86c95a"
GRASS_DARK = "#5da63c"
GRASS_LIGHT = "#a6dc72"
POST, RAIL = "#8a5a32", "#b07a45"


def wrapped(draw, x, y, reach, w, h=None):
    """Draws at (x, y) and again one period over wherever the piece crosses an edge, so the
    texture repeats without a seam."""
    out = []
    xs = [x] + ([x + w] if x - reach < 0 else []) + ([x - w] if x + reach > w else [])
    ys = [y]
    if h is not None:
        ys += ([y + h] if y - reach < 0 else []) + ([y - h] if y + reach > h else [])
    for px in xs:
        for py in ys:
            out += draw(px, py)
    return out


def tuft(x, y, s, color):
    return [path(f"M{x - 8 * s:.1f} {y:.1f} Q{x - 6 * s:.1f} {y - 10 * s:.1f} {x - 9 * s:.1f} {y - 16 * s:.1f} "
                 f"Q{x - 2 * s:.1f} {y - 9 * s:.1f} {x:.1f} {y - 20 * s:.1f} Q{x + 3 * s:.1f} {y - 9 * s:.1f} "
                 f"{x + 9 * s:.1f} {y - 15 * s:.1f} Q{x + 6 * s:.1f} {y - 8 * s:.1f} {x + 8 * s:.1f} {y:.1f} Z",
                 fill=color)]


def flower(x, y, s, petal, centre="#ffd84a"):
    out = [circle(x + 4 * s * math.cos(a), y + 4 * s * math.sin(a), 3.2 * s, fill=petal)
           for a in [i * 2 * math.pi / 5 for i in range(5)]]
    return out + [circle(x, y, 2.4 * s, fill=centre)]


def field_grass():
    """Tiles in both directions."""
    W = H = 1080
    d = Doc(W, H)
    rng = random.Random(7)
    d.add(rect(0, 0, W, H, fill=GRASS))
    for _ in range(26):
        x, y, r = rng.uniform(0, W), rng.uniform(0, H), rng.uniform(60, 140)
        c = GRASS_LIGHT if rng.random() < 0.5 else GRASS_DARK
        d.add(wrapped(lambda px, py: [ellipse(px, py, r, r * 0.55, fill=c, opacity=0.22)], x, y, r, W, H))
    for _ in range(90):
        x, y, s = rng.uniform(0, W), rng.uniform(0, H), rng.uniform(0.8, 1.4)
        c = GRASS_DARK if rng.random() < 0.7 else "#b8e67e"
        d.add(wrapped(lambda px, py: tuft(px, py, s, c), x, y, 14 * s, W, H))
    for _ in range(28):
        x, y, s = rng.uniform(0, W), rng.uniform(0, H), rng.uniform(0.8, 1.3)
        petal = rng.choice(["#ffffff", "#ffffff", "#fff1a8", "#ffc6d8"])
        d.add(wrapped(lambda px, py: flower(px, py, s, petal), x, y, 12 * s, W, H))
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        d.add(wrapped(lambda px, py: [ellipse(px, py, 5, 3, fill="#4f9a34", opacity=0.35)], x, y, 6, W, H))
    return d.save("field_grass")


def field_row():
    """A fenced lane, 1080x300, seamless left to right. The cows' hooves go on y = 230."""
    W, H = 1080, 300
    d = Doc(W, H)
    d.add(rect(0, 0, W, H, fill="#000000", opacity=0))
    d.add(path(f"M0 122 H{W} V272 H0 Z", fill="#000000", opacity=0.08))
    d.add(rect(0, 116, W, 150, fill=d.linear([(0, "#c9e58c"), (100, "#a9d46a")])))
    d.add(rect(0, 116, W, 10, fill="#8cc45a", opacity=0.8))
    # worn path where the cows walk
    d.add(rect(0, 200, W, 50, 0, fill="#d8c48a", opacity=0.55))
    d.add(rect(0, 206, W, 6, 0, fill="#ffffff", opacity=0.25))
    rng = random.Random(3)
    for _ in range(16):
        x, y = rng.uniform(0, W), rng.uniform(214, 244)
        d.add(wrapped(lambda px, py: [ellipse(px, py, 6, 3, fill="#b89a62", opacity=0.6)], x, y, 8, W))
    for _ in range(14):
        x, y = rng.uniform(0, W), rng.uniform(150, 196)
        d.add(wrapped(lambda px, py: tuft(px, py, 0.8, "#8cc45a"), x, y, 10, W))
    d.add(rect(0, 262, W, 12, 0, fill="#6cb845"))
    d.add(rect(0, 272, W, 28, 0, fill="#000000", opacity=0.06))
    # back fence: posts every 135 px, so eight fit the width exactly
    for y in (50, 92):
        d.add(rect(0, y + 4, W, 16, 0, fill="#000000", opacity=0.12))
        d.add(rect(0, y, W, 16, 0, fill=RAIL))
        d.add(rect(0, y, W, 5, 0, fill=lighter(RAIL, 0.3)))
    for i in range(9):
        x = i * 135
        d.add(rect(x - 13, 30, 26, 100, 8, fill=darker(POST, 0.25)))
        d.add(rect(x - 13, 26, 26, 100, 8, fill=POST))
        d.add(rect(x - 9, 30, 6, 90, 3, fill=lighter(POST, 0.3)))
        d.add(path(f"M{x - 15} 36 L{x} 18 L{x + 15} 36 Z", fill=darker(POST, 0.1)))
    return d.save("field_row")


def hill(y0, parts, w, steps=90):
    pts = []
    for i in range(steps + 1):
        x = w * i / steps
        y = y0 + sum(a * math.sin(2 * math.pi * k * x / w + p) for a, k, p in parts)
        pts.append((x, y))
    return pts


def cloud(x, y, s):
    return [ellipse(x, y + 6 * s, 70 * s, 22 * s, fill="#ffffff", opacity=0.92),
            circle(x - 26 * s, y - 4 * s, 26 * s, fill="#ffffff", opacity=0.92),
            circle(x + 10 * s, y - 14 * s, 34 * s, fill="#ffffff", opacity=0.92),
            circle(x + 40 * s, y, 22 * s, fill="#ffffff", opacity=0.92)]


def barn(x, y, s):
    red, roof = "#d9483a", "#8a3a2a"
    return [rect(x - 70 * s, y - 90 * s, 140 * s, 90 * s, 0, fill=red),
            polygon([(x - 84 * s, y - 86 * s), (x, y - 150 * s), (x + 84 * s, y - 86 * s)], fill=roof),
            rect(x - 28 * s, y - 60 * s, 56 * s, 60 * s, 0, fill="#fff1d6"),
            rect(x - 22 * s, y - 54 * s, 44 * s, 54 * s, 0, fill="#b7372b"),
            path(f"M{x - 22 * s:.1f} {y - 54 * s:.1f} L{x + 22 * s:.1f} {y:.1f} M{x + 22 * s:.1f} {y - 54 * s:.1f} "
                 f"L{x - 22 * s:.1f} {y:.1f}", stroke="#fff1d6", stroke_width=5 * s),
            circle(x, y - 108 * s, 13 * s, fill="#fff1d6"), circle(x, y - 108 * s, 8 * s, fill="#6b2a20")]


def loading_bg():
    """1080x1920; tiles horizontally (hills are whole sine periods; clouds wrap)."""
    W, H = 1080, 1920
    d = Doc(W, H)
    d.add(rect(0, 0, W, H, fill=d.linear([(0, "#6ec6f0"), (55, "#bfe8ff"), (100, "#e8f8ff")])))
    d.add(circle(540, 420, 190, fill=d.radial([(0, "#fff6b0", 0.9), (100, "#fff6b0", 0)])))
    d.add(circle(540, 420, 96, fill="#ffe066"))
    d.add(circle(540, 420, 80, fill="#fff09a"))
    for x, y, s in ((120, 260, 1.2), (840, 200, 1.0), (1000, 560, 0.8), (330, 640, 0.7), (700, 760, 0.9)):
        d.add(wrapped(lambda px, py: cloud(px, py, s), x, y, 110 * s, W))
    far = hill(1180, [(60, 2, 0.4), (24, 5, 1.3)], W)
    d.add(path(poly_path(far + [(W, H), (0, H)]), fill="#a6dc72"))
    d.add(barn(800, 1150, 1.0))
    mid = hill(1330, [(50, 3, 2.0), (18, 7, 0.2)], W)
    d.add(path(poly_path(mid + [(W, H), (0, H)]), fill="#86c95a"))
    near = hill(1500, [(40, 2, 4.0), (14, 6, 1.0)], W)
    d.add(path(poly_path(near + [(W, H), (0, H)]), fill=d.linear([(0, "#6cb845"), (100, "#4f9a34")])))
    # fence along the near hill
    rail_y = 1440
    d.add(rect(0, rail_y, W, 14, fill=RAIL))
    d.add(rect(0, rail_y + 40, W, 14, fill=RAIL))
    for i in range(13):
        x = i * 90
        d.add(rect(x - 10, rail_y - 24, 20, 96, 6, fill=POST))
    rng = random.Random(11)
    for _ in range(40):
        x, y, s = rng.uniform(0, W), rng.uniform(1560, 1900), rng.uniform(1.2, 2.2)
        d.add(wrapped(lambda px, py: tuft(px, py, s, "#3f8a2a"), x, y, 20 * s, W))
    for _ in range(24):
        x, y, s = rng.uniform(0, W), rng.uniform(1580, 1900), rng.uniform(1.4, 2.2)
        petal = rng.choice(["#ffffff", "#fff1a8", "#ffc6d8"])
        d.add(wrapped(lambda px, py: flower(px, py, s, petal), x, y, 14 * s, W))
    return d.save("loading_bg")


def cow_face(cx, cy, s):
    """Front view cow head, used by the logo."""
    k = s
    return [
        ellipse(cx - 74 * k, cy - 30 * k, 34 * k, 16 * k, fill="#fbf8f2", transform=f"rotate(20 {cx - 74 * k} {cy - 30 * k})"),
        ellipse(cx + 74 * k, cy - 30 * k, 34 * k, 16 * k, fill="#fbf8f2", transform=f"rotate(-20 {cx + 74 * k} {cy - 30 * k})"),
        ellipse(cx - 76 * k, cy - 30 * k, 20 * k, 8 * k, fill="#f7b8c4", transform=f"rotate(20 {cx - 76 * k} {cy - 30 * k})"),
        ellipse(cx + 76 * k, cy - 30 * k, 20 * k, 8 * k, fill="#f7b8c4", transform=f"rotate(-20 {cx + 76 * k} {cy - 30 * k})"),
        path(f"M{cx - 40 * k:.1f} {cy - 60 * k:.1f} Q{cx - 60 * k:.1f} {cy - 100 * k:.1f} {cx - 40 * k:.1f} {cy - 112 * k:.1f} "
             f"Q{cx - 36 * k:.1f} {cy - 86 * k:.1f} {cx - 22 * k:.1f} {cy - 66 * k:.1f} Z", fill="#f2d08a"),
        path(f"M{cx + 40 * k:.1f} {cy - 60 * k:.1f} Q{cx + 60 * k:.1f} {cy - 100 * k:.1f} {cx + 40 * k:.1f} {cy - 112 * k:.1f} "
             f"Q{cx + 36 * k:.1f} {cy - 86 * k:.1f} {cx + 22 * k:.1f} {cy - 66 * k:.1f} Z", fill="#f2d08a"),
        ellipse(cx, cy, 64 * k, 70 * k, fill="#fbf8f2"),
        path(f"M{cx - 60 * k:.1f} {cy - 20 * k:.1f} Q{cx - 58 * k:.1f} {cy - 66 * k:.1f} {cx - 14 * k:.1f} {cy - 68 * k:.1f} "
             f"Q{cx - 20 * k:.1f} {cy - 30 * k:.1f} {cx - 50 * k:.1f} {cy + 6 * k:.1f} Z", fill="#33302e"),
        ellipse(cx + 34 * k, cy - 50 * k, 16 * k, 10 * k, fill="#33302e"),
        ellipse(cx - 26 * k, cy - 10 * k, 10 * k, 12 * k, fill="#ffffff"),
        ellipse(cx + 26 * k, cy - 10 * k, 10 * k, 12 * k, fill="#ffffff"),
        ellipse(cx - 25 * k, cy - 8 * k, 7 * k, 9 * k, fill="#222222"),
        ellipse(cx + 25 * k, cy - 8 * k, 7 * k, 9 * k, fill="#222222"),
        circle(cx - 22 * k, cy - 12 * k, 3 * k, fill="#ffffff"),
        circle(cx + 28 * k, cy - 12 * k, 3 * k, fill="#ffffff"),
        ellipse(cx, cy + 40 * k, 50 * k, 32 * k, fill="#f7b8c4"),
        ellipse(cx, cy + 30 * k, 34 * k, 10 * k, fill="#ffffff", opacity=0.35),
        ellipse(cx - 18 * k, cy + 40 * k, 6 * k, 8 * k, fill="#c46a7c"),
        ellipse(cx + 18 * k, cy + 40 * k, 6 * k, 8 * k, fill="#c46a7c"),
        path(f"M{cx - 14 * k:.1f} {cy + 58 * k:.1f} Q{cx:.1f} {cy + 66 * k:.1f} {cx + 14 * k:.1f} {cy + 58 * k:.1f}",
             fill="none", stroke="#c46a7c", stroke_width=4 * k, stroke_linecap="round"),
        ellipse(cx - 46 * k, cy + 16 * k, 11 * k, 6 * k, fill="#ff7f9e", opacity=0.5),
        ellipse(cx + 46 * k, cy + 16 * k, 11 * k, 6 * k, fill="#ff7f9e", opacity=0.5),
    ]


def milk_carton(x, y, s):
    """Carton with its base centre at (x, y); base size 120x200."""
    def P(px, py):
        return (x + px * s, y + py * s)
    out = [polygon([P(-60, 0), P(-60, -130), P(60, -130), P(60, 0)], fill="#ffffff"),
           polygon([P(-60, -130), P(-40, -180), P(40, -180), P(60, -130)], fill="#e8eef5"),
           polygon([P(-40, -180), P(-40, -196), P(40, -196), P(40, -180)], fill="#3c8be0"),
           polygon([P(-60, -88), P(60, -88), P(60, -30), P(-60, -30)], fill="#3c8be0"),
           path(f"M{P(-60, -30)[0]:.1f} {P(-60, -30)[1]:.1f} Q{P(0, -50)[0]:.1f} {P(0, -50)[1]:.1f} "
                f"{P(60, -30)[0]:.1f} {P(60, -30)[1]:.1f}", fill="none", stroke="#ffffff", stroke_width=6 * s),
           ellipse(*P(0, -58), 18 * s, 14 * s, fill="#ffffff"),
           polygon([P(-52, -122), P(-40, -122), P(-40, -12), P(-52, -12)], fill="#dbe9f5")]
    return out


def loading_logo():
    """640x560 round badge: a cow with a milk carton on a hill, a ribbon below (no lettering)."""
    d = Doc(640, 560)
    cx, cy = 320, 250
    d.add(circle(cx, cy + 14, 236, fill="#000000", opacity=0.2))
    d.add(circle(cx, cy, 236, fill="#8a5a32"))
    d.add(circle(cx, cy, 222, fill=d.linear([(0, "#e0a772"), (100, "#b97a45")])))
    d.add(circle(cx, cy, 196, fill=d.linear([(0, "#7fd0f4"), (100, "#d8f1ff")])))
    d.add(path(f"M{cx - 196} {cy + 40} Q{cx - 60} {cy - 20} {cx + 60} {cy + 30} Q{cx + 150} {cy + 60} "
               f"{cx + 196} {cy + 20} A196 196 0 0 1 {cx - 196} {cy + 40} Z", fill="#86c95a"))
    d.add(path(f"M{cx - 190} {cy + 90} Q{cx} {cy + 40} {cx + 190} {cy + 90} A196 196 0 0 1 {cx - 190} {cy + 90} Z",
               fill="#5da63c"))
    d.add(cloud(cx - 110, cy - 120, 0.6))
    d.add(milk_carton(cx + 120, cy + 116, 0.95))
    d.add(cow_face(cx - 46, cy + 26, 1.3))
    d.add(polygon(star_points(cx + 150, cy - 110, 16, 5, 4), fill="#ffffff"))
    d.add(polygon(star_points(cx - 170, cy + 10, 11, 4, 4), fill="#ffffff"))
    # ribbon for the title the scene writes over it
    red, dark = "#f25a3a", "#b83420"
    d.add(polygon([(40, 430), (130, 430), (130, 520), (40, 520), (70, 475)], fill=dark))
    d.add(polygon([(600, 430), (510, 430), (510, 520), (600, 520), (570, 475)], fill=dark))
    d.add(path("M90 420 Q320 380 550 420 L550 510 Q320 470 90 510 Z", fill="#000000", opacity=0.2,
               transform="translate(0 8)"))
    d.add(path("M90 420 Q320 380 550 420 L550 510 Q320 470 90 510 Z", fill=d.linear([(0, "#ff8a5c"), (100, red)])))
    d.add(path("M110 430 Q320 394 530 430 L530 442 Q320 406 110 442 Z", fill="#ffffff", opacity=0.35))
    return d.save("loading_logo")


def app_icon():
    """256x256 program icon for menus and docks: the logo's cow on a rounded meadow tile."""
    d = Doc(256, 256)
    d.add(rect(8, 12, 240, 240, 52, fill="#000000", opacity=0.2))
    d.add(rect(8, 6, 240, 240, 52, fill=d.linear([(0, "#7fd0f4"), (100, "#d8f1ff")])))
    d.add(path("M8 170 Q90 130 170 160 Q220 176 248 160 V194 Q248 246 196 246 H60 Q8 246 8 194 Z", fill="#5da63c"))
    d.add(cow_face(128, 140, 0.95))
    return d.save("app_icon")


def bubble_emoji():
    d = Doc(150, 140)
    shape = "M20 12 H130 Q144 12 144 26 V92 Q144 106 130 106 H62 L38 132 L42 106 H20 Q6 106 6 92 V26 Q6 12 20 12 Z"
    d.add(path(shape, fill="#000000", opacity=0.15, transform="translate(0 5)"))
    d.add(path(shape, fill="#ffffff", stroke="#e0c9a6", stroke_width=4, stroke_linejoin="round"))
    d.add(rect(22, 20, 90, 10, 5, fill="#f4f0ea"))
    return d.save("bubble_emoji")


def emoji(name, mood):
    d = Doc(90, 90)
    d.add(circle(45, 48, 38, fill="#000000", opacity=0.12))
    d.add(circle(45, 45, 38, fill=d.radial([(0, "#fff08a"), (100, "#ffc22e")], 40, 35, 60)))
    d.add(circle(45, 45, 38, fill="none", stroke="#e39a12", stroke_width=3))
    ink = "#5a3212"
    if mood == "happy":
        d.add(path("M26 38 Q32 30 38 38 M52 38 Q58 30 64 38", fill="none", stroke=ink, stroke_width=4.5,
                   stroke_linecap="round"))
        d.add(path("M28 52 Q45 72 62 52 Z", fill=ink))
        d.add(path("M36 60 Q45 66 54 60 Q45 70 36 60 Z", fill="#ff7f8e"))
    elif mood == "love":
        for x in (32, 58):
            d.add(path(f"M{x} 46 C{x - 14} 36 {x - 8} 24 {x} 32 C{x + 8} 24 {x + 14} 36 {x} 46 Z", fill="#ff4f6e"))
        d.add(path("M32 58 Q45 70 58 58", fill="none", stroke=ink, stroke_width=4.5, stroke_linecap="round"))
    elif mood == "sleepy":
        d.add(path("M26 42 Q32 48 38 42 M52 42 Q58 48 64 42", fill="none", stroke=ink, stroke_width=4.5,
                   stroke_linecap="round"))
        d.add(ellipse(45, 60, 6, 7, fill=ink))
        d.add(path("M62 14 H74 L62 26 H74", fill="none", stroke="#4f8fe0", stroke_width=3.5,
                   stroke_linecap="round", stroke_linejoin="round"))
    elif mood == "sad":
        d.add(ellipse(33, 40, 4.5, 6, fill=ink))
        d.add(ellipse(57, 40, 4.5, 6, fill=ink))
        d.add(path("M30 64 Q45 52 60 64", fill="none", stroke=ink, stroke_width=4.5, stroke_linecap="round"))
        d.add(path("M62 46 Q66 54 62 58 Q58 54 62 46 Z", fill="#6fc0ff"))
    d.add(ellipse(24, 52, 6, 3.5, fill="#ff7f9e", opacity=0.5))
    d.add(ellipse(66, 52, 6, 3.5, fill="#ff7f9e", opacity=0.5))
    d.add(ellipse(34, 20, 12, 5, fill="#ffffff", opacity=0.5, transform="rotate(-20 34 20)"))
    return d.save(name)


def milk_drop():
    d = Doc(40, 56)
    shape = "M20 2 C26 14 36 26 36 36 A16 16 0 0 1 4 36 C4 26 14 14 20 2 Z"
    d.add(path(shape, fill="#cfe3f2", transform="translate(0 2)"))
    d.add(path(shape, fill=d.linear([(0, "#ffffff"), (100, "#eaf3fb")]), stroke="#b8d2e8", stroke_width=2))
    d.add(ellipse(14, 34, 4, 7, fill="#ffffff", transform="rotate(20 14 34)"))
    return d.save("milk_drop")


def build():
    return [field_grass(), field_row(), loading_bg(), loading_logo(), app_icon(), bubble_emoji(), milk_drop(),
            emoji("emoji_happy", "happy"), emoji("emoji_love", "love"), emoji("emoji_sleepy", "sleepy"),
            emoji("emoji_sad", "sad")]
