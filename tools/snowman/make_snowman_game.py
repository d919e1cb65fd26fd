#!/usr/bin/env python3
"""Draws and sounds the snowman game into assets/games/snowman/.

Pictures are SVGs in the app's style (ink outlines 6 px with round joins, soft fills from the
palette): the winter sky, distant snowy hills, the snowfield, snowy pines, the snowball, the gift
box, the done button, a sparkle for the particles, baubles for the pines, and the decorations — two branch arms, coal
eyes, a carrot nose, coal and red buttons, and a hat and a scarf in each of three colourings.
Sounds are synthesised with the shared helpers of tools/sounds (16-bit mono, peak -3 dBFS,
checked after writing): the rolling crunch (a loop), a start crunch, a soft thump on release, a
whoosh for a ball's jump, the box's bounce, a bauble's glitter, a pick-up pop, a drop plop and the win chime.
Fixed inputs, so the output is reproducible.

    python3 tools/snowman/make_snowman_game.py            # writes into assets/ of this checkout
    python3 tools/snowman/make_snowman_game.py --out DIR  # somewhere else (DIR/games/snowman)
"""
import argparse
import math
import os
import random
import struct
import sys
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "sounds"))
import make_sounds as fx  # noqa: E402  (the shared synthesis helpers)

INK = "#2D3047"
SNOW = "#FFFFFF"
SNOW_SHADE = "#DCEEFA"
SNOW_DEEP = "#B9DAF0"
BARK = "#A47551"


def stroke(fill, width=6):
    return f'fill="{fill}" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            + (f"<defs>{defs}</defs>" if defs else "") + body + "</svg>\n")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def wave_path(w, top, amp, bumps, bottom, phase=0.0):
    pts = []
    steps = 40 * bumps
    for i in range(steps + 1):
        x = w * i / steps
        y = top + amp * math.sin(phase + bumps * math.pi * 2 * i / steps)
        pts.append(f"{x:.1f} {y:.1f}")
    return f'M0 {bottom} L' + " L".join(pts) + f' L{w} {bottom} Z'


