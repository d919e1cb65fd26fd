#!/usr/bin/env python3
"""Draws and voices the monster builder: four monsters, their puzzle pieces, outlines, mouths,
the shape buttons, and every sound of the game, into assets/games/monster/.

Each monster is drawn once from simple parts (body, top, two arms, feet) in the app's style:
ink outlines 6 px with round joins, one body colour, two big eyes. Every part becomes a puzzle
piece (an SVG cropped to the part) and a line of layout.txt giving its place in world units
(100 SVG pixels = 1 unit, y up, origin at the monster's middle); the whole drawing without its
mouth is the living monster, the same parts as a dashed silhouette its outline.

Voices are espeak-ng lines turned into a monster by sox (pitch, a little tremolo), one voice a
monster; the game's own sounds are synthesised with the helpers of tools/sounds. Every clip is
16-bit mono, peak -3 dBFS (checked after writing). Fixed inputs, so the output is reproducible.

    python3 tools/monster/make_monster_game.py            # writes into assets/ of this checkout
    python3 tools/monster/make_monster_game.py --out DIR  # somewhere else (DIR/games/monster)
"""
import argparse
import math
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "sounds"))
import make_sounds as fx  # noqa: E402  (the shared synthesis helpers)

INK = "#2D3047"
WIDTH, HEIGHT = 600, 700  # a monster's drawing, in SVG pixels (100 = one world unit)
PAD = 8                   # room for the outline around a cropped part
VOICE_RATE = 16000

# The languages the question is spoken in: the app's language name -> espeak voice and the
# question for each shape.
QUESTIONS = {
    "English": ("en", {"circle": "Can you find the circle?", "triangle": "Can you find the triangle?",
                       "square": "Can you find the square?", "star": "Can you find the star?"}),
    "Swedish": ("sv", {"circle": "Kan du hitta cirkeln?", "triangle": "Kan du hitta triangeln?",
                       "square": "Kan du hitta kvadraten?", "star": "Kan du hitta stjärnan?"}),
    "Norwegian": ("nb", {"circle": "Kan du finne sirkelen?", "triangle": "Kan du finne trekanten?",
                         "square": "Kan du finne firkanten?", "star": "Kan du finne stjerna?"}),
    "Danish": ("da", {"circle": "Kan du finde cirklen?", "triangle": "Kan du finde trekanten?",
                      "square": "Kan du finde firkanten?", "star": "Kan du finde stjernen?"}),
    "German": ("de", {"circle": "Findest du den Kreis?", "triangle": "Findest du das Dreieck?",
                      "square": "Findest du das Quadrat?", "star": "Findest du den Stern?"}),
    "Finnish": ("fi", {"circle": "Löydätkö ympyrän?", "triangle": "Löydätkö kolmion?",
                       "square": "Löydätkö neliön?", "star": "Löydätkö tähden?"}),
}

# Wordless sounds every child understands, spoken in each monster's voice.
HAPPY = ["Yippee!", "Woo hoo!"]
SAD = ["Oh no.", "Hmm hmm."]
TRANSFORM = ["Ta daa!"]


def eyes(cx, cy, spread=55, r=34, look=(4, 6)):
    out = []
    for x in (cx - spread, cx + spread):
        out.append(f'<ellipse cx="{x}" cy="{cy}" rx="{r}" ry="{r + 4}" fill="#FFFFFF" stroke="{INK}" stroke-width="6"/>')
        out.append(f'<circle cx="{x + look[0]}" cy="{cy + look[1]}" r="{r * 0.45:.0f}" fill="{INK}"/>')
        out.append(f'<circle cx="{x + look[0] + 6}" cy="{cy + look[1] - 7}" r="5" fill="#FFFFFF"/>')
    return "".join(out)


def smile(cx, cy, w=60):
    return (f'<path d="M{cx - w} {cy} Q{cx} {cy + w * 0.8} {cx + w} {cy}" fill="none" stroke="{INK}" '
            f'stroke-width="8" stroke-linecap="round"/>')


def stroke(fill):
    return f'fill="{fill}" stroke="{INK}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"'


