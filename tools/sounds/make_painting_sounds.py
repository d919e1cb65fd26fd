#!/usr/bin/env python3
"""Synthesises the painting studio's sounds into assets/Sounds/Painting/ with the same building
blocks and finishing as make_sounds.py (peak -3 dBFS, 16-bit 44.1 kHz mono, soft fades).

    python3 tools/sounds/make_painting_sounds.py            # into assets/ of this checkout
    python3 tools/sounds/make_painting_sounds.py --out DIR
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sounds as s  # noqa: E402

RATE = s.RATE


def colour_pop():
    # Choosing a colour: a small round bubble popping, higher than the logo's pop.
    body = s.sweep(0.12, lambda t: 600 + 900 * math.exp(-t / 0.015), (1.0, 0.2), s.attack_decay(0.002, 34.0))
    burst = s.lowpass(s.noise(0.02, seed=41), 3000)
    burst = [v * math.exp(-i / RATE / 0.004) for i, v in enumerate(burst)]
    return s.mix_into(body, burst, 0.0, 0.4)


def splash():
    # A fill: a soft wash of water (filtered noise swelling and fading) with two falling bloops.
    wash = s.lowpass(s.lowpass(s.noise(0.45, seed=43), 1800), 2400)
    wash = [v * math.sin(math.pi * min(1.0, i / (0.08 * RATE))) ** 2 * math.exp(-i / RATE / 0.14)
            for i, v in enumerate(wash)]
    for at, top in ((0.02, 900), (0.1, 700)):
        bloop = s.sweep(0.14, lambda t, top=top: top * math.exp(-t / 0.05) + 220, (1.0, 0.3), s.attack_decay(0.004, 18.0))
        s.mix_into(wash, bloop, at, 0.5)
    return wash


def new_paper():
    # A fresh sheet: paper sliding (bright noise with a rustling flutter), then a soft tap.
    n = s.noise(0.5, seed=47)
    bright = [a - b for a, b in zip(n, s.lowpass(n, 1500))]
    bright = s.lowpass(bright, 7000)
    rustle = [v * (0.4 + 0.6 * abs(math.sin(math.pi * 23 * i / RATE))) * math.sin(math.pi * i / len(bright))
              for i, v in enumerate(bright)]
    tap = s.bell(700, 0.08, ((1.0, 1.0, 60.0), (2.2, 0.3, 90.0)), attack=0.002)
    return s.mix_into(rustle, tap, 0.42, 0.5)


def shutter():
    # Saving: a camera's click-clack, two short wooden taps.
    def tap(freq, seed):
        tone = s.bell(freq, 0.05, ((1.0, 1.0, 110.0), (2.7, 0.4, 160.0)), attack=0.001)
        burst = s.lowpass(s.noise(0.01, seed=seed), 5000)
        burst = [v * (1 - i / len(burst)) for i, v in enumerate(burst)]
        return s.mix_into(tone, burst, 0.0, 0.5)
    buf = s.silence(0.2)
    s.mix_into(buf, tap(1800, 51), 0.0)
    s.mix_into(buf, tap(1300, 52), 0.085, 0.8)
    return buf


def sticker_pop():
    # The sticker drawer: a short springy boing.
    return s.hop(380, 880, 0.22)


def all_sounds():
    return {
        "Sounds/Painting/ColorPop": colour_pop(),
        "Sounds/Painting/Splash": splash(),
        "Sounds/Painting/NewPaper": new_paper(),
        "Sounds/Painting/Shutter": shutter(),
        "Sounds/Painting/StickerPop": sticker_pop(),
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets"))
    args = parser.parse_args()
    for name, samples in all_sounds().items():
        path = os.path.normpath(os.path.join(args.out, name + ".wav"))
        s.write_wav(path, s.finish(samples))
        print(f"{path}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
