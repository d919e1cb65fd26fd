#!/usr/bin/env python3
"""Writes the colouring book's pictures, its splash drop and its bubble sound.

Every picture is a member of the cast in a little scene (ground, sun, cloud, a flower or two and
something of their own: a hat, a crown, a balloon, ...), cut into parts that a child colours one
by one. A part is a white shape with ink outlines, so that tinting its sprite colours it and
leaves the lines dark. Each part is its own SVG cropped to the part, and the picture's list says
where it sits on the 800 x 600 picture, back to front. Pupils and mouth are one ink layer on top
that is not coloured. The whole picture in one file is the chooser's thumbnail.

    assets/coloring/book/list.txt                 picture names, in the chooser's order
    assets/coloring/book/<Name>/parts.txt         "part x y width height kind" per line, back to front
                                                  (centre and size in picture pixels; kind is
                                                  "colour" for a colourable part, "ink" for the
                                                  face's lines)
    assets/coloring/book/<Name>/<part>.svg
    assets/coloring/book/<Name>/Whole.svg
    assets/coloring/book/Drop.svg                 a splash particle (white, tinted by the app)
    assets/coloring/book/Card.svg, Paper.svg      a chooser card and the paper under a picture
    assets/Sounds/Coloring/Bubble.wav             the sound of a part being coloured

    python3 tools/coloring-art/make_book_pictures.py            # into assets/ of this checkout
    python3 tools/coloring-art/make_book_pictures.py --out DIR
"""
import argparse
import math
import os
import re
import struct
import sys
import wave
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "demo-store"))
import cast  # noqa: E402

W, H = 800, 600
INK = cast.INK
WHITE = cast.WHITE
LINE = 6  # ink outline width in picture pixels (6 px at the 1080-pixel screen the picture is drawn for)
STYLE = f'fill="{WHITE}" stroke="{INK}" stroke-width="{LINE}" stroke-linejoin="round" stroke-linecap="round"'

# Character, its size, where it stands, and its own things (drawn in front of the body).
PICTURES = [
    ("Pimmi", "pimmi", ["PartyHat", "Balloon"]),
    ("Tullo", "tullo", ["Cap", "Ball"]),
    ("Nanna", "nanna", ["Bow", "Flower2"]),
    ("Vivvi", "vivvi", ["Umbrella", "Flower2"]),
    ("Gukko", "gukko", ["Crown", "Kite"]),
    ("Fimma", "fimma", ["Balloon", "Ball"]),
    ("Flakko", "flakko", ["Cap", "Ball"]),
    ("Moppi", "moppi", ["Ears", "PartyHat", "Bone"]),
]

CX, CY, CH = 400, 340, 280  # the character's centre and height


def f(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def top_of_head(name):
    """The y of the top of the head (without curls), for hats."""
    return {"vivvi": CY + CH * 0.1 - CH * 0.4, "moppi": CY + CH * 0.05 - CH * 0.45,
            "gukko": CY - CH * 0.475, "flakko": CY - CH * 0.42}.get(name, CY - CH * 0.5)


def side_x(name, side):
    """Just beside the character, left (-1) or right (1)."""
    return CX + side * (cast.width_of(name, CH) / 2 + 95)


# --- the parts ----------------------------------------------------------------------------------

def sun(left):
    x = 110 if left else 690
    y, r = 100, 50
    out = []
    for i in range(8):
        a = i * math.pi / 4 + 0.3
        tip = (x + math.cos(a) * (r + 38), y + math.sin(a) * (r + 38))
        l = (x + math.cos(a - 0.22) * (r + 8), y + math.sin(a - 0.22) * (r + 8))
        rr = (x + math.cos(a + 0.22) * (r + 8), y + math.sin(a + 0.22) * (r + 8))
        out.append(f'<path d="M {f(l[0])},{f(l[1])} L {f(tip[0])},{f(tip[1])} L {f(rr[0])},{f(rr[1])} Z" {STYLE}/>')
    out.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{r}" {STYLE}/>')
    return "".join(out)


def cloud(cx):
    cy = 95
    return (f'<path d="M {cx - 95},{cy + 40} C {cx - 130},{cy + 40} {cx - 130},{cy - 15} {cx - 85},{cy - 12} '
            f'C {cx - 75},{cy - 55} {cx - 10},{cy - 60} {cx + 5},{cy - 25} C {cx + 35},{cy - 55} {cx + 95},{cy - 40} '
            f'{cx + 90},{cy - 2} C {cx + 130},{cy + 2} {cx + 125},{cy + 40} {cx + 90},{cy + 40} Z" {STYLE}/>')


def ground(seed):
    a, b = 470 + seed * 3, 500 - seed * 2
    return (f'<path d="M 4,{a} C 150,{a - 40} 300,{b + 20} 420,{b} C 560,{b - 25} 680,{a - 30} 796,{a - 10} '
            f'L 796,596 L 4,596 Z" {STYLE}/>')


def flower(x, y, size=1.0):
    r = 17 * size
    out = [f'<path d="M {f(x)},{f(y + 90 * size)} L {f(x)},{f(y)}" fill="none" stroke="{INK}" '
           f'stroke-width="{LINE}" stroke-linecap="round"/>']
    for k in range(5):
        a = -math.pi / 2 + k * 2 * math.pi / 5
        out.append(f'<circle cx="{f(x + math.cos(a) * r * 1.45)}" cy="{f(y + math.sin(a) * r * 1.45)}" '
                   f'r="{f(r)}" {STYLE}/>')
    out.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r * 0.85)}" {STYLE}/>')
    return "".join(out)


