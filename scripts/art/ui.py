"""Interface art: bars, counters, currency and menu icons, buttons, dialogs, badges."""

import math

from svgkit import (Doc, circle, darker, ellipse, group, lighter, mix, path, poly_path, polygon, rect,
                    soft_shadow, star_points)

INK = "#4a2c14"          # outline brown used by icons
CREAM = "#fff6e3"
CREAM_DEEP = "#fbe6c2"
WOOD = "#b97a45"
WOOD_DARK = "#7a4a24"
ORANGE_TOP, ORANGE_BOTTOM, ORANGE_EDGE = "#ffc24b", "#f08a24", "#b85e12"

BUTTONS = {
    "btn_green": ("#9be86a", "#48ad2c", "#2c7418"),
    "btn_orange": (ORANGE_TOP, ORANGE_BOTTOM, ORANGE_EDGE),
    "btn_blue": ("#7cd6ff", "#2f8fe0", "#1c5aa3"),
    "btn_gray": ("#e2e2e2", "#a9a9a9", "#6e6e6e"),
}


def wide_button(name, top, bottom, edge, w=480, h=140):
    d = Doc(w, h)
    r = (h - 20) / 2
    d.add(rect(10, 18, w - 20, h - 18, r, fill="#000000", opacity=0.15))
    d.add(rect(6, 14, w - 12, h - 20, r, fill=edge))
    d.add(rect(6, 4, w - 12, h - 20, r, fill=d.linear([(0, top), (100, bottom)])))
    d.add(rect(6, 4, w - 12, h - 20, r, fill="none", stroke=lighter(top, 0.4), stroke_width=3, opacity=0.6))
    d.add(rect(40, 14, w - 80, 34, 17, fill="#ffffff", opacity=0.32))
    return d.save(name)


def hud_top_bar():
    d = Doc(1080, 200)
    d.add(rect(0, 0, 1080, 196, 0, fill="#000000", opacity=0.12))
    d.add(path("M0 0 H1080 V160 Q1080 184 1050 184 H30 Q0 184 0 160 Z", fill=WOOD_DARK))
    d.add(path("M0 0 H1080 V150 Q1080 174 1050 174 H30 Q0 174 0 150 Z",
               fill=d.linear([(0, "#c98a52"), (100, "#a9693a")])))
    for y in (58, 116):
        d.add(rect(0, y, 1080, 4, fill=WOOD_DARK, opacity=0.45))
        d.add(rect(0, y + 4, 1080, 3, fill="#e0a772", opacity=0.5))
    for x, y, w in ((120, 28, 160), (520, 86, 220), (860, 30, 120), (300, 140, 180), (760, 144, 150)):
        d.add(rect(x, y, w, 5, 2.5, fill=WOOD_DARK, opacity=0.22))
    d.add(rect(24, 164, 1032, 5, 2.5, fill="#e7b27c", opacity=0.6))
    return d.save("hud_top_bar")


def hud_counter_bg():
    d = Doc(300, 84)
    d.add(rect(4, 8, 292, 72, 36, fill="#000000", opacity=0.18))
    d.add(rect(2, 2, 296, 72, 36, fill="#4a2a12", opacity=0.72))
    d.add(rect(2, 2, 296, 72, 36, fill="none", stroke="#fff1d6", stroke_width=3, opacity=0.35))
    d.add(rect(40, 10, 220, 14, 7, fill="#ffffff", opacity=0.12))
    return d.save("hud_counter_bg")


def _icon_shadow(d, cx, cy, rx, ry):
    d.add(ellipse(cx, cy, rx, ry, fill="#000000", opacity=0.2))


def icon_gold(name="icon_gold", size=96):
    d = Doc(size, size)
    k = size / 96
    c = 48 * k
    d.add(circle(c, c + 5 * k, 41 * k, fill="#000000", opacity=0.2))
    d.add(circle(c, c + 3 * k, 41 * k, fill="#c8770e"))
    d.add(circle(c, c, 41 * k, fill=d.linear([(0, "#ffe98a"), (100, "#f4ad25")])))
    d.add(circle(c, c, 31 * k, fill=d.linear([(0, "#f7b733"), (100, "#ffd65a")])))
    d.add(circle(c, c, 31 * k, fill="none", stroke="#d98a16", stroke_width=3 * k))
    d.add(polygon(star_points(c, c + 1 * k, 18 * k, 8 * k), fill="#ffeaa0", stroke="#d98a16",
                  stroke_width=2.5 * k, stroke_linejoin="round"))
    d.add(ellipse(c - 16 * k, c - 20 * k, 12 * k, 7 * k, fill="#ffffff", opacity=0.55,
                  transform=f"rotate(-35 {c - 16 * k} {c - 20 * k})"))
    return d.save(name)


