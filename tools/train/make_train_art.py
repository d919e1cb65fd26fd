#!/usr/bin/env python3
"""Draws the train game's pictures as SVG files into assets/train/.

Sizes are pixels at a 1080-pixel-high screen, where one world unit of the game is 108 px, so
every picture's size in units is its size here / 108. Colours and outlines follow the app's
style sheet: ink outlines of 6 px with round joins, the palette below, no sharp corners.

    python3 tools/train/make_train_art.py            # writes into assets/train/
    python3 tools/train/make_train_art.py --out DIR
"""
import argparse
import os

INK = "#2D3047"
CREAM = "#FFF7E6"
SKY = "#7EC8F2"
GRASS = "#8BD46E"
SUN = "#FFD23F"
CORAL = "#FF6B6B"
LAVENDER = "#B39DDB"
MINT = "#5ED3B0"
BLUE = "#4D96FF"
PINK = "#FF8FB1"
ORANGE = "#FF9F43"
BROWN = "#A47551"
STONE = "#9AA5B1"
LINE = f'stroke="{INK}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"'


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{body}\n</svg>\n')


def rails(w, rail_colour):
    """Track seen from the side: ballast, sleepers, one rail on top. The rail's top is y=0."""
    parts = [f'<rect x="3" y="18" width="{w - 6}" height="38" rx="16" fill="{STONE}" {LINE}/>']
    for x in range(18, w - 10, 36):
        parts.append(f'<rect x="{x}" y="12" width="20" height="26" rx="6" fill="{BROWN}" stroke="{INK}" stroke-width="4"/>')
    parts.append(f'<rect x="3" y="3" width="{w - 6}" height="14" rx="7" fill="{rail_colour}" {LINE}/>')
    return svg(w, 60, "\n".join(parts))


def locomotive():
    b = [
        f'<rect x="10" y="96" width="200" height="100" rx="26" fill="{CORAL}" {LINE}/>',
        f'<rect x="170" y="30" width="120" height="166" rx="24" fill="{CORAL}" {LINE}/>',
        f'<rect x="192" y="52" width="76" height="60" rx="16" fill="{CREAM}" {LINE}/>',
        f'<rect x="150" y="18" width="160" height="26" rx="13" fill="{INK}"/>',
        f'<rect x="40" y="40" width="40" height="62" rx="10" fill="{INK}"/>',
        f'<rect x="30" y="30" width="60" height="20" rx="10" fill="{INK}"/>',
        f'<circle cx="24" cy="146" r="12" fill="{SUN}" {LINE}/>',
        f'<path d="M10 196 L0 226" {LINE}/>',
    ]
    for cx, r in ((62, 30), (140, 30), (232, 38)):
        b.append(f'<circle cx="{cx}" cy="{238 - r - 4}" r="{r}" fill="{INK}"/>')
        b.append(f'<circle cx="{cx}" cy="{238 - r - 4}" r="{r * 0.4:.0f}" fill="{CREAM}"/>')
    return svg(302, 238, "\n".join(b))


def cart():
    b = [f'<rect x="8" y="10" width="222" height="70" rx="20" fill="{SUN}" {LINE}/>',
         f'<path d="M30 44 L208 44" stroke="{ORANGE}" stroke-width="8" stroke-linecap="round"/>',
         f'<rect x="0" y="60" width="238" height="14" rx="7" fill="{INK}"/>']
    for cx in (50, 188):
        b.append(f'<circle cx="{cx}" cy="82" r="22" fill="{INK}"/><circle cx="{cx}" cy="82" r="9" fill="{CREAM}"/>')
    return svg(238, 108, "\n".join(b))


def tunnel():
    b = [f'<path d="M6 426 C20 160 150 20 270 20 C390 20 520 160 534 426 Z" fill="#6FBF57" {LINE}/>',
         f'<path d="M120 426 L120 250 C120 170 190 130 270 130 C350 130 420 170 420 250 L420 426 Z" fill="{STONE}" {LINE}/>',
         f'<path d="M160 426 L160 262 C160 200 210 170 270 170 C330 170 380 200 380 262 L380 426 Z" fill="#1E2A4A"/>',
         f'<circle cx="90" cy="170" r="16" fill="{GRASS}"/><circle cx="430" cy="120" r="20" fill="{GRASS}"/>']
    return svg(540, 432, "\n".join(b))


def stop_sign():
    b = [f'<rect x="40" y="90" width="18" height="140" rx="9" fill="{STONE}" {LINE}/>',
         f'<circle cx="49" cy="52" r="44" fill="{CORAL}" {LINE}/>',
         f'<rect x="21" y="42" width="56" height="20" rx="10" fill="#FFFFFF"/>']
    return svg(98, 238, "\n".join(b))