# Each monster: name, body colour, a second colour, the shape it asks for, the wrong shapes it
# offers, its voice (espeak variant, espeak pitch, sox pitch shift in cents, speed), and its parts:
# (piece name, bbox x, y, w, h in the 600x700 drawing, SVG of the part), drawn in order. The
# body's face sits at `mouth` (centre and size of the mouth that opens with the voice) and
# `eyes` (centre, half the distance between the eyes, radius: where the eyelids close).
def monsters():
    m = []
    # Grumlo: a round green blob with sun-yellow horns.
    c, c2 = "#8BD46E", "#FFD23F"
    m.append(dict(
        name="Grumlo", color=c, shape="circle", wrong=["triangle", "star"],
        voice=("m3", 30, -350, 130), mouth=(300, 430, 90, 60), eyes=(300, 300, 55, 34),
        parts=[
            ("Top", 150, 70, 300, 150,
             f'<path d="M200 210 Q170 130 160 80 Q220 110 250 190 Z" {stroke(c2)}/>'
             f'<path d="M400 210 Q430 130 440 80 Q380 110 350 190 Z" {stroke(c2)}/>'),
            ("ArmLeft", 45, 300, 140, 140,
             f'<ellipse cx="115" cy="370" rx="62" ry="38" transform="rotate(-25 115 370)" {stroke(c)}/>'),
            ("ArmRight", 415, 300, 140, 140,
             f'<ellipse cx="485" cy="370" rx="62" ry="38" transform="rotate(25 485 370)" {stroke(c)}/>'),
            ("Feet", 165, 545, 270, 110,
             f'<ellipse cx="225" cy="610" rx="62" ry="40" {stroke(c)}/><ellipse cx="375" cy="610" rx="62" ry="40" {stroke(c)}/>'),
            ("Body", 140, 160, 320, 430,
             f'<ellipse cx="300" cy="375" rx="157" ry="212" {stroke(c)}/>'
             f'<ellipse cx="300" cy="470" rx="90" ry="80" fill="#FFFFFF" fill-opacity="0.35"/>'
             + eyes(300, 300)),
        ]))
    # Pluppa: a tall coral monster with two antennae and long arms.
    c, c2 = "#FF8FB1", "#5ED3B0"
    m.append(dict(
        name="Pluppa", color=c, shape="triangle", wrong=["square", "circle"],
        voice=("f2", 70, 350, 150), mouth=(300, 400, 70, 50), eyes=(300, 290, 50, 32),
        parts=[
            ("Top", 170, 40, 260, 170,
             f'<path d="M250 190 Q240 110 200 75" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
             f'<path d="M350 190 Q360 110 400 75" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
             f'<circle cx="200" cy="72" r="28" {stroke(c2)}/><circle cx="400" cy="72" r="28" {stroke(c2)}/>'),
            ("ArmLeft", 50, 290, 150, 190,
             f'<rect x="95" y="300" width="60" height="170" rx="30" transform="rotate(35 125 385)" {stroke(c)}/>'),
            ("ArmRight", 400, 290, 150, 190,
             f'<rect x="445" y="300" width="60" height="170" rx="30" transform="rotate(-35 475 385)" {stroke(c)}/>'),
            ("Feet", 180, 560, 240, 110,
             f'<rect x="190" y="570" width="90" height="90" rx="40" {stroke(c2)}/><rect x="320" y="570" width="90" height="90" rx="40" {stroke(c2)}/>'),
            ("Body", 175, 170, 250, 430,
             f'<rect x="182" y="178" width="236" height="414" rx="118" {stroke(c)}/>'
             f'<path d="M215 500 Q300 540 385 500" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="14" stroke-linecap="round"/>'
             + eyes(300, 290, spread=50, r=32)),
        ]))
    # Bobbo: a square blue monster with a spiky crest and stubby arms.
    c, c2 = "#4D96FF", "#FF9F43"
    m.append(dict(
        name="Bobbo", color=c, shape="square", wrong=["star", "triangle"],
        voice=("m1", 20, -600, 120), mouth=(300, 440, 100, 56), eyes=(300, 320, 70, 38),
        parts=[
            ("Top", 150, 80, 300, 140,
             f'<path d="M170 210 L200 100 L250 180 L300 90 L350 180 L400 100 L430 210 Z" {stroke(c2)}/>'),
            ("ArmLeft", 40, 320, 140, 150,
             f'<rect x="50" y="345" width="125" height="95" rx="45" transform="rotate(-15 112 392)" {stroke(c)}/>'),
            ("ArmRight", 420, 320, 140, 150,
             f'<rect x="425" y="345" width="125" height="95" rx="45" transform="rotate(15 488 392)" {stroke(c)}/>'),
            ("Feet", 160, 550, 280, 110,
             f'<path d="M175 560 L280 560 L280 610 Q280 645 245 645 L210 645 Q175 645 175 610 Z" {stroke(c)}/>'
             f'<path d="M320 560 L425 560 L425 610 Q425 645 390 645 L355 645 Q320 645 320 610 Z" {stroke(c)}/>'),
            ("Body", 130, 180, 340, 400,
             f'<rect x="138" y="188" width="324" height="384" rx="70" {stroke(c)}/>'
             f'<rect x="200" y="480" width="200" height="60" rx="30" fill="#FFFFFF" fill-opacity="0.3"/>'
             + eyes(300, 320, spread=70, r=38)),
        ]))
    # Ziggi: a lavender monster with round ears, a curly tail and wings for arms.
    c, c2 = "#B39DDB", "#FFD23F"
    m.append(dict(
        name="Ziggi", color=c, shape="star", wrong=["circle", "square"],
        voice=("f4", 55, 150, 170), mouth=(300, 430, 70, 48), eyes=(300, 320, 48, 30),
        parts=[
            ("Top", 160, 80, 280, 170,
             f'<circle cx="215" cy="160" r="60" {stroke(c)}/><circle cx="215" cy="160" r="30" fill="{c2}"/>'
             f'<circle cx="385" cy="160" r="60" {stroke(c)}/><circle cx="385" cy="160" r="30" fill="{c2}"/>'),
            ("ArmLeft", 30, 270, 170, 190,
             f'<path d="M195 320 Q110 260 45 300 Q80 340 60 380 Q110 380 120 430 Q160 400 195 410 Z" {stroke(c2)}/>'),
            ("ArmRight", 400, 270, 170, 190,
             f'<path d="M405 320 Q490 260 555 300 Q520 340 540 380 Q490 380 480 430 Q440 400 405 410 Z" {stroke(c2)}/>'),
            ("Feet", 185, 545, 230, 120,
             f'<ellipse cx="240" cy="615" rx="52" ry="44" {stroke(c)}/><ellipse cx="360" cy="615" rx="52" ry="44" {stroke(c)}/>'),
            ("Body", 160, 190, 280, 400,
             f'<path d="M300 198 C410 198 432 300 432 420 C432 530 380 582 300 582 C220 582 168 530 168 420 C168 300 190 198 300 198 Z" {stroke(c)}/>'
             f'<ellipse cx="300" cy="500" rx="70" ry="55" fill="#FFFFFF" fill-opacity="0.35"/>'
             + eyes(300, 320, spread=48, r=30)),
        ]))
    return m


