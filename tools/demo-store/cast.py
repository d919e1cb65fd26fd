"""The cast of the demo content, drawn as SVG in the house style (STYLE.md).

Every character has one body colour and one silhouette, a round face with two large white eyes
with ink pupils, eyelids in the body colour and an ink ellipse for a mouth. A character can be
drawn whole (thumbnails, posters) or as separate layers (body, pupils, lids, mouths) that the
video compositor moves independently, so eyes look around, blink and mouths talk.

Geometry is in units of the character's height h, centred on the character's middle.
"""
import math

INK = "#2D3047"
CREAM = "#FFF7E6"
SKY = "#7EC8F2"
SKY_LOW = "#BDE6FA"
GRASS = "#8BD46E"
SUN = "#FFD23F"
CORAL = "#FF6B6B"
LAVENDER = "#B39DDB"
MINT = "#5ED3B0"
NIGHT = "#1E2A4A"
WHITE = "#FFFFFF"

# name -> (colour, width in units of h, eye centres, eye scale, mouth centre)
CAST = {
    "pimmi": ("#FF8FB1", 1.00, (0.17, -0.08), 1.00, (0.0, 0.17)),
    "tullo": ("#FF9F43", 0.76, (0.13, -0.13), 0.90, (0.0, 0.11)),
    "nanna": ("#B39DDB", 0.96, (0.11, -0.20), 0.85, (0.0, -0.03)),
    "vivvi": ("#5ED3B0", 0.84, (0.14, 0.05), 0.85, (0.0, 0.25)),
    "gukko": ("#4D96FF", 0.95, (0.19, -0.10), 1.00, (0.0, 0.17)),
    "fimma": ("#FFD23F", 1.06, (0.105, 0.02), 0.80, (0.0, 0.17)),
    "flakko": ("#F25F5C", 1.50, (0.20, -0.12), 1.00, (0.0, 0.15)),
    "moppi": ("#A47551", 1.22, (0.16, -0.02), 0.95, (0.0, 0.21)),
}

WHOLE = ("body", "pupils", "mouth")


def colour(name):
    return CAST[name][0]


def width_of(name, h):
    return CAST[name][1] * h


