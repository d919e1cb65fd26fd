#!/usr/bin/env python3
"""Draws the sorting game and the aquarium: every thing to sort, the seven baskets, the chicken,
the frog, the fish, the cat and the food, as SVG in the app's style (ink outlines 6 px with round
joins, bright flat colours, big round eyes), into assets/games/sorting/ and assets/games/animals/.

Every drawing is 200 x 200 SVG pixels unless its line below says otherwise; the scenes give each
its height in world units. Fixed inputs, so every run writes the same files.

    python3 tools/sorting/make_sorting_art.py            # writes into assets/ of this checkout
    python3 tools/sorting/make_sorting_art.py --out DIR  # somewhere else (DIR/games/...)
"""
import argparse
import os

INK = "#2D3047"
CREAM = "#FFF7E6"


def st(fill, width=6):
    return f'fill="{fill}" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def line(width=6):
    return f'fill="none" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def svg(body, w=200, h=200):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'{body}</svg>\n')


def eye(x, y, r=14, look=(3, 2)):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" {st("#FFFFFF", 5)}/>'
            f'<circle cx="{x + look[0]}" cy="{y + look[1]}" r="{r * 0.5:.1f}" fill="{INK}"/>'
            f'<circle cx="{x + look[0] + 3}" cy="{y + look[1] - 3}" r="2.5" fill="#FFFFFF"/>')


# ---- things to sort, by kind ----

def petals(cx, cy, n, r, pr, colour):
    import math
    out = []
    for k in range(n):
        a = 2 * math.pi * k / n
        out.append(f'<circle cx="{cx + r * math.cos(a):.1f}" cy="{cy + r * math.sin(a):.1f}" r="{pr}" {st(colour)}/>')
    return "".join(out)


def stem(x=100, top=110):
    return (f'<path d="M{x} {top} L{x} 188" {line(14)}/><path d="M{x} {top} L{x} 188" '
            f'fill="none" stroke="#8BD46E" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M{x} 160 Q{x + 40} 130 {x + 50} 150 Q{x + 30} 170 {x} 160 Z" {st("#8BD46E")}/>')


