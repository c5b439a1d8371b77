"""Horns, hair and accessories of the cow drawing; coordinates match cows.py."""

import math

from svgkit import circle, darker, ellipse, group, lighter, path, poly_path, polygon, rect, star_points

GOLD, GOLD_DARK = "#ffd23f", "#d08a12"


def _horn(x, y, length, bend, width, fill, edge):
    tip = (x + bend, y - length)
    d = (f"M{x - width / 2:.1f} {y:.1f} Q{x - width / 2 + bend * 0.1:.1f} {y - length * 0.7:.1f} "
         f"{tip[0]:.1f} {tip[1]:.1f} Q{x + width / 2 + bend * 0.5:.1f} {y - length * 0.45:.1f} "
         f"{x + width / 2:.1f} {y:.1f} Z")
    return path(d, fill=fill, stroke=edge, stroke_width=2, stroke_linejoin="round")


def horns(kind, color):
    if kind == "none":
        return []
    edge = darker(color, 0.25)
    far = darker(color, 0.12)
    if kind == "short":
        return [_horn(196, 56, 16, -6, 10, far, edge), _horn(214, 53, 18, 5, 11, color, edge)]
    if kind == "curved":
        return [_horn(195, 57, 26, -14, 11, far, edge), _horn(214, 53, 28, 12, 12, color, edge)]
    if kind == "long":
        far_d = "M190 60 Q170 52 150 34 Q168 44 194 52 Z"
        near_d = "M212 54 Q236 50 252 28 Q248 48 216 62 Z"
        return [path(far_d, fill=far, stroke=edge, stroke_width=2, stroke_linejoin="round"),
                path(near_d, fill=color, stroke=edge, stroke_width=2, stroke_linejoin="round")]
    if kind == "back":
        return [_horn(192, 58, 30, -26, 12, far, edge), _horn(208, 54, 32, -22, 13, color, edge)]
    if kind == "devil":
        return [_horn(195, 57, 20, 8, 10, far, edge), _horn(215, 53, 20, 10, 10, color, edge)]
    if kind == "ram":
        spiral = "M188 58 C176 40 200 30 206 44 C210 54 198 60 194 52"
        return [path(spiral, fill="none", stroke=edge, stroke_width=11, stroke_linecap="round"),
                path(spiral, fill="none", stroke=color, stroke_width=7, stroke_linecap="round")]
    if kind == "unicorn":
        d = "M212 54 L240 6 L224 58 Z"
        lines = "".join(path(f"M{214 + i * 5} {46 - i * 9} L{226 + i * 3} {48 - i * 9}", stroke=edge,
                             stroke_width=2, stroke_linecap="round") for i in range(4))
        return [_horn(196, 58, 12, -4, 8, far, edge),
                path(d, fill=color, stroke=edge, stroke_width=2, stroke_linejoin="round"), lines]
    if kind == "crystal":
        return [polygon([(194, 60), (186, 30), (200, 58)], fill=far, stroke=edge, stroke_width=2),
                polygon([(210, 56), (224, 20), (226, 58)], fill=color, stroke=edge, stroke_width=2),
                polygon([(216, 50), (224, 20), (222, 52)], fill="#ffffff", opacity=0.6)]
    raise ValueError(kind)


def hair(kind, color):
    if kind == "puff":
        return [circle(x, y, r, fill=color) for x, y, r in
                ((192, 56, 10), (204, 50, 12), (218, 52, 10), (228, 60, 7))]
    if kind == "fringe":
        out = [circle(x, y, r, fill=color) for x, y, r in
               ((186, 60, 11), (198, 54, 13), (212, 54, 13), (224, 62, 10), (216, 72, 10), (204, 70, 9))]
        out += [path(f"M{x} {y} q3 10 -2 16", fill="none", stroke=darker(color, 0.2), stroke_width=2.5,
                     stroke_linecap="round") for x, y in ((200, 62), (212, 64), (222, 66))]
        return out
    if kind == "mohawk":
        pts = [(184, 62), (186, 40), (194, 52), (198, 30), (206, 48), (214, 26), (218, 48), (228, 36),
               (228, 58)]
        return [polygon(pts, fill=color, stroke=darker(color, 0.3), stroke_width=2, stroke_linejoin="round")]
    raise ValueError(kind)


