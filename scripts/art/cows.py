"""The cow drawing: one side-view body facing right, dressed per species (breeds.py).

Canvas 260x200. The hooves stand on y = 188 (FOOT_Y); the body is centred on x = 112.
Each species gets a standing frame cow_NN and a walking frame cow_NN_walk (legs swung,
body raised 3 px); alternating the two while the cow moves makes it walk.
"""

import math
import random

from cow_dress import (aura, collar, cape, eyewear, hair, headwear, horns, mane, orbit, sparkles, spikes, tail,
                       tutu, wing)
from svgkit import (Doc, circle, darker, ellipse, ellipse_slice, ellipse_y, group, hexrgb, lighter, mix,
                    path, poly_path, polygon, rect, star_points)

W, H = 260, 200
FOOT_Y = 188
BX, BY, BRX, BRY = 112, 112, 82, 50          # body ellipse
HX, HY, HRX, HRY = 205, 82, 35, 32           # head ellipse
MX, MY, MRX, MRY = 229, 101, 25, 18          # muzzle
EYE = (210, 76)
LEGS = [(44, True, -1), (72, False, 1), (140, True, 1), (166, False, -1)]   # x, far side, swing sign
LEG_W, LEG_TOP = 22, 130


def luminance(c):
    r, g, b = hexrgb(c)
    return (0.299 * r + 0.587 * g + 0.114 * b) / 255


