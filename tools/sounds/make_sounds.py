#!/usr/bin/env python3
"""Synthesises the app's sound effects into WAV files under assets/.

Every sound is made from sines, bell partials, plucked strings and a little filtered noise, so
the files are ours and reproducible (fixed random seed). Each one gets the same finishing: DC
blocked, a short fade at both ends (no clicks), the peak set to -3 dBFS, 16-bit 44.1 kHz mono.
Sounds are short and soft because the listeners are two to seven years old.

    python3 tools/sounds/make_sounds.py            # writes into assets/ of this checkout
    python3 tools/sounds/make_sounds.py --out DIR  # somewhere else
"""
import argparse
import math
import os
import random
import struct
import wave

RATE = 44100
PEAK = 10 ** (-3 / 20)  # -3 dBFS
TAU = 2 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(buf, part, at_seconds, gain=1.0):
    start = int(at_seconds * RATE)
    need = start + len(part)
    if need > len(buf):
        buf.extend([0.0] * (need - len(buf)))
    for i, s in enumerate(part):
        buf[start + i] += s * gain
    return buf


def lowpass(samples, cutoff_hz):
    """One-pole low-pass: rounds off the edges of bright waveforms."""
    a = 1 - math.exp(-TAU * cutoff_hz / RATE)
    out, y = [], 0.0
    for s in samples:
        y += a * (s - y)
        out.append(y)
    return out


def release(samples, seconds=0.025):
    """Fades a part's tail to zero, so a note that ends inside a mix does not click."""
    n = min(len(samples), int(seconds * RATE))
    for i in range(n):
        samples[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n)
    return samples


def sweep(seconds, f_of_t, harmonics=(1.0,), env=lambda t, T: 1.0):
    """A tone whose frequency follows f_of_t(t); phase is integrated so the sweep is smooth."""
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        phase += TAU * f_of_t(t) / RATE
        s = sum(a * math.sin((k + 1) * phase) for k, a in enumerate(harmonics))
        out.append(s * env(t, seconds))
    return release(out)


def bell(freq, seconds, partials=((1.0, 1.0, 1.0),), attack=0.004):
    """Struck-bar tone: (ratio, amplitude, decay-per-second multiplier) partials, exponential decay."""
    n = int(seconds * RATE)
    # Partials above 12 kHz would be shrill (and near the top, alias): leave them out.
    partials = [p for p in partials if freq * p[0] < 12000]
    out = []
    for i in range(n):
        t = i / RATE
        a = min(1.0, t / attack)
        s = 0.0
        for ratio, amp, decay in partials:
            s += amp * math.exp(-decay * t) * math.sin(TAU * freq * ratio * t)
        out.append(a * s)
    return release(out)


GLOCKENSPIEL = ((1.0, 1.0, 4.0), (2.76, 0.35, 9.0), (5.40, 0.15, 16.0), (8.93, 0.06, 25.0))
MARIMBA = ((1.0, 1.0, 7.0), (3.99, 0.25, 22.0), (9.9, 0.05, 40.0))
CHIME = ((1.0, 1.0, 3.5), (2.0, 0.3, 6.0), (3.01, 0.12, 9.0))


def pluck(freq, seconds, brightness=0.5, seed=1):
    """Plucked string (Karplus-Strong) with a softened initial burst."""
    rng = random.Random(seed)
    period = max(2, int(RATE / freq))
    line = lowpass([rng.uniform(-1, 1) for _ in range(period)], 2000 + 6000 * brightness)
    out = []
    for i in range(int(seconds * RATE)):
        j = i % period
        s = line[j]
        line[j] = 0.996 * 0.5 * (s + line[(j + 1) % period])
        out.append(s)
    return release(out)


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1, 1) for _ in range(int(seconds * RATE))]