def svg(view, size, body):
    x, y, w, h = view
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size[0]}" height="{size[1]}" '
            f'viewBox="{x} {y} {w} {h}">{body}</svg>\n')


def part_view(p):
    _, x, y, w, h, _ = p
    return (x - PAD, y - PAD, w + 2 * PAD, h + 2 * PAD)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def silhouette(parts):
    """The outline the pieces are dropped on: every part as a pale patch with a dashed edge."""
    shapes = []
    for p in parts:
        for chunk in p[5].replace("/>", "/>\n").splitlines():
            # Faces and shines are details of the living monster, not of its shape.
            if "#FFFFFF" in chunk or f'fill="{INK}"' in chunk:
                continue
            shapes.append(re.sub(r'(fill|stroke)="#[0-9A-Fa-f]{6}"', "", chunk))
    return (f'<g fill="#FFFFFF" fill-opacity="0.55" stroke="{INK}" stroke-opacity="0.5" '
            f'stroke-dasharray="18 14" stroke-linejoin="round" stroke-linecap="round">{"".join(shapes)}</g>')


def art(out, m):
    folder = os.path.join(out, m["name"])
    lines = ["# piece  centre x  centre y  width  height  (world units from the monster's middle, y up)"]
    for p in m["parts"]:
        view = part_view(p)
        write(os.path.join(folder, f"{p[0]}.svg"), svg(view, view[2:], p[5] + (smile(m["mouth"][0], m["mouth"][1] - 20)
                                                                              if p[0] == "Body" else "")))
        cx = (view[0] + view[2] / 2 - WIDTH / 2) / 100
        cy = (HEIGHT / 2 - (view[1] + view[3] / 2)) / 100
        lines.append(f"{p[0]} {cx:.2f} {cy:.2f} {view[2] / 100:.2f} {view[3] / 100:.2f}")
    mx, my, mw, mh = m["mouth"]
    lines.append(f"mouth {(mx - WIDTH / 2) / 100:.2f} {(HEIGHT / 2 - my) / 100:.2f} {mw / 100:.2f} {mh / 100:.2f}")
    ex, ey, spread, r = m["eyes"]
    lw, lh = 2 * spread + 2 * r + 2 * PAD, 2 * r + 8 + 2 * PAD
    lines.append(f"eyelids {(ex - WIDTH / 2) / 100:.2f} {(HEIGHT / 2 - ey) / 100:.2f} {lw / 100:.2f} {lh / 100:.2f}")
    write(os.path.join(folder, "layout.txt"), "\n".join(lines) + "\n")
    # The eyelids, in the body colour over both eyes; the living monster blinks with them.
    lids = "".join(f'<ellipse cx="{x}" cy="{ey}" rx="{r + 2}" ry="{r + 6}" {stroke(m["color"])}/>'
                   f'<path d="M{x - r + 6} {ey + 4} Q{x} {ey + r * 0.6} {x + r - 6} {ey + 4}" fill="none" stroke="{INK}" '
                   f'stroke-width="6" stroke-linecap="round"/>'
                   for x in (ex - spread, ex + spread))
    write(os.path.join(folder, "Eyelids.svg"), svg((ex - lw / 2, ey - lh / 2, lw, lh), (lw, lh), lids))
    whole = "".join(p[5] for p in m["parts"])
    write(os.path.join(folder, "Monster.svg"), svg((0, 0, WIDTH, HEIGHT), (WIDTH, HEIGHT), whole))
    write(os.path.join(folder, "Outline.svg"), svg((0, 0, WIDTH, HEIGHT), (WIDTH, HEIGHT), silhouette(m["parts"])))
    # The mouth: an ink ellipse with a tongue, scaled open by the voice.
    write(os.path.join(folder, "Mouth.svg"),
          svg((0, 0, mw, mh), (mw, mh), f'<ellipse cx="{mw / 2}" cy="{mh / 2}" rx="{mw / 2 - 3}" ry="{mh / 2 - 3}" fill="{INK}"/>'
              f'<ellipse cx="{mw / 2}" cy="{mh * 0.72}" rx="{mw * 0.26}" ry="{mh * 0.16}" fill="#FF6B6B"/>'))


