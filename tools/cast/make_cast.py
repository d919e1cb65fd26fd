#!/usr/bin/env python3
"""Draws the games' cast as rigs (separate SVG parts plus a rig file) and speaks their voice clips.

The shapes and colours come from the same drawing code as the demo videos and thumbnails
(tools/demo-store/cast.py), so a character in a game is the character of the videos. Each
character gets two views, each a folder of parts and a Rig.txt that places them:

    assets/cast/<Name>/<View>/Body.svg Eye.svg Pupil.svg Lid.svg Mouth.svg Arm.svg Rig.txt
    assets/cast/Splash.svg  (the food a face gets round its mouth when eating)
    assets/cast/Wave1.svg Wave2.svg Wave3.svg  (the parallax waves of the cast playground)
    assets/cast/Arrow.svg  (the arrow column's button, pointing up)
    assets/cast/<Name>/Sounds/Talk1.wav Talk2.wav Talk3.wav Happy.wav Sad.wav

Front: both eyes, both arms. Side (facing right; mirror it for left): one eye and the mouth
moved to the front edge, the near arm in front of the body and the far one behind it.

Rig.txt lines (units of the character's height, y up, the character's middle at 0,0):
    part NAME FILE X Y W H PIVOTX PIVOTY ORDER ROTATION
        X, Y: where the part's pivot sits; W, H: the part's drawn size; PIVOT: normalised within
        the part, y up; ORDER: drawing order within the character; ROTATION: rest angle (degrees)
    width W           the character's width
    eye_radius R      how far a pupil may leave its rest position
    mouth_rest S      the mouth's y scale at rest (1 is the widest it is drawn)

Voices: espeak-ng syllables in each character's own voice and pitch (the same voices as the
videos), trimmed, 16 kHz 16-bit mono, peak -3 dBFS.

    python3 tools/cast/make_cast.py              # writes into assets/ of this checkout
    python3 tools/cast/make_cast.py --no-sounds  # pictures only
"""
import argparse
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "demo-store"))
import cast  # noqa: E402  (the shared drawing of the characters)
import speech  # noqa: E402  (the characters' voices)

UNIT = 400.0  # SVG pixels per character height
NAMES = ["Pimmi", "Vivvi", "Nanna", "Fimma", "Tullo", "Gukko", "Flakko", "Moppi"]

# Shoulders (x, y in units of h, y down as in cast.py) where the arms hang from the body's side.
SHOULDER = {
    "pimmi": (0.40, 0.06), "tullo": (0.29, 0.10), "nanna": (0.31, 0.10), "vivvi": (0.31, 0.20),
    "gukko": (0.40, 0.08), "fimma": (0.27, 0.20), "flakko": (0.62, 0.10), "moppi": (0.33, 0.20),
}
ARM_W, ARM_L = 0.11, 0.34
ARM_REST = 32.0  # degrees outward from hanging straight down
MOUTH_RX, MOUTH_DEPTH = 0.075, 0.13
MOUTH_REST = 0.045 / MOUTH_DEPTH  # the resting smile of the videos

# Words the characters babble: syllables, so they read in every language.
TALK = ["ba da bi du", "mimo mala", "tumsa tumsa hej"]
HAPPY = "jippi jaa"
SAD = "oj oj nej"


def f(v):
    return cast._f(v)


def doc(w_units, h_units, body, ox, oy):
    """An SVG of w x h units whose origin (0,0) of `body` sits at (ox, oy) units from the top-left."""
    w, h = w_units * UNIT, h_units * UNIT
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" '
            f'viewBox="0 0 {f(w)} {f(h)}"><g transform="translate({f(ox * UNIT)} {f(oy * UNIT)})">'
            f'{body}</g></svg>\n')


def eye_geometry(key):
    _fill, _w, (ex, ey), escale, _m = cast.CAST[key]
    sw = cast.stroke_width(UNIT) / UNIT
    erx, ery = 0.11 * escale, 0.13 * escale
    return ex, ey, erx, ery, sw