THINGS = {
    "Flower": {
        "Tulip": stem(top=100) + f'<path d="M60 40 L80 60 L100 30 L120 60 L140 40 L140 90 Q100 130 60 90 Z" {st("#FF6B6B")}/>',
        "Daisy": stem(top=100) + petals(100, 70, 8, 36, 20, "#FFFFFF") + f'<circle cx="100" cy="70" r="22" {st("#FFD23F")}/>',
        "Sunflower": stem(top=100) + petals(100, 70, 10, 40, 18, "#FFD23F") + f'<circle cx="100" cy="70" r="28" {st("#A47551")}/>',
    },
    "Fruits": {
        "Apple": f'<path d="M100 62 Q150 30 170 90 Q170 170 100 178 Q30 170 30 90 Q50 30 100 62 Z" {st("#FF6B6B")}/>'
                 f'<path d="M100 62 Q98 40 110 24" {line(8)}/><path d="M108 40 Q140 20 150 40 Q125 56 108 40 Z" {st("#8BD46E")}/>',
        "Banana": f'<path d="M40 50 Q50 150 160 160 Q170 150 160 140 Q80 130 70 46 Q55 36 40 50 Z" {st("#FFD23F")}/>'
                  f'<path d="M40 50 L34 36" {line(10)}/>',
        "Pear": f'<path d="M100 40 Q130 40 128 90 Q168 120 150 160 Q100 196 50 160 Q32 120 72 90 Q70 40 100 40 Z" {st("#C5E063")}/>'
                f'<path d="M100 40 Q100 26 112 16" {line(8)}/>',
    },
    "Instruments": {
        "Drum": f'<rect x="36" y="70" width="128" height="100" rx="20" {st("#FF6B6B")}/>'
                f'<ellipse cx="100" cy="70" rx="64" ry="22" {st(CREAM)}/>'
                f'<path d="M40 90 L70 160 L100 90 L130 160 L160 90" {line(5)}/>'
                f'<path d="M70 20 L100 56 M140 24 L108 58" {line(10)}/>',
        "Guitar": f'<path d="M96 24 L112 24 L112 96 L96 96 Z" {st("#A47551")}/>'
                  f'<path d="M104 88 Q150 84 146 126 Q170 178 104 184 Q38 178 62 126 Q58 84 104 88 Z" {st("#FF9F43")}/>'
                  f'<circle cx="104" cy="136" r="16" fill="{INK}"/><rect x="90" y="10" width="28" height="22" rx="8" {st("#A47551")}/>',
        "Trumpet": f'<path d="M20 92 L120 92 L170 56 L170 148 L120 112 L20 112 Z" {st("#FFD23F")}/>'
                   f'<rect x="56" y="64" width="12" height="30" rx="5" {st("#FFD23F", 5)}/>'
                   f'<rect x="80" y="64" width="12" height="30" rx="5" {st("#FFD23F", 5)}/>',
    },
    "Vegtables": {
        "Carrot": f'<path d="M70 60 Q100 46 130 60 L104 186 Q100 192 96 186 Z" {st("#FF9F43")}/>'
                  f'<path d="M100 56 L80 14 M100 56 L100 10 M100 56 L122 16" {line(12)}/>'
                  f'<path d="M100 56 L80 14 M100 56 L100 10 M100 56 L122 16" fill="none" stroke="#8BD46E" stroke-width="5" stroke-linecap="round"/>',
        "Tomato": f'<ellipse cx="100" cy="112" rx="72" ry="62" {st("#F25F5C")}/>'
                  f'<path d="M72 56 L100 66 L128 56 L116 74 L100 70 L84 74 Z" {st("#8BD46E", 5)}/>',
        "Broccoli": f'<path d="M84 110 L80 186 L120 186 L116 110 Z" {st("#B7E08A")}/>'
                    + petals(100, 78, 6, 40, 30, "#4CAF50") + f'<circle cx="100" cy="78" r="34" {st("#4CAF50")}/>',
    },
    "Vehicles": {
        "Car": f'<path d="M20 120 L40 80 Q50 64 70 64 L130 64 Q150 64 160 80 L182 120 L182 150 L20 150 Z" {st("#4D96FF")}/>'
               f'<path d="M60 80 L96 80 L96 112 L46 112 Z M108 80 L140 80 L154 112 L108 112 Z" {st("#BDE6FA", 5)}/>'
               f'<circle cx="60" cy="152" r="20" {st(INK)}/><circle cx="144" cy="152" r="20" {st(INK)}/>',
        "Bus": f'<rect x="14" y="50" width="172" height="100" rx="22" {st("#FFD23F")}/>'
               f'<rect x="30" y="66" width="36" height="34" rx="8" {st("#BDE6FA", 5)}/>'
               f'<rect x="82" y="66" width="36" height="34" rx="8" {st("#BDE6FA", 5)}/>'
               f'<rect x="134" y="66" width="36" height="34" rx="8" {st("#BDE6FA", 5)}/>'
               f'<circle cx="52" cy="154" r="20" {st(INK)}/><circle cx="150" cy="154" r="20" {st(INK)}/>',
        "Boat": f'<path d="M16 120 L184 120 L150 172 L50 172 Z" {st("#FF6B6B")}/>'
                f'<path d="M100 20 L100 120" {line(8)}/><path d="M106 28 L166 108 L106 108 Z" {st(CREAM)}/>',
    },
    "Hats": {
        "Cap": f'<path d="M40 130 Q40 50 110 50 Q170 54 170 130 Z" {st("#4D96FF")}/>'
               f'<path d="M40 130 L190 130 Q196 150 170 150 L40 150 Z" {st("#4D96FF")}/><circle cx="108" cy="48" r="10" {st("#FFD23F", 5)}/>',
        "TopHat": f'<rect x="56" y="30" width="88" height="116" rx="14" {st(INK)}/>'
                  f'<rect x="56" y="112" width="88" height="20" fill="#FF6B6B"/>'
                  f'<ellipse cx="100" cy="150" rx="86" ry="18" {st(INK)}/>',
        "PartyHat": f'<path d="M100 20 L160 170 Q100 190 40 170 Z" {st("#B39DDB")}/>'
                    f'<circle cx="100" cy="20" r="14" {st("#FFD23F", 5)}/>'
                    f'<circle cx="90" cy="90" r="8" fill="#FFD23F"/><circle cx="118" cy="130" r="8" fill="#5ED3B0"/><circle cx="80" cy="150" r="8" fill="#FF6B6B"/>',
    },
    "Balls": {
        "Football": f'<circle cx="100" cy="100" r="80" {st("#FFFFFF")}/>'
                    f'<path d="M100 70 L128 90 L118 122 L82 122 L72 90 Z" fill="{INK}"/>'
                    f'<path d="M100 70 L100 22 M128 90 L170 76 M118 122 L142 160 M82 122 L58 160 M72 90 L30 76" {line(5)}/>',
        "BeachBall": f'<circle cx="100" cy="100" r="80" {st("#FFFFFF")}/>'
                     f'<path d="M100 20 Q50 100 100 180 Q70 100 100 20 Z" {st("#FF6B6B", 4)}/>'
                     f'<path d="M100 20 Q150 100 100 180 Q130 100 100 20 Z" {st("#4D96FF", 4)}/>'
                     f'<path d="M22 90 Q100 60 178 90" {line(4)}/><circle cx="100" cy="100" r="80" {line()}/>',
        "TennisBall": f'<circle cx="100" cy="100" r="64" {st("#D4E157")}/>'
                      f'<path d="M48 62 Q90 100 48 140 M152 62 Q110 100 152 140" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>',
    },
}