def body(name):
    svg = cast._silhouette(name, CX, CY, CH, WHITE, LINE)
    if name == "moppi":  # the ears are a part of their own
        svg = re.sub(r"<ellipse [^>]*/>", "", svg)
    return svg.replace(f'stroke-width="{f(LINE)}"', f'stroke-width="{LINE}"')


def eye_whites(name):
    _fill, _w, (ex, ey), escale, _m = cast.CAST[name]
    erx, ery = CH * 0.11 * escale, CH * 0.13 * escale
    return "".join(f'<ellipse cx="{f(CX + side * ex * CH)}" cy="{f(CY + ey * CH)}" rx="{f(erx)}" ry="{f(ery)}" '
                   f'{STYLE}/>' for side in (-1, 1))


def face_ink(name):
    _fill, _w, _e, _s, (mx, my) = cast.CAST[name]
    return cast.character(name, CX, CY, CH, parts=("pupils",)) + cast._mouth(CX + mx * CH, CY + my * CH, CH, 0.0)


def ears(name):
    out = []
    for side in (-1, 1):
        ex, ey = CX + side * CH * 0.43, CY + CH * 0.08
        out.append(f'<ellipse cx="{f(ex)}" cy="{f(ey)}" rx="{f(CH * 0.14)}" ry="{f(CH * 0.3)}" '
                   f'transform="rotate({side * 18} {f(ex)} {f(ey)})" {STYLE}/>')
    return "".join(out)


def party_hat(name):
    top = top_of_head(name) + 18
    x = CX + 20
    return (f'<path d="M {x - 55},{f(top)} Q {x},{f(top + 14)} {x + 55},{f(top)} L {x + 8},{f(top - 110)} '
            f'Q {x},{f(top - 116)} {x - 8},{f(top - 110)} Z" {STYLE}/>'
            f'<circle cx="{x}" cy="{f(top - 118)}" r="16" {STYLE}/>')


def cap(name):
    top = top_of_head(name)
    return (f'<path d="M {CX - 80},{f(top + 38)} C {CX - 80},{f(top - 50)} {CX + 80},{f(top - 50)} {CX + 80},{f(top + 38)} '
            f'Q {CX},{f(top + 24)} {CX - 80},{f(top + 38)} Z" {STYLE}/>'
            f'<path d="M {CX + 60},{f(top + 36)} C {CX + 120},{f(top + 22)} {CX + 160},{f(top + 30)} {CX + 160},{f(top + 44)} '
            f'C {CX + 140},{f(top + 56)} {CX + 100},{f(top + 52)} {CX + 60},{f(top + 48)} Z" {STYLE}/>')


def crown(name):
    top = top_of_head(name) + 22
    xs = [CX - 70, CX - 35, CX, CX + 35, CX + 70]
    d = [f"M {xs[0]},{f(top)}", f"L {xs[0] - 6},{f(top - 70)}", f"L {xs[1]},{f(top - 35)}", f"L {xs[2]},{f(top - 85)}",
         f"L {xs[3]},{f(top - 35)}", f"L {xs[4] + 6},{f(top - 70)}", f"L {xs[4]},{f(top)}", "Q", f"{CX},{f(top + 12)}",
         f"{xs[0]},{f(top)}", "Z"]
    return f'<path d="{" ".join(d)}" {STYLE}/>'


def bow(name):
    top = top_of_head(name) + 10
    x = CX + 40
    return (f'<path d="M {x},{f(top)} C {x - 40},{f(top - 50)} {x - 80},{f(top - 20)} {x - 70},{f(top + 10)} '
            f'C {x - 60},{f(top + 40)} {x - 20},{f(top + 20)} {x},{f(top)} Z" {STYLE}/>'
            f'<path d="M {x},{f(top)} C {x + 40},{f(top - 50)} {x + 80},{f(top - 20)} {x + 70},{f(top + 10)} '
            f'C {x + 60},{f(top + 40)} {x + 20},{f(top + 20)} {x},{f(top)} Z" {STYLE}/>'
            f'<circle cx="{x}" cy="{f(top)}" r="16" {STYLE}/>')


