"""Tiny SVG writer for the game's art.

The rasteriser behind the game understands paths, basic shapes, groups with transforms,
opacity and linear/radial gradients whose coordinates are percentages of the shape's box.
It has no text, no <use>, no clipping and no filters, so everything here is built from
plain filled shapes: shadows are offset translucent copies, and patterns that must stay
inside an outline are constructed inside it (see ellipse_slice).
"""

import math
import os

ART_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")


def num(v):
    """Short decimal form: one decimal place is plenty at reference resolution."""
    r = round(float(v), 1)
    if r == int(r):
        return str(int(r))
    return str(r)


def attrs(kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float) or isinstance(value, int) and not isinstance(value, bool):
            value = num(value)
        out.append(f'{name}="{value}"')
    return (" " + " ".join(out)) if out else ""


def rect(x, y, w, h, rx=0, **kw):
    return f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"' + (
        f' rx="{num(rx)}"' if rx else "") + attrs(kw) + "/>"


def circle(cx, cy, r, **kw):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"' + attrs(kw) + "/>"


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}"' + attrs(kw) + "/>"


def path(d, **kw):
    return f'<path d="{d}"' + attrs(kw) + "/>"


def polygon(points, **kw):
    pts = " ".join(f"{num(x)},{num(y)}" for x, y in points)
    return f'<polygon points="{pts}"' + attrs(kw) + "/>"


def group(children, transform=None, opacity=None):
    body = "".join(children) if isinstance(children, (list, tuple)) else children
    return "<g" + attrs({"transform": transform, "opacity": opacity}) + ">" + body + "</g>"


def poly_path(points, closed=True):
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def star_points(cx, cy, outer, inner, n=5, rotation=-90):
    pts = []
    for i in range(n * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def ellipse_y(cx, cy, rx, ry, x):
    """Top and bottom y of an ellipse at x (x must lie within the ellipse)."""
    t = max(0.0, 1.0 - ((x - cx) / rx) ** 2)
    h = ry * math.sqrt(t)
    return cy - h, cy + h


def ellipse_slice(cx, cy, rx, ry, x1, x2):
    """Path of the vertical slice x1..x2 of an ellipse: lets bands and stripes follow the
    body outline exactly without a clip path."""
    x1 = max(x1, cx - rx + 0.01)
    x2 = min(x2, cx + rx - 0.01)
    t1, b1 = ellipse_y(cx, cy, rx, ry, x1)
    t2, b2 = ellipse_y(cx, cy, rx, ry, x2)
    large = 1 if (x2 - x1) > rx else 0
    return (f"M{num(x1)} {num(t1)} A{num(rx)} {num(ry)} 0 {large} 1 {num(x2)} {num(t2)} "
            f"L{num(x2)} {num(b2)} A{num(rx)} {num(ry)} 0 {large} 1 {num(x1)} {num(b1)} Z")


def hexrgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def mix(c1, c2, t):
    a, b = hexrgb(c1), hexrgb(c2)
    return "#" + "".join(f"{int(round(a[i] + (b[i] - a[i]) * t)):02x}" for i in range(3))


def darker(c, t=0.2):
    return mix(c, "#000000", t)


def lighter(c, t=0.3):
    return mix(c, "#ffffff", t)


class Doc:
    """One SVG file; width/height equal the viewBox so the natural size is the draw size."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = 0

    def _id(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=100):
        """Vertical by default. stops: [(offset%, colour)] or [(offset%, colour, opacity)]."""
        gid = self._id("g")
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{num(x1)}%" y1="{num(y1)}%" x2="{num(x2)}%" y2="{num(y2)}%">'
            + "".join(self._stop(s) for s in stops) + "</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx=50, cy=50, r=50):
        gid = self._id("r")
        self.defs.append(
            f'<radialGradient id="{gid}" cx="{num(cx)}%" cy="{num(cy)}%" r="{num(r)}%">'
            + "".join(self._stop(s) for s in stops) + "</radialGradient>")
        return f"url(#{gid})"

    @staticmethod
    def _stop(s):
        extra = f' stop-opacity="{num(s[2])}"' if len(s) > 2 else ""
        return f'<stop offset="{num(s[0])}%" stop-color="{s[1]}"{extra}/>'

    def add(self, *items):
        for item in items:
            if isinstance(item, (list, tuple)):
                self.body.extend(item)
            else:
                self.body.append(item)

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n')
        defs = ("<defs>\n" + "\n".join(self.defs) + "\n</defs>\n") if self.defs else ""
        return head + defs + "\n".join(self.body) + "\n</svg>\n"

    def save(self, name):
        with open(os.path.join(ART_DIR, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(self.text())
        return name


def soft_shadow(shape_fn, dx=0, dy=8, opacity=0.18):
    """A shadow is the same shape, shifted and translucent black."""
    return group(shape_fn(dx, dy), opacity=opacity)
