"""Backgrounds and props of the demo content, drawn as SVG at any size in the house palette.

A background fills the whole picture (videos 640 x 360, thumbnails 320 x 200 or 200 x 200,
spotlight banners); a prop is a small transparent picture that the video compositor moves
(clouds, a ball, bubbles, stars, snow, ...). Everything is drawn from fixed numbers or a seeded
random generator, so the pictures are the same on every run.
"""
import math
import random

from cast import CORAL, CREAM, GRASS, INK, LAVENDER, MINT, NIGHT, SKY, SKY_LOW, SUN, WHITE, _f, soft_star

# Background tints of the brands (brand pages and posters).
BRAND_TINT = {
    "tumsarna": (SKY, SKY_LOW),
    "flakko": (SKY, SKY_LOW),
    "ruddelo": (MINT, "#C9F2E5"),
    "vintrup": (LAVENDER, "#E6DDF6"),
    "hubbe": (SUN, "#FFF0B3"),
    "christmas": (WHITE, "#EAF4FB"),
}
OTHER_TINT = (MINT, "#C9F2E5")


def tint(brand):
    return BRAND_TINT.get(brand, OTHER_TINT)


def _gradient(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def _sky(w, h, top, bottom):
    return (f'<defs>{_gradient("sky", top, bottom)}</defs>'
            f'<rect width="{w}" height="{h}" fill="url(#sky)"/>')


def _hill(w, h, top_y, bulge, fill, sw, offset=0.0, outline=INK):
    """A soft hill from edge to edge whose top is at top_y and rises by `bulge` in the middle."""
    mid = w * (0.5 + offset)
    d = (f"M -10,{_f(top_y)} Q {_f(mid)},{_f(top_y - bulge * 2)} {_f(w + 10)},{_f(top_y)} "
         f"L {_f(w + 10)},{_f(h + 10)} L -10,{_f(h + 10)} Z")
    return f'<path d="{d}" fill="{fill}" stroke="{outline}" stroke-width="{_f(sw)}" stroke-linejoin="round"/>'


def _flowers(w, h, y0, y1, count, seed, colours=(WHITE, "#FF8FB1", SUN, CORAL), scale=1.0):
    rnd = random.Random(seed)
    out = []
    for _ in range(count):
        x, y = rnd.uniform(0.03, 0.97) * w, rnd.uniform(y0, y1) * h
        r = h * 0.012 * scale * rnd.uniform(0.8, 1.3)
        c = rnd.choice(colours)
        for k in range(5):
            a = k * 2 * math.pi / 5
            out.append(f'<circle cx="{_f(x + math.cos(a) * r * 1.2)}" cy="{_f(y + math.sin(a) * r * 1.2)}" '
                       f'r="{_f(r)}" fill="{c}"/>')
        out.append(f'<circle cx="{_f(x)}" cy="{_f(y)}" r="{_f(r * 0.8)}" fill="{SUN if c != SUN else CORAL}"/>')
    return "".join(out)


def _stars_static(w, h, count, seed):
    rnd = random.Random(seed)
    return "".join(f'<circle cx="{_f(rnd.uniform(0, w))}" cy="{_f(rnd.uniform(0, h * 0.55))}" '
                   f'r="{_f(rnd.uniform(0.6, 1.6) * h / 360)}" fill="{CREAM}" opacity="0.8"/>'
                   for _ in range(count))


def background(kind, w, h):
    """The SVG body of a full-size background."""
    sw = max(1.5, h / 180)
    if kind == "meadow":
        return (_sky(w, h, SKY, SKY_LOW) + _hill(w, h, h * 0.66, h * 0.08, "#A8E08E", sw, -0.2)
                + _hill(w, h, h * 0.78, h * 0.05, GRASS, sw, 0.15) + _flowers(w, h, 0.84, 0.98, 14, 1))
    if kind == "hill":
        return (_sky(w, h, SKY, SKY_LOW) + _hill(w, h, h * 0.62, h * 0.1, "#A8E08E", sw, 0.25)
                + _flowers(w, h, 0.7, 0.78, 6, 2))
    if kind == "night":
        moon = (f'<circle cx="{_f(w * 0.82)}" cy="{_f(h * 0.2)}" r="{_f(h * 0.09)}" fill="{CREAM}"/>'
                f'<circle cx="{_f(w * 0.85)}" cy="{_f(h * 0.18)}" r="{_f(h * 0.08)}" fill="#27355C"/>')
        return (_sky(w, h, NIGHT, "#3A4A7A") + _stars_static(w, h, 40, 3) + moon
                + _hill(w, h, h * 0.7, h * 0.07, "#2E6B58", sw, -0.25, outline="#152038")
                + _hill(w, h, h * 0.8, h * 0.04, "#3E8A6A", sw, 0.2, outline="#152038"))
    if kind == "garden":
        hedge = "".join(f'<circle cx="{_f(w * (i / 7))}" cy="{_f(h * 0.66)}" r="{_f(h * 0.11)}" '
                        f'fill="#3FAF8C" stroke="{INK}" stroke-width="{_f(sw)}"/>' for i in range(8))
        return (_sky(w, h, "#BFEFE0", "#E9FBF4") + hedge + _hill(w, h, h * 0.74, h * 0.02, GRASS, sw)
                + _flowers(w, h, 0.8, 0.97, 18, 4, colours=(CORAL, SUN, LAVENDER, WHITE), scale=1.2))
    if kind == "field":
        rows = "".join(f'<path d="M {_f(-20 + i * w / 6)},{_f(h + 5)} Q {_f(w * 0.5)},{_f(h * 0.72)} '
                       f'{_f(w * 0.5 + (i - 3) * w * 0.03)},{_f(h * 0.74)}" fill="none" stroke="#8E74C8" '
                       f'stroke-width="{_f(h * 0.035)}" stroke-linecap="round"/>' for i in range(8))
        return (_sky(w, h, LAVENDER, "#EEE7FA") + _hill(w, h, h * 0.7, h * 0.05, "#9ED07F", sw, -0.1)
                + rows + _flowers(w, h, 0.82, 0.98, 10, 5, colours=(WHITE, SUN, "#FF8FB1")))
    if kind == "beach":
        sea = (f'<rect x="0" y="{_f(h * 0.52)}" width="{w}" height="{_f(h * 0.3)}" fill="#4D96FF"/>'
               f'<rect x="0" y="{_f(h * 0.52)}" width="{w}" height="{_f(h * 0.05)}" fill="#7EC8F2"/>')
        sand = _hill(w, h, h * 0.8, h * 0.02, "#FFE3A3", sw)
        shells = _flowers(w, h, 0.88, 0.97, 5, 6, colours=(CORAL, WHITE), scale=0.8)
        return _sky(w, h, "#FFE680", "#FFF6CC") + sea + sand + shells
    if kind == "snow":
        houses = ""
        for i, x in enumerate((0.12, 0.3, 0.78)):
            hx, hy, s = w * x, h * 0.64, h * (0.12 if i != 1 else 0.09)
            houses += (f'<rect x="{_f(hx - s / 2)}" y="{_f(hy - s * 0.7)}" width="{_f(s)}" height="{_f(s * 0.7)}" '
                       f'rx="{_f(s * 0.08)}" fill="{CORAL}" stroke="{INK}" stroke-width="{_f(sw)}"/>'
                       f'<path d="M {_f(hx - s * 0.65)},{_f(hy - s * 0.65)} L {_f(hx)},{_f(hy - s * 1.2)} '
                       f'L {_f(hx + s * 0.65)},{_f(hy - s * 0.65)} Z" fill="{WHITE}" stroke="{INK}" '
                       f'stroke-width="{_f(sw)}" stroke-linejoin="round"/>'
                       f'<rect x="{_f(hx - s * 0.15)}" y="{_f(hy - s * 0.5)}" width="{_f(s * 0.3)}" '
                       f'height="{_f(s * 0.25)}" rx="{_f(s * 0.05)}" fill="{SUN}"/>')
        return (_sky(w, h, "#CFE8F8", "#F4FAFE") + _hill(w, h, h * 0.66, h * 0.06, "#EEF6FC", sw, -0.2,
                                                          outline="#9CB8D0")
                + houses + _hill(w, h, h * 0.8, h * 0.04, WHITE, sw, 0.2, outline="#9CB8D0"))
    if kind == "stage":
        flags = ""
        for i in range(12):
            x = w * (i + 0.5) / 12
            c = (CORAL, SUN, MINT, LAVENDER)[i % 4]
            flags += (f'<path d="M {_f(x - w / 26)},{_f(h * 0.06)} L {_f(x + w / 26)},{_f(h * 0.06)} '
                      f'L {_f(x)},{_f(h * 0.16)} Z" fill="{c}" stroke="{INK}" stroke-width="{_f(sw * 0.7)}" '
                      f'stroke-linejoin="round"/>')
        rope = (f'<path d="M 0,{_f(h * 0.055)} Q {_f(w / 2)},{_f(h * 0.075)} {w},{_f(h * 0.055)}" '
                f'fill="none" stroke="{INK}" stroke-width="{_f(sw)}"/>')
        floor = _hill(w, h, h * 0.8, h * 0.0, "#F6C177", sw)
        return _sky(w, h, "#FFD9E4", "#FFF3E8") + floor + rope + flags
    if kind == "green":
        return f'<rect width="{w}" height="{h}" fill="#00FF00"/>'
    if kind == "testcard":
        bars = "".join(f'<rect x="{_f(i * w / 8)}" y="0" width="{_f(w / 8 + 1)}" height="{h}" fill="{c}"/>'
                       for i, c in enumerate((WHITE, SUN, SKY, GRASS, "#FF8FB1", CORAL, "#4D96FF", INK)))
        return bars
    raise KeyError(kind)


def brand_background(brand, w, h):
    top, bottom = tint(brand)
    return _sky(w, h, top, bottom)


# Props: name -> function(size) returning (width, height, svg body). Sizes are in pixels.
def prop(kind, size):
    s = size
    sw = max(1.5, s / 40)
    if kind == "cloud":
        w, h = int(s * 2), int(s)
        parts = [(0.3, 0.62, 0.26), (0.55, 0.45, 0.32), (0.78, 0.62, 0.22), (0.5, 0.7, 0.25)]
        outline = "".join(f'<circle cx="{_f(x * w)}" cy="{_f(y * h)}" r="{_f(r * h + sw)}" fill="#D8EEF8"/>'
                          for x, y, r in parts)
        fill = "".join(f'<circle cx="{_f(x * w)}" cy="{_f(y * h)}" r="{_f(r * h)}" fill="{WHITE}"/>'
                       for x, y, r in parts)
        return w, h, outline + fill
    if kind == "sun":
        w = h = int(s)
        c, r = s / 2, s * 0.28
        rays = "".join(f'<line x1="{_f(c + math.cos(a) * r * 1.3)}" y1="{_f(c + math.sin(a) * r * 1.3)}" '
                       f'x2="{_f(c + math.cos(a) * r * 1.7)}" y2="{_f(c + math.sin(a) * r * 1.7)}" '
                       f'stroke="{SUN}" stroke-width="{_f(s * 0.06)}" stroke-linecap="round"/>'
                       for a in (k * math.pi / 5 for k in range(10)))
        return w, h, rays + (f'<circle cx="{_f(c)}" cy="{_f(c)}" r="{_f(r)}" fill="{SUN}" stroke="{INK}" '
                             f'stroke-width="{_f(sw)}"/>')
    if kind == "ball":
        w = h = int(s)
        c, r = s / 2, s / 2 - sw
        return w, h, (f'<circle cx="{_f(c)}" cy="{_f(c)}" r="{_f(r)}" fill="{CORAL}" stroke="{INK}" '
                      f'stroke-width="{_f(sw)}"/>'
                      f'<path d="M {_f(c - r * 0.95)},{_f(c - r * 0.2)} Q {_f(c)},{_f(c + r * 0.35)} '
                      f'{_f(c + r * 0.95)},{_f(c - r * 0.2)}" fill="none" stroke="{WHITE}" '
                      f'stroke-width="{_f(s * 0.12)}" stroke-linecap="round"/>')
    if kind == "bubble":
        w = h = int(s)
        c, r = s / 2, s / 2 - sw
        return w, h, (f'<circle cx="{_f(c)}" cy="{_f(c)}" r="{_f(r)}" fill="{WHITE}" fill-opacity="0.25" '
                      f'stroke="{WHITE}" stroke-width="{_f(sw)}"/>'
                      f'<circle cx="{_f(c - r * 0.4)}" cy="{_f(c - r * 0.4)}" r="{_f(r * 0.18)}" fill="{WHITE}"/>')
    if kind == "star":
        w = h = int(s)
        return w, h, soft_star(s / 2, s / 2 + s * 0.04, s * 0.46, sw=sw)
    if kind == "note":
        w, h = int(s * 0.8), int(s)
        return w, h, (f'<ellipse cx="{_f(w * 0.35)}" cy="{_f(h * 0.78)}" rx="{_f(w * 0.26)}" ry="{_f(h * 0.15)}" '
                      f'fill="{INK}" transform="rotate(-20 {_f(w * 0.35)} {_f(h * 0.78)})"/>'
                      f'<path d="M {_f(w * 0.58)},{_f(h * 0.75)} L {_f(w * 0.58)},{_f(h * 0.1)} '
                      f'Q {_f(w * 0.75)},{_f(h * 0.3)} {_f(w * 0.92)},{_f(h * 0.35)}" fill="none" '
                      f'stroke="{INK}" stroke-width="{_f(s * 0.09)}" stroke-linecap="round" '
                      f'stroke-linejoin="round"/>')
    if kind in ("butterfly", "butterfly2"):
        w, h = int(s), int(s * 0.8)
        c1, c2 = (CORAL, SUN) if kind == "butterfly" else (LAVENDER, "#FF8FB1")
        wing = ""
        for side in (-1, 1):
            wing += (f'<ellipse cx="{_f(w / 2 + side * w * 0.24)}" cy="{_f(h * 0.35)}" rx="{_f(w * 0.22)}" '
                     f'ry="{_f(h * 0.26)}" fill="{c1}" stroke="{INK}" stroke-width="{_f(sw)}"/>'
                     f'<ellipse cx="{_f(w / 2 + side * w * 0.2)}" cy="{_f(h * 0.7)}" rx="{_f(w * 0.16)}" '
                     f'ry="{_f(h * 0.18)}" fill="{c2}" stroke="{INK}" stroke-width="{_f(sw)}"/>')
        body = (f'<ellipse cx="{_f(w / 2)}" cy="{_f(h * 0.52)}" rx="{_f(w * 0.05)}" ry="{_f(h * 0.36)}" '
                f'fill="{INK}"/>')
        return w, h, wing + body
    if kind == "snow":
        # A tile as wide as the video and as high as `size`, seamless when stacked vertically.
        w, h = 640, int(s)
        rnd = random.Random(7)
        flakes = []
        for _ in range(46):
            x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(2.0, 5.0)
            for dy in (-h, 0, h):
                flakes.append(f'<circle cx="{_f(x)}" cy="{_f(y + dy)}" r="{_f(r)}" fill="{WHITE}" '
                              f'stroke="#9CB8D0" stroke-width="0.8"/>')
        return w, h, "".join(flakes)
    if kind == "waves":
        w, h = 1280, int(s)
        d = f"M 0,{_f(h * 0.5)}"
        for i in range(32):
            x0 = i * 40
            d += f" Q {_f(x0 + 20)},{_f(h * 0.1)} {_f(x0 + 40)},{_f(h * 0.5)}"
        d += f" L {w},{h} L 0,{h} Z"
        return w, h, (f'<path d="{d}" fill="#7EC8F2" stroke="{WHITE}" stroke-width="{_f(sw * 1.5)}" '
                      f'stroke-linejoin="round"/>')
    if kind == "tree":
        w, h = int(s * 0.8), int(s)
        tiers = ""
        for i, (top, bottom, half) in enumerate(((0.12, 0.42, 0.24), (0.3, 0.64, 0.32), (0.5, 0.86, 0.4))):
            tiers += (f'<path d="M {_f(w / 2)},{_f(h * top)} L {_f(w / 2 + w * half)},{_f(h * bottom)} '
                      f'L {_f(w / 2 - w * half)},{_f(h * bottom)} Z" fill="#2F9E62" stroke="{INK}" '
                      f'stroke-width="{_f(sw)}" stroke-linejoin="round"/>')
        trunk = (f'<rect x="{_f(w * 0.44)}" y="{_f(h * 0.86)}" width="{_f(w * 0.12)}" height="{_f(h * 0.12)}" '
                 f'rx="{_f(w * 0.02)}" fill="#A47551" stroke="{INK}" stroke-width="{_f(sw)}"/>')
        return w, h, trunk + tiers + soft_star(w / 2, h * 0.1, h * 0.08, sw=sw)
    if kind in ("lights_a", "lights_b"):
        # The tree's lights in two sets that take turns.
        w, h = int(s * 0.8), int(s)
        pts = [(0.5, 0.3), (0.4, 0.38), (0.6, 0.5), (0.32, 0.58), (0.55, 0.62), (0.45, 0.72),
               (0.68, 0.78), (0.25, 0.8), (0.58, 0.44), (0.38, 0.5), (0.72, 0.66), (0.3, 0.7)]
        pick = pts[0::2] if kind == "lights_a" else pts[1::2]
        cols = (SUN, CORAL, WHITE, "#FF8FB1")
        return w, h, "".join(f'<circle cx="{_f(x * w)}" cy="{_f(y * h)}" r="{_f(s * 0.022)}" '
                             f'fill="{cols[i % 4]}" stroke="{INK}" stroke-width="0.8"/>'
                             for i, (x, y) in enumerate(pick))
    if kind == "present":
        w = h = int(s)
        return w, h, (f'<rect x="{_f(sw)}" y="{_f(s * 0.3)}" width="{_f(s - 2 * sw)}" height="{_f(s * 0.68)}" '
                      f'rx="{_f(s * 0.08)}" fill="{CORAL}" stroke="{INK}" stroke-width="{_f(sw)}"/>'
                      f'<rect x="{_f(s * 0.42)}" y="{_f(s * 0.3)}" width="{_f(s * 0.16)}" height="{_f(s * 0.68)}" '
                      f'fill="{SUN}"/>'
                      f'<circle cx="{_f(s * 0.38)}" cy="{_f(s * 0.22)}" r="{_f(s * 0.1)}" fill="none" '
                      f'stroke="{SUN}" stroke-width="{_f(s * 0.06)}"/>'
                      f'<circle cx="{_f(s * 0.62)}" cy="{_f(s * 0.22)}" r="{_f(s * 0.1)}" fill="none" '
                      f'stroke="{SUN}" stroke-width="{_f(s * 0.06)}"/>')
    if kind == "front_hill":
        # The hill the friends peek from behind: drawn over them.
        w, h = 640, int(s)
        d = (f"M -10,{_f(h * 0.3)} Q 160,{_f(-h * 0.05)} 330,{_f(h * 0.25)} Q 500,{_f(h * 0.5)} 650,"
             f"{_f(h * 0.2)} L 650,{h + 10} L -10,{h + 10} Z")
        return w, h, (f'<path d="{d}" fill="{GRASS}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'
                      + _flowers(w, h, 0.55, 0.95, 10, 8, scale=h / 360 * 2.2))
    if kind == "hand":
        w = h = int(s)
        return w, h, (f'<circle cx="{_f(s / 2)}" cy="{_f(s / 2)}" r="{_f(s / 2 - sw)}" fill="{LAVENDER}" '
                      f'stroke="{INK}" stroke-width="{_f(sw)}"/>')
    raise KeyError(kind)
