"""The menu icons of the bottom bar and side buttons, 120x120, each with a contact shadow;
they sit on btn_round (150x150) or stand alone."""

import math

from svgkit import Doc, circle, darker, ellipse, group, lighter, path, poly_path, polygon, rect, star_points

INK = "#4a2c14"


def _base(d):
    d.add(ellipse(60, 110, 40, 7, fill="#000000", opacity=0.18))


def icon_shop():
    d = Doc(120, 120)
    _base(d)
    d.add(rect(22, 56, 76, 50, 6, fill="#c98a52", stroke=INK, stroke_width=4))
    d.add(rect(40, 70, 40, 36, 4, fill="#7cc6ee", stroke=INK, stroke_width=3))
    d.add(rect(16, 40, 88, 8, 2, fill="#b97a45"))
    for i in range(5):
        t0, t1 = 20 + 16 * i, 20 + 16 * (i + 1)
        b0, b1 = 14 + 18.4 * i, 14 + 18.4 * (i + 1)
        c = "#e8513e" if i % 2 == 0 else "#ffffff"
        d.add(path(f"M{t0:.1f} 20 H{t1:.1f} L{b1:.1f} 52 A9.2 9.2 0 0 1 {b0:.1f} 52 Z", fill=c, stroke=INK,
                   stroke_width=3, stroke_linejoin="round"))
    d.add(rect(18, 14, 84, 10, 5, fill="#e8513e", stroke=INK, stroke_width=3))
    d.add(circle(60, 88, 8, fill="#ffd23f", stroke="#d08a12", stroke_width=2))
    return d.save("icon_shop")


def icon_task():
    d = Doc(120, 120)
    _base(d)
    d.add(rect(20, 16, 80, 94, 12, fill="#b97a45", stroke=INK, stroke_width=4))
    d.add(rect(30, 28, 60, 74, 6, fill="#fffaf0"))
    d.add(rect(42, 8, 36, 20, 6, fill="#9aa6b3", stroke="#5a6470", stroke_width=3))
    for i, done in enumerate((True, True, False)):
        y = 46 + i * 20
        d.add(rect(36, y - 7, 14, 14, 3, fill="#ffffff", stroke="#c6a273", stroke_width=2))
        if done:
            d.add(path(f"M37 {y} L42 {y + 5} L52 {y - 7}", fill="none", stroke="#46b83a", stroke_width=4.5,
                       stroke_linecap="round", stroke_linejoin="round"))
        d.add(rect(56, y - 3, 28, 6, 3, fill="#d9c4a2"))
    return d.save("icon_task")


def icon_booster():
    """An income chip: a circuit board with a lightning bolt."""
    d = Doc(120, 120)
    _base(d)
    for i in range(4):
        p = 32 + i * 18
        for x1, y1, x2, y2 in ((p, 14, p, 26), (p, 94, p, 106), (14, p, 26, p), (94, p, 106, p)):
            d.add(path(f"M{x1} {y1} L{x2} {y2}", stroke="#d08a12", stroke_width=7, stroke_linecap="round"))
    d.add(rect(22, 22, 76, 76, 14, fill="#2f8a5a", stroke="#1f5a3a", stroke_width=4))
    d.add(rect(30, 30, 60, 60, 10, fill="#46b878"))
    d.add(rect(34, 32, 52, 8, 4, fill="#ffffff", opacity=0.3))
    bolt = [(66, 34), (44, 64), (58, 64), (52, 88), (76, 56), (62, 56)]
    d.add(polygon(bolt, fill="#ffd23f", stroke="#c8610e", stroke_width=3.5, stroke_linejoin="round"))
    return d.save("icon_booster")


def icon_research():
    d = Doc(120, 120)
    _base(d)
    flask = "M48 12 H72 V40 L98 92 Q102 106 88 106 H32 Q18 106 22 92 L48 40 Z"
    d.add(path(flask, fill="#e8f6ff", stroke=INK, stroke_width=4, stroke_linejoin="round"))
    d.add(path("M36 64 H84 L96 92 Q99 102 88 102 H32 Q21 102 24 92 Z", fill="#6ad45a"))
    d.add(path("M36 64 H84 L88 72 H32 Z", fill="#9be86a"))
    for x, y, r in ((50, 82, 6), (68, 90, 4), (62, 74, 3.5), (56, 28, 4), (66, 18, 3)):
        d.add(circle(x, y, r, fill="#ffffff", opacity=0.8))
    d.add(rect(44, 8, 32, 10, 4, fill="#9aa6b3", stroke="#5a6470", stroke_width=3))
    d.add(rect(40, 46, 6, 36, 3, fill="#ffffff", opacity=0.6, transform="rotate(25 43 64)"))
    return d.save("icon_research")