def icon_money():
    d = Doc(96, 96)
    _icon_shadow(d, 48, 88, 30, 6)
    pts = [(10, 38), (28, 16), (68, 16), (86, 38), (48, 86)]
    d.add(polygon(pts, fill="#a8225c", stroke="#a8225c", stroke_width=6, stroke_linejoin="round"))
    facets = [
        ([(10, 38), (28, 16), (38, 38)], "#ff6fae"),
        ([(28, 16), (68, 16), (58, 38), (38, 38)], "#ffb3d6"),
        ([(68, 16), (86, 38), (58, 38)], "#f24f96"),
        ([(10, 38), (38, 38), (48, 86)], "#e23c84"),
        ([(38, 38), (58, 38), (48, 86)], "#ff7cb7"),
        ([(58, 38), (86, 38), (48, 86)], "#c92c70"),
    ]
    for pts_, fill in facets:
        d.add(polygon(pts_, fill=fill))
    d.add(polygon([(30, 20), (46, 20), (40, 34), (26, 34)], fill="#ffffff", opacity=0.55))
    d.add(polygon(star_points(78, 14, 10, 3, 4), fill="#ffffff"))
    return d.save("icon_money")


def icon_fragment():
    d = Doc(96, 96)
    _icon_shadow(d, 48, 90, 28, 5)
    shard = [(50, 4), (80, 32), (68, 88), (30, 90), (16, 40)]
    d.add(polygon(shard, fill="#177f86", stroke="#177f86", stroke_width=6, stroke_linejoin="round"))
    d.add(polygon([(50, 4), (80, 32), (50, 46)], fill="#7af0e4"))
    d.add(polygon([(50, 4), (50, 46), (16, 40)], fill="#4fd8d0"))
    d.add(polygon([(16, 40), (50, 46), (30, 90)], fill="#2fbcbc"))
    d.add(polygon([(50, 46), (80, 32), (68, 88)], fill="#38c6c4"))
    d.add(polygon([(50, 46), (68, 88), (30, 90)], fill="#26a7ab"))
    # the double helix, so the shard reads as a gene and not a gem
    def strand(phase):
        pts = [(48 + 13 * math.sin(t / 40 * 2 * math.pi + phase), 24 + t * 1.3) for t in range(0, 46, 3)]
        return poly_path(pts, closed=False)
    for t in range(4, 44, 8):
        y = 24 + t * 1.3
        dx = 13 * math.sin(t / 40 * 2 * math.pi)
        d.add(path(f"M{48 - dx:.1f} {y:.1f} L{48 + dx:.1f} {y:.1f}", stroke="#ffffff", stroke_width=3,
                   opacity=0.8, stroke_linecap="round"))
    d.add(path(strand(0), fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round",
               stroke_linejoin="round"))
    d.add(path(strand(math.pi), fill="none", stroke="#ffe266", stroke_width=5, stroke_linecap="round",
               stroke_linejoin="round"))
    d.add(polygon(star_points(80, 12, 9, 3, 4), fill="#ffffff"))
    return d.save("icon_fragment")


def _milk_bottle(d, x, y, s, label="#3c8be0"):
    """A glass milk bottle at (x, y) top-left, scale s (base size 48x80)."""
    def P(px, py):
        return f"{x + px * s:.1f} {y + py * s:.1f}"
    body = (f"M{P(16, 0)} L{P(32, 0)} L{P(32, 14)} Q{P(48, 24)} {P(48, 38)} L{P(48, 72)} "
            f"Q{P(48, 80)} {P(40, 80)} L{P(8, 80)} Q{P(0, 80)} {P(0, 72)} L{P(0, 38)} "
            f"Q{P(0, 24)} {P(16, 14)} Z")
    d.add(path(body, fill="#ffffff", stroke="#5d87a8", stroke_width=3 * s, stroke_linejoin="round"))
    d.add(rect(x + 4 * s, y + 44 * s, 40 * s, 22 * s, 5 * s, fill=label))
    d.add(ellipse(x + 24 * s, y + 55 * s, 8 * s, 6 * s, fill="#ffffff"))
    d.add(rect(x + 14 * s, y - 4 * s, 20 * s, 9 * s, 3 * s, fill=label, stroke=darker(label, 0.3),
               stroke_width=2 * s))
    d.add(rect(x + 6 * s, y + 30 * s, 6 * s, 34 * s, 3 * s, fill="#dbe9f5"))


