"""Thumbnails and spotlight pictures: a scene, the item's characters and its title.

Videos get 320 x 200, songs and books 200 x 200 (the cell sizes of the browsers), spotlight
slots 640 x 360. Each is an SVG document rendered by rsvg-convert; JPEG encoding happens later
in one batch per size.
"""
from xml.sax.saxutils import escape

import cast
import scenery
import textfit
from cast import CREAM, INK, WHITE, _f

FONT = f"{textfit.FAMILY}, {textfit.FALLBACK}, sans-serif"


def _label(w, h, title, sizes, bottom=True, margin=8, pad=10):
    """A cream, rounded label with the title in ink; returns (svg, label height)."""
    size, lines = textfit.fit(title, w - 2 * margin - 2 * pad, sizes)
    line_h = size * 1.12
    lh = int(line_h * len(lines) + pad * 1.1)
    y0 = h - margin - lh if bottom else margin
    sw = max(2.0, h / 90)
    out = [f'<rect x="{margin}" y="{_f(y0)}" width="{w - 2 * margin}" height="{lh}" rx="{_f(min(16, lh / 2))}" '
           f'fill="{CREAM}" stroke="{INK}" stroke-width="{_f(sw)}"/>']
    for i, line in enumerate(lines):
        baseline = y0 + pad * 0.55 + line_h * (i + 0.78)
        out.append(f'<text x="{_f(w / 2)}" y="{_f(baseline)}" font-family="{FONT}" font-weight="bold" '
                   f'font-size="{size}" text-anchor="middle" fill="{INK}">{escape(line)}</text>')
    return "".join(out), lh + margin


def _group(names, cx, base_y, h, look=(0.0, 0.0), mouth=0.3, spacing=0.95):
    """Characters standing side by side, their feet on base_y, the group centred on cx."""
    widths = [cast.width_of(n, h) for n in names]
    total = sum(widths) * spacing
    x = cx - total / 2
    out = []
    for n, w in zip(names, widths):
        out.append(cast.character(n, x + w * spacing / 2, base_y - h / 2, h, look=look, mouth=mouth))
        x += w * spacing
    return "".join(out)


def _fit_height(names, max_w, max_h):
    units = sum(cast.CAST[n][1] for n in names) * 0.95
    return min(max_h, max_w / units)


def _props(w, h, props):
    """Props at fractions of the picture: (kind, size in pixels, left, top)."""
    out = []
    for kind, size, fx, fy in props:
        _pw, _ph, svg = scenery.prop(kind, size)
        out.append(f'<g transform="translate({_f(fx * w)},{_f(fy * h)})">{svg}</g>')
    return "".join(out)


def video_thumbnail(title, scene, names, variant=0, props=(), cx=0.5):
    w, h = 320, 200
    body = [scenery.background(scene, w, h)]
    if scene in ("meadow", "hill", "beach", "garden", "field"):
        sw, sh, sun = scenery.prop("sun", 64)
        body.append(f'<g transform="translate({w - sw - 6},4)">{sun}</g>')
    body.append(_props(w, h, props))
    label, lh = _label(w, h, title, (24, 22, 20, 18, 16))
    looks = [(0.5, -0.2), (-0.5, -0.2), (0.0, 0.3), (0.6, 0.3)]
    ch = _fit_height(names, w * (0.8 if cx == 0.5 else 0.5), h - lh - 22)
    body.append(_group(names, w * cx, h - lh - 4, ch, look=looks[variant % 4],
                       mouth=(0.0, 0.5, 0.0, 0.0)[variant % 4]))
    body.append(label)
    return cast.svg_document(w, h, "".join(body))