def gap_pit():
    return svg(216, 70, f'<ellipse cx="108" cy="30" rx="100" ry="26" fill="#6B4F3A" {LINE}/>')


def ground():
    b = [f'<rect x="0" y="0" width="432" height="380" fill="{GRASS}"/>',
         f'<rect x="0" y="0" width="432" height="24" fill="#A8E08F"/>',
         f'<circle cx="80" cy="140" r="10" fill="#A8E08F"/><circle cx="300" cy="220" r="12" fill="#A8E08F"/>']
    return svg(432, 380, "\n".join(b))


def building(kind):
    w, h = 432, 486
    if kind == "Library":
        b = [f'<rect x="40" y="150" width="352" height="330" rx="24" fill="{LAVENDER}" {LINE}/>',
             f'<path d="M20 160 L216 40 L412 160 Z" fill="{CREAM}" {LINE}/>',
             f'<rect x="176" y="330" width="80" height="150" rx="30" fill="{INK}"/>']
        for x in (80, 290):
            b.append(f'<rect x="{x}" y="210" width="62" height="90" rx="14" fill="{SKY}" {LINE}/>')
        for i, c in enumerate((CORAL, SUN, MINT, BLUE)):
            b.append(f'<rect x="{176 + i * 20}" y="{96 - (i % 2) * 8}" width="16" height="50" rx="5" fill="{c}" stroke="{INK}" stroke-width="4"/>')
    elif kind == "Icecream":
        b = [f'<rect x="60" y="220" width="312" height="260" rx="24" fill="{CREAM}" {LINE}/>',
             f'<path d="M40 230 L392 230 L372 160 L60 160 Z" fill="{PINK}" {LINE}/>',
             f'<rect x="110" y="270" width="212" height="90" rx="18" fill="{SKY}" {LINE}/>',
             f'<path d="M216 150 L176 40 L256 40 Z" fill="{ORANGE}" {LINE}/>',
             f'<circle cx="216" cy="40" r="36" fill="{PINK}" {LINE}/>',
             f'<circle cx="200" cy="28" r="8" fill="#FFFFFF" fill-opacity="0.8"/>']
    elif kind == "Office":
        b = [f'<rect x="96" y="20" width="240" height="460" rx="24" fill="{BLUE}" {LINE}/>']
        for row in range(5):
            for col in range(3):
                b.append(f'<rect x="{124 + col * 66}" y="{50 + row * 74}" width="46" height="50" rx="10" fill="{SUN if (row + col) % 3 == 0 else CREAM}" stroke="{INK}" stroke-width="4"/>')
        b.append(f'<rect x="180" y="410" width="72" height="70" rx="20" fill="{INK}"/>')
    else:  # AmusementPark
        b = [f'<path d="M216 250 L120 480 M216 250 L312 480" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>',
             f'<circle cx="216" cy="230" r="180" fill="none" stroke="{INK}" stroke-width="12"/>',
             f'<circle cx="216" cy="230" r="180" fill="none" stroke="{SUN}" stroke-width="4"/>']
        import math
        for i in range(8):
            a = i * math.pi / 4
            x, y = 216 + 180 * math.cos(a), 230 + 180 * math.sin(a)
            b.append(f'<path d="M216 230 L{x:.0f} {y:.0f}" stroke="{INK}" stroke-width="5"/>')
            colour = (CORAL, MINT, SUN, LAVENDER)[i % 4]
            b.append(f'<rect x="{x - 26:.0f}" y="{y - 20:.0f}" width="52" height="44" rx="14" fill="{colour}" {LINE}/>')
        b.append(f'<circle cx="216" cy="230" r="26" fill="{CORAL}" {LINE}/>')
    return svg(w, h, "\n".join(b))


def bubble():
    b = [f'<path d="M30 8 L120 8 C136 8 146 18 146 34 L146 96 C146 112 136 122 120 122 L48 122 L18 146 L26 122 '
         f'C14 120 6 110 6 96 L6 34 C6 18 16 8 30 8 Z" fill="#FFFFFF" {LINE}/>']
    return svg(152, 152, "\n".join(b))