def icon_milk():
    d = Doc(96, 96)
    _icon_shadow(d, 48, 90, 26, 5)
    _milk_bottle(d, 25, 10, 0.96)
    d.add(polygon(star_points(78, 20, 9, 3, 4), fill="#ffffff"))
    return d.save("icon_milk")


def icon_level_star():
    d = Doc(120, 120)
    pts = star_points(60, 64, 56, 30)
    d.add(polygon([(x, y + 5) for x, y in pts], fill="#000000", opacity=0.2, stroke="#000000",
                  stroke_width=10, stroke_linejoin="round"))
    d.add(polygon(pts, fill="#e5781c", stroke="#e5781c", stroke_width=12, stroke_linejoin="round"))
    d.add(polygon(pts, fill=d.linear([(0, "#fff09a"), (100, "#ffb92e")]), stroke="#ffcf48",
                  stroke_width=4, stroke_linejoin="round"))
    d.add(ellipse(44, 40, 10, 6, fill="#ffffff", opacity=0.6, transform="rotate(-30 44 40)"))
    return d.save("icon_level_star")


def level_bar():
    d = Doc(520, 56)
    d.add(rect(0, 4, 520, 52, 26, fill="#000000", opacity=0.18))
    d.add(rect(0, 0, 520, 52, 26, fill="#5a3418"))
    d.add(rect(6, 6, 508, 40, 20, fill="#2e1a0b"))
    d.add(rect(6, 30, 508, 16, 8, fill="#000000", opacity=0.15))
    d.save("level_bar_bg")
    f = Doc(508, 40)
    f.add(rect(0, 0, 508, 40, 20, fill=f.linear([(0, "#c8f36a"), (55, "#7fd13a"), (100, "#4fae26")])))
    for x in range(20, 508, 44):
        f.add(polygon([(x, 0), (x + 18, 0), (x + 4, 40), (x - 14, 40)], fill="#ffffff", opacity=0.12))
    f.add(rect(12, 5, 484, 10, 5, fill="#ffffff", opacity=0.45))
    f.save("level_bar_fill")
    return ["level_bar_bg", "level_bar_fill"]


def _up_arrow(cx, cy, s, fill):
    pts = [(0, -1), (0.9, -0.05), (0.38, -0.05), (0.38, 0.9), (-0.38, 0.9), (-0.38, -0.05), (-0.9, -0.05)]
    return polygon([(cx + x * s, cy + y * s) for x, y in pts], fill=fill, stroke=fill, stroke_width=s * 0.2,
                   stroke_linejoin="round")


def btn_level_up():
    d = Doc(320, 110)
    d.add(rect(6, 14, 308, 94, 44, fill="#000000", opacity=0.15))
    d.add(rect(4, 12, 312, 88, 44, fill="#2c7418"))
    d.add(rect(4, 4, 312, 88, 44, fill=d.linear([(0, "#a6ef6c"), (100, "#45a82a")])))
    d.add(rect(30, 12, 260, 24, 12, fill="#ffffff", opacity=0.3))
    d.add(circle(50, 48, 32, fill="#ffd84a", stroke="#e38b17", stroke_width=5))
    d.add(_up_arrow(50, 50, 20, "#ffffff"))
    return d.save("btn_level_up")


def bottom_bar():
    d = Doc(1080, 240)
    d.add(path("M0 40 Q0 4 40 4 H1040 Q1080 4 1080 40 V240 H0 Z", fill="#000000", opacity=0.14))
    d.add(path("M0 50 Q0 14 40 14 H1040 Q1080 14 1080 50 V240 H0 Z", fill=WOOD_DARK))
    d.add(path("M0 58 Q0 24 40 24 H1040 Q1080 24 1080 58 V240 H0 Z",
               fill=d.linear([(0, "#d39a60"), (100, "#a5673a")])))
    for y in (100, 170):
        d.add(rect(0, y, 1080, 4, fill=WOOD_DARK, opacity=0.4))
        d.add(rect(0, y + 4, 1080, 3, fill="#e6b07a", opacity=0.45))
    for x, y, w in ((90, 70, 170), (600, 136, 200), (880, 66, 110), (330, 206, 160)):
        d.add(rect(x, y, w, 5, 2.5, fill=WOOD_DARK, opacity=0.2))
    d.add(rect(40, 32, 1000, 6, 3, fill="#f3c890", opacity=0.7))
    return d.save("bottom_bar")