def icon_treasure():
    d = Doc(120, 120)
    _base(d)
    d.add(rect(16, 54, 88, 50, 8, fill="#b06a34", stroke=INK, stroke_width=4))
    d.add(path("M16 56 V42 Q16 18 60 18 Q104 18 104 42 V56 Z", fill="#c98a52", stroke=INK, stroke_width=4,
               stroke_linejoin="round"))
    for x in (30, 82):
        d.add(rect(x, 20, 10, 84, 2, fill="#ffd23f", stroke="#b8741a", stroke_width=2))
    d.add(rect(14, 50, 92, 10, 3, fill="#ffd23f", stroke="#b8741a", stroke_width=2))
    d.add(rect(50, 50, 20, 26, 5, fill="#ffe066", stroke="#b8741a", stroke_width=3))
    d.add(circle(60, 61, 3.5, fill="#6b3f10"))
    for x, y in ((24, 16), (96, 12)):
        d.add(polygon(star_points(x, y, 9, 3, 4), fill="#fff3a0"))
    d.add(circle(98, 100, 10, fill="#ffd23f", stroke="#d08a12", stroke_width=2.5))
    return d.save("icon_treasure")


def icon_settings():
    d = Doc(120, 120)
    _base(d)
    teeth, r_out, r_in = 8, 50, 40
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((60 + r * math.cos(a), 58 + r * math.sin(a)))
    d.add(polygon([(x, y + 4) for x, y in pts], fill="#4a5663"))
    d.add(polygon(pts, fill="#9aa6b3", stroke="#5a6470", stroke_width=3.5, stroke_linejoin="round"))
    d.add(circle(60, 58, 30, fill=d.linear([(0, "#d6dee6"), (100, "#aab6c2")])))
    d.add(circle(60, 58, 14, fill="#fff6e3", stroke="#5a6470", stroke_width=4))
    d.add(ellipse(48, 38, 12, 5, fill="#ffffff", opacity=0.6, transform="rotate(-30 48 38)"))
    return d.save("icon_settings")


def icon_signin():
    d = Doc(120, 120)
    _base(d)
    d.add(rect(14, 20, 92, 86, 12, fill="#fffaf0", stroke=INK, stroke_width=4))
    d.add(path("M14 48 V32 Q14 20 26 20 H94 Q106 20 106 32 V48 Z", fill="#e8513e", stroke=INK, stroke_width=4,
               stroke_linejoin="round"))
    for x in (38, 82):
        d.add(rect(x - 5, 8, 10, 24, 5, fill="#9aa6b3", stroke="#5a6470", stroke_width=2.5))
    for i in range(6):
        x, y = 28 + (i % 3) * 22, 62 + (i // 3) * 20
        d.add(rect(x - 6, y - 5, 12, 10, 3, fill="#e9d9bd"))
    d.add(path("M46 76 L58 90 L86 56", fill="none", stroke="#2c7418", stroke_width=13, stroke_linecap="round",
               stroke_linejoin="round"))
    d.add(path("M46 76 L58 90 L86 56", fill="none", stroke="#6ad45a", stroke_width=8, stroke_linecap="round",
               stroke_linejoin="round"))
    return d.save("icon_signin")


def icon_book():
    d = Doc(120, 120)
    _base(d)
    d.add(rect(26, 16, 76, 90, 10, fill="#fff6e3", stroke=INK, stroke_width=4))
    d.add(rect(18, 12, 76, 90, 10, fill="#3c8be0", stroke=INK, stroke_width=4))
    d.add(rect(18, 12, 16, 90, 6, fill="#2a6ab8"))
    d.add(rect(40, 28, 44, 44, 10, fill="#fffaf0"))
    d.add(polygon(star_points(62, 51, 17, 8), fill="#ffd23f", stroke="#d08a12", stroke_width=3,
                  stroke_linejoin="round"))
    d.add(rect(44, 80, 36, 6, 3, fill="#ffffff", opacity=0.7))
    d.add(polygon([(76, 102), (76, 118), (83, 112), (90, 118), (90, 102)], fill="#e8513e"))
    return d.save("icon_book")


def build():
    return [icon_shop(), icon_task(), icon_booster(), icon_research(), icon_treasure(), icon_settings(),
            icon_signin(), icon_book()]