def mane(colors):
    """Strands from the crown of the head down the neck; drawn over the neck, under the head."""
    out = []
    for i, c in enumerate(colors):
        x = 196 - i * 6
        out.append(path(f"M{x + 8} {52 + i * 4} Q{x - 14} {60 + i * 6} {x - 10} {96 + i * 6} "
                        f"Q{x - 2} {80 + i * 4} {x + 12} {62 + i * 4} Z", fill=c))
    return out


def tail(color, tip, kind="plain"):
    base = "M36 98 Q16 114 22 150"
    out = [path(base, fill="none", stroke=color, stroke_width=6, stroke_linecap="round")]
    if kind == "rainbow":
        for i, c in enumerate(tip):
            out.append(ellipse(22 + (i - 1) * 5, 156, 6, 12, fill=c, transform=f"rotate({(i - 1) * 14} 22 150)"))
    elif kind == "flame":
        out.append(path("M22 146 C8 156 12 172 22 178 C20 168 30 166 28 158 C34 162 32 152 22 146 Z",
                        fill=tip[0]))
        out.append(path("M22 152 C16 160 18 168 22 172 C22 166 28 162 22 152 Z", fill=tip[1]))
    else:
        out.append(ellipse(22, 156, 8, 11, fill=tip))
    return out


def wing(colors, far=False):
    main, light = colors
    d = ("M146 80 C128 30 86 6 40 10 C54 20 58 26 56 32 C70 34 76 40 74 46 C88 48 96 54 96 62 "
         "C112 62 128 68 146 80 Z")
    feathers = ("M120 56 C104 40 84 30 62 28 M132 68 C116 56 100 50 84 48")
    g = [path(d, fill=main, stroke=darker(main, 0.2), stroke_width=2, stroke_linejoin="round"),
         path(feathers, fill="none", stroke=light, stroke_width=3, stroke_linecap="round")]
    if far:
        return group(g, transform="translate(18 -4) rotate(-8 146 80)", opacity=0.85)
    return group(g)


def spikes(color):
    out = []
    for i, x in enumerate(range(52, 176, 20)):
        t = 112 - 50 * math.sqrt(max(0, 1 - ((x - 112) / 82) ** 2))
        out.append(polygon([(x - 9, t + 6), (x - 2, t - 14), (x + 9, t + 6)], fill=color,
                           stroke=darker(color, 0.25), stroke_width=2, stroke_linejoin="round"))
    return out


def cape(color):
    d = ("M176 70 Q120 54 62 64 Q42 90 38 134 Q58 124 78 132 Q98 122 118 130 Q138 120 156 126 "
         "Q170 100 176 70 Z")
    return [path(d, fill=color, stroke=darker(color, 0.3), stroke_width=3, stroke_linejoin="round"),
            path("M62 64 Q120 56 176 70", fill="none", stroke=GOLD, stroke_width=5, stroke_linecap="round"),
            circle(174, 74, 7, fill=GOLD, stroke=GOLD_DARK, stroke_width=2)]


def tutu(color):
    pts = []
    for i in range(13):
        x = 66 + i * 9
        pts.append((x, 146 if i % 2 == 0 else 134))
    back = [(66, 124), (174, 124)] + pts[::-1]
    return [polygon(back, fill=darker(color, 0.1), opacity=0.9),
            path("M64 126 Q120 136 176 126 L176 132 Q120 142 64 132 Z", fill=lighter(color, 0.4))]