def pictures():
    p = {}
    p["Sky"] = svg(400, 400, '<rect width="400" height="400" fill="url(#g)"/>',
                   '<linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
                   '<stop offset="0" stop-color="#7EC8F2"/><stop offset="1" stop-color="#E6F5FD"/></linearGradient>')
    # Distant hills: two soft ranges, snow-white with a blue shade, no outline (they stay back).
    p["Hills"] = svg(4000, 400,
                     f'<path d="{wave_path(4000, 150, 60, 6, 400, 0.4)}" fill="#E4F1FA"/>'
                     f'<path d="{wave_path(4000, 230, 45, 10, 400, 1.7)}" fill="#F3F9FD"/>')
    # The snowfield: a gently waving top edge with an ink line, a bluish band lower down.
    # Wider than the whole play field, so it never shows an end.
    p["Ground"] = svg(4000, 500,
                      f'<path d="M-10 510 L-10 {16}' + wave_path(4000, 16, 8, 12, 510)[len("M0 510"):].replace(" Z", "")
                      + f' L4010 510 Z" {stroke(SNOW)}/>'
                      f'<path d="{wave_path(4000, 330, 10, 8, 500, 1.0)}" fill="{SNOW_SHADE}"/>'
                      '<g fill="#EAF5FC">'
                      + "".join(f'<ellipse cx="{x + dx}" cy="{y}" rx="{rx}" ry="10"/>'
                                for dx in (0, 2000)
                                for x, y, rx in [(180, 120, 70), (520, 200, 50), (900, 110, 90), (1300, 230, 60),
                                                 (1650, 140, 80), (1900, 260, 40)]) + "</g>")
    # A snowy pine, its trunk at the bottom middle.
    tiers = ""
    for k, (y, w) in enumerate([(40, 70), (120, 110), (200, 150)]):
        tiers += (f'<path d="M140 {y} L{140 + w} {y + 130} Q140 {y + 150} {140 - w} {y + 130} Z" {stroke("#5BAE6A")}/>'
                  f'<path d="M140 {y + 4} L{140 + w * 0.45:.0f} {y + 62} Q140 {y + 48} {140 - w * 0.45:.0f} {y + 62} Z" '
                  f'fill="{SNOW}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    p["Tree"] = svg(280, 400, f'<rect x="118" y="320" width="44" height="74" rx="10" {stroke(BARK)}/>' + tiers)
    # The snowball: white with a soft blue shade and a highlight.
    p["Ball"] = svg(200, 200,
                    f'<circle cx="100" cy="100" r="94" {stroke(SNOW)}/>'
                    f'<path d="M30 130 Q100 200 170 130 Q150 180 100 186 Q48 182 30 130 Z" fill="{SNOW_SHADE}"/>'
                    f'<ellipse cx="70" cy="62" rx="24" ry="14" fill="#F4FAFF" transform="rotate(-30 70 62)"/>'
                    f'<circle cx="128" cy="150" r="6" fill="{SNOW_DEEP}"/><circle cx="60" cy="140" r="4" fill="{SNOW_DEEP}"/>')
    # The gift box: coral with a sun-yellow ribbon and bow.
    p["Box"] = svg(200, 200,
                   f'<rect x="22" y="80" width="156" height="112" rx="14" {stroke("#FF6B6B")}/>'
                   f'<rect x="12" y="58" width="176" height="40" rx="12" {stroke("#FF8A80")}/>'
                   f'<rect x="86" y="58" width="28" height="134" {stroke("#FFD23F")}/>'
                   f'<path d="M100 56 Q60 10 44 36 Q40 60 100 56 Z" {stroke("#FFD23F")}/>'
                   f'<path d="M100 56 Q140 10 156 36 Q160 60 100 56 Z" {stroke("#FFD23F")}/>'
                   f'<circle cx="100" cy="56" r="12" {stroke("#FFD23F")}/>')
    p["Done"] = svg(200, 200,
                    f'<circle cx="100" cy="100" r="92" {stroke("#8BD46E")}/>'
                    f'<path d="M56 104 L88 136 L146 70" fill="none" stroke="#FFFFFF" stroke-width="22" '
                    'stroke-linecap="round" stroke-linejoin="round"/>')
    p["Sparkle"] = svg(64, 64, '<path d="M32 2 Q36 28 62 32 Q36 36 32 62 Q28 36 2 32 Q28 28 32 2 Z" fill="#FFFFFF"/>')
    # Arms: a branch whose inner end (where it meets the ball) is at the bottom right.
    arm = (f'<path d="M190 78 Q120 60 40 22" fill="none" stroke="{INK}" stroke-width="20" stroke-linecap="round"/>'
           f'<path d="M190 78 Q120 60 40 22" fill="none" stroke="{BARK}" stroke-width="9" stroke-linecap="round"/>'
           f'<path d="M92 46 Q80 22 86 6" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
           f'<path d="M92 46 Q80 22 86 6" fill="none" stroke="{BARK}" stroke-width="6" stroke-linecap="round"/>'
           f'<path d="M60 34 Q36 44 14 40" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
           f'<path d="M60 34 Q36 44 14 40" fill="none" stroke="{BARK}" stroke-width="6" stroke-linecap="round"/>')
    p["ArmLeft"] = svg(200, 100, arm)
    p["ArmRight"] = svg(200, 100, f'<g transform="translate(200 0) scale(-1 1)">{arm}</g>')
    p["Eyes"] = svg(220, 100, "".join(
        f'<circle cx="{x}" cy="50" r="36" fill="{INK}"/><circle cx="{x + 12}" cy="38" r="10" fill="#FFFFFF"/>'
        for x in (50, 170)))
    p["Nose"] = svg(220, 100,
                    f'<path d="M20 30 Q10 50 20 72 L210 54 Q214 50 210 46 Z" {stroke("#FF9F43")}/>'
                    f'<path d="M60 40 L70 58 M110 44 L118 56 M150 46 L156 54" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
                    f'<path d="M20 30 Q6 14 0 22 M20 72 Q6 86 0 78" fill="none" stroke="#8BD46E" stroke-width="8" stroke-linecap="round"/>')
    for name, fill in (("Buttons", INK), ("ButtonsRed", "#FF6B6B")):
        p[name] = svg(80, 230, "".join(
            f'<circle cx="40" cy="{y}" r="30" {stroke(fill, 5)}/><circle cx="50" cy="{y - 10}" r="7" fill="#FFFFFF" fill-opacity="0.6"/>'
            for y in (38, 115, 192)))
    # Hats: a top hat with a coral band, a blue beanie with a pompom, a yellow bobble hat.
    p["Hat1"] = svg(240, 200,
                    f'<rect x="60" y="14" width="120" height="140" rx="12" {stroke(INK)}/>'
                    f'<rect x="62" y="112" width="116" height="26" fill="#FF6B6B"/>'
                    f'<rect x="14" y="148" width="212" height="34" rx="17" {stroke(INK)}/>'
                    f'<path d="M80 40 L80 100" stroke="#4A4E6A" stroke-width="10" stroke-linecap="round"/>')
    p["Hat2"] = svg(240, 200,
                    f'<path d="M30 160 Q30 40 120 40 Q210 40 210 160 Z" {stroke("#4D96FF")}/>'
                    f'<rect x="20" y="140" width="200" height="44" rx="20" {stroke("#FFF7E6")}/>'
                    f'<circle cx="120" cy="34" r="26" {stroke("#FFF7E6")}/>'
                    f'<path d="M70 90 L70 130 M120 70 L120 130 M170 90 L170 130" stroke="#3B7FE0" stroke-width="10" stroke-linecap="round"/>')
    p["Hat3"] = svg(240, 200,
                    f'<path d="M40 170 Q40 60 120 50 Q170 50 196 110 L214 170 Z" {stroke("#FFD23F")}/>'
                    f'<path d="M120 52 Q190 20 214 70" fill="none" stroke="{INK}" stroke-width="24" stroke-linecap="round"/>'
                    f'<path d="M120 52 Q190 20 214 70" fill="none" stroke="#FFD23F" stroke-width="12" stroke-linecap="round"/>'
                    f'<circle cx="214" cy="78" r="20" {stroke("#FF8FB1")}/>'
                    f'<rect x="30" y="150" width="192" height="38" rx="18" {stroke("#FF8FB1")}/>')
    # Scarves: a band round the neck and an end hanging down, with stripes.
    for k, (a, b) in enumerate([("#FF6B6B", "#FFF7E6"), ("#5ED3B0", "#FFD23F"), ("#B39DDB", "#FFFFFF")], start=1):
        p[f"Scarf{k}"] = svg(320, 200,
                             f'<path d="M10 40 Q160 90 310 40 L306 86 Q160 136 14 86 Z" {stroke(a)}/>'
                             f'<path d="M196 80 L244 80 L262 186 L214 192 Z" {stroke(a)}/>'
                             f'<path d="M70 66 L74 104 M130 78 L132 116 M226 116 L248 114 M232 150 L254 148" '
                             f'stroke="{b}" stroke-width="14" stroke-linecap="round"/>'
                             f'<path d="M214 192 L210 200 M230 190 L228 200 M246 188 L246 200 M262 186 L264 198" '
                             f'stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')
    # Baubles for the pines: a shiny ball under a little cap.
    for k, fill in enumerate(["#FF6B6B", "#FFD23F", "#5ED3B0", "#B39DDB", "#4D96FF"], start=1):
        p[f"Bauble{k}"] = svg(100, 120,
                              f'<rect x="38" y="6" width="24" height="20" rx="5" {stroke("#FFD23F", 5)}/>'
                              f'<circle cx="50" cy="70" r="42" {stroke(fill)}/>'
                              '<ellipse cx="36" cy="56" rx="12" ry="8" fill="#FFFFFF" fill-opacity="0.7" transform="rotate(-30 36 56)"/>')
    return p


def crunch(seconds, seed, grains, cutoff):
    rng = random.Random(seed)
    buf = fx.silence(seconds)
    for _ in range(grains):
        g = fx.lowpass(fx.noise(0.03, rng.randrange(1 << 30)), cutoff)
        g = [s * math.exp(-i / fx.RATE / 0.008) for i, s in enumerate(g)]
        fx.mix_into(buf, g, rng.random() * (seconds - 0.04), 0.3 + 0.7 * rng.random())
    return buf


def sounds(folder):
    os.makedirs(folder, exist_ok=True)
    # The roll: a steady soft crunch, loud at both ends alike so the loop does not click.
    roll = crunch(1.2, 3, 70, 1400)
    bed = fx.lowpass(fx.noise(1.2, 9), 500)
    fx.mix_into(roll, bed, 0.0, 0.4)
    fx.write_wav(os.path.join(folder, "Roll.wav"), fx.finish(roll, fade_in=0.01, fade_out=0.01))
    fx.write_wav(os.path.join(folder, "Start.wav"), fx.finish(crunch(0.25, 4, 14, 2200)))
    thump = fx.sweep(0.25, lambda t: 140 - 200 * t, (1.0, 0.3), fx.attack_decay(0.004, 16))
    fx.mix_into(thump, crunch(0.2, 5, 8, 1800), 0.0, 0.5)
    fx.write_wav(os.path.join(folder, "Released.wav"), fx.finish(thump))
    whoosh = fx.lowpass(fx.noise(0.6, 11), 1100)
    whoosh = [s * math.sin(math.pi * i / len(whoosh)) for i, s in enumerate(whoosh)]
    fx.mix_into(whoosh, fx.hop(300, 620, 0.5), 0.05, 0.5)
    fx.write_wav(os.path.join(folder, "MoveBall.wav"), fx.finish(whoosh))
    fx.write_wav(os.path.join(folder, "Bounce.wav"), fx.finish(fx.hop(220, 440, 0.45)))
    fx.write_wav(os.path.join(folder, "Pickup.wav"), fx.finish(fx.pop()))
    plop = fx.sweep(0.18, lambda t: 520 - 900 * t, (1.0, 0.2), fx.attack_decay(0.003, 20))
    fx.write_wav(os.path.join(folder, "Drop.wav"), fx.finish(plop))
    glitter = fx.silence(0.7)
    rng = random.Random(21)
    for k in range(8):
        fx.mix_into(glitter, fx.bell(2000 + rng.random() * 2500, 0.3, ((1, 1, 12),)), 0.05 * k, 0.3)
    fx.write_wav(os.path.join(folder, "Glitter.wav"), fx.finish(glitter))
    win = fx.silence(1.8)
    for k, n in enumerate(["G4", "C5", "E5", "G5", "C6", "E6"]):
        fx.mix_into(win, fx.bell(fx.note(n), 1.0, ((1, 1, 3.5), (2.76, 0.3, 8), (5.4, 0.1, 14))), 0.11 * k, 0.45)
    fx.write_wav(os.path.join(folder, "Win.wav"), fx.finish(win))


def peak_dbfs(path):
    with wave.open(path) as w:
        data = w.readframes(w.getnframes())
    samples = struct.unpack(f"<{len(data) // 2}h", data)
    peak = max(abs(s) for s in samples) / 32768
    return 20 * math.log10(peak) if peak > 0 else -120.0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(HERE, "..", "..", "assets"))
    args = ap.parse_args()
    out = os.path.join(args.out, "games", "snowman")
    for name, text in pictures().items():
        write(os.path.join(out, name + ".svg"), text)
    sounds(os.path.join(out, "Sounds"))
    bad = []
    for f in sorted(os.listdir(os.path.join(out, "Sounds"))):
        level = peak_dbfs(os.path.join(out, "Sounds", f))
        if not -3.6 <= level <= -2.4:
            bad.append(f"{f}: peak {level:.1f} dBFS")
    if bad:
        sys.exit("levels out of range:\n" + "\n".join(bad))
    print(f"snowman game written to {out}")


if __name__ == "__main__":
    main()