def note(name):
    """Frequency of a note such as 'C6' or 'F#5' (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]] + (1 if "#" in name else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def decay_env(rate):
    return lambda t, T: math.exp(-rate * t)


def attack_decay(attack, rate):
    return lambda t, T: min(1.0, t / attack) * math.exp(-rate * t)


# ---- the sounds ----

def balloon_squeak():
    # Rubber rubbed on a balloon: a bright buzzy tone rising, wobbling with the rubbing.
    T = 0.6
    f = lambda t: 520 + 420 * (t / T) + 55 * math.sin(TAU * 17 * t)
    env = lambda t, _: min(1.0, t / 0.03) * (0.55 + 0.45 * math.sin(TAU * 8 * t) ** 2) * (1 - 0.4 * t / T)
    return lowpass(sweep(T, f, (1.0, 0.5, 0.3, 0.18, 0.1, 0.05), env), 3500)


def jingle():
    # Five quick marimba notes up a major arpeggio, the last one ringing.
    buf = silence(1.1)
    for k, (name, at) in enumerate([("C5", 0.0), ("E5", 0.11), ("G5", 0.22), ("C6", 0.33), ("E6", 0.5)]):
        length = 0.6 if k == 4 else 0.35
        mix_into(buf, bell(note(name), length, MARIMBA), at, 1.0 if k == 4 else 0.8)
        mix_into(buf, bell(note(name) * 2, length * 0.6, GLOCKENSPIEL), at, 0.15)
    return buf[: int(1.1 * RATE)]


def hop(start_hz, top_hz, seconds):
    # A springy "boing": the pitch jumps up, wobbles and settles, and the sound dies away.
    def f(t):
        rise = 1 - math.exp(-t / 0.035)
        return start_hz + (top_hz - start_hz) * rise + 0.08 * top_hz * math.exp(-t / 0.12) * math.sin(TAU * 14 * t)
    return sweep(seconds, f, (1.0, 0.25, 0.08), attack_decay(0.006, 9.0))


def pop():
    # A cork-like pop: a short burst of soft noise and a falling "bloop".
    body = sweep(0.16, lambda t: 300 + 700 * math.exp(-t / 0.02), (1.0, 0.2), attack_decay(0.002, 30.0))
    burst = lowpass(noise(0.03, seed=5), 2500)
    burst = [s * math.exp(-t / RATE / 0.006) for t, s in enumerate(burst)]
    return mix_into(body, burst, 0.0, 0.6)


def glockenspiel_flower():
    # The flower opens with a rising glockenspiel arpeggio and a shimmer at the top.
    buf = silence(1.1)
    for k, name in enumerate(["G6", "B6", "D7", "G7"]):
        mix_into(buf, bell(note(name), 0.9 - 0.1 * k, GLOCKENSPIEL), 0.09 * k, 0.8)
    mix_into(buf, bell(note("B7"), 0.6, GLOCKENSPIEL), 0.42, 0.35)
    return buf[: int(1.1 * RATE)]


def click():
    # A soft wooden "tock": a rounded tap rather than a sharp click.
    tone = bell(1150, 0.09, ((1.0, 1.0, 55.0), (2.3, 0.3, 90.0)), attack=0.0015)
    tap = lowpass(noise(0.012, seed=9), 3000)
    tap = [s * (1 - i / len(tap)) for i, s in enumerate(tap)]
    return mix_into(tone, tap, 0.0, 0.25)


def ui_sounds():
    rise = sweep(0.14, lambda t: 480 + 520 * t / 0.14, (1.0, 0.15), attack_decay(0.008, 14.0))
    fall = sweep(0.14, lambda t: 950 - 450 * t / 0.14, (1.0, 0.15), attack_decay(0.008, 14.0))
    two_chime = mix_into(bell(note("E6"), 0.45, CHIME), bell(note("B6"), 0.4, CHIME), 0.09, 0.8)
    marimba = bell(note("C5"), 0.35, MARIMBA)
    bubble = sweep(0.12, lambda t: 350 + 1100 * (t / 0.12) ** 2, (1.0,), attack_decay(0.01, 12.0))
    sparkle = silence(0.4)
    for k, name in enumerate(["E6", "G6", "C7"]):
        mix_into(sparkle, bell(note(name), 0.3, GLOCKENSPIEL), 0.06 * k, 0.7)
    whoosh_noise = lowpass(lowpass(noise(0.32, seed=21), 900), 1400)
    whoosh = [s * math.sin(math.pi * i / len(whoosh_noise)) ** 2 for i, s in enumerate(whoosh_noise)]
    plucked = lowpass(pluck(note("A4"), 0.4, brightness=0.4, seed=3), 4000)
    ding_dong = mix_into(bell(note("E6"), 0.5, CHIME), bell(note("C6"), 0.45, CHIME), 0.18)
    return [rise, fall, two_chime, marimba, bubble, sparkle, whoosh, plucked, ding_dong]


def intro_tune():
    # The start-up music: a calm marimba tune over soft plucked bass notes, about six seconds,
    # ending on the home note so that it can stop there.
    melody = [("E5", 0.0), ("G5", 0.375), ("A5", 0.75), ("G5", 1.125), ("E5", 1.5), ("D5", 2.0),
              ("C5", 2.25), ("D5", 2.625), ("E5", 3.0), ("G5", 3.375), ("E5", 3.75), ("D5", 4.125),
              ("C5", 4.5)]
    bass = [("C3", 0.0), ("A2", 1.5), ("F2", 3.0), ("G2", 3.75), ("C3", 4.5)]
    buf = silence(6.0)
    for k, (name, at) in enumerate(melody):
        last = k == len(melody) - 1
        mix_into(buf, bell(note(name), 1.4 if last else 0.5, MARIMBA), at, 0.8)
        mix_into(buf, bell(note(name) * 2, 0.3, GLOCKENSPIEL), at, 0.08)
    for k, (name, at) in enumerate(bass):
        mix_into(buf, lowpass(pluck(note(name), 1.5, brightness=0.2, seed=30 + k), 1200), at, 0.5)
    return buf[: int(6.0 * RATE)]


def scroll_tick():
    # The menu's scroll tick: a tiny, high wooden tap, softer than a button's click.
    return bell(2300, 0.045, ((1.0, 1.0, 90.0), (2.1, 0.25, 140.0)), attack=0.001)


# ---- finishing and writing ----

def dc_block(samples, cutoff_hz=25.0):
    """First-order high-pass: removes offset and sub-audible drift (a plucked string's burst has some)."""
    r = math.exp(-TAU * cutoff_hz / RATE)
    out, prev_x, prev_y = [], 0.0, 0.0
    for x in samples:
        prev_y = x - prev_x + r * prev_y
        prev_x = x
        out.append(prev_y)
    return out


def finish(samples, fade_in=0.004, fade_out=0.03):
    out = dc_block(samples)
    n_in, n_out = max(1, int(fade_in * RATE)), max(1, int(fade_out * RATE))
    for i in range(min(n_in, len(out))):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(min(n_out, len(out))):
        out[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    peak = max(abs(s) for s in out)
    return [s * PEAK / peak for s in out]


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, round(s * 32767)))) for s in samples)
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    os.replace(tmp, path)  # never leave a half-written asset


def all_sounds():
    sounds = {
        "Logo/Sounds/Ballong3": balloon_squeak(),
        "Logo/Sounds/Zembrio": jingle(),
        "Logo/Sounds/F-hopp1": hop(170, 480, 0.34),
        "Logo/Sounds/F-hopp2": hop(230, 660, 0.30),
        "Logo/Sounds/PopZ": pop(),
        "Logo/Sounds/KlockspelBlomma1": glockenspiel_flower(),
        "Sounds/UI/Click_on_icon_main_menu": click(),
        "Sounds/UI/ScrollTick": scroll_tick(),
        "Sounds/Music/IntroTune": intro_tune(),
    }
    for i, s in enumerate(ui_sounds()):
        sounds[f"Sounds/UI/UISound{i}"] = s
    return sounds


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets"))
    args = parser.parse_args()
    for name, samples in all_sounds().items():
        path = os.path.normpath(os.path.join(args.out, name + ".wav"))
        write_wav(path, finish(samples))
        print(f"{path}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
