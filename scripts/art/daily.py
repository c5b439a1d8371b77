"""Art of the task list, the daily sign-in calendar and the offline-earnings dialog: row cards for
open and done tasks, the four day cards (ordinary, today, the seventh day, the seventh day today),
the claimed stamp and the sleeping-farm picture of the time away."""

import math

from svgkit import Doc, circle, darker, ellipse, lighter, path, polygon, rect, star_points

INK = "#4a2c14"


def _card(name, w, h, face_top, face_bottom, edge, glow=None):
    d = Doc(w, h)
    r = 30
    d.add(rect(6, 12, w - 12, h - 14, r, fill="#000000", opacity=0.14))
    d.add(rect(4, 4, w - 8, h - 10, r, fill=edge))
    d.add(rect(8, 6, w - 16, h - 18, r - 4, fill=d.linear([(0, face_top), (100, face_bottom)])))
    d.add(rect(28, 12, w - 56, 12, 6, fill="#ffffff", opacity=0.7))
    if glow:
        d.add(rect(8, 6, w - 16, h - 18, r - 4, fill="none", stroke=glow, stroke_width=8))
    return d.save(name)


def task_rows():
    """880x220 cards: cream for a task in progress, fresh green once it can be claimed."""
    return [
        _card("task_row_open", 880, 220, "#fffdf7", "#fff0d4", "#e0b57a"),
        _card("task_row_done", 880, 220, "#f4ffe6", "#d9f5b8", "#7fc24a", glow="#9be86a"),
    ]


def signin_days():
    """Day cards of the calendar: 220x260 for days 1-6, 680x260 for the seventh; today's card
    wears a golden rim."""
    gold = "#ffc83a"
    return [
        _card("signin_day", 220, 260, "#fffdf7", "#ffe9c4", "#d9a566"),
        _card("signin_day_today", 220, 260, "#fff8d8", "#ffd977", "#e39a1c", glow=gold),
        _card("signin_day7", 680, 260, "#fff1f6", "#ffd0e0", "#d77aa0"),
        _card("signin_day7_today", 680, 260, "#fff6da", "#ffcf7a", "#e3891c", glow=gold),
    ]


def signin_claimed():
    """A translucent veil with a green tick: laid over a day already taken."""
    d = Doc(220, 260)
    d.add(rect(8, 6, 204, 242, 26, fill="#3b2a1a", opacity=0.45))
    d.add(circle(110, 128, 56, fill="#000000", opacity=0.2))
    d.add(circle(110, 122, 56, fill="#ffffff"))
    d.add(circle(110, 122, 48, fill=d.linear([(0, "#9be86a"), (100, "#3f9e25")])))
    d.add(path("M84 124 L103 143 L139 103", fill="none", stroke="#ffffff", stroke_width=14,
               stroke_linecap="round", stroke_linejoin="round"))
    return d.save("signin_claimed")


def offline_farm():
    """360x240: the farm asleep under the moon, a clock for the hours that passed."""
    d = Doc(360, 240)
    d.add(rect(0, 0, 360, 200, 40, fill=d.linear([(0, "#27346b"), (100, "#4b5fa8")])))
    for x, y, s in ((40, 40, 6), (96, 24, 4), (150, 60, 5), (300, 30, 4), (250, 80, 3)):
        d.add(polygon(star_points(x, y, s, s * 0.45), fill="#fff3b0"))
    d.add(circle(290, 80, 34, fill="#fff4c2"))
    d.add(circle(306, 70, 30, fill="#3a4b8e"))
    d.add(path("M0 160 Q90 120 180 150 Q270 124 360 150 V200 Q360 240 320 240 H40 Q0 240 0 200 Z",
               fill=d.linear([(0, "#5fae4a"), (100, "#3b7e2e")])))
    # Barn with a dark window: everybody sleeps.
    d.add(rect(54, 96, 96, 80, 6, fill="#c0452f", stroke=INK, stroke_width=4))
    d.add(polygon([(44, 100), (102, 58), (160, 100)], fill="#8e2e20", stroke=INK, stroke_width=4,
                  stroke_linejoin="round"))
    d.add(rect(84, 128, 36, 48, 4, fill="#f2e2c4", stroke=INK, stroke_width=3))
    d.add(path("M84 128 L120 176 M120 128 L84 176", stroke="#c9a97a", stroke_width=4))
    d.add(circle(102, 84, 9, fill="#2a2f4f", stroke=INK, stroke_width=3))
    # "z z" floating up from the barn.
    for x, y, s in ((150, 64, 12), (170, 42, 9), (186, 26, 7)):
        d.add(path(f"M{x} {y} h{s} l-{s} {s} h{s}", fill="none", stroke="#ffffff", stroke_width=3,
                   stroke_linecap="round", stroke_linejoin="round"))
    # The clock.
    d.add(circle(258, 178, 46, fill="#000000", opacity=0.2))
    d.add(circle(258, 172, 46, fill="#ffffff", stroke="#e38b17", stroke_width=7))
    d.add(circle(258, 172, 36, fill=lighter("#ffd977", 0.6)))
    for i in range(12):
        a = math.radians(i * 30)
        x1, y1 = 258 + 30 * math.sin(a), 172 - 30 * math.cos(a)
        d.add(circle(x1, y1, 2.5, fill=darker("#e38b17", 0.3)))
    d.add(path("M258 172 V146 M258 172 L276 184", fill="none", stroke=INK, stroke_width=6,
               stroke_linecap="round"))
    d.add(circle(258, 172, 5, fill=INK))
    d.add(ellipse(242, 146, 14, 6, fill="#ffffff", opacity=0.6, transform="rotate(-30 242 146)"))
    return d.save("offline_farm")


def build():
    return task_rows() + signin_days() + [signin_claimed(), offline_farm()]