def collar(kind, color):
    neck = "M182 62 Q170 92 180 126"
    out = []
    if kind in ("bell", "scarf", "bandana"):
        out.append(path(neck, fill="none", stroke=darker(color, 0.25), stroke_width=12, stroke_linecap="round"))
        out.append(path(neck, fill="none", stroke=color, stroke_width=8, stroke_linecap="round"))
    if kind == "bell":
        out.append(path("M172 124 Q172 112 182 112 Q192 112 192 124 L195 134 H169 Z", fill=GOLD,
                        stroke=GOLD_DARK, stroke_width=2.5, stroke_linejoin="round"))
        out.append(circle(182, 137, 4, fill=GOLD_DARK))
        out.append(ellipse(178, 120, 3, 5, fill="#ffffff", opacity=0.6))
    elif kind == "scarf":
        out.append(path("M176 118 Q168 140 156 156 L170 160 Q180 142 186 122 Z", fill=color,
                        stroke=darker(color, 0.25), stroke_width=2, stroke_linejoin="round"))
        out.append(path("M160 150 L172 154", stroke="#ffffff", stroke_width=3, opacity=0.7))
    elif kind == "bandana":
        out.append(polygon([(172, 108), (196, 120), (178, 146)], fill=color, stroke=darker(color, 0.25),
                           stroke_width=2, stroke_linejoin="round"))
        out += [circle(x, y, 2.5, fill="#ffffff") for x, y in ((180, 120), (184, 132), (188, 122))]
    elif kind == "pearls":
        for i in range(8):
            t = i / 7
            x = (1 - t) ** 2 * 182 + 2 * (1 - t) * t * 170 + t * t * 180
            y = (1 - t) ** 2 * 62 + 2 * (1 - t) * t * 92 + t * t * 126
            out.append(circle(x, y, 5, fill="#fff8fb", stroke="#d9b8c8", stroke_width=1.5))
            out.append(circle(x - 1.5, y - 1.5, 1.5, fill="#ffffff"))
    return out


def headwear(kind, color):
    """Hats, crowns and face pieces; the head's crown is near (205, 50)."""
    ink = darker(color, 0.3)
    if kind == "bow":
        return [polygon([(190, 50), (172, 40), (174, 62)], fill=color, stroke=ink, stroke_width=2),
                polygon([(190, 50), (206, 38), (206, 60)], fill=color, stroke=ink, stroke_width=2),
                circle(190, 50, 5, fill=lighter(color, 0.2), stroke=ink, stroke_width=2)]
    if kind == "flower":
        out = [circle(188 + 7 * math.cos(a), 56 + 7 * math.sin(a), 6, fill=color, stroke=ink, stroke_width=1.5)
               for a in [i * 2 * math.pi / 5 - 1.2 for i in range(5)]]
        return out + [circle(188, 56, 4.5, fill="#ffd84a")]
    if kind == "flower_crown":
        out = [path("M180 64 Q206 40 232 58", fill="none", stroke="#5aa83a", stroke_width=4)]
        for i, (x, y) in enumerate(((184, 60), (196, 51), (210, 48), (224, 52))):
            c = color if i % 2 == 0 else "#ffffff"
            out += [circle(x + 5 * math.cos(a), y + 5 * math.sin(a), 4.5, fill=c)
                    for a in [k * 2 * math.pi / 5 for k in range(5)]]
            out.append(circle(x, y, 3, fill="#ffd84a"))
        return out
    if kind == "leaves":
        pts = star_points(206, 52, 18, 7, 5, -90)
        return [polygon(pts, fill=color, stroke=ink, stroke_width=2, stroke_linejoin="round"),
                path("M206 48 Q204 36 210 30", fill="none", stroke=ink, stroke_width=5, stroke_linecap="round")]
    if kind == "crown":
        pts = [(184, 56), (182, 28), (194, 42), (205, 22), (216, 40), (228, 26), (228, 56)]
        return [polygon(pts, fill=GOLD, stroke=GOLD_DARK, stroke_width=3, stroke_linejoin="round"),
                rect(183, 48, 46, 9, 3, fill="#f0b020"),
                circle(205, 52, 4, fill="#e2372b"), circle(192, 52, 3, fill="#2f8fe0"),
                circle(218, 52, 3, fill="#46b83a"), circle(205, 22, 3.5, fill="#ffffff"),
                polygon([(188, 34), (192, 44), (186, 46)], fill="#ffffff", opacity=0.5)]
    if kind == "pirate":
        return [path("M172 58 Q206 16 240 58 Q206 46 172 58 Z", fill="#2a2a2a", stroke="#111111",
                     stroke_width=2),
                path("M176 56 Q206 46 236 56", fill="none", stroke=GOLD, stroke_width=3),
                circle(206, 40, 6, fill="#ffffff"), rect(202, 44, 8, 4, 1, fill="#ffffff")]
    if kind == "chef":
        return [rect(186, 40, 40, 16, 4, fill="#ffffff", stroke="#d6d6d6", stroke_width=2),
                circle(192, 30, 12, fill="#ffffff", stroke="#d6d6d6", stroke_width=2),
                circle(220, 30, 12, fill="#ffffff", stroke="#d6d6d6", stroke_width=2),
                circle(206, 22, 15, fill="#ffffff", stroke="#d6d6d6", stroke_width=2),
                rect(188, 36, 36, 12, 4, fill="#ffffff")]
    if kind == "wizard":
        return [ellipse(206, 54, 34, 8, fill=darker(color, 0.2)),
                path("M184 54 Q196 30 204 6 Q210 2 214 10 Q218 32 228 54 Z", fill=color, stroke=ink,
                     stroke_width=2, stroke_linejoin="round"),
                rect(186, 46, 40, 7, 3, fill=GOLD),
                polygon(star_points(206, 30, 7, 3), fill=GOLD)]
    if kind == "helmet":
        return [path("M172 74 Q170 34 206 32 Q242 34 240 74 L232 74 Q230 46 206 44 Q182 46 180 74 Z",
                     fill="#c9d2dc", stroke="#7d8996", stroke_width=2.5),
                path("M206 32 Q190 10 178 4 Q200 4 214 20 Q210 26 206 32 Z", fill=color),
                rect(202, 36, 8, 10, 2, fill="#9aa6b3")]
    if kind == "space":
        return [circle(208, 84, 52, fill="#bfe8ff", opacity=0.22),
                circle(208, 84, 52, fill="none", stroke="#ffffff", stroke_width=5, opacity=0.9),
                path("M176 62 Q188 42 212 38", fill="none", stroke="#ffffff", stroke_width=5, opacity=0.8,
                     stroke_linecap="round"),
                path("M208 32 L208 18", stroke="#9aa6b3", stroke_width=4), circle(208, 16, 5, fill="#e2372b")]
    if kind == "antenna":
        return [path("M204 52 Q200 36 208 24", fill="none", stroke="#7d8996", stroke_width=4,
                     stroke_linecap="round"), circle(208, 22, 6, fill="#ff5a4e")]
    if kind == "headband":
        return [path("M172 66 Q206 54 240 70 L238 80 Q206 66 174 76 Z", fill=color),
                path("M176 70 Q158 62 150 72 Q160 70 174 76 Z", fill=color),
                path("M176 72 Q160 78 154 90 Q166 82 176 76 Z", fill=darker(color, 0.15))]
    if kind == "halo":
        return [ellipse(206, 28, 24, 7, fill="none", stroke=GOLD_DARK, stroke_width=7, opacity=0.5),
                ellipse(206, 26, 24, 7, fill="none", stroke=GOLD, stroke_width=5)]
    raise ValueError(kind)