def body_svg(key, view):
    fill, width, (ex, ey), _s, _m = cast.CAST[key]
    _ex, _ey, erx, ery, sw = eye_geometry(key)
    parts = [cast._silhouette(key, 0, 0, UNIT, fill, sw * UNIT)]
    bw, bh = width + 0.3, 1.0 + 0.1
    return doc(bw, bh, "".join(parts), bw / 2, bh / 2), bw, bh


def eye_svg(key):
    """An eye white with its outline (the pupil and the lid go over it)."""
    _ex, _ey, erx, ery, sw = eye_geometry(key)
    body = (f'<ellipse cx="0" cy="0" rx="{f(erx * UNIT)}" ry="{f(ery * UNIT)}" fill="{cast.WHITE}" '
            f'stroke="{cast.INK}" stroke-width="{f(sw * 0.8 * UNIT)}"/>')
    w, h = (erx + sw * 0.5) * 2, (ery + sw * 0.5) * 2
    return doc(w, h, body, w / 2, h / 2), w, h


def eye_xs(key, view):
    _fill, width, (ex, _ey), _s, _m = cast.CAST[key]
    if view == "Front":
        return [-ex, ex]
    return [min(ex + 0.1, width * 0.3)]


def mouth_x(key, view):
    _fill, width, _e, _s, (mx, _my) = cast.CAST[key]
    return mx if view == "Front" else min(0.22, width * 0.28)


def pupil_svg(key):
    _ex, _ey, erx, _ery, _sw = eye_geometry(key)
    pr = erx * 0.52
    body = (f'<circle cx="0" cy="0" r="{f(pr * UNIT)}" fill="{cast.INK}"/>'
            f'<circle cx="{f(-pr * 0.35 * UNIT)}" cy="{f(-pr * 0.4 * UNIT)}" r="{f(pr * 0.32 * UNIT)}" '
            f'fill="{cast.WHITE}"/>')
    side = pr * 2 + 0.01
    return doc(side, side, body, side / 2, side / 2), side, side


def lid_svg(key):
    """The shut lid: body colour over the whole eye and its outline, the lash line across it."""
    fill = cast.CAST[key][0]
    _ex, _ey, erx, ery, sw = eye_geometry(key)
    rx, ry = erx + sw * 0.6, ery + sw * 0.6
    body = (f'<ellipse cx="0" cy="0" rx="{f(rx * UNIT)}" ry="{f(ry * UNIT)}" fill="{fill}"/>'
            f'<path d="M {f(-erx * 0.8 * UNIT)},0 Q 0,{f(ery * 0.6 * UNIT)} {f(erx * 0.8 * UNIT)},0" '
            f'fill="none" stroke="{cast.INK}" stroke-width="{f(sw * UNIT)}" stroke-linecap="round"/>')
    w, h = rx * 2 + 0.01, ry * 2 + 0.01
    return doc(w, h, body, w / 2, h / 2), w, h, ry


def mouth_svg():
    """Open wide: a half ellipse hanging from its top edge with a tongue; scaled down in y it is
    the resting smile of the videos."""
    rx, d, sw = MOUTH_RX, MOUTH_DEPTH, 0.012
    body = (f'<path d="M {f(-rx * UNIT)},0 A {f(rx * UNIT)} {f(d * UNIT)} 0 0 0 {f(rx * UNIT)},0 Z" '
            f'fill="{cast.INK}" stroke="{cast.INK}" stroke-width="{f(sw * UNIT)}" stroke-linejoin="round"/>'
            f'<ellipse cx="0" cy="{f(d * 0.72 * UNIT)}" rx="{f(rx * 0.5 * UNIT)}" ry="{f(d * 0.2 * UNIT)}" '
            f'fill="{cast.CORAL}"/>')
    w, h = rx * 2 + sw * 2, d + sw * 2
    return doc(w, h, body, w / 2, sw), w, h, sw


def arm_svg(key):
    """A soft arm hanging from its shoulder (the pivot, at the top)."""
    fill = cast.CAST[key][0]
    sw = cast.stroke_width(UNIT) / UNIT
    r = ARM_W / 2
    body = (f'<rect x="{f(-r * UNIT)}" y="{f(-r * UNIT)}" width="{f(ARM_W * UNIT)}" height="{f(ARM_L * UNIT)}" '
            f'rx="{f(r * UNIT)}" fill="{fill}" stroke="{cast.INK}" stroke-width="{f(sw * UNIT)}" '
            f'stroke-linejoin="round"/>')
    w, h = ARM_W + sw * 2, ARM_L + sw * 2
    return doc(w, h, body, w / 2, r + sw), w, h, r + sw


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(text)