def btn_round():
    d = Doc(150, 150)
    d.add(circle(75, 81, 68, fill="#000000", opacity=0.2))
    d.add(circle(75, 77, 68, fill="#b5743c"))
    d.add(circle(75, 73, 66, fill=d.radial([(0, "#fffaf0"), (80, CREAM), (100, CREAM_DEEP)], cy=35, r=65)))
    d.add(circle(75, 73, 66, fill="none", stroke="#e7a45c", stroke_width=6))
    d.add(ellipse(75, 34, 40, 14, fill="#ffffff", opacity=0.6))
    return d.save("btn_round")


def btn_close():
    d = Doc(110, 110)
    d.add(circle(55, 61, 48, fill="#000000", opacity=0.2))
    d.add(circle(55, 58, 48, fill="#9c2219"))
    d.add(circle(55, 54, 48, fill="#ffffff"))
    d.add(circle(55, 54, 42, fill=d.linear([(0, "#ff8a72"), (100, "#e2372b")])))
    d.add(path("M38 37 L72 71 M72 37 L38 71", stroke="#9c2219", stroke_width=14, stroke_linecap="round",
               transform="translate(0 3)"))
    d.add(path("M38 37 L72 71 M72 37 L38 71", stroke="#ffffff", stroke_width=13, stroke_linecap="round"))
    d.add(ellipse(44, 28, 16, 7, fill="#ffffff", opacity=0.45, transform="rotate(-20 44 28)"))
    return d.save("btn_close")


def btn_video():
    d = Doc(120, 120)
    d.add(circle(60, 66, 52, fill="#000000", opacity=0.2))
    d.add(circle(60, 60, 52, fill="#ffffff"))
    d.add(circle(60, 60, 45, fill=d.linear([(0, "#c77dff"), (100, "#7b2ccf")])))
    d.add(path("M48 38 L82 58 Q86 60 82 62 L48 82 Q43 85 43 79 L43 41 Q43 35 48 38 Z", fill="#ffffff"))
    d.add(ellipse(44, 30, 18, 7, fill="#ffffff", opacity=0.4, transform="rotate(-25 44 30)"))
    return d.save("btn_video")


def dialog_panel():
    d = Doc(900, 1100)
    d.add(rect(16, 34, 868, 1058, 60, fill="#000000", opacity=0.2))
    d.add(rect(8, 18, 884, 1074, 60, fill="#a45a1c"))
    d.add(rect(8, 8, 884, 1074, 60, fill=d.linear([(0, "#ffb954"), (100, "#e9822a")])))
    d.add(rect(20, 16, 860, 16, 8, fill="#ffffff", opacity=0.3))
    d.add(rect(34, 34, 832, 1022, 40, fill=d.linear([(0, "#fffbf2"), (100, CREAM_DEEP)])))
    d.add(rect(34, 34, 832, 1022, 40, fill="none", stroke="#c8731f", stroke_width=4, opacity=0.6))
    d.add(rect(54, 54, 792, 982, 28, fill="none", stroke="#ecc98e", stroke_width=4,
               stroke_dasharray="18 12"))
    return d.save("dialog_panel")


def dialog_title_ribbon():
    d = Doc(700, 160)
    red, red_dark, red_fold = "#f25a3a", "#c23a22", "#8e2616"
    for sx in (1, -1):
        def X(x):
            return x if sx == 1 else 700 - x
        d.add(polygon([(X(8), 64), (X(120), 64), (X(120), 146), (X(8), 146), (X(44), 105)], fill=red_dark))
        d.add(polygon([(X(78), 128), (X(120), 146), (X(120), 128)], fill=red_fold))
    d.add(path("M78 36 Q350 6 622 36 L622 128 Q350 98 78 128 Z", fill="#000000", opacity=0.18,
               transform="translate(0 8)"))
    d.add(path("M78 36 Q350 6 622 36 L622 128 Q350 98 78 128 Z",
               fill=d.linear([(0, "#ff8a5c"), (100, red)])))
    d.add(path("M96 46 Q350 18 604 46 L604 56 Q350 28 96 56 Z", fill="#ffffff", opacity=0.35))
    d.add(path("M96 116 Q350 88 604 116", fill="none", stroke=red_dark, stroke_width=4, opacity=0.6,
               stroke_dasharray="14 10"))
    return d.save("dialog_title_ribbon")