def eyewear(kind):
    if kind == "sunglasses":
        return [path("M196 70 Q210 64 226 68 Q228 84 214 86 Q198 86 196 70 Z", fill="#1e1e28"),
                path("M226 70 L244 76", stroke="#1e1e28", stroke_width=3),
                path("M202 72 L208 80", stroke="#ffffff", stroke_width=3, opacity=0.6, stroke_linecap="round")]
    if kind == "eyepatch":
        return [path("M182 60 L238 88", stroke="#1e1e1e", stroke_width=3),
                ellipse(210, 77, 10, 9, fill="#1e1e1e")]
    if kind == "visor":
        return [rect(196, 68, 34, 16, 8, fill="#2ee6ff", stroke="#1a7f99", stroke_width=2),
                rect(200, 71, 14, 4, 2, fill="#ffffff", opacity=0.7)]
    raise ValueError(kind)


def sparkles(color, spots):
    return [polygon(star_points(x, y, s, s * 0.28, 4), fill=color) for x, y, s in spots]


def orbit(color):
    return [ellipse(120, 112, 118, 26, fill="none", stroke=color, stroke_width=5, opacity=0.75,
                    transform="rotate(-12 120 112)"),
            circle(18, 126, 7, fill=color), circle(230, 80, 5, fill=lighter(color, 0.4))]


def aura(doc, color):
    return [ellipse(124, 104, 124, 92, fill=doc.radial([(0, color, 0.55), (70, color, 0.25),
                                                          (100, color, 0)]))]