def passenger(colour, happy):
    b = []
    if happy:
        b.append(f'<path d="M18 60 L4 24 M86 60 L100 24" {LINE}/>')
    b += [f'<ellipse cx="52" cy="72" rx="40" ry="44" fill="{colour}" {LINE}/>',
          f'<circle cx="38" cy="58" r="12" fill="#FFFFFF" stroke="{INK}" stroke-width="4"/>',
          f'<circle cx="66" cy="58" r="12" fill="#FFFFFF" stroke="{INK}" stroke-width="4"/>',
          f'<circle cx="{40 if not happy else 38}" cy="{60 if not happy else 55}" r="5" fill="{INK}"/>',
          f'<circle cx="{68 if not happy else 66}" cy="{60 if not happy else 55}" r="5" fill="{INK}"/>']
    if happy:
        b.append(f'<path d="M34 82 Q52 104 70 82 Z" fill="{INK}"/>')
    else:
        b.append(f'<ellipse cx="52" cy="88" rx="9" ry="5" fill="{INK}"/>')
    return svg(104, 120, "\n".join(b))


def station():
    b = [f'<rect x="20" y="150" width="500" height="160" rx="24" fill="{CREAM}" {LINE}/>',
         f'<path d="M0 160 L40 80 L500 80 L540 160 Z" fill="{MINT}" {LINE}/>',
         f'<rect x="60" y="190" width="80" height="70" rx="16" fill="{SKY}" {LINE}/>',
         f'<rect x="400" y="190" width="80" height="70" rx="16" fill="{SKY}" {LINE}/>',
         f'<circle cx="270" cy="40" r="34" fill="#FFFFFF" {LINE}/><path d="M270 22 L270 40 L284 48" {LINE}/>',
         f'<rect x="230" y="200" width="80" height="110" rx="24" fill="{BROWN}" {LINE}/>']
    return svg(540, 316, "\n".join(b))


def lever_slot():
    b = [f'<rect x="6" y="6" width="108" height="300" rx="40" fill="{CREAM}" {LINE}/>',
         f'<path d="M60 30 L86 64 L34 64 Z" fill="{GRASS}" {LINE}/>',
         f'<path d="M60 282 L86 248 L34 248 Z" fill="{LAVENDER}" {LINE}/>',
         f'<rect x="52" y="76" width="16" height="160" rx="8" fill="{INK}"/>']
    return svg(120, 312, "\n".join(b))


def lever_handle():
    return svg(100, 100, f'<circle cx="50" cy="50" r="44" fill="{CORAL}" {LINE}/>'
                         f'<circle cx="38" cy="36" r="10" fill="#FFFFFF" fill-opacity="0.7"/>')


def shelf_button(length):
    w = 80 if length == 2 else 140
    x = 100 - w // 2
    b = [f'<circle cx="100" cy="100" r="90" fill="{CREAM}" {LINE}/>',
         f'<rect x="{x}" y="104" width="{w}" height="26" rx="12" fill="{STONE}" stroke="{INK}" stroke-width="5"/>',
         f'<rect x="{x}" y="86" width="{w}" height="16" rx="8" fill="{SUN}" stroke="{INK}" stroke-width="5"/>']
    return svg(200, 200, "\n".join(b))


def puff():
    return svg(64, 64, '<circle cx="32" cy="32" r="28" fill="#FFFFFF" fill-opacity="0.9"/>')


def shelf():
    return svg(640, 240, f'<rect x="8" y="16" width="624" height="216" rx="40" fill="#000000" fill-opacity="0.08"/>'
                         f'<rect x="6" y="6" width="628" height="216" rx="40" fill="{CREAM}" {LINE}/>'
                         f'<rect x="40" y="190" width="560" height="14" rx="7" fill="{BROWN}"/>')


def pictures():
    out = {
        "Track": rails(216, INK), "RailShort": rails(216, SUN), "RailLong": rails(432, SUN),
        "Locomotive": locomotive(), "Cart": cart(), "Tunnel": tunnel(), "StopSign": stop_sign(),
        "GapPit": gap_pit(), "Ground": ground(), "Bubble": bubble(), "Station": station(),
        "LeverSlot": lever_slot(), "LeverHandle": lever_handle(), "ShelfShort": shelf_button(2),
        "ShelfLong": shelf_button(4), "Puff": puff(), "Shelf": shelf(),
    }
    for kind in ("Library", "Icecream", "Office", "AmusementPark"):
        out["Building" + kind] = building(kind)
    for name, colour in (("Pink", PINK), ("Orange", ORANGE), ("Mint", MINT), ("Blue", BLUE)):
        out["Passenger" + name] = passenger(colour, False)
        out["Passenger" + name + "Happy"] = passenger(colour, True)
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "train"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, text in sorted(pictures().items()):
        with open(os.path.join(args.out, name + ".svg"), "w") as f:
            f.write(text)
    print(f"wrote {len(pictures())} pictures to {args.out}")


if __name__ == "__main__":
    main()