def panel_slide_up():
    d = Doc(1080, 1200)
    d.add(path("M0 60 Q0 0 60 0 H1020 Q1080 0 1080 60 V1200 H0 Z", fill="#000000", opacity=0.16))
    d.add(path("M0 70 Q0 10 60 10 H1020 Q1080 10 1080 70 V1200 H0 Z",
               fill=d.linear([(0, "#ffb954"), (8, "#e9822a"), (100, "#e9822a")])))
    d.add(rect(40, 18, 1000, 12, 6, fill="#ffffff", opacity=0.3))
    d.add(path("M22 86 Q22 40 68 40 H1012 Q1058 40 1058 86 V1200 H22 Z",
               fill=d.linear([(0, "#fffbf2"), (100, CREAM_DEEP)])))
    d.add(path("M22 86 Q22 40 68 40 H1012 Q1058 40 1058 86 V1200 H22 Z", fill="none", stroke="#c8731f",
               stroke_width=4, opacity=0.6))
    return d.save("panel_slide_up")


def row_card():
    d = Doc(960, 200)
    d.add(rect(6, 14, 948, 184, 34, fill="#000000", opacity=0.14))
    d.add(rect(4, 4, 952, 184, 34, fill="#e0b57a"))
    d.add(rect(8, 6, 944, 176, 30, fill=d.linear([(0, "#fffdf7"), (100, "#fff0d4")])))
    d.add(rect(28, 12, 904, 12, 6, fill="#ffffff", opacity=0.8))
    return d.save("row_card")


def badge_red_dot():
    d = Doc(44, 44)
    d.add(circle(22, 24, 19, fill="#000000", opacity=0.2))
    d.add(circle(22, 22, 19, fill="#ffffff"))
    d.add(circle(22, 22, 15, fill=d.linear([(0, "#ff7a66"), (100, "#e0261c")])))
    d.add(ellipse(17, 15, 6, 3.5, fill="#ffffff", opacity=0.6))
    return d.save("badge_red_dot")


def stars():
    for name, top, bottom, rim, shine in (("star_on", "#fff09a", "#ffb92e", "#e5781c", 0.6),
                                          ("star_off", "#d9d2c6", "#b3a999", "#8a7f70", 0.25)):
        d = Doc(80, 80)
        pts = star_points(40, 43, 36, 18)
        d.add(polygon([(x, y + 4) for x, y in pts], fill="#000000", opacity=0.18, stroke="#000000",
                      stroke_width=6, stroke_linejoin="round"))
        d.add(polygon(pts, fill=rim, stroke=rim, stroke_width=8, stroke_linejoin="round"))
        d.add(polygon(pts, fill=d.linear([(0, top), (100, bottom)]), stroke=lighter(rim, 0.3),
                      stroke_width=2, stroke_linejoin="round"))
        d.add(ellipse(30, 28, 7, 4, fill="#ffffff", opacity=shine, transform="rotate(-30 30 28)"))
        d.save(name)
    return ["star_on", "star_off"]


def icon_lock():
    d = Doc(96, 96)
    _icon_shadow(d, 48, 90, 30, 5)
    d.add(path("M28 46 V32 Q28 12 48 12 Q68 12 68 32 V46", fill="none", stroke="#6f7785", stroke_width=13,
               stroke_linecap="round"))
    d.add(path("M28 46 V32 Q28 12 48 12 Q68 12 68 32 V46", fill="none", stroke="#c3cad4", stroke_width=7,
               stroke_linecap="round"))
    d.add(rect(14, 42, 68, 46, 12, fill="#b8741a"))
    d.add(rect(14, 40, 68, 44, 12, fill=d.linear([(0, "#ffd65a"), (100, "#f0a024")])))
    d.add(rect(22, 46, 52, 8, 4, fill="#ffffff", opacity=0.45))
    d.add(circle(48, 62, 7, fill="#6b3f10"))
    d.add(path("M45 64 L43 76 H53 L51 64 Z", fill="#6b3f10"))
    return d.save("icon_lock")


