"""Pieces the features need besides the menu: the plus button of a counter, the airdrop crate,
the five treasure chests (common to legend), the speed-buff badge."""

from svgkit import Doc, circle, darker, ellipse, lighter, path, polygon, rect, star_points

INK = "#4a2c14"
CHESTS = [  # wood, band, gem
    ("#b06a34", "#c9d4de", "#7cc6ee"),
    ("#4f9a34", "#ffd23f", "#9be86a"),
    ("#2f6fd0", "#ffd23f", "#7cd6ff"),
    ("#8a3fd0", "#ffd23f", "#ff7ad8"),
    ("#e2372b", "#ffd23f", "#fff09a"),
]


def btn_plus():
    d = Doc(64, 64)
    d.add(circle(32, 35, 28, fill="#000000", opacity=0.2))
    d.add(circle(32, 33, 28, fill="#2c7418"))
    d.add(circle(32, 30, 28, fill=d.linear([(0, "#9be86a"), (100, "#48ad2c")])))
    d.add(path("M32 17 V43 M19 30 H45", stroke="#ffffff", stroke_width=9, stroke_linecap="round"))
    return d.save("btn_plus")


def airdrop_crate():
    """160x220: parachute above, the crate hangs at the bottom (its centre at (80, 180))."""
    d = Doc(160, 220)
    d.add(path("M8 70 Q8 8 80 8 Q152 8 152 70 Q134 60 116 70 Q98 60 80 70 Q62 60 44 70 Q26 60 8 70 Z",
               fill="#ffffff", stroke="#d6d6d6", stroke_width=3))
    for x0 in (44, 116):
        d.add(path(f"M{x0} 70 Q{x0 + (80 - x0) * 0.3:.1f} 24 80 8 Q{x0 + (80 - x0) * 0.7:.1f} 40 "
                   f"{x0 + (80 - x0) * 0.8:.1f} 66 Z", fill="#e8513e"))
    d.add(path("M80 8 Q74 40 80 68 Q86 40 80 8 Z", fill="#e8513e"))
    for x in (12, 60, 100, 148):
        d.add(path(f"M{x} 68 L{40 + (x - 12) * 80 / 136:.1f} 144", stroke="#8a7f70", stroke_width=2))
    d.add(rect(30, 146, 100, 70, 10, fill="#000000", opacity=0.15))
    d.add(rect(28, 140, 104, 72, 10, fill="#c98a52", stroke=INK, stroke_width=4))
    d.add(path("M30 142 L130 210 M130 142 L30 210", stroke="#a9693a", stroke_width=10))
    d.add(rect(28, 140, 104, 72, 10, fill="none", stroke=INK, stroke_width=4))
    d.add(circle(80, 176, 18, fill="#ffd23f", stroke="#d08a12", stroke_width=3))
    d.add(polygon(star_points(80, 177, 10, 4.5), fill="#fff3b0"))
    return d.save("airdrop_crate")


def chest_stars(level):
    """One small star per quality step, on the chest's front."""
    return [polygon(star_points(70 + i * 20, 140, 8, 3.5), fill="#ffd23f", stroke="#b8741a", stroke_width=1.5)
            for i in range(level)]


def chests():
    made = []
    for level, (wood, band, gem) in enumerate(CHESTS):
        d = Doc(200, 180)
        d.add(ellipse(100, 170, 86, 9, fill="#000000", opacity=0.18))
        d.add(rect(16, 80, 168, 86, 14, fill=darker(wood, 0.15), stroke=INK, stroke_width=5))
        d.add(path("M16 84 V62 Q16 16 100 16 Q184 16 184 62 V84 Z", fill=wood, stroke=INK, stroke_width=5,
                   stroke_linejoin="round"))
        d.add(path("M30 40 Q100 14 170 40", fill="none", stroke=lighter(wood, 0.35), stroke_width=6,
                   stroke_linecap="round"))
        for x in (40, 146):
            d.add(rect(x, 18, 14, 148, 3, fill=band, stroke=darker(band, 0.3), stroke_width=2.5))
        d.add(rect(12, 76, 176, 14, 4, fill=band, stroke=darker(band, 0.3), stroke_width=2.5))
        d.add(rect(82, 72, 36, 44, 8, fill=band, stroke=darker(band, 0.3), stroke_width=3))
        d.add(circle(100, 90, 9, fill=gem, stroke=darker(gem, 0.3), stroke_width=2))
        d.add(circle(97, 87, 3, fill="#ffffff", opacity=0.8))
        d.add(chest_stars(level))
        made.append(d.save(f"chest_{level}"))
    return made


def icon_speed_buff():
    d = Doc(96, 96)
    d.add(circle(48, 52, 40, fill="#000000", opacity=0.18))
    d.add(circle(48, 48, 40, fill="#ffffff", stroke="#2f8fe0", stroke_width=6))
    d.add(circle(48, 48, 30, fill="#e8f6ff"))
    d.add(path("M48 28 V48 L62 56", fill="none", stroke="#4a5663", stroke_width=6, stroke_linecap="round",
               stroke_linejoin="round"))
    d.add(polygon([(74, 10), (58, 40), (70, 40), (62, 64), (86, 30), (74, 30)], fill="#ffd23f",
                  stroke="#c8610e", stroke_width=3, stroke_linejoin="round"))
    return d.save("icon_speed_buff")


def build():
    return [btn_plus(), airdrop_crate(), icon_speed_buff()] + chests()