def rig_view(name, view, out_dir):
    key = name.lower()
    _fill, width, (ex, ey), _s, (mx, my) = cast.CAST[key]
    _ex, _ey, erx, ery, sw = eye_geometry(key)
    folder = os.path.join(out_dir, "cast", name, view)
    lines = [f"# {name}, {view.lower()} view: made by tools/cast/make_cast.py",
             f"width {f(width)}"]

    body, bw, bh = body_svg(key, view)
    write(os.path.join(folder, "Body.svg"), body)
    eye, ew, eh = eye_svg(key)
    write(os.path.join(folder, "Eye.svg"), eye)
    pupil, pw, ph = pupil_svg(key)
    write(os.path.join(folder, "Pupil.svg"), pupil)
    lid, lw, lh, lry = lid_svg(key)
    write(os.path.join(folder, "Lid.svg"), lid)
    mouth, mw, mh, mtop = mouth_svg()
    write(os.path.join(folder, "Mouth.svg"), mouth)
    arm, aw, ah, atop = arm_svg(key)
    write(os.path.join(folder, "Arm.svg"), arm)

    def part(pname, file, x, y_down, w, h, px, py, order, rot=0.0):
        lines.append(f"part {pname} {file} {x:.4f} {-y_down:.4f} {w:.4f} {h:.4f} {px:.4f} {py:.4f} {order} {rot:.1f}")

    sx, sy = SHOULDER[key]
    if view == "Front":
        part("LeftArm", "Arm", -sx, sy, aw, ah, 0.5, 1 - atop / ah, 0, -ARM_REST)
        part("RightArm", "Arm", sx, sy, aw, ah, 0.5, 1 - atop / ah, 0, ARM_REST)
    else:
        part("LeftArm", "Arm", sx * 0.15, sy, aw, ah, 0.5, 1 - atop / ah, 0, ARM_REST * 0.5)
    part("Body", "Body", 0, 0, bw, bh, 0.5, 0.5, 1)
    pupil_dy = ery * 0.08
    eyes = eye_xs(key, view)
    sides = ["Left", "Right"] if len(eyes) == 2 else ["Right"]
    for side, x in zip(sides, eyes):
        part(side + "Eye", "Eye", x, ey, ew, eh, 0.5, 0.5, 2)
        part(side + "Pupil", "Pupil", x, ey + pupil_dy, pw, ph, 0.5, 0.5, 3)
        part(side + "Lid", "Lid", x, ey - lry, lw, lh, 0.5, 1.0, 4)
    # The resting smile's top edge is where cast.py draws it: ry * 0.4 above the mouth centre.
    part("Mouth", "Mouth", mouth_x(key, view), my - 0.045 * 0.4, mw, mh, 0.5, 1 - mtop / mh, 3)
    if view == "Side":
        part("RightArm", "Arm", -sx * 0.1, sy + 0.02, aw, ah, 0.5, 1 - atop / ah, 5, ARM_REST * 0.7)
    pr = erx * 0.52
    lines.append(f"eye_radius {erx - pr - sw * 0.4:.4f}")
    lines.append(f"mouth_rest {MOUTH_REST:.4f}")
    write(os.path.join(folder, "Rig.txt"), "\n".join(lines) + "\n")


def speak(text, key, out_path, pitch_shift=0, speed=160, work=None):
    variant, pitch = speech.CHARACTER_VOICE[key]
    raw = os.path.join(work, "raw.wav")
    subprocess.run(["espeak-ng", "-v", f"sv+{variant}", "-p", str(max(0, min(99, pitch + pitch_shift))),
                    "-s", str(speed), "-a", "140", "-w", raw, text], check=True)
    trimmed = os.path.join(work, "trimmed.wav")
    subprocess.run(["sox", "-V1", "-R", "-D", raw, "-r", "16000", "-c", "1", "-b", "16", trimmed,
                    "silence", "1", "0.02", "0.4%", "reverse", "silence", "1", "0.02", "0.4%", "reverse"],
                   check=True)
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    subprocess.run(["sox", "-V1", "-R", "-D", trimmed, out_path, "fade", "q", "0.01", "0", "0.04", "norm", "-3"],
                   check=True)


