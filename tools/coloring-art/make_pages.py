#!/usr/bin/env python3
"""Writes the colouring pages and the free painting's tool icons as SVG under assets/coloring/.

Pages are line art for the painting canvas (1024 x 768): a member of the cast drawn in ink
outlines only (the shapes of the demo content's characters, tools/demo-store/cast.py), with a
little of their world around them — ground, sun, a cloud, flowers — so that a child has closed
areas to fill. Lines are ink, 7 px, round joins: thick enough that a fill never slips through.
Tool icons are white shapes with ink outlines, so that the app can tint them with the chosen
colour.

    python3 tools/coloring-art/make_pages.py            # into assets/ of this checkout
    python3 tools/coloring-art/make_pages.py --out DIR
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "demo-store"))
import cast  # noqa: E402

W, H = 1024, 768
INK = cast.INK
LINE = 7

PAGES = ["pimmi", "tullo", "nanna", "vivvi", "gukko", "fimma", "flakko", "moppi"]


def outline_only(svg, name):
    """The cast's drawing with every fill taken away (pupils and mouths stay ink)."""
    body = cast.colour(name)
    svg = svg.replace(f'fill="{body}"', 'fill="none"').replace(f'fill="{cast.WHITE}"', 'fill="none"')
    # Vivvi's curl is a thick ink stroke under a body-coloured one: keep one line.
    svg = re.sub(r'<path d="[^"]*" fill="none" stroke="%s" stroke-width="[^"]*" stroke-linecap="round"/>' % re.escape(body),
                 "", svg)
    svg = re.sub(r'stroke-width="[0-9.]+"', f'stroke-width="{LINE}"', svg)
    # The pupils' highlights were white discs; without fill they would vanish into the pupil.
    return svg


def scenery(seed):
    """Ground, sun and cloud, varied a little per page."""
    sun_x = 860 if seed % 2 == 0 else 160
    parts = [
        # rolling ground
        f'<path d="M 0,640 C 200,{600 + seed * 4} 360,{680 - seed * 3} 520,650 C 700,615 860,{690 - seed * 2} 1024,640" '
        f'fill="none" stroke="{INK}" stroke-width="{LINE}" stroke-linecap="round"/>',
        # the sun with short rays
        f'<circle cx="{sun_x}" cy="120" r="62" fill="none" stroke="{INK}" stroke-width="{LINE}"/>',
    ]
    import math
    for i in range(8):
        a = i * math.pi / 4 + 0.2
        x0, y0 = sun_x + math.cos(a) * 84, 120 + math.sin(a) * 84
        x1, y1 = sun_x + math.cos(a) * 112, 120 + math.sin(a) * 112
        parts.append(f'<path d="M {x0:.1f},{y0:.1f} L {x1:.1f},{y1:.1f}" stroke="{INK}" stroke-width="{LINE}" '
                     f'stroke-linecap="round"/>')
    cx = 520 if seed % 2 == 0 else 600
    parts.append(
        f'<path d="M {cx - 90},150 C {cx - 120},150 {cx - 120},100 {cx - 80},100 C {cx - 70},60 {cx - 10},60 {cx},90 '
        f'C {cx + 30},60 {cx + 90},70 {cx + 85},110 C {cx + 125},115 {cx + 120},150 {cx + 85},150 Z" fill="none" '
        f'stroke="{INK}" stroke-width="{LINE}" stroke-linejoin="round"/>')
    # two flowers on the ground
    for fx in (90 + seed * 11, 930 - seed * 9):
        fy = 600
        parts.append(f'<path d="M {fx},{fy + 50} L {fx},{fy}" stroke="{INK}" stroke-width="{LINE}" stroke-linecap="round"/>')
        for k in range(5):
            a = k * 2 * math.pi / 5
            parts.append(f'<circle cx="{fx + math.cos(a) * 22:.1f}" cy="{fy - 18 + math.sin(a) * 22:.1f}" r="15" '
                         f'fill="none" stroke="{INK}" stroke-width="{LINE - 2}"/>')
        parts.append(f'<circle cx="{fx}" cy="{fy - 18}" r="11" fill="none" stroke="{INK}" stroke-width="{LINE - 2}"/>')
    return "".join(parts)


def page(name, seed):
    h = 380
    figure = outline_only(cast.character(name, W / 2, 430, h, parts=("body", "pupils")), name)
    return cast.svg_document(W, H, scenery(seed) + figure)