def song_thumbnail(title, brand, names):
    w = h = 200
    body = [scenery.brand_background(brand, w, h)]
    for i, (x, y, s) in enumerate(((18, 20, 34), (150, 14, 40), (160, 70, 26), (26, 78, 24))):
        nw, nh, note = scenery.prop("note", s)
        body.append(f'<g transform="translate({x},{y}) rotate({(-12, 10, 16, -8)[i]} {nw / 2} {nh / 2})">{note}</g>')
    label, lh = _label(w, h, title, (22, 20, 18, 16, 14), margin=6, pad=8)
    ch = _fit_height(names, w * 0.72, h - lh - 40)
    body.append(_group(names, w / 2, h - lh - 4, ch, look=(0.0, -0.5), mouth=0.8))
    body.append(label)
    return cast.svg_document(w, h, "".join(body))


def book_thumbnail(title, brand, names):
    w = h = 200
    top, bottom = scenery.tint(brand)
    cover = bottom if brand != "christmas" else "#E8F1F8"
    body = [f'<rect width="{w}" height="{h}" fill="{WHITE}"/>',
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="16" fill="{cover}" stroke="{INK}" '
            f'stroke-width="3"/>',
            f'<rect x="4" y="4" width="26" height="{h - 8}" rx="12" fill="{INK}" fill-opacity="0.18"/>',
            f'<line x1="30" y1="8" x2="30" y2="{h - 8}" stroke="{INK}" stroke-width="2"/>',
            f'<circle cx="{w / 2 + 12}" cy="{h * 0.64}" r="{h * 0.27}" fill="{CREAM}" stroke="{top}" '
            f'stroke-width="4"/>']
    size, lines = textfit.fit(title, w - 58, (22, 20, 18, 16, 14))
    line_h = size * 1.12
    lab_h = int(line_h * len(lines) + 12)
    body.append(f'<rect x="38" y="12" width="{w - 50}" height="{lab_h}" rx="12" fill="{CREAM}" stroke="{INK}" '
                f'stroke-width="2"/>')
    for i, line in enumerate(lines):
        body.append(f'<text x="{_f(38 + (w - 50) / 2)}" y="{_f(12 + 6 + line_h * (i + 0.8))}" font-family="{FONT}" '
                    f'font-weight="bold" font-size="{size}" text-anchor="middle" fill="{INK}">{escape(line)}</text>')
    ch = _fit_height(names, w * 0.6, h - lab_h - 40)
    body.append(_group(names, w / 2 + 12, h - 16, ch, look=(0.3, 0.4), mouth=0.0))
    return cast.svg_document(w, h, "".join(body))


def spotlight_picture(caption, scene, names):
    w, h = 640, 360
    body = [scenery.background(scene, w, h)]
    if scene in ("meadow", "hill"):
        sw, sh, sun = scenery.prop("sun", 110)
        body.append(f'<g transform="translate({w - sw - 14},8)">{sun}</g>')
    label, lh = _label(w, h, caption, (44, 40, 36, 32), margin=18, pad=16)
    ch = _fit_height(names, w * 0.85, min(h * 0.5, h - lh - 50))
    body.append(_group(names, w / 2, h - lh - 10, ch, look=(0.0, 0.3), mouth=0.0))
    body.append(label)
    return cast.svg_document(w, h, "".join(body))


def test_card(title, w, h):
    body = [scenery.background("testcard", w, h)]
    r = min(w, h) * 0.3
    body.append(f'<circle cx="{w / 2}" cy="{h / 2 - h * 0.08}" r="{_f(r)}" fill="{WHITE}" stroke="{INK}" '
                f'stroke-width="3"/>'
                f'<line x1="{_f(w / 2 - r)}" y1="{_f(h / 2 - h * 0.08)}" x2="{_f(w / 2 + r)}" '
                f'y2="{_f(h / 2 - h * 0.08)}" stroke="{INK}" stroke-width="2"/>'
                f'<line x1="{_f(w / 2)}" y1="{_f(h / 2 - h * 0.08 - r)}" x2="{_f(w / 2)}" '
                f'y2="{_f(h / 2 - h * 0.08 + r)}" stroke="{INK}" stroke-width="2"/>')
    label, _ = _label(w, h, title, (22, 20, 18, 16))
    body.append(label)
    return cast.svg_document(w, h, "".join(body))