def _f(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def _path(points_cmds):
    return " ".join(points_cmds)


def _scaled(cmds, cx, cy, h):
    """Turns a path written in units of h into SVG path data at (cx, cy)."""
    out = []
    for c in cmds:
        if isinstance(c, str):
            out.append(c)
        else:
            out.append(f"{_f(cx + c[0] * h)},{_f(cy + c[1] * h)}")
    return " ".join(out)


def _soft_star(cx, cy, outer, inner, points=5):
    """A five-point star whose tips and notches are rounded (quadratic joins at midpoints)."""
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    mids = [((pts[i][0] + pts[(i + 1) % len(pts)][0]) / 2, (pts[i][1] + pts[(i + 1) % len(pts)][1]) / 2)
            for i in range(len(pts))]
    d = [f"M {_f(mids[-1][0])},{_f(mids[-1][1])}"]
    for i, p in enumerate(pts):
        d.append(f"Q {_f(p[0])},{_f(p[1])} {_f(mids[i][0])},{_f(mids[i][1])}")
    d.append("Z")
    return " ".join(d)


def soft_star(cx, cy, outer, fill=SUN, stroke=INK, sw=2):
    return (f'<path d="{_soft_star(cx, cy, outer, outer * 0.52)}" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="{_f(sw)}" stroke-linejoin="round"/>')


def _silhouette(name, cx, cy, h, fill, sw):
    """The body shape; returns SVG elements (ears and curls included)."""
    style = f'fill="{fill}" stroke="{INK}" stroke-width="{_f(sw)}" stroke-linejoin="round"'
    if name == "pimmi":
        return f'<circle cx="{_f(cx)}" cy="{_f(cy)}" r="{_f(h * 0.5)}" {style}/>'
    if name == "tullo":
        d = _scaled(["M", (0, -0.5), "C", (0.30, -0.5), (0.39, 0.02), (0.37, 0.2), "C", (0.35, 0.42),
                     (0.2, 0.5), (0, 0.5), "C", (-0.2, 0.5), (-0.35, 0.42), (-0.37, 0.2), "C",
                     (-0.39, 0.02), (-0.30, -0.5), (0, -0.5), "Z"], cx, cy, h)
        return f'<path d="{d}" {style}/>'
    if name == "nanna":
        d = _scaled(["M", (0, -0.5), "C", (0.2, -0.5), (0.25, -0.3), (0.26, -0.14), "C", (0.28, 0.0),
                     (0.49, 0.1), (0.48, 0.3), "C", (0.47, 0.47), (0.28, 0.5), (0, 0.5), "C",
                     (-0.28, 0.5), (-0.47, 0.47), (-0.48, 0.3), "C", (-0.49, 0.1), (-0.28, 0.0),
                     (-0.26, -0.14), "C", (-0.25, -0.3), (-0.2, -0.5), (0, -0.5), "Z"], cx, cy, h)
        return f'<path d="{d}" {style}/>'
    if name == "vivvi":
        curl = _scaled(["M", (0.0, -0.28), "C", (-0.02, -0.42), (0.1, -0.5), (0.17, -0.43), "C",
                        (0.23, -0.37), (0.15, -0.3), (0.1, -0.35)], cx, cy, h)
        return (f'<path d="{curl}" fill="none" stroke="{INK}" stroke-width="{_f(h * 0.085 + sw)}" '
                f'stroke-linecap="round"/>'
                f'<path d="{curl}" fill="none" stroke="{fill}" stroke-width="{_f(h * 0.085)}" '
                f'stroke-linecap="round"/>'
                f'<circle cx="{_f(cx)}" cy="{_f(cy + h * 0.1)}" r="{_f(h * 0.4)}" {style}/>')
    if name == "gukko":
        s = h * 0.95
        return (f'<rect x="{_f(cx - s / 2)}" y="{_f(cy - s / 2)}" width="{_f(s)}" height="{_f(s)}" '
                f'rx="{_f(s * 0.28)}" {style}/>')
    if name == "fimma":
        return (f'<path d="{_soft_star(cx, cy + h * 0.05, h * 0.55, h * 0.31)}" {style}/>')
    if name == "flakko":
        d = _scaled(["M", (-0.72, 0.02), "C", (-0.78, -0.45), (-0.3, -0.52), (-0.05, -0.42), "C",
                     (0.2, -0.5), (0.78, -0.46), (0.74, 0.02), "C", (0.72, 0.44), (0.32, 0.5),
                     (0, 0.5), "C", (-0.36, 0.5), (-0.7, 0.42), (-0.72, 0.02), "Z"], cx, cy, h)
        return f'<path d="{d}" {style}/>'
    if name == "moppi":
        ears = ""
        for side in (-1, 1):
            ex, ey = cx + side * h * 0.43, cy + h * 0.08
            ears += (f'<ellipse cx="{_f(ex)}" cy="{_f(ey)}" rx="{_f(h * 0.14)}" ry="{_f(h * 0.3)}" '
                     f'transform="rotate({_f(side * 18)} {_f(ex)} {_f(ey)})" {style}/>')
        return ears + f'<circle cx="{_f(cx)}" cy="{_f(cy + h * 0.05)}" r="{_f(h * 0.45)}" {style}/>'
    raise KeyError(name)


def stroke_width(h):
    return max(2.0, h * 0.028)


def character(name, cx, cy, h, parts=WHOLE, look=(0.0, 0.0), mouth=0.0, blink=False):
    """SVG of a character of height h centred at (cx, cy).

    parts  -- which layers to draw: "body" (silhouette, eye whites, resting mouth), "pupils",
              "lids" (closed eyelids), "mouth" (an open mouth, scaled by `mouth`).
    look   -- pupil offset in units of the eye's half width (-1..1).
    mouth  -- 0 closed (the resting mouth of the body), up to 1 wide open.
    blink  -- draws the lids even when "lids" is not among the parts.
    """
    fill, _w, (ex, ey), escale, (mx, my) = CAST[name]
    sw = stroke_width(h)
    erx, ery = h * 0.11 * escale, h * 0.13 * escale
    out = []
    if "body" in parts:
        out.append(_silhouette(name, cx, cy, h, fill, sw))
        for side in (-1, 1):
            out.append(f'<ellipse cx="{_f(cx + side * ex * h)}" cy="{_f(cy + ey * h)}" rx="{_f(erx)}" '
                       f'ry="{_f(ery)}" fill="{WHITE}" stroke="{INK}" stroke-width="{_f(sw * 0.8)}"/>')
        out.append(_mouth(cx + mx * h, cy + my * h, h, 0.0))
    if "pupils" in parts:
        pr = erx * 0.52
        for side in (-1, 1):
            px = cx + side * ex * h + look[0] * (erx - pr - sw * 0.4)
            py = cy + ey * h + look[1] * (ery - pr - sw * 0.4) + ery * 0.08
            out.append(f'<circle cx="{_f(px)}" cy="{_f(py)}" r="{_f(pr)}" fill="{INK}"/>')
            out.append(f'<circle cx="{_f(px - pr * 0.35)}" cy="{_f(py - pr * 0.4)}" r="{_f(pr * 0.32)}" '
                       f'fill="{WHITE}"/>')
    if "lids" in parts or blink:
        for side in (-1, 1):
            lx, ly = cx + side * ex * h, cy + ey * h
            out.append(f'<ellipse cx="{_f(lx)}" cy="{_f(ly)}" rx="{_f(erx + sw * 0.6)}" '
                       f'ry="{_f(ery + sw * 0.6)}" fill="{fill}"/>')
            out.append(f'<path d="M {_f(lx - erx * 0.8)},{_f(ly)} Q {_f(lx)},{_f(ly + ery * 0.6)} '
                       f'{_f(lx + erx * 0.8)},{_f(ly)}" fill="none" stroke="{INK}" '
                       f'stroke-width="{_f(sw)}" stroke-linecap="round"/>')
    if "mouth" in parts and mouth > 0:
        out.append(_mouth(cx + mx * h, cy + my * h, h, mouth))
    return "".join(out)


def _mouth(x, y, h, open_amount):
    """At rest the lower half of a small ink ellipse (a smile); talking, a whole one that opens."""
    if open_amount <= 0:
        rx, ry = h * 0.075, h * 0.045
        y0 = y - ry * 0.4
        return (f'<path d="M {_f(x - rx)},{_f(y0)} A {_f(rx)} {_f(ry)} 0 0 0 {_f(x + rx)},{_f(y0)} Z" '
                f'fill="{INK}" stroke="{INK}" stroke-width="{_f(h * 0.012)}" stroke-linejoin="round"/>')
    rx = h * (0.07 + 0.012 * open_amount)
    ry = h * (0.03 + 0.05 * open_amount)
    return f'<ellipse cx="{_f(x)}" cy="{_f(y)}" rx="{_f(rx)}" ry="{_f(ry)}" fill="{INK}"/>'


def canvas_side(name, h):
    """Side of a square layer that holds the character at any rotation."""
    w = width_of(name, h)
    side = math.hypot(w, h) + stroke_width(h) * 2 + 6
    return int(math.ceil(side / 2.0)) * 2


def svg_document(width, height, body, background=None):
    bg = f'<rect width="{width}" height="{height}" fill="{background}"/>' if background else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{bg}{body}</svg>')