def voices(name, out_dir):
    key = name.lower()
    folder = os.path.join(out_dir, "cast", name, "Sounds")
    with tempfile.TemporaryDirectory() as work:
        for i, words in enumerate(TALK, start=1):
            speak(words, key, os.path.join(folder, f"Talk{i}.wav"), work=work)
        speak(HAPPY, key, os.path.join(folder, "Happy.wav"), pitch_shift=12, speed=175, work=work)
        speak(SAD, key, os.path.join(folder, "Sad.wav"), pitch_shift=-14, speed=110, work=work)


SPLASH_W, SPLASH_H = 0.26, 0.15


def splash_svg():
    """Food round a mouth that has been eating: a soft cream blob with a few drops."""
    w, h = SPLASH_W, SPLASH_H
    sw = 0.012
    d = cast._scaled(["M", (-0.11, 0.0), "C", (-0.12, -0.06), (-0.05, -0.06), (-0.03, -0.04), "C", (-0.01, -0.07),
                      (0.06, -0.07), (0.07, -0.03), "C", (0.12, -0.04), (0.13, 0.03), (0.09, 0.04), "C",
                      (0.08, 0.07), (0.02, 0.07), (0.0, 0.05), "C", (-0.04, 0.07), (-0.1, 0.06), (-0.11, 0.0),
                      "Z"], 0, 0, UNIT)
    body = (f'<path d="{d}" fill="{cast.CREAM}" stroke="{cast.INK}" stroke-width="{f(sw * UNIT)}" '
            f'stroke-linejoin="round"/>'
            f'<circle cx="{f(-0.05 * UNIT)}" cy="{f(-0.01 * UNIT)}" r="{f(0.012 * UNIT)}" fill="{cast.CORAL}"/>'
            f'<circle cx="{f(0.04 * UNIT)}" cy="{f(0.015 * UNIT)}" r="{f(0.01 * UNIT)}" fill="{cast.CORAL}"/>')
    return doc(w, h, body, w / 2, h / 2)


WAVES = [("Wave1", cast.SKY_LOW), ("Wave2", cast.MINT), ("Wave3", cast.GRASS)]


def wave_svg(fill, phase):
    """A wide soft wave band (the parallax backdrop), its crests 300 px apart, ink-outlined on top."""
    w, h, crest = 2600, 160, 300
    pts = [f"M 0,{h}", f"L 0,40"]
    x = 0
    while x < w:
        pts.append(f"Q {x + crest / 4 + phase},0 {x + crest / 2},40 T {x + crest},40")
        x += crest
    pts.append(f"L {w},{h} Z")
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<path d="{" ".join(pts)}" fill="{fill}" stroke="{cast.INK}" stroke-width="6" '
            f'stroke-linejoin="round"/></svg>\n')


def arrow_svg():
    """The arrow column's button: a sun-yellow round with an ink arrow pointing up."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">'
            f'<circle cx="60" cy="60" r="54" fill="{cast.SUN}" stroke="{cast.INK}" stroke-width="6"/>'
            f'<path d="M 34,70 L 60,40 L 86,70" fill="none" stroke="{cast.INK}" stroke-width="12" '
            f'stroke-linecap="round" stroke-linejoin="round"/></svg>\n')


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(HERE, "..", "..", "assets"))
    ap.add_argument("--no-sounds", action="store_true")
    args = ap.parse_args()
    write(os.path.join(args.out, "cast", "Splash.svg"), splash_svg())
    write(os.path.join(args.out, "cast", "Arrow.svg"), arrow_svg())
    for i, (name, fill) in enumerate(WAVES):
        write(os.path.join(args.out, "cast", name + ".svg"), wave_svg(fill, i * 20))
    for name in NAMES:
        for view in ("Front", "Side"):
            rig_view(name, view, args.out)
        if not args.no_sounds:
            voices(name, args.out)


if __name__ == "__main__":
    main()