def smooth_blob(cx, cy, r, rng, n=7, wobble=0.3):
    """A closed irregular blob (cubic Catmull-Rom through jittered points on a circle)."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + rng.uniform(-0.2, 0.2)
        rr = r * rng.uniform(1 - wobble, 1 + wobble * 0.5)
        pts.append((cx + rr * math.cos(a), cy + rr * 0.8 * math.sin(a)))
    d = f"M{pts[0][0]:.1f} {pts[0][1]:.1f}"
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{c1[0]:.1f} {c1[1]:.1f} {c2[0]:.1f} {c2[1]:.1f} {p2[0]:.1f} {p2[1]:.1f}"
    return d + " Z"


def inside_point(rng, margin):
    """A random point inside the body ellipse, at least `margin` from its outline."""
    while True:
        x = rng.uniform(BX - BRX, BX + BRX)
        y = rng.uniform(BY - BRY, BY + BRY)
        if ((x - BX) / (BRX - margin)) ** 2 + ((y - BY) / (BRY - margin)) ** 2 <= 1:
            return x, y


def band(f_top, f_bottom, x1=BX - BRX + 0.5, x2=BX + BRX - 0.5, steps=48):
    """The part of the body between two curves y = f(x), clamped to the body outline."""
    top, bottom = [], []
    for i in range(steps + 1):
        x = x1 + (x2 - x1) * i / steps
        et, eb = ellipse_y(BX, BY, BRX, BRY, x)
        t = min(max(f_top(x), et), eb)
        b = min(max(f_bottom(x), t), eb)
        top.append((x, t))
        bottom.append((x, b))
    return poly_path(top + bottom[::-1])


def shape_at(kind, x, y, s, rng):
    if kind == "star":
        return poly_path(star_points(x, y, s, s * 0.45, 5, rng.uniform(-110, -70)))
    if kind == "sparkle":
        return poly_path(star_points(x, y, s, s * 0.25, 4))
    if kind == "heart":
        return (f"M{x:.1f} {y + s * 0.9:.1f} C{x - s * 1.4:.1f} {y - s * 0.1:.1f} {x - s * 0.6:.1f} "
                f"{y - s * 1.1:.1f} {x:.1f} {y - s * 0.3:.1f} C{x + s * 0.6:.1f} {y - s * 1.1:.1f} "
                f"{x + s * 1.4:.1f} {y - s * 0.1:.1f} {x:.1f} {y + s * 0.9:.1f} Z")
    if kind == "bolt":
        pts = [(0.2, -1), (-0.5, 0.1), (0, 0.1), (-0.2, 1), (0.5, -0.15), (0, -0.15)]
        return poly_path([(x + px * s, y + py * s) for px, py in pts])
    if kind == "moon":
        return (f"M{x:.1f} {y - s:.1f} A{s:.1f} {s:.1f} 0 1 0 {x:.1f} {y + s:.1f} "
                f"A{s * 1.3:.1f} {s * 1.3:.1f} 0 0 1 {x:.1f} {y - s:.1f} Z")
    if kind == "flower":
        parts = []
        for i in range(5):
            a = 2 * math.pi * i / 5
            cx, cy, r = x + s * 0.6 * math.cos(a), y + s * 0.6 * math.sin(a), s * 0.5
            parts.append(f"M{cx - r:.1f} {cy:.1f} A{r:.1f} {r:.1f} 0 1 0 {cx + r:.1f} {cy:.1f} "
                         f"A{r:.1f} {r:.1f} 0 1 0 {cx - r:.1f} {cy:.1f} Z")
        return " ".join(parts)
    if kind == "clover":
        parts = []
        for a in (-90, 30, 150):
            cx = x + s * 0.5 * math.cos(math.radians(a))
            cy = y + s * 0.5 * math.sin(math.radians(a))
            r = s * 0.55
            parts.append(f"M{cx - r:.1f} {cy:.1f} A{r:.1f} {r:.1f} 0 1 0 {cx + r:.1f} {cy:.1f} "
                         f"A{r:.1f} {r:.1f} 0 1 0 {cx - r:.1f} {cy:.1f} Z")
        return " ".join(parts)
    if kind == "snow":
        d = ""
        for i in range(3):
            a = math.radians(i * 60)
            dx, dy = s * math.cos(a), s * math.sin(a)
            d += f"M{x - dx:.1f} {y - dy:.1f} L{x + dx:.1f} {y + dy:.1f} "
        return d
    raise ValueError(kind)


def pattern(kind, style, d, rng):
    """Markings on the body; every mark is built inside the body outline."""
    out = []
    color = style.get("color", "#333333")
    op = style.get("opacity", 1)
    if kind == "patches":
        for x1, x2, depth in style.get("edges", [(60, 100, 30), (128, 160, 26)]):
            t1, _ = ellipse_y(BX, BY, BRX, BRY, x1)
            t2, _ = ellipse_y(BX, BY, BRX, BRY, x2)
            mid = (x1 + x2) / 2
            out.append(path(f"M{x1} {t1:.1f} A{BRX} {BRY} 0 0 1 {x2} {t2:.1f} C{x2 - 4} {t2 + depth:.1f} "
                            f"{mid + 6} {t1 + depth * 1.4:.1f} {mid - 4} {t1 + depth:.1f} "
                            f"C{x1 + 4} {t1 + depth * 0.8:.1f} {x1 + 2} {t1 + 10:.1f} {x1} {t1:.1f} Z",
                            fill=color, opacity=op))
        for _ in range(style.get("blobs", 2)):
            r = rng.uniform(10, 17)
            x, y = inside_point(rng, r * 1.4)
            out.append(path(smooth_blob(x, y, r, rng), fill=color, opacity=op))
    elif kind == "dots":
        lo, hi = style.get("size", (4, 8))
        for _ in range(style.get("count", 14)):
            r = rng.uniform(lo, hi)
            x, y = inside_point(rng, r + 3)
            out.append(circle(x, y, r, fill=color, opacity=op))
    elif kind in ("star", "heart", "bolt", "moon", "flower", "clover", "snow", "sparkle"):
        lo, hi = style.get("size", (7, 11))
        placed = []
        for _ in range(style.get("count", 6)):
            for _ in range(30):
                s = rng.uniform(lo, hi)
                x, y = inside_point(rng, s * 1.3 + 2)
                if all((x - px) ** 2 + (y - py) ** 2 > (s + ps + 4) ** 2 for px, py, ps in placed):
                    break
            placed.append((x, y, s))
            shape = shape_at(kind, x, y, s, rng)
            if kind == "snow":
                out.append(path(shape, fill="none", stroke=color, stroke_width=2.5, stroke_linecap="round",
                                opacity=op))
            else:
                out.append(path(shape, fill=color, opacity=op))
            if kind == "flower":
                out.append(circle(x, y, s * 0.35, fill=style.get("center", "#ffd84a")))
    elif kind == "slice":
        for x1, x2 in style["ranges"]:
            out.append(path(ellipse_slice(BX, BY, BRX, BRY, x1, x2), fill=color, opacity=op))
    elif kind == "stripes":
        colors = style["colors"]
        x0, width = style.get("start", BX - BRX), style.get("width", 24)
        i = 0
        x = x0
        while x < BX + BRX:
            c = colors[i % len(colors)]
            if c:
                out.append(path(ellipse_slice(BX, BY, BRX, BRY, x, x + width + 0.6), fill=c, opacity=op))
            x += width
            i += 1
    elif kind == "waves":
        for k, (y0, amp, c) in enumerate(style["bands"]):
            out.append(path(band(lambda x, y0=y0, amp=amp, k=k: y0 + amp * math.sin(x / 11 + k),
                                 lambda x: 999), fill=c, opacity=op))
    elif kind == "flames":
        def top(x):
            phase = (x % 26) / 26
            return BY + 6 - 28 * (1 - abs(phase * 2 - 1)) ** 1.6
        out.append(path(band(top, lambda x: 999), fill=color, opacity=op))
        out.append(path(band(lambda x: top(x) + 16, lambda x: 999), fill=style.get("inner", "#ffe066"),
                        opacity=op))
    elif kind == "sash":
        w = style.get("width", 14)
        slope = style.get("slope", -0.45)

        def centre(x):
            return BY + (x - BX) * slope + 6 * math.sin(x / 14)
        out.append(path(band(lambda x: centre(x) - w, lambda x: centre(x) + w), fill=color, opacity=op))
    elif kind == "scales":
        for row in range(5):
            y = BY - 30 + row * 14
            for i in range(12):
                x = BX - BRX + 14 + i * 14 + (7 if row % 2 else 0)
                if ((x - BX) / (BRX - 10)) ** 2 + ((y - BY) / (BRY - 10)) ** 2 <= 1:
                    out.append(path(f"M{x - 7} {y} A7 7 0 0 0 {x + 7} {y}", fill="none", stroke=color,
                                    stroke_width=2.5, opacity=op))
    elif kind == "facets":
        for _ in range(style.get("count", 7)):
            x, y = inside_point(rng, 16)
            pts = [(x + rng.uniform(-16, 16), y + rng.uniform(-12, 12)) for _ in range(3)]
            out.append(polygon(pts, fill=color, opacity=op * rng.uniform(0.5, 1)))
    elif kind == "shade":
        out.append(path(band(lambda x: BY + BRY * 0.2, lambda x: 999),
                        fill=d.linear([(0, "#000000", 0), (100, "#000000", 0.16)])))
        out.append(ellipse(BX + 6, BY - 30, 50, 10, fill="#ffffff", opacity=0.22))
    else:
        raise ValueError(kind)
    return out


def body_fill(d, sp):
    grad = sp.get("gradient")
    if not grad:
        return sp["coat"]
    stops, direction = grad
    if direction == "h":
        return d.linear(stops, 0, 0, 100, 0)
    if direction == "d":
        return d.linear(stops, 0, 0, 100, 100)
    if direction == "r":
        return d.radial(stops, 40, 40, 70)
    return d.linear(stops)


def _leg(x, far, sp, walk, sign):
    coat = sp.get("legs", sp["coat"])
    shade = 0.14 if far else 0
    parts = [rect(x, LEG_TOP, LEG_W, FOOT_Y - LEG_TOP, 10, fill=darker(coat, shade))]
    if sp.get("socks"):
        parts.append(rect(x, FOOT_Y - 30, LEG_W, 24, 6, fill=darker(sp["socks"], shade)))
    parts.append(rect(x - 1, FOOT_Y - 12, LEG_W + 2, 12, 5, fill=darker(sp.get("hoof", "#5a4636"), shade)))
    if not walk:
        return group(parts)
    return group(parts, transform=f"rotate({16 * sign} {x + LEG_W / 2} {LEG_TOP + 8})")


def draw_cow(sp, walk=False):
    d = Doc(W, H)
    rng = random.Random(sp["seed"])
    coat = sp["coat"]
    acc = dict(sp.get("acc", []))
    spot = sp.get("spot", darker(coat, 0.35))
    dark_coat = luminance(coat) < 0.35

    back = []
    if "aura" in acc:
        back += aura(d, acc["aura"])
    if "wings" in acc:
        back.append(wing(acc["wings"], far=True))
    d.add(back)
    d.add(ellipse(BX + 4, FOOT_Y + 1, 98, 9, fill="#000000", opacity=0.16))
    # every leg goes under the body: its top end is hidden by the belly
    d.add([_leg(x, True, sp, walk, s) for x, far, s in LEGS if far])
    d.add([_leg(x, False, sp, walk, s) for x, far, s in LEGS if not far])

    body = []
    tail_kind, tail_tip = sp.get("tail", ("plain", spot))
    tail_parts = tail(sp.get("tail_color", coat), tail_tip, tail_kind)
    body.append(group(tail_parts, transform="rotate(12 36 98)") if walk else group(tail_parts))
    if "spikes" in acc:
        body += spikes(acc["spikes"])
    body.append(path("M160 72 Q184 54 204 62 L212 110 Q196 136 166 146 Z", fill=coat))
    body.append(ellipse(BX, BY, BRX, BRY, fill=body_fill(d, sp)))
    for kind, style in sp.get("patterns", []):
        body += pattern(kind, style, d, rng)
    body += pattern("shade", {}, d, rng)
    body.append(ellipse(98, 160, 18, 10, fill=sp.get("udder", "#f7b8c4")))
    body += [rect(x, 164, 5, 9, 2.5, fill=darker(sp.get("udder", "#f7b8c4"), 0.12)) for x in (88, 96, 104)]
    if "tutu" in acc:
        body += tutu(acc["tutu"])
    if "cape" in acc:
        body += cape(acc["cape"])
    if "wings" in acc:
        body.append(wing(acc["wings"]))
    if "collar" in acc:
        kind, color = acc["collar"]
        body += collar(kind, color)

    head = [ellipse(HX, HY, HRX, HRY, fill=sp.get("head", coat))]
    if sp.get("mane"):
        head += mane(sp["mane"])
    if sp.get("head_patch"):
        head.append(path(smooth_blob(192, 70, 15, random.Random(sp["seed"] + 7), 6, 0.2), fill=sp["head_patch"]))
    if sp.get("eye_patch"):
        head.append(ellipse(EYE[0] - 1, EYE[1] + 1, 14, 12, fill=sp["eye_patch"],
                            transform=f"rotate(-20 {EYE[0]} {EYE[1]})"))
    muzzle = sp.get("muzzle", "#f7b8c4")
    head.append(ellipse(MX, MY, MRX, MRY, fill=muzzle))
    head.append(ellipse(MX - 4, MY - 8, 14, 5, fill="#ffffff", opacity=0.3))
    head.append(ellipse(245, 97, 3.5, 4.5, fill=darker(muzzle, 0.35)))
    head.append(path("M226 112 Q234 117 242 112", fill="none", stroke=darker(muzzle, 0.35), stroke_width=2.5,
                     stroke_linecap="round"))
    head.append(ellipse(202, 95, 7, 4, fill="#ff7f9e", opacity=0.45))
    if dark_coat or sp.get("eye_patch") and luminance(sp["eye_patch"]) < 0.35:
        head.append(ellipse(EYE[0], EYE[1], 8.5, 9.5, fill="#ffffff"))
    head.append(ellipse(EYE[0] + 1, EYE[1] + 1, 6, 7, fill="#222222"))
    head.append(circle(EYE[0] + 3, EYE[1] - 2, 2.3, fill="#ffffff"))
    head.append(circle(EYE[0] - 0.5, EYE[1] + 4, 1.1, fill="#ffffff"))
    if sp.get("lashes"):
        head.append(path("M212 68 l3 -5 M216 70 l5 -4 M219 73 l5 -2", stroke="#222222", stroke_width=2,
                         stroke_linecap="round"))
    ear = sp.get("ear", coat)
    head.append(group([ellipse(176, 70, 20, 9, fill=ear), ellipse(172, 70, 12, 5, fill=sp.get("ear_inner", "#f7b8c4"))],
                      transform="rotate(-22 176 70)"))
    head += horns(sp.get("horns", "short"), sp.get("horn_color", "#e8c27a"))
    if sp.get("hair"):
        head += hair(*sp["hair"])
    if "eyes" in acc:
        head += eyewear(acc["eyes"])
    for key in ("hat", "hat2"):
        if key in acc:
            kind, color = acc[key]
            head += headwear(kind, color)

    front = []
    if "orbit" in acc:
        front += orbit(acc["orbit"])
    if "sparkles" in acc:
        front += sparkles(acc["sparkles"], [(24, 40, 9), (236, 140, 7), (120, 30, 6), (60, 176, 6), (250, 40, 5)])

    lifted = body + head + front
    d.add(group(lifted, transform="translate(0 -3)") if walk else lifted)
    return d


def build():
    from breeds import SPECIES
    made = []
    for i, sp in enumerate(SPECIES, start=1):
        sp = dict(sp, seed=sp.get("seed", i * 101))
        made.append(draw_cow(sp).save(f"cow_{i:02d}"))
        made.append(draw_cow(sp, walk=True).save(f"cow_{i:02d}_walk"))
    return made