def balloon(name):
    x = side_x(name, 1)
    y = 260
    return (f'<path d="M {f(x)},{y + 70} C {f(x - 20)},{y + 120} {f(x + 25)},{y + 160} {f(x - 5)},{y + 230}" '
            f'fill="none" stroke="{INK}" stroke-width="{LINE - 1}" stroke-linecap="round"/>'
            f'<path d="M {f(x)},{y + 70} C {f(x - 75)},{y + 60} {f(x - 65)},{y - 70} {f(x)},{y - 70} '
            f'C {f(x + 65)},{y - 70} {f(x + 75)},{y + 60} {f(x)},{y + 70} Z" {STYLE}/>'
            f'<path d="M {f(x - 10)},{y + 82} L {f(x)},{y + 68} L {f(x + 10)},{y + 82} Z" {STYLE}/>')


def ball(name, side=1):
    x, y, r = side_x(name, side), 505, 45
    return (f'<circle cx="{f(x)}" cy="{y}" r="{r}" {STYLE}/>'
            f'<path d="M {f(x - r)},{y} Q {f(x)},{y + 28} {f(x + r)},{y}" fill="none" stroke="{INK}" '
            f'stroke-width="{LINE}" stroke-linecap="round"/>')


def bone(name):
    x, y = side_x(name, -1), 515
    return (f'<path d="M {f(x - 50)},{y - 10} C {f(x - 75)},{y - 35} {f(x - 95)},{y - 5} {f(x - 75)},{y} '
            f'C {f(x - 95)},{y + 8} {f(x - 75)},{y + 38} {f(x - 50)},{y + 12} L {f(x + 50)},{y + 12} '
            f'C {f(x + 75)},{y + 38} {f(x + 95)},{y + 8} {f(x + 75)},{y} C {f(x + 95)},{y - 5} {f(x + 75)},{y - 35} '
            f'{f(x + 50)},{y - 10} Z" {STYLE}/>')


def umbrella(name):
    x, y = CX + 150, 150
    return (f'<path d="M {x},{y} L {x},{y + 200} Q {x},{y + 225} {x - 22},{y + 218}" fill="none" stroke="{INK}" '
            f'stroke-width="{LINE + 1}" stroke-linecap="round"/>'
            f'<path d="M {x - 130},{y} C {x - 120},{y - 90} {x + 120},{y - 90} {x + 130},{y} '
            f'Q {x + 97},{y - 22} {x + 65},{y} Q {x + 32},{y - 22} {x},{y} Q {x - 32},{y - 22} {x - 65},{y} '
            f'Q {x - 97},{y - 22} {x - 130},{y} Z" {STYLE}/>')


def kite(name):
    x, y = side_x(name, -1) + 10, 235
    return (f'<path d="M {f(x)},{y + 80} C {f(x + 20)},{y + 130} {f(x - 25)},{y + 170} {f(x + 5)},{y + 230}" '
            f'fill="none" stroke="{INK}" stroke-width="{LINE - 1}" stroke-linecap="round"/>'
            f'<path d="M {f(x)},{y - 80} Q {f(x + 4)},{y - 78} {f(x + 55)},{y - 5} Q {f(x + 58)},{y} '
            f'{f(x + 4)},{y + 78} Q {f(x)},{y + 82} {f(x - 4)},{y + 78} Q {f(x - 58)},{y} {f(x - 55)},{y - 5} '
            f'Q {f(x - 4)},{y - 78} {f(x)},{y - 80} Z" {STYLE}/>')


THINGS = {"PartyHat": party_hat, "Cap": cap, "Crown": crown, "Bow": bow, "Balloon": balloon, "Ball": ball,
          "Bone": bone, "Umbrella": umbrella, "Kite": kite, "Ears": ears}


def parts_of(title, name, things, seed):
    """(part name, SVG elements, kind) back to front."""
    behind = [t for t in things if t == "Ears"]
    front = [t for t in things if t not in behind and t != "Flower2"]
    # Things at the sides: the sun and the cloud keep out of their way, the flower too.
    left_taken = "Kite" in things or "Bone" in things or ("Ball" in things and "Balloon" in things)
    out = [("Sun", sun(not left_taken), "colour")]
    if "Umbrella" not in things:
        out.append(("Cloud", cloud(580 if not left_taken else 250), "colour"))
    out.append(("Ground", ground(seed), "colour"))
    out.append(("Flower", flower(740 if left_taken else 60, 470), "colour"))
    if "Flower2" in things:
        out.append(("Flower2", flower(min(side_x(name, 1), 740), 440, 1.2), "colour"))
    for t in behind:
        out.append((t, THINGS[t](name), "colour"))
    out.append(("Body", body(name), "colour"))
    out.append(("Eyes", eye_whites(name), "colour"))
    for t in front:
        if t == "Ball" and "Balloon" in things:
            out.append((t, ball(name, -1), "colour"))
        else:
            out.append((t, THINGS[t](name), "colour"))
    out.append(("Face", face_ink(name), "ink"))
    return out