def guide_hand():
    d = Doc(200, 220)
    # Every piece is drawn twice: thick ink outline first, then the fill on top, so the pieces
    # merge into one glove with a single outline.
    pieces = [
        ("rect", (66, 14, 34, 108, 17)),            # index finger
        ("rect", (56, 84, 100, 92, 32)),             # palm
        ("rect", (98, 78, 28, 44, 14)),              # curled fingers
        ("rect", (122, 86, 26, 42, 13)),
        ("rect", (142, 98, 22, 38, 11)),
        ("ellipse", (52, 132, 17, 32, -35)),         # thumb
    ]

    def draw(fill, stroke, width):
        out = []
        for kind, a in pieces:
            if kind == "rect":
                out.append(rect(*a[:4], a[4], fill=fill, stroke=stroke, stroke_width=width))
            else:
                out.append(ellipse(a[0], a[1], a[2], a[3], fill=fill, stroke=stroke, stroke_width=width,
                                   transform=f"rotate({a[4]} {a[0]} {a[1]})"))
        return out

    body = []
    body += draw("#3a2a1f", "#3a2a1f", 12)
    body += draw("#ffffff", None, None)
    body.append(rect(100, 22, 8, 60, 4, fill="#e3e8ef", transform="translate(-26 0)"))
    body.append(rect(62, 166, 96, 36, 12, fill="#ffb54a", stroke="#3a2a1f", stroke_width=6))
    body.append(rect(70, 172, 80, 8, 4, fill="#ffffff", opacity=0.5))
    d.add(group(body, transform="translate(0 4) rotate(-18 100 110)"))
    return d.save("guide_hand")


def toggles():
    for name, on in (("toggle_on", True), ("toggle_off", False)):
        d = Doc(160, 84)
        top, bottom = ("#8fe35c", "#46a82a") if on else ("#cfcfcf", "#a2a2a2")
        d.add(rect(4, 10, 152, 72, 36, fill="#000000", opacity=0.15))
        d.add(rect(4, 6, 152, 72, 36, fill=darker(bottom, 0.25)))
        d.add(rect(8, 10, 144, 64, 32, fill=d.linear([(0, bottom), (100, top)])))
        kx = 116 if on else 44
        d.add(circle(kx, 46, 28, fill="#000000", opacity=0.2))
        d.add(circle(kx, 42, 28, fill=d.linear([(0, "#ffffff"), (100, "#e6e6e6")])))
        d.add(ellipse(kx - 6, 30, 12, 6, fill="#ffffff"))
        d.save(name)
    return ["toggle_on", "toggle_off"]


def reward_light():
    d = Doc(800, 800)
    d.add(circle(400, 400, 400, fill=d.radial([(0, "#fff6b0", 0.95), (35, "#ffd54a", 0.55),
                                                (100, "#ffd54a", 0)])))
    rays = []
    n = 16
    for i in range(n):
        a0 = math.radians(i * 360 / n - 5)
        a1 = math.radians(i * 360 / n + 5)
        rays.append(f"M400 400 L{400 + 400 * math.cos(a0):.1f} {400 + 400 * math.sin(a0):.1f} "
                    f"L{400 + 400 * math.cos(a1):.1f} {400 + 400 * math.sin(a1):.1f} Z")
    # all rays form one shape, so one centred radial gradient fades every ray outwards
    d.add(path(" ".join(rays), fill=d.radial([(0, "#ffffff", 0.9), (45, "#fff3a0", 0.5),
                                              (100, "#ffe066", 0)])))
    d.add(circle(400, 400, 120, fill=d.radial([(0, "#ffffff", 0.9), (100, "#ffffff", 0)])))
    return d.save("reward_light")


# Confetti for the reward pop-ups: each sprite is a small scatter of paper pieces (strips,
# a curl, a dot) in near-white, so the particle system's colour tints them; three sprites with
# different scatters keep a burst from looking like one stamp repeated.
CONFETTI = {
    "confetti_a": [("strip", 16, 14, 25), ("dot", 46, 20, 0), ("curl", 30, 46, -15)],
    "confetti_b": [("curl", 18, 20, 40), ("strip", 44, 40, -35), ("dot", 16, 48, 0)],
    "confetti_c": [("strip", 22, 44, 70), ("strip", 46, 18, 10), ("dot", 42, 48, 0)],
}