def tool_icon(kind):
    """A 200 x 200 tool picture: the tintable part white, outlines ink."""
    s = f'stroke="{INK}" stroke-width="8" stroke-linejoin="round" stroke-linecap="round"'
    if kind == "Brush":
        body = (f'<path d="M 70,40 L 130,40 L 124,120 L 76,120 Z" fill="#E8D5B5" {s}/>'
                f'<path d="M 76,120 C 60,150 80,175 100,178 C 120,175 140,150 124,120 Z" fill="#FFFFFF" {s}/>')
    elif kind == "Bucket":
        body = (f'<path d="M 50,70 L 150,70 L 135,170 L 65,170 Z" fill="#FFFFFF" {s}/>'
                f'<path d="M 55,70 C 55,20 145,20 145,70" fill="none" {s}/>'
                f'<path d="M 150,90 C 175,110 175,140 160,150" fill="#FFFFFF" {s}/>')
    elif kind == "Pen":
        body = (f'<path d="M 130,30 L 170,70 L 80,160 L 40,170 L 50,130 Z" fill="#FFFFFF" {s}/>'
                f'<path d="M 50,130 L 80,160" fill="none" {s}/>')
    elif kind == "Crayon":
        body = (f'<path d="M 60,60 L 140,60 L 140,160 L 60,160 Z" fill="#FFFFFF" {s}/>'
                f'<path d="M 60,60 L 100,20 L 140,60" fill="#FFFFFF" {s}/>'
                f'<path d="M 60,100 L 140,100 M 60,130 L 140,130" fill="none" {s}/>')
    elif kind == "Eraser":
        body = (f'<path d="M 40,130 L 110,50 L 165,100 L 100,170 L 60,170 Z" fill="#FF8FB1" {s}/>'
                f'<path d="M 80,85 L 135,135" fill="none" {s}/>')
    elif kind == "Sticker":
        body = f'<path d="{cast._soft_star(100, 105, 80, 42)}" fill="{cast.SUN}" {s}/>'
    elif kind == "Clear":
        body = (f'<path d="M 55,60 L 145,60 L 135,175 L 65,175 Z" fill="#FFFFFF" {s}/>'
                f'<path d="M 40,60 L 160,60 M 80,60 L 85,35 L 115,35 L 120,60 M 85,90 L 88,150 M 115,90 L 112,150" '
                f'fill="none" {s}/>')
    elif kind == "Gallery":
        body = (f'<rect x="30" y="40" width="140" height="120" rx="20" fill="{cast.CREAM}" {s}/>'
                f'<path d="M 45,140 L 85,95 L 115,125 L 135,105 L 155,140 Z" fill="{cast.GRASS}" {s}/>'
                f'<circle cx="130" cy="75" r="14" fill="{cast.SUN}" {s}/>')
    elif kind == "Highlight":
        body = f'<circle cx="100" cy="100" r="92" fill="none" stroke="{cast.SUN}" stroke-width="14"/>'
    elif kind == "Swatch":
        body = f'<circle cx="100" cy="100" r="80" fill="#FFFFFF" {s}/>'
    elif kind == "Frame":
        body = (f'<rect x="6" y="6" width="188" height="188" rx="28" fill="none" stroke="{INK}" stroke-width="10"/>')
    else:
        raise KeyError(kind)
    return cast.svg_document(200, 200, body)


TOOLS = ["Brush", "Bucket", "Pen", "Crayon", "Eraser", "Sticker", "Clear", "Gallery", "Highlight", "Swatch", "Frame"]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(HERE, "..", "..", "assets"))
    args = ap.parse_args()
    pages = os.path.join(args.out, "coloring", "pages")
    tools = os.path.join(args.out, "coloring", "tools")
    os.makedirs(pages, exist_ok=True)
    os.makedirs(tools, exist_ok=True)
    for i, name in enumerate(PAGES):
        with open(os.path.join(pages, name.capitalize() + ".svg"), "w") as f:
            f.write(page(name, i))
    with open(os.path.join(pages, "list.txt"), "w") as f:
        f.write("".join(n.capitalize() + "\n" for n in PAGES))
    for kind in TOOLS:
        with open(os.path.join(tools, kind + ".svg"), "w") as f:
            f.write(tool_icon(kind))


if __name__ == "__main__":
    main()