# Each basket: its colour, and a picture of its kind on the front so a child needs no words.
BASKETS = {
    "Flower": ("#FF8FB1", "Daisy"), "Fruits": ("#FFB26B", "Apple"), "Instruments": ("#B39DDB", "Drum"),
    "Vegtables": ("#8BD46E", "Carrot"), "Vehicles": ("#7EC8F2", "Car"), "Hats": ("#FFD23F", "PartyHat"),
    "Balls": ("#5ED3B0", "Football"),
}


def basket(kind):
    colour, emblem = BASKETS[kind]
    weave = "".join(f'<path d="M{x} 70 L{x + 8} 184" {line(4)}/>' for x in range(70, 540, 48))
    icon = THINGS[kind][emblem]
    return svg(
        f'<path d="M20 60 L580 60 L540 200 Q535 216 515 216 L85 216 Q65 216 60 200 Z" {st(colour)}/>'
        f'{weave}<rect x="10" y="44" width="580" height="34" rx="17" {st(colour)}/>'
        f'<circle cx="300" cy="140" r="62" {st(CREAM)}/>'
        f'<g transform="translate(250 90) scale(0.5)">{icon}</g>', 600, 230)


# ---- the animals ----

def chicken():
    return svg(
        f'<path d="M150 90 Q196 60 190 120 Q170 110 150 120 Z" {st("#FFFFFF")}/>'  # tail (the chicken faces left)
        f'<ellipse cx="104" cy="118" rx="62" ry="50" {st("#FFFFFF")}/>'
        f'<circle cx="66" cy="70" r="34" {st("#FFFFFF")}/>'
        f'<path d="M48 38 Q56 20 66 36 Q74 18 84 38" {st("#FF6B6B", 5)}/>'
        f'<path d="M34 68 L12 78 L34 86 Z" {st("#FFD23F", 5)}/>'
        f'<path d="M40 92 Q36 108 46 104" {st("#FF6B6B", 4)}/>'
        f'{eye(58, 62, 11, (-3, 1))}'
        f'<path d="M96 118 Q120 140 140 116" {line(5)}/>'
        f'<path d="M92 166 L92 190 M80 192 L104 192 M124 166 L124 190 M112 192 L136 192" {line(7)}/>'
        f'<path d="M92 166 L92 190 M124 166 L124 190" fill="none" stroke="#FF9F43" stroke-width="3" stroke-linecap="round"/>')