def confetti_piece(kind, x, y, angle):
    shade = "#e8e8e8"
    if kind == "dot":
        return circle(x, y, 5, fill="#ffffff")
    if kind == "strip":
        body = [rect(-11, -4, 22, 8, 1.5, fill="#ffffff"), rect(-11, 1, 22, 3, 1.5, fill=shade)]
    else:
        body = [path("M-12 2 C-6 -8 0 10 6 -2 C8 -6 11 -5 12 -3 L12 2 C9 0 8 1 6 4 C0 15 -6 -3 -12 7 Z",
                     fill="#ffffff")]
    return group(body, transform=f"translate({x} {y}) rotate({angle})")


def confetti():
    names = []
    for name, pieces in CONFETTI.items():
        d = Doc(64, 64)
        d.add(*[confetti_piece(*piece) for piece in pieces])
        names.append(d.save(name))
    return names


def embedded(doc, prefix, transform):
    """Another sprite's drawing inside this one: its gradient ids get `prefix`, so they cannot
    clash with the host's. Returns (defs, body group)."""
    def rename(text):
        return text.replace('id="', f'id="{prefix}').replace("url(#", f"url(#{prefix}")
    return [rename(x) for x in doc.defs], group([rename(x) for x in doc.body], transform=transform)


def ad_house():
    """The local ad network's house ad: the farm at sunrise, three cows and a row of bottles."""
    from breeds import SPECIES
    from cows import draw_cow
    d = Doc(800, 600)
    d.add(rect(0, 0, 800, 600, 36, fill=d.linear([(0, "#8fd3ff"), (70, "#d8f1ff"), (100, "#fff4d6")])))
    d.add(circle(640, 150, 70, fill=d.radial([(0, "#fff6b0"), (70, "#ffd54a"), (100, "#ffd54a", 0)])))
    d.add(ellipse(180, 420, 360, 150, fill="#8fd16a"), ellipse(640, 440, 320, 130, fill="#7cc45a"))
    d.add(rect(0, 430, 800, 170, 36, fill=d.linear([(0, "#79c257"), (100, "#5aa845")])))
    # barn
    d.add(rect(70, 250, 190, 170, 6, fill="#c94a3a"), polygon([(50, 260), (165, 170), (280, 260)], fill="#8e2f27"))
    d.add(rect(130, 320, 70, 100, 4, fill="#f4e3c1"), path("M130 320 L200 420 M200 320 L130 420", stroke="#c94a3a",
                                                             stroke_width=8, fill="none"))
    # fence
    for x in range(300, 800, 60):
        d.add(rect(x, 380, 14, 70, 3, fill="#f7ecd8"))
    d.add(rect(290, 395, 510, 10, 3, fill="#f7ecd8"), rect(290, 425, 510, 10, 3, fill="#f7ecd8"))
    for i, (index, x, y, scale) in enumerate([(0, 290, 370, 0.85), (1, 440, 390, 0.9), (4, 585, 360, 0.8)]):
        sp = dict(SPECIES[index], seed=SPECIES[index].get("seed", (index + 1) * 101))
        defs, body = embedded(draw_cow(sp), f"c{i}", f"translate({x} {y}) scale({scale})")
        d.defs += defs
        d.add(body)
    # bottles on the grass
    for x in (90, 150, 210):
        d.add(rect(x, 470, 44, 90, 14, fill="#ffffff"), rect(x + 12, 458, 20, 16, 4, fill="#3c8be0"),
              rect(x + 8, 505, 28, 22, 6, fill="#3c8be0"))
    return d.save("ad_house")


def build():
    made = [wide_button(n, *c) for n, c in BUTTONS.items()]
    made += [hud_top_bar(), hud_counter_bg(), icon_gold(), icon_money(), icon_fragment(), icon_milk(),
             icon_level_star(), btn_level_up(), bottom_bar(), btn_round(), btn_close(), btn_video(),
             dialog_panel(), dialog_title_ribbon(), panel_slide_up(), row_card(), badge_red_dot(),
             icon_lock(), guide_hand(), reward_light(), ad_house()]
    made += level_bar() + stars() + toggles() + confetti()
    return made
