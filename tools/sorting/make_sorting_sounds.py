#!/usr/bin/env python3
"""Synthesises the sounds of the sorting game and the aquarium into assets/games/sorting/Sounds/
and assets/games/animals/Sounds/, and checks their levels.

Made from the app's shared synthesis parts (tools/sounds/make_sounds.py: sines, bell partials,
filtered noise; fixed seeds, so every run writes the same files) and finished the same way: DC
blocked, soft ends, peak at -3 dBFS, 16-bit 44.1 kHz mono. After writing, each file is read back
and its peak and RMS level printed; a peak away from -3 dBFS or a near-silent file fails the run.

    python3 tools/sorting/make_sorting_sounds.py            # writes into assets/ of this checkout
    python3 tools/sorting/make_sorting_sounds.py --out DIR
"""
import argparse
import math
import os
import struct
import sys
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sounds"))
import make_sounds as s  # noqa: E402

RATE = s.RATE


def pickup():
    return s.hop(300, 560, 0.22)


def wrong():
    # Two soft falling marimba notes: "uh-oh", never harsh.
    out = s.silence(0.6)
    s.mix_into(out, s.bell(s.note("E4"), 0.3, s.MARIMBA), 0.0)
    return s.mix_into(out, s.bell(s.note("C4"), 0.4, s.MARIMBA), 0.17)


def ding():
    return s.bell(s.note("A5"), 0.9, s.CHIME)


def spawn():
    return s.sweep(0.18, lambda t: 420 + 900 * (t / 0.18) ** 2, (1.0, 0.2), s.attack_decay(0.01, 10.0))


def win():
    out = s.silence(1.6)
    for k, n in enumerate(("C5", "E5", "G5", "C6", "E6", "G6")):
        s.mix_into(out, s.bell(s.note(n), 0.6, s.GLOCKENSPIEL), k * 0.1, 0.8)
        s.mix_into(out, s.bell(s.note(n), 0.4, s.MARIMBA), k * 0.1, 0.4)
    return s.mix_into(out, s.bell(s.note("C7"), 0.9, s.GLOCKENSPIEL), 0.7, 0.6)


def cluck():
    # Three quick clucks: short tones that bend down, with a little breath.
    out = s.silence(0.6)
    for k in range(3):
        tone = s.sweep(0.09, lambda t: 900 - 2500 * t, (1.0, 0.5, 0.3, 0.15), s.attack_decay(0.004, 18.0))
        s.mix_into(out, s.lowpass(tone, 3000), 0.16 * k, 0.9 if k < 2 else 1.0)
    return out


def ribbit():
    # A low croak: a buzzy tone rising twice.
    out = s.silence(0.5)
    for k in range(2):
        f = lambda t: 180 + 160 * (t / 0.16)
        env = lambda t, T: min(1.0, t / 0.01) * (0.6 + 0.4 * math.sin(s.TAU * 40 * t)) * (1 - t / T)
        s.mix_into(out, s.lowpass(s.sweep(0.16, f, (1.0, 0.7, 0.5, 0.3, 0.2), env), 1800), 0.2 * k)
    return out


def gulp():
    out = s.silence(0.35)
    s.mix_into(out, s.sweep(0.1, lambda t: 300 + 1200 * (t / 0.1) ** 2, (1.0,), s.attack_decay(0.005, 14.0)), 0.0)
    return s.mix_into(out, s.sweep(0.12, lambda t: 500 + 900 * (t / 0.12), (1.0,), s.attack_decay(0.005, 12.0)), 0.14, 0.7)


def bonk():
    # A soft wooden bonk and a falling whistle.
    out = s.mix_into(s.silence(0.5), s.bell(220, 0.2, ((1.0, 1.0, 20.0), (2.7, 0.3, 40.0))), 0.0)
    return s.mix_into(out, s.sweep(0.3, lambda t: 900 - 1400 * t, (1.0, 0.1), s.attack_decay(0.01, 6.0)), 0.08, 0.5)


def blub():
    return s.sweep(0.12, lambda t: 260 + 700 * (t / 0.12) ** 2, (1.0,), s.attack_decay(0.008, 16.0))


SORTING = {"PickUp": pickup, "Wrong": wrong, "Ding": ding, "Spawn": spawn, "Win": win}
ANIMALS = {"ChickenCall": cluck, "FrogCall": ribbit, "Eat": gulp, "Hit": bonk, "Bubble": blub}


def levels(path):
    with wave.open(path) as w:
        frames = w.readframes(w.getnframes())
    values = [v / 32767 for (v,) in struct.iter_unpack("<h", frames)]
    peak = max(abs(v) for v in values)
    rms = math.sqrt(sum(v * v for v in values) / len(values))
    return 20 * math.log10(peak), 20 * math.log10(max(rms, 1e-9)), len(values) / RATE


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets"))
    out = parser.parse_args().out
    bad = 0
    for folder, sounds in (("sorting", SORTING), ("animals", ANIMALS)):
        for name, make in sounds.items():
            path = os.path.normpath(os.path.join(out, "games", folder, "Sounds", name + ".wav"))
            s.write_wav(path, s.finish(make()))
            peak, rms, seconds = levels(path)
            ok = -3.2 <= peak <= -2.8 and rms > -40
            bad += not ok
            print(f"{path}: {seconds:.2f} s, peak {peak:.1f} dBFS, rms {rms:.1f} dBFS{'' if ok else '  <-- out of range'}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