def frog():
    return svg(
        f'<ellipse cx="100" cy="130" rx="78" ry="50" {st("#8BD46E")}/>'
        f'<ellipse cx="100" cy="146" rx="48" ry="28" {st("#C5E063", 5)}/>'
        f'<circle cx="64" cy="76" r="26" {st("#8BD46E")}/><circle cx="136" cy="76" r="26" {st("#8BD46E")}/>'
        f'{eye(66, 74, 14, (4, 2))}{eye(138, 74, 14, (4, 2))}'
        f'<path d="M60 118 Q100 140 140 118" {line(6)}/>'
        f'<path d="M22 170 Q10 186 40 184 L70 178 M178 170 Q190 186 160 184 L130 178" {st("#8BD46E")}/>')


def fish():
    # Faces right.
    return svg(
        f'<path d="M40 100 L6 60 L6 140 Z" {st("#FF9F43")}/>'
        f'<path d="M96 46 Q120 20 140 50 Z" {st("#FF9F43")}/>'
        f'<ellipse cx="110" cy="100" rx="78" ry="54" {st("#FFB26B")}/>'
        f'<path d="M90 60 Q110 100 90 140" {line(5)}/>'
        f'{eye(150, 86, 14, (4, 1))}'
        f'<path d="M160 124 Q174 128 182 118" {line(5)}/>'
        f'<path d="M100 130 Q116 150 126 126" {st("#FF9F43", 5)}/>')


def fish_mouth():
    return svg(f'<ellipse cx="100" cy="100" rx="30" ry="40" {st(INK, 6)}/><ellipse cx="100" cy="112" rx="16" ry="16" fill="#FF6B6B"/>')


def fish_hit():
    # The fish's outline in white, shown in its place while it flashes.
    return svg(
        f'<path d="M40 100 L6 60 L6 140 Z" {st("#FFFFFF")}/>'
        f'<ellipse cx="110" cy="100" rx="78" ry="54" {st("#FFFFFF")}/>'
        f'<path d="M140 80 L160 96 M160 80 L140 96" {line(6)}/>')


def good_food():
    return svg(f'<circle cx="100" cy="100" r="60" {st("#FFD23F")}/><circle cx="80" cy="86" r="12" fill="#FF9F43"/>'
               f'<circle cx="118" cy="112" r="10" fill="#FF9F43"/><circle cx="112" cy="76" r="8" fill="#FFFFFF"/>')


def bad_food():
    # An old tin can: grey, dented, a fish would not want it.
    return svg(f'<path d="M56 40 L144 48 L136 170 L64 164 Z" {st("#9AA5B1")}/>'
               f'<ellipse cx="100" cy="44" rx="44" ry="12" {st("#C7CED6")}/>'
               f'<path d="M60 90 L140 96 M62 126 L138 132" {line(5)}/>')


def cat():
    # The cat leans over the top of the tank; its paw is a drawing of its own.
    return svg(
        f'<path d="M50 70 L60 10 L100 46 Z" {st("#A0A7B4")}/><path d="M190 70 L180 10 L140 46 Z" {st("#A0A7B4")}/>'
        f'<ellipse cx="120" cy="100" rx="96" ry="74" {st("#A0A7B4")}/>'
        f'<ellipse cx="120" cy="128" rx="40" ry="28" {st("#E6E8EC", 5)}/>'
        f'{eye(84, 86, 18, (2, 8))}{eye(156, 86, 18, (-2, 8))}'
        f'<path d="M110 116 L130 116 L120 128 Z" {st("#FF8FB1", 4)}/>'
        f'<path d="M120 128 Q110 142 100 136 M120 128 Q130 142 140 136" {line(4)}/>'
        f'<path d="M60 116 L14 108 M60 126 L16 132 M180 116 L226 108 M180 126 L224 132" {line(4)}/>', 240, 190)


def cat_lids():
    return svg(f'<path d="M66 86 A18 18 0 0 1 102 86 Z" {st("#A0A7B4", 5)}/>'
               f'<path d="M138 86 A18 18 0 0 1 174 86 Z" {st("#A0A7B4", 5)}/>', 240, 190)


