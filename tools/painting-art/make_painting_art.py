#!/usr/bin/env python3
"""Draws the painting studio's pictures as SVG into assets/painting/ (house style, STYLE.md).

- ui/: the tool bar and drawers, tool and action buttons, the selection ring, a colour dot,
  the album's frames and the confirmation's answers.
- stickers/: the cast (from tools/demo-store/cast.py) and things of their world.
- templates/<Name>/: line-art pages whose parts are separate pictures, one SVG per part (white
  inside an ink outline, so a tint colours the inside), each cut to its own box, with parts.txt
  listing every part's box in the page's 800 x 600 units (drawing order: later parts lie on top),
  and Thumb.svg, the whole page for the gallery.

    python3 tools/painting-art/make_painting_art.py            # into assets/ of this checkout
    python3 tools/painting-art/make_painting_art.py --out DIR
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "demo-store"))
import cast  # noqa: E402

INK, CREAM, WHITE = cast.INK, cast.CREAM, cast.WHITE
SUN, CORAL, GRASS, SKY, MINT, LAVENDER = cast.SUN, cast.CORAL, cast.GRASS, cast.SKY, cast.MINT, cast.LAVENDER
LINE = 6  # outline width at a 1080-px-high screen
f = cast._f


def doc(w, h, body, vb=None):
    vb = vb or f"0 0 {f(w)} {f(h)}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" viewBox="{vb}">'
            f"{body}</svg>\n")


def write(root, rel, text):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


# --- Polygons (so every part's box is known exactly) -------------------------------------------

def ellipse(cx, cy, rx, ry, rot=0.0, n=48):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    return pts


def rounded_rect(x, y, w, h, r, n=8):
    r = min(r, w / 2, h / 2)
    pts = []
    for (cx, cy, a0) in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90),
                         (x + r, y + r, 180)):
        for i in range(n + 1):
            a = math.radians(a0 + 90 * i / n)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def path_of(pts):
    return "M " + " L ".join(f"{f(x)},{f(y)}" for x, y in pts) + " Z"


def bbox(pts):
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def shape(pts, fill=WHITE, sw=LINE):
    return (f'<path d="{path_of(pts)}" fill="{fill}" stroke="{INK}" stroke-width="{f(sw)}" '
            f'stroke-linejoin="round"/>')


# --- Templates ---------------------------------------------------------------------------------

def star(cx, cy, outer, inner, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rot + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def templates():
    t = {}
    t["House"] = [
        ("Hill", [(0, 600), (0, 520)] + [(x, 520 - 30 * math.sin(math.pi * x / 800)) for x in range(0, 801, 40)]
         + [(800, 600)]),
        ("Sun", ellipse(690, 110, 62, 62)),
        ("Chimney", [(470, 150), (520, 150), (520, 240), (470, 200)]),
        ("Wall", rounded_rect(210, 270, 330, 250, 16)),
        ("Roof", [(180, 285), (375, 120), (570, 285)]),
        ("Door", rounded_rect(335, 380, 80, 140, 30)),
        ("WindowLeft", rounded_rect(240, 320, 70, 70, 14)),
        ("WindowRight", rounded_rect(440, 320, 70, 70, 14)),
    ]
    petals = [(f"Petal{i + 1}", ellipse(400 + 105 * math.cos(math.radians(72 * i - 90)),
                                        210 + 105 * math.sin(math.radians(72 * i - 90)), 70, 48, 72 * i - 90))
              for i in range(5)]
    t["Flower"] = [
        ("Stem", rounded_rect(385, 300, 30, 280, 14)),
        ("LeafLeft", ellipse(320, 440, 75, 32, -25)),
        ("LeafRight", ellipse(480, 400, 75, 32, 25)),
    ] + petals + [("Centre", ellipse(400, 210, 62, 62)), ("Pot", [(300, 500), (500, 500), (470, 595), (330, 595)])]
    t["Fish"] = [
        ("Tail", [(560, 300), (730, 180), (700, 300), (730, 420)]),
        ("Body", ellipse(380, 300, 230, 150)),
        ("FinTop", [(300, 165), (380, 70), (460, 175)]),
        ("FinSide", ellipse(400, 340, 60, 28, 20)),
        ("Eye", ellipse(240, 260, 34, 34)),
        ("Bubble1", ellipse(110, 140, 26, 26)),
        ("Bubble2", ellipse(150, 70, 18, 18)),
    ]
    t["Rocket"] = [
        ("Flame", [(340, 470), (460, 470), (430, 560), (400, 520), (370, 560)]),
        ("FinLeft", [(330, 330), (250, 470), (330, 450)]),
        ("FinRight", [(470, 330), (550, 470), (470, 450)]),
        ("Body", rounded_rect(330, 170, 140, 300, 40)),
        ("Nose", [(330, 200)] + [(400 + 70 * math.cos(a), 200 - 130 * math.sin(a))
                                 for a in [math.pi * i / 16 for i in range(17)]][::-1] + [(470, 200)]),
        ("Window", ellipse(400, 280, 40, 40)),
        ("Star1", star(160, 130, 50, 24)),
        ("Star2", star(650, 220, 40, 19)),
    ]
    t["Butterfly"] = [
        ("WingTopLeft", ellipse(275, 220, 130, 95, -25)),
        ("WingTopRight", ellipse(525, 220, 130, 95, 25)),
        ("WingLowLeft", ellipse(305, 400, 95, 70, 30)),
        ("WingLowRight", ellipse(495, 400, 95, 70, -30)),
        ("Body", ellipse(400, 310, 30, 150)),
        ("Head", ellipse(400, 140, 40, 40)),
        ("SpotLeft", ellipse(250, 215, 35, 35)),
        ("SpotRight", ellipse(550, 215, 35, 35)),
    ]
    t["Tree"] = [
        ("Ground", [(0, 600), (0, 500), (800, 470), (800, 600)]),
        ("Cloud", ellipse(640, 110, 110, 50)),
        ("Trunk", [(330, 500), (350, 300), (410, 300), (430, 500)]),
        ("Crown", ellipse(380, 230, 170, 140)),
        ("Apple1", ellipse(320, 200, 26, 26)),
        ("Apple2", ellipse(440, 270, 26, 26)),
        ("Apple3", ellipse(400, 150, 26, 26)),
        ("Flower", star(620, 470, 36, 18)),
    ]
    return t


def write_templates(root):
    for name, parts in templates().items():
        lines = []
        whole = []
        for part, pts in parts:
            x0, y0, x1, y1 = bbox(pts)
            m = LINE
            x0, y0, x1, y1 = math.floor(x0 - m), math.floor(y0 - m), math.ceil(x1 + m), math.ceil(y1 + m)
            w, h = x1 - x0, y1 - y0
            write(root, f"painting/templates/{name}/{part}.svg", doc(w, h, shape(pts), f"{x0} {y0} {w} {h}"))
            lines.append(f"{part} {x0} {y0} {w} {h}")
            whole.append(shape(pts))
        write(root, f"painting/templates/{name}/parts.txt", "\n".join(lines) + "\n")
        body = (f'<rect x="3" y="3" width="794" height="594" rx="40" fill="{CREAM}" stroke="{INK}" '
                f'stroke-width="6"/>' + "".join(whole))
        write(root, f"painting/templates/{name}/Thumb.svg", doc(800, 600, body))


# --- Stickers ----------------------------------------------------------------------------------

def sticker_world():
    s = {}
    s["Sun"] = (shape(star(100, 100, 92, 70, 12), SUN) + shape(ellipse(100, 100, 58, 58), "#FFE27A")
                + cast._mouth(100, 118, 100, 0) + f'<circle cx="80" cy="92" r="8" fill="{INK}"/>'
                f'<circle cx="120" cy="92" r="8" fill="{INK}"/>')
    s["Flower"] = ("".join(shape(ellipse(100 + 45 * math.cos(math.radians(a)), 90 + 45 * math.sin(math.radians(a)),
                                         36, 26, a), CORAL) for a in range(0, 360, 60))
                   + shape(ellipse(100, 90, 30, 30), SUN))
    s["Tree"] = (shape(rounded_rect(85, 110, 30, 80, 10), "#A47551") + shape(ellipse(100, 80, 75, 65), GRASS)
                 + shape(ellipse(75, 70, 10, 10), CORAL, 4) + shape(ellipse(125, 95, 10, 10), CORAL, 4))
    s["Star"] = cast.soft_star(100, 105, 90, SUN, INK, LINE)
    heart = [(100 + 16 * math.sin(t) ** 3 * 5.2, 95 - (13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t)
                                                       - math.cos(4 * t)) * 5.2)
             for t in [2 * math.pi * i / 64 for i in range(64)]]
    s["Heart"] = shape(heart, CORAL)
    s["Balloon"] = (f'<path d="M100 150 Q90 170 104 184 Q116 196 100 198" fill="none" stroke="{INK}" '
                    f'stroke-width="4" stroke-linecap="round"/>' + shape(ellipse(100, 80, 60, 72), SKY)
                    + shape([(92, 150), (108, 150), (100, 160)], SKY, 4)
                    + f'<ellipse cx="80" cy="55" rx="12" ry="18" fill="{WHITE}" fill-opacity="0.5"/>')
    s["Cloud"] = (shape(ellipse(100, 115, 85, 40), WHITE) + shape(ellipse(75, 90, 40, 36), WHITE, 0)
                  + shape(ellipse(120, 80, 48, 44), WHITE, 0)
                  + f'<path d="M35 110 Q40 60 75 58 Q95 30 130 40 Q170 55 165 100" fill="none" stroke="{INK}" '
                    f'stroke-width="{LINE}" stroke-linecap="round"/>')
    s["Rainbow"] = "".join(
        f'<path d="M{f(100 - r)} 150 A{f(r)} {f(r)} 0 0 1 {f(100 + r)} 150" fill="none" stroke="{c}" '
        f'stroke-width="16"/>' for r, c in ((84, CORAL), (68, SUN), (52, GRASS), (36, SKY))) + (
        f'<path d="M8 150 A92 92 0 0 1 192 150 L176 150 A28 28 0 0 0 44 150 Z" fill="none" stroke="{INK}" '
        f'stroke-width="5" stroke-linejoin="round"/>')
    return s


STICKER_CAST = ["pimmi", "tullo", "nanna", "vivvi", "gukko", "fimma", "flakko", "moppi"]


def write_stickers(root):
    names = []
    for who in STICKER_CAST:
        h = 150
        side = cast.canvas_side(who, h)
        body = cast.character(who, side / 2, side / 2, h, parts=("body", "pupils"))
        name = who.capitalize()
        write(root, f"painting/stickers/{name}.svg", doc(side, side, body))
        names.append(name)
    for name, body in sticker_world().items():
        write(root, f"painting/stickers/{name}.svg", doc(200, 200, body))
        names.append(name)
    write(root, "painting/stickers/list.txt", "\n".join(names) + "\n")


# --- Controls ----------------------------------------------------------------------------------

def button_base(body, fill=CREAM):
    return doc(120, 120, f'<circle cx="60" cy="64" r="52" fill="#000000" fill-opacity="0.08"/>'
                         f'<circle cx="60" cy="60" r="54" fill="{fill}" stroke="{INK}" stroke-width="6"/>{body}')


def stroke_icon(d, w=9, color=INK):
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{w}" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')


def write_ui(root):
    ui = {}
    ui["Button"] = button_base("")
    # The crayon: a white body (tinted with the crayon colour) and its ink lines over it.
    crayon = [(28, 106), (28, 48), (48, 12), (68, 48), (68, 106)]
    ui["CrayonBody"] = doc(96, 120, shape([(x + 0, y) for x, y in crayon], WHITE, 0), "0 0 96 120")
    ui["CrayonLines"] = doc(96, 120, f'<path d="{path_of(crayon)}" fill="none" stroke="{INK}" stroke-width="5" '
                                     f'stroke-linejoin="round"/>' + stroke_icon("M28 60 L68 60", 5)
                            + stroke_icon("M28 92 L68 92", 5), "0 0 96 120")
    # The fill tool: a white splash (tinted with the fill colour) behind an ink bucket.
    splash = [(60 + (44 + 8 * math.sin(5 * a)) * math.cos(a), 60 + (44 + 8 * math.sin(5 * a)) * math.sin(a))
              for a in [2 * math.pi * i / 80 for i in range(80)]]
    ui["Splash"] = doc(120, 120, shape(splash, WHITE, 5))
    ui["Bucket"] = doc(120, 120, shape([(38, 48), (82, 48), (76, 92), (44, 92)], CREAM, 5)
                       + stroke_icon("M40 48 Q60 18 80 48", 5))
    ui["Stickers"] = button_base(cast.soft_star(60, 62, 36, SUN, INK, 5))
    ui["Templates"] = button_base(f'<rect x="28" y="34" width="64" height="52" rx="10" fill="{WHITE}" '
                                  f'stroke="{INK}" stroke-width="5"/>'
                                  + shape(ellipse(50, 58, 10, 10), CORAL, 4)
                                  + shape([(44, 80), (62, 60), (82, 80)], GRASS, 4))
    ui["Undo"] = button_base(stroke_icon("M82 78 Q82 44 50 44 L34 44") + stroke_icon("M46 30 L32 44 L46 58"))
    ui["Redo"] = button_base(stroke_icon("M38 78 Q38 44 70 44 L86 44") + stroke_icon("M74 30 L88 44 L74 58"))
    ui["Trash"] = button_base(shape(rounded_rect(38, 44, 44, 46, 8), WHITE, 5) + stroke_icon("M32 40 L88 40", 6)
                              + stroke_icon("M52 32 L68 32", 6) + stroke_icon("M52 54 L52 80", 4)
                              + stroke_icon("M68 54 L68 80", 4), CORAL)
    ui["Camera"] = button_base(shape(rounded_rect(26, 42, 68, 46, 12), WHITE, 5)
                               + shape(ellipse(60, 65, 15, 15), SKY, 5) + shape(rounded_rect(44, 32, 20, 12, 4), WHITE, 4),
                               SUN)
    ui["Album"] = button_base(shape(rounded_rect(30, 30, 60, 62, 8), MINT, 5) + stroke_icon("M42 30 L42 92", 5)
                              + shape(ellipse(66, 56, 10, 10), WHITE, 4))
    ui["Close"] = button_base(stroke_icon("M42 42 L78 78", 11) + stroke_icon("M78 42 L42 78", 11), CORAL)
    ui["Yes"] = button_base(stroke_icon("M36 62 L54 80 L86 42", 12), GRASS)
    ui["No"] = button_base(stroke_icon("M42 42 L78 78", 12) + stroke_icon("M78 42 L42 78", 12), CORAL)
    ui["Open"] = button_base(f'<path d="M48 36 L86 60 L48 84 Z" fill="{GRASS}" stroke="{INK}" stroke-width="5" '
                             f'stroke-linejoin="round"/>')
    ui["Selection"] = doc(140, 140, f'<circle cx="70" cy="70" r="62" fill="none" stroke="{SUN}" stroke-width="12"/>')
    ui["ColorDot"] = doc(120, 120, f'<circle cx="60" cy="60" r="50" fill="{WHITE}" stroke="#FFFFFF" '
                                   f'stroke-width="4"/><ellipse cx="44" cy="40" rx="14" ry="9" fill="#FFFFFF" '
                                   f'fill-opacity="0.45" transform="rotate(-30 44 40)"/>')
    ui["DotRim"] = doc(120, 120, f'<circle cx="60" cy="60" r="51" fill="none" stroke="{INK}" stroke-width="6"/>')
    ui["Bar"] = doc(200, 200, f'<rect x="4" y="10" width="192" height="186" rx="48" fill="#000000" '
                              f'fill-opacity="0.08"/><rect x="4" y="4" width="192" height="186" rx="48" '
                              f'fill="{CREAM}" stroke="{INK}" stroke-width="6"/>')
    ui["Sheet"] = doc(400, 300, f'<rect x="6" y="14" width="388" height="280" rx="48" fill="#000000" '
                                f'fill-opacity="0.08"/><rect x="6" y="6" width="388" height="280" rx="48" '
                                f'fill="{CREAM}" stroke="{INK}" stroke-width="6"/>')
    # The album's frames: four kinds of picture frame round a 4:3 window.
    frames = {
        "FrameWood": ("#C98B55", "#A47551", ""),
        "FrameGold": (SUN, "#E0A82E", "".join(shape(star(x, y, 14, 7), WHITE, 3)
                                              for x, y in ((20, 20), (300, 20), (20, 220), (300, 220)))),
        "FrameFlowers": (MINT, "#3FAF8E", "".join(shape(ellipse(x, y, 12, 12), CORAL, 3)
                                                  for x, y in ((60, 14), (160, 14), (260, 14), (60, 226),
                                                               (160, 226), (260, 226)))),
        "FrameDots": (LAVENDER, "#8E79C4", "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="{WHITE}"/>'
                                                   for x in range(30, 300, 40) for y in (14, 226))),
    }
    for name, (c, dark, deco) in frames.items():
        body = (f'<path fill-rule="evenodd" d="M10 4 H310 Q316 4 316 10 V230 Q316 236 310 236 H10 Q4 236 4 230 '
                f'V10 Q4 4 10 4 Z M34 28 V212 H286 V28 Z" fill="{c}" stroke="{INK}" stroke-width="6" '
                f'stroke-linejoin="round"/><rect x="34" y="28" width="252" height="184" fill="none" '
                f'stroke="{dark}" stroke-width="4"/>{deco}')
        ui[name] = doc(320, 240, body)
    for name, text in ui.items():
        write(root, f"painting/ui/{name}.svg", text)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets"))
    args = parser.parse_args()
    write_templates(args.out)
    write_stickers(args.out)
    write_ui(args.out)


if __name__ == "__main__":
    main()
