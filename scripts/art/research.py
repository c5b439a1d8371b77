"""Sprites of the airdrops, the speed buff, the online gift and the genetic research: the offer
ring, the gift box, the book's entry card and the two research skills in a bright (affordable)
and a grey (not affordable or at the maximum) form."""

from svgkit import Doc, circle, darker, ellipse, lighter, path, polygon, rect, star_points

INK = "#4a2c14"
GREY = "#9a9a9a"


def buff_ring():
    """150x150: the ring that drains while a buff offer lasts."""
    d = Doc(150, 150)
    d.add(circle(75, 75, 68, fill="none", stroke="#ffd23f", stroke_width=10))
    d.add(circle(75, 75, 68, fill="none", stroke="#ffffff", stroke_width=3, opacity=0.6))
    return d.save("buff_ring")


def gift_box():
    """120x120: the online gift's box, a ribbon and a gene strand on its front."""
    d = Doc(120, 120)
    d.add(ellipse(60, 112, 42, 6, fill="#000000", opacity=0.18))
    d.add(rect(18, 50, 84, 58, 8, fill="#8a3fd0", stroke=INK, stroke_width=4))
    d.add(rect(12, 36, 96, 20, 6, fill=lighter("#8a3fd0", 0.2), stroke=INK, stroke_width=4))
    d.add(rect(52, 36, 16, 72, 3, fill="#ffd23f", stroke="#d08a12", stroke_width=2.5))
    d.add(path("M60 36 Q36 10 30 28 Q28 38 60 36 Q84 10 90 28 Q92 38 60 36 Z", fill="#ffd23f",
               stroke="#d08a12", stroke_width=3, stroke_linejoin="round"))
    for i in range(4):
        y = 62 + i * 11
        d.add(path(f"M28 {y} Q38 {y + 6} 46 {y}", fill="none", stroke="#ff9ad8", stroke_width=3,
                   stroke_linecap="round"))
    d.add(rect(74, 58, 20, 8, 4, fill="#ffffff", opacity=0.35))
    return d.save("gift_box")


def book_entry():
    """180x200: the card of one species in the book."""
    d = Doc(180, 200)
    d.add(rect(6, 10, 168, 186, 18, fill="#000000", opacity=0.15))
    d.add(rect(4, 4, 172, 186, 18, fill="#fff6e0", stroke="#c6a273", stroke_width=4))
    d.add(rect(16, 16, 148, 128, 12, fill=d.linear([(0, "#d8f2ff"), (100, "#b6e08a")])))
    d.add(ellipse(90, 128, 54, 10, fill="#000000", opacity=0.12))
    return d.save("book_entry")


def book_page():
    """200x200, sliced: the paper of the book and research panels."""
    d = Doc(200, 200)
    d.add(rect(2, 2, 196, 196, 30, fill="#fff6e0", stroke="#b97a45", stroke_width=4))
    d.add(rect(14, 14, 172, 172, 22, fill="none", stroke="#e6cfa0", stroke_width=3, stroke_dasharray="10 8"))
    return d.save("book_page")


def _speed(d, main, light):
    d.add(circle(60, 62, 44, fill=main, stroke=darker(main, 0.35), stroke_width=4))
    d.add(circle(60, 62, 34, fill=light))
    d.add(path("M60 62 L82 44", stroke=INK, stroke_width=6, stroke_linecap="round"))
    d.add(circle(60, 62, 7, fill=INK))
    for i in range(5):
        x = 34 + i * 13
        d.add(rect(x, 36 - (2 - abs(i - 2)) * 4, 4, 8, 2, fill=INK, opacity=0.6))


def _production(d, main, light):
    d.add(path("M44 20 H76 V36 Q92 46 92 66 V98 Q92 108 82 108 H38 Q28 108 28 98 V66 Q28 46 44 36 Z",
               fill="#ffffff", stroke=darker(main, 0.35), stroke_width=4, stroke_linejoin="round"))
    d.add(path("M30 70 H90 V98 Q90 106 82 106 H38 Q30 106 30 98 Z", fill=light))
    d.add(rect(40, 12, 40, 12, 5, fill=main, stroke=darker(main, 0.35), stroke_width=3))
    d.add(polygon(star_points(60, 86, 13, 6), fill=main))


def skill_icons():
    made = []
    for name, draw, main, light in (("skill_speed", _speed, "#2f6fd0", "#9fd0ff"),
                                    ("skill_production", _production, "#e07a1f", "#ffe6a8")):
        for state, colour, pale in (("on", main, light), ("off", GREY, "#d6d6d6")):
            d = Doc(120, 120)
            d.add(ellipse(60, 112, 40, 6, fill="#000000", opacity=0.18))
            draw(d, colour, pale)
            made.append(d.save(f"{name}_{state}"))
    return made


def build():
    return [buff_ring(), gift_box(), book_entry(), book_page()] + skill_icons()