SHAPES = {
    "circle": ("#FF6B6B", '<circle cx="110" cy="110" r="88" {s}/>'),
    "triangle": ("#FFD23F", '<path d="M110 22 L200 188 L20 188 Z" {s}/>'),
    "square": ("#4D96FF", '<rect x="25" y="25" width="170" height="170" rx="26" {s}/>'),
    "star": ("#5ED3B0", None),
}


def star_path(cx, cy, r1, r2, n=5):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = -math.pi / 2 + i * math.pi / n
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def shape_art(out):
    for name, (color, tpl) in SHAPES.items():
        s = f'fill="{color}" stroke="{INK}" stroke-width="8" stroke-linejoin="round"'
        shape = tpl.format(s=s) if tpl else f'<path d="{star_path(110, 116, 100, 44)}" {s}/>'
        shadow = '<ellipse cx="110" cy="206" rx="70" ry="10" fill="#000000" fill-opacity="0.08"/>'
        write(os.path.join(out, "Shapes", f"{name}.svg"), svg((0, 0, 220, 220), (220, 220), shadow + shape))


def peak_dbfs(path):
    with wave.open(path) as w:
        data = w.readframes(w.getnframes())
    samples = struct.unpack(f"<{len(data) // 2}h", data)
    peak = max(abs(s) for s in samples) / 32768
    return 20 * math.log10(peak) if peak > 0 else -120.0


