#!/usr/bin/env python3
"""Synthesises the train game's sounds into assets/train/Sounds/ and checks their levels.

Built from the same parts as the app's other effects (tools/sounds/make_sounds.py: sines, bell
partials, filtered noise; fixed seeds, so every run writes the same files) and finished the
same way: DC blocked, soft ends, peak at -3 dBFS, 16-bit 44.1 kHz mono. The engine's chuffing
is a loop of exactly one bar, so it repeats without a seam.
After writing, every file is read back and its peak and RMS level printed; a peak away from
-3 dBFS, a clipped sample or a near-silent file fails the run.

    python3 tools/train/make_train_sounds.py            # writes into assets/train/Sounds/
    python3 tools/train/make_train_sounds.py --out DIR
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


def chuff_loop():
    """Four soft chuffs a bar (0.8 s) over a low hum; the bar's ends meet smoothly."""
    bar = 0.8
    out = s.silence(bar)
    for k in range(4):
        puff = s.lowpass(s.noise(0.16, seed=11 + k), 900 if k % 2 == 0 else 700)
        puff = [v * math.sin(math.pi * i / len(puff)) ** 2 for i, v in enumerate(puff)]
        s.mix_into(out, puff, k * bar / 4, 0.9 if k % 2 == 0 else 0.6)
    hum = [0.18 * math.sin(s.TAU * 55 * i / RATE) + 0.08 * math.sin(s.TAU * 110 * i / RATE) for i in range(len(out))]
    return [a + b for a, b in zip(out[:len(hum)], hum)]


def brake_and_bell():
    hiss = s.lowpass(s.noise(0.5, seed=21), 3000)
    hiss = [v * math.exp(-i / RATE / 0.18) * 0.5 for i, v in enumerate(hiss)]
    out = s.mix_into(s.silence(0.9), hiss, 0.0)
    return s.mix_into(out, s.bell(s.note("E5"), 0.8, s.CHIME), 0.12, 0.8)


def pick_up():
    return s.hop(320, 620, 0.25)


def drop():
    return s.pop()


def wish():
    out = s.silence(0.7)
    s.mix_into(out, s.bell(s.note("G5"), 0.4, s.GLOCKENSPIEL), 0.0)
    return s.mix_into(out, s.bell(s.note("C6"), 0.5, s.GLOCKENSPIEL), 0.16)


def happy():
    out = s.silence(1.0)
    for k, n in enumerate(("C5", "E5", "G5", "C6")):
        s.mix_into(out, s.bell(s.note(n), 0.45, s.MARIMBA), k * 0.11, 0.8)
    return out


def snap():
    out = s.silence(0.3)
    s.mix_into(out, s.bell(s.note("A4"), 0.12, s.MARIMBA), 0.0)
    return s.mix_into(out, s.bell(s.note("D5"), 0.16, s.MARIMBA), 0.09)


SOUNDS = {
    "Engine": chuff_loop, "Stop": brake_and_bell, "PickUp": pick_up, "Drop": drop,
    "Wish": wish, "Happy": happy, "Snap": snap,
}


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
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "train", "Sounds"))
    args = parser.parse_args()
    bad = 0
    for name, make in SOUNDS.items():
        path = os.path.normpath(os.path.join(args.out, name + ".wav"))
        fade = 0.002 if name == "Engine" else 0.03
        s.write_wav(path, s.finish(make(), fade_in=0.002, fade_out=fade))
        peak, rms, seconds = levels(path)
        ok = -3.2 <= peak <= -2.8 and rms > -40
        bad += not ok
        print(f"{path}: {seconds:.2f} s, peak {peak:.1f} dBFS, rms {rms:.1f} dBFS{'' if ok else '  <-- out of range'}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