def cat_paw():
    return svg(f'<ellipse cx="100" cy="100" rx="70" ry="60" {st("#A0A7B4")}/>'
               f'<circle cx="70" cy="124" r="12" fill="#FF8FB1"/><circle cx="100" cy="132" r="12" fill="#FF8FB1"/>'
               f'<circle cx="130" cy="124" r="12" fill="#FF8FB1"/><ellipse cx="100" cy="96" rx="24" ry="18" fill="#FF8FB1"/>')


def cat_arm():
    return svg(f'<rect x="22" y="-10" width="56" height="220" {st("#A0A7B4")}/>', 100, 200)


def bubble():
    return svg(f'<circle cx="100" cy="100" r="80" fill="#FFFFFF" fill-opacity="0.35" stroke="#FFFFFF" stroke-width="10"/>'
               f'<circle cx="70" cy="70" r="16" fill="#FFFFFF"/>')


def shadow():
    return svg('<ellipse cx="100" cy="100" rx="90" ry="26" fill="#2D3047" fill-opacity="0.22"/>')


def puff():
    return svg(f'<circle cx="100" cy="100" r="84" fill="#FFFFFF" stroke="{INK}" stroke-width="0" opacity="0.95"/>')


def star():
    return svg(f'<path d="M100 14 L124 72 L186 76 L138 116 L154 178 L100 144 L46 178 L62 116 L14 76 L76 72 Z" {st("#FFD23F", 5)}/>')


def tank():
    # The aquarium: a wall and a table behind, the glass tank full of water, sand and weed.
    weeds = "".join(
        f'<path d="M{x} 1010 Q{x - 40} 900 {x} 820 Q{x + 40} 740 {x} 660" fill="none" stroke="#3FA34D" stroke-width="26" stroke-linecap="round"/>'
        for x in (220, 300, 1560, 1660, 1740))
    stones = "".join(f'<ellipse cx="{x}" cy="1000" rx="{r}" ry="{r * 0.6:.0f}" {st("#B8A88A")}/>'
                     for x, r in ((520, 50), (600, 34), (1300, 44), (1380, 30)))
    return svg(
        f'<defs><linearGradient id="w" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7EC8F2"/>'
        f'<stop offset="1" stop-color="#3D8FD1"/></linearGradient></defs>'
        f'<rect width="1920" height="1080" fill="#FFE3B0"/>'
        f'<rect x="40" y="230" width="1840" height="820" rx="40" fill="url(#w)" stroke="{INK}" stroke-width="10"/>'
        f'<path d="M50 980 Q400 930 960 960 Q1500 990 1870 950 L1870 1040 L50 1040 Z" fill="#F4D58D"/>'
        f'{weeds}{stones}'
        f'<rect x="40" y="230" width="1840" height="820" rx="40" fill="none" stroke="{INK}" stroke-width="10"/>'
        f'<path d="M120 300 L120 700" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="20" stroke-linecap="round"/>',
        1920, 1080)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets"))
    out = parser.parse_args().out
    sorting = os.path.join(out, "games", "sorting")
    animals = os.path.join(out, "games", "animals")
    for kind, things in THINGS.items():
        for name, body in things.items():
            write(os.path.join(sorting, "Things", name + ".svg"), svg(body))
        write(os.path.join(sorting, "Baskets", kind + ".svg"), basket(kind))
    write(os.path.join(sorting, "Star.svg"), star())
    write(os.path.join(sorting, "Puff.svg"), puff())
    for name, make in {"Chicken": chicken, "Frog": frog, "Fish": fish, "FishMouth": fish_mouth, "FishHit": fish_hit,
                       "GoodFood": good_food, "BadFood": bad_food, "Cat": cat, "CatLids": cat_lids, "CatPaw": cat_paw,
                       "CatArm": cat_arm, "Bubble": bubble, "Shadow": shadow, "Puff": puff, "Tank": tank}.items():
        write(os.path.join(animals, name + ".svg"), make())
    print(f"wrote {sorting} and {animals}")


if __name__ == "__main__":
    main()