def speak(text, lang, voice, path):
    variant, pitch, cents, speed = voice
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        subprocess.run(["espeak-ng", "-v", f"{lang}+{variant}", "-p", str(pitch), "-s", str(speed), "-w", raw, text],
                       check=True)
        # Monster colour: shifted pitch, a soft wobble, the silence trimmed, peak -3 dBFS.
        subprocess.run(["sox", "-R", raw, "-r", str(VOICE_RATE), "-c", "1", "-b", "16", path,
                        "pitch", str(cents), "tremolo", "7", "25",
                        "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse",
                        "reverse", "fade", "t", "0.05", "reverse", "fade", "t", "0.01", "norm", "-3"], check=True)


def voices(out, m):
    folder = os.path.join(out, m["name"])
    for i, text in enumerate(HAPPY):
        speak(text, "en", m["voice"], os.path.join(folder, f"Happy{i}.wav"))
    for i, text in enumerate(SAD):
        speak(text, "en", m["voice"], os.path.join(folder, f"Sad{i}.wav"))
    for i, text in enumerate(TRANSFORM):
        speak(text, "en", m["voice"], os.path.join(folder, f"Transform{i}.wav"))
    for language, (lang, lines) in QUESTIONS.items():
        speak(lines[m["shape"]], lang, m["voice"], os.path.join(folder, f"Question_{language}.wav"))


def game_sounds(out):
    """The handler's own sounds: a pop for a placed piece, a soft bonk, a win chime, sparkles."""
    folder = os.path.join(out, "Sounds")
    os.makedirs(folder, exist_ok=True)
    fx.write_wav(os.path.join(folder, "Pop.wav"), fx.finish(fx.pop()))
    bonk = fx.sweep(0.22, lambda t: 220 - 300 * t, harmonics=(1.0, 0.3), env=lambda t, T: math.exp(-14 * t))
    fx.write_wav(os.path.join(folder, "Error.wav"), fx.finish(fx.lowpass(bonk, 1200)))
    win = fx.silence(1.3)
    for k, n in enumerate(["C5", "E5", "G5", "C6"]):
        fx.mix_into(win, fx.bell(fx.note(n), 0.9, ((1, 1, 4), (2.76, 0.3, 9))), 0.12 * k, 0.5)
    fx.write_wav(os.path.join(folder, "Win.wav"), fx.finish(win))
    for seed in (0, 1):
        rng = random.Random(seed)
        buf = fx.silence(1.0)
        whoosh = fx.lowpass(fx.noise(0.6, seed), 900 + 400 * seed)
        whoosh = [s * math.sin(math.pi * i / len(whoosh)) for i, s in enumerate(whoosh)]
        fx.mix_into(buf, whoosh, 0.0, 0.5)
        for k in range(9):
            f = 1200 + rng.random() * 2200
            fx.mix_into(buf, fx.bell(f, 0.35, ((1, 1, 10),)), 0.15 + 0.07 * k, 0.25)
        fx.write_wav(os.path.join(folder, f"Transform{seed}.wav"), fx.finish(buf))


def check_levels(out):
    bad = []
    for root, _, files in os.walk(out):
        for f in files:
            if f.endswith(".wav"):
                p = os.path.join(root, f)
                level = peak_dbfs(p)
                if not -3.6 <= level <= -2.4:
                    bad.append(f"{p}: peak {level:.1f} dBFS")
    if bad:
        sys.exit("levels out of range:\n" + "\n".join(bad))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(HERE, "..", "..", "assets"))
    ap.add_argument("--no-sound", action="store_true", help="draw only")
    args = ap.parse_args()
    out = os.path.join(args.out, "games", "monster")
    all_monsters = monsters()
    for m in all_monsters:
        art(out, m)
    shape_art(out)
    if not args.no_sound:
        for tool in ("espeak-ng", "sox"):
            if not shutil.which(tool):
                sys.exit(f"needs {tool} (tools/install-deps.sh)")
        for m in all_monsters:
            voices(out, m)
        game_sounds(out)
        check_levels(out)
    # The scene reads the monsters' order, shapes and wrong answers from here.
    write(os.path.join(out, "monsters.txt"),
          "# monster  asked shape  other shapes\n"
          + "".join(f"{m['name']} {m['shape']} {' '.join(m['wrong'])}\n" for m in all_monsters))
    print(f"monster game written to {out}")


if __name__ == "__main__":
    main()