# --- bounds and files ----------------------------------------------------------------------------

def bounds(fragment):
    """A box around every element (control points bound their curves), padded for the outline."""
    root = ET.fromstring(f"<g>{fragment}</g>")
    xs, ys = [], []
    for el in root:
        tag = el.tag
        if tag == "circle":
            cx, cy, r = (float(el.get(k)) for k in ("cx", "cy", "r"))
            xs += [cx - r, cx + r]
            ys += [cy - r, cy + r]
        elif tag == "ellipse":
            cx, cy = float(el.get("cx")), float(el.get("cy"))
            r = max(float(el.get("rx")), float(el.get("ry")))  # rotated or not
            xs += [cx - r, cx + r]
            ys += [cy - r, cy + r]
        elif tag == "rect":
            x, y, w, h = (float(el.get(k)) for k in ("x", "y", "width", "height"))
            xs += [x, x + w]
            ys += [y, y + h]
        elif tag == "path":
            for px, py in re.findall(r"(-?[0-9.]+),(-?[0-9.]+)", el.get("d")):
                xs.append(float(px))
                ys.append(float(py))
        else:
            raise ValueError(tag)
    pad = LINE + 4
    x0, y0 = math.floor(min(xs) - pad), math.floor(min(ys) - pad)
    x1, y1 = math.ceil(max(xs) + pad), math.ceil(max(ys) + pad)
    return max(0, x0), max(0, y0), min(W, x1), min(H, y1)


def cropped_svg(fragment, box):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x0} {y0} {w} {h}">'
            f'{fragment}</svg>')


def card_svg():
    """A chooser card: cream, rounded, ink outline."""
    return cast.svg_document(420, 320, f'<rect x="6" y="6" width="408" height="308" rx="30" fill="{cast.CREAM}" '
                                       f'stroke="{INK}" stroke-width="6"/>')


def paper_svg():
    """The paper under the picture: white (the app tints it), rounded, a soft edge."""
    return cast.svg_document(840, 640, f'<rect x="4" y="4" width="832" height="632" rx="32" fill="{WHITE}" '
                                       f'stroke="#D9D4C7" stroke-width="6"/>')


def drop_svg():
    return cast.svg_document(64, 64, f'<circle cx="32" cy="32" r="28" fill="{WHITE}"/>')


def bubble_wav(path, rate=44100):
    """A soft bubble: a sine gliding up with a quick swell and a round decay, peak about -3 dBFS."""
    n = int(rate * 0.22)
    peak = 10 ** (-3 / 20)
    samples, phase = [], 0.0
    for i in range(n):
        t = i / rate
        freq = 420 + 900 * (t / 0.22) ** 0.6
        phase += 2 * math.pi * freq / rate
        env = min(1.0, t / 0.012) * math.exp(-t * 16)
        samples.append(math.sin(phase) * env)
    top = max(abs(s) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(round(s / top * peak * 32767))) for s in samples))


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(text)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(HERE, "..", "..", "assets"))
    args = ap.parse_args()
    book = os.path.join(args.out, "coloring", "book")
    names = []
    for seed, (title, name, things) in enumerate(PICTURES):
        folder = os.path.join(book, title)
        lines, whole = [], []
        for part, fragment, kind in parts_of(title, name, things, seed):
            box = bounds(fragment)
            write(os.path.join(folder, part + ".svg"), cropped_svg(fragment, box))
            x0, y0, x1, y1 = box
            lines.append(f"{part} {(x0 + x1) / 2:g} {(y0 + y1) / 2:g} {x1 - x0} {y1 - y0} {kind}")
            whole.append(fragment)
        write(os.path.join(folder, "parts.txt"), "\n".join(lines) + "\n")
        write(os.path.join(folder, "Whole.svg"), cast.svg_document(W, H, "".join(whole)))
        names.append(title)
    write(os.path.join(book, "list.txt"), "\n".join(names) + "\n")
    write(os.path.join(book, "Drop.svg"), drop_svg())
    write(os.path.join(book, "Card.svg"), card_svg())
    write(os.path.join(book, "Paper.svg"), paper_svg())
    sounds = os.path.join(args.out, "Sounds", "Coloring")
    os.makedirs(sounds, exist_ok=True)
    bubble_wav(os.path.join(sounds, "Bubble.wav"))
    print(f"{len(names)} pictures into {book}")


if __name__ == "__main__":
    main()
