"""Songs and video tunes of the demo content, synthesised with sox.

A tune is written as a melody (note names with lengths in beats), one or two chords per bar, a
tempo and a metre. From that we build up to four voices -- the melody (harp or bell), a plucked
bass, a soft broken-chord accompaniment and, for the lively ones, a shaker -- each as one sox
command whose effect chains play the notes one after another, then mix them with a little room,
fade the end and set the peak to -3 dBFS. Note lengths are whole sample counts taken from the
beat grid, so the voices never drift apart. sox runs in repeatable mode (-R), so the pluck
noise, and with it every file, is the same on every run.
"""
import os
import subprocess
from dataclasses import dataclass

RATE = 22050          # the files
SYNTH_RATE = 44100    # the voices (sox plucks only at 44.1 kHz and above)
NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'C4' -> 60, 'F#5' -> 78, 'Bb4' -> 70."""
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE_INDEX[letter] + shift


def freq(m):
    return 440.0 * 2 ** ((m - 69) / 12)


CHORD_SHAPES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10)}


def chord_notes(symbol, octave=3):
    """'Am' -> MIDI numbers of A, C, E with the root in the given octave."""
    root = symbol[0]
    rest = symbol[1:]
    if rest[:1] in ("#", "b"):
        root, rest = root + rest[0], rest[1:]
    base = midi(root + str(octave))
    return [base + i for i in CHORD_SHAPES[rest]]


@dataclass
class Tune:
    name: str
    bpm: float
    beats_per_bar: int
    sections: dict            # section name -> (melody text, [chord per bar, "G C" = two halves])
    form: list                # section names in playing order
    lead: str = "pluck"       # "pluck" (harp) or "bell"
    shaker: bool = True
    tail: float = 1.6         # seconds of ring-out after the last bar

    def melody_and_chords(self):
        notes, chords = [], []
        for part in self.form:
            text, bar_chords = self.sections[part]
            bars = [b.split() for b in text.split("|")]
            if len(bars) != len(bar_chords):
                raise ValueError(f"{self.name}/{part}: {len(bars)} bars but {len(bar_chords)} chords")
            for bar, bar_chord in zip(bars, bar_chords):
                beats = 0.0
                for tok in bar:
                    pitch, _, length = tok.partition(":")
                    length = float(length) if length else 1.0
                    notes.append((pitch, length))
                    beats += length
                if abs(beats - self.beats_per_bar) > 1e-6:
                    raise ValueError(f"{self.name}/{part}: bar {' '.join(bar)} has {beats} beats")
                halves = bar_chord.split()
                for h in halves:
                    chords.append((h, self.beats_per_bar / len(halves)))
        return notes, chords

    def beats(self):
        notes, _ = self.melody_and_chords()
        return sum(length for _, length in notes)

    def seconds(self):
        return self.beats() * 60.0 / self.bpm + self.tail


class _Voice:
    """Notes one after another on a beat grid, turned into sox effect chains."""

    def __init__(self, bpm):
        self.spb = 60.0 / bpm
        self.beat = 0.0
        self.chains = []

    def _samples(self, beats):
        start = round(self.beat * self.spb * SYNTH_RATE)
        end = round((self.beat + beats) * self.spb * SYNTH_RATE)
        self.beat += beats
        return end - start

    def note(self, m, beats, kind="pluck", gain=1.0, gate=1.0):
        n = self._samples(beats)
        if m is None or gain <= 0:
            self.chains.append(["synth", f"{n}s", "sine", "440", "vol", "0"])
            return
        secs = n / SYNTH_RATE
        sounding = max(0.02, secs * gate)
        if kind == "bell":
            chain = ["synth", f"{n}s", "sine", f"{freq(m):.3f}", "fade", "l", "0.004", f"{n}s",
                     f"{max(0.01, secs - 0.006):.4f}"]
        elif kind == "soft":
            chain = ["synth", f"{n}s", "triangle", f"{freq(m):.3f}", "fade", "q", "0.03", f"{n}s",
                     f"{min(sounding * 0.6, 0.25) + secs - sounding:.4f}"]
        elif kind == "shaker":
            chain = ["synth", f"{n}s", "pinknoise", "highpass", "5000", "fade", "q", "0.004", f"{n}s",
                     f"{max(0.01, secs - 0.05):.4f}"]
        else:
            chain = ["synth", f"{n}s", "pluck", f"{freq(m):.3f}", "fade", "q", "0.002", f"{n}s",
                     f"{min(sounding * 0.5, 0.12) + secs - sounding:.4f}"]
        chain += ["vol", f"{gain:.3f}"]
        self.chains.append(chain)

    def command(self, path):
        rate = str(SYNTH_RATE)
        cmd = ["sox", "-V1", "-R", "-D", "-r", rate, "-c", "1", "-n", "-r", rate, "-c", "1", "-b", "16", path]
        for i, chain in enumerate(self.chains):
            if i:
                cmd.append(":")
            cmd += chain
        return cmd


def _voices(tune):
    notes, chords = tune.melody_and_chords()
    lead = _Voice(tune.bpm)
    for pitch, length in notes:
        lead.note(None if pitch == "r" else midi(pitch), length, tune.lead, 0.7, gate=0.92)

    bass, comp, shake = _Voice(tune.bpm), _Voice(tune.bpm), _Voice(tune.bpm)
    for symbol, length in chords:
        tones = chord_notes(symbol, 3)
        root = tones[0] - 12
        # Bass: the root on the strong beat, the fifth half-way through long chords.
        if length >= 4:
            bass.note(root, length / 2, "pluck", 0.9)
            bass.note(root + 7, length / 2, "pluck", 0.8)
        else:
            bass.note(root, length, "pluck", 0.9)
        # Broken chord in eighth notes: root, fifth, third, fifth, octave, ...
        pattern = [tones[0], tones[2], tones[1] + 12, tones[2]]
        steps = int(round(length * 2))
        for i in range(steps):
            comp.note(pattern[i % len(pattern)], 0.5, "pluck", 0.45, gate=0.9)
        for i in range(int(round(length))):
            shake.note(None if i % 2 == 0 else 60, 1.0, "shaker", 0.25)
    # Everyone rings out together on the tonic at the end.
    last = chord_notes(chords[-1][0], 3)
    tail_beats = tune.tail * tune.bpm / 60.0
    lead.note(None, tail_beats)
    bass.note(last[0] - 12, tail_beats, "pluck", 0.9)
    comp.note(last[0] + 12, tail_beats, "pluck", 0.4)
    shake.note(None, tail_beats)
    # Gains leave head room for the mix and the room; the peak is set at the very end.
    voices = [("lead", lead, 0.42), ("bass", bass, 0.24), ("comp", comp, 0.2)]
    if tune.shaker:
        voices.append(("shake", shake, 0.12))
    return voices


def render(tune, out_path, work_dir, seconds=None, fade=1.2):
    """Writes the tune as 16-bit mono WAV peaking at -3 dBFS; `seconds` cuts it shorter."""
    os.makedirs(work_dir, exist_ok=True)
    mix = ["sox", "-V1", "-R", "-D", "-G", "-m"]
    for label, voice, gain in _voices(tune):
        path = os.path.join(work_dir, f"{tune.name}.{label}.wav")
        subprocess.run(voice.command(path), check=True)
        mix += ["-v", f"{gain:.2f}", path]
    length = seconds if seconds else tune.seconds() - 0.02
    mix += ["-r", str(RATE), "-c", "1", "-b", "16", out_path, "reverb", "22", "50", "55",
            "trim", "0", f"{length:.3f}", "fade", "q", "0.01", f"{length:.3f}", f"{fade:.3f}", "norm", "-3"]
    subprocess.run(mix, check=True)
    return out_path


# The songs (and the tunes under the videos, which play the start of a song).
TUNES = {
    "tumsarna_song": Tune(
        "tumsarna_song", 126, 4,
        {"A": ("C5 E5 G5 G5 | A5 G5 E5:2 | F5 F5 D5 D5 | E5 D5 C5:2", ["C", "C", "Dm", "G C"]),
         "A2": ("C5 E5 G5 G5 | A5 C6 A5 G5 | F5 E5 D5 E5 | C5:4", ["C", "F C", "Dm G", "C"]),
         "B": ("A5 A5 G5 E5 | F5 F5 E5 C5 | D5 D5 E5 F5 | G5:3 r", ["F", "F C", "G", "G7"])},
        ["A", "A2", "B", "A2"]),
    "hopping_song": Tune(
        "hopping_song", 138, 4,
        {"A": ("G4:0.5 G4:0.5 B4 D5 B4 | C5:0.5 C5:0.5 A4 B4:2 | A4:0.5 A4:0.5 F#4 G4 A4 | B4 A4 G4:2",
               ["G", "C G", "D", "D G"]),
         "B": ("D5 D5 E5 D5 | C5 B4 A4:2 | B4 B4 C5 B4 | A4 F#4 G4:2", ["G", "Am D", "G C", "D G"])},
        ["A", "A", "B", "A"]),
    "lullaby_for_fimma": Tune(
        "lullaby_for_fimma", 84, 3,
        {"A": ("C5:2 A4 | F4:2 A4 | G4 A4 Bb4 | A4:3 | C5:2 A4 | F4:2 A4 | G4 E4 G4 | F4:3",
               ["F", "F", "C", "F", "F", "F", "C", "F"]),
         "B": ("D5:2 D5 | C5:2 A4 | Bb4 A4 G4 | A4:3 | D5:2 C5 | A4:2 F4 | G4 A4 G4 | F4:3",
               ["Bb", "F", "C", "F", "Bb", "F", "C", "F"])},
        ["A", "B"], lead="bell", shaker=False, tail=2.2),
    "raindrops": Tune(
        "raindrops", 120, 4,
        {"A": ("A5:0.5 F#5:0.5 A5:0.5 F#5:0.5 D5 r | B5:0.5 A5:0.5 G5:0.5 F#5:0.5 E5 r | "
               "G5:0.5 E5:0.5 G5:0.5 E5:0.5 C#5 r | D5 E5 D5:2", ["D", "G", "A", "D"]),
         "B": ("F#5 G5 A5:2 | G5 F#5 E5:2 | F#5 E5 D5 B4 | A4:2 D5:2", ["D", "Em A", "D G", "A D"])},
        ["A", "A", "B", "A"], lead="bell"),
    "flakkos_rolling_song": Tune(
        "flakkos_rolling_song", 150, 3,
        {"A": ("F4 A4 C5 | F5:2 C5 | D5 C5 A4 | C5:3 | Bb4 D5 Bb4 | A4 C5 A4 | G4 A4 Bb4 | A4:2 r",
               ["F", "F", "Bb", "F", "Bb", "F", "C", "F"]),
         "B": ("C5 C5 D5 | C5 A4 F4 | G4 G4 A4 | G4:3 | C5 C5 D5 | C5 A4 F4 | G4 A4 G4 | F4:3",
               ["F", "F", "C", "C", "F", "F", "C", "F"])},
        ["A", "B", "A"]),
    "sunshine_song": Tune(
        "sunshine_song", 124, 4,
        {"A": ("E5 G5 G5:2 | F5 A5 A5:2 | G5 E5 C5 E5 | D5:4", ["C", "F", "C", "G"]),
         "A2": ("E5 G5 G5:2 | F5 A5 A5:2 | G5 F5 E5 D5 | C5:4", ["C", "F", "G", "C"]),
         "B": ("A5 A5 A5 G5 | F5 F5 F5:2 | G5 G5 G5 F5 | E5:4", ["F", "Dm", "G", "C"])},
        ["A", "A2", "B", "A2"]),
    "flower_waltz": Tune(
        "flower_waltz", 132, 3,
        {"A": ("D5:2 B4 | G4:2 B4 | C5 B4 A4 | B4:3 | E5:2 C5 | A4:2 C5 | B4 A4 F#4 | G4:3",
               ["G", "G", "D", "G", "C", "Am", "D", "G"]),
         "B": ("B4 C5 D5 | E5:2 D5 | C5 B4 A4 | B4:2 G4 | A4 B4 C5 | D5:2 B4 | A4 G4 F#4 | G4:3",
               ["G", "C", "D", "G", "D", "G", "D", "G"])},
        ["A", "B", "A"], shaker=False),
    "snowflake_song": Tune(
        "snowflake_song", 112, 4,
        {"A": ("A5 F#5 D5 F#5 | G5 E5 C#5 E5 | F#5 D5 B4 D5 | E5:2 A4:2", ["D", "A", "Bm", "A"]),
         "A2": ("A5 F#5 D5 F#5 | G5 E5 C#5 E5 | F#5 A5 G5 E5 | D5:4", ["D", "A", "D A", "D"]),
         "B": ("B5 B5 A5 F#5 | G5 G5 F#5 D5 | E5 E5 F#5 G5 | A5:3 r", ["G", "D", "A", "A"])},
        ["A", "A2", "B", "A2"], lead="bell"),
    # The debug song: a scale up and down.
    "test_scale": Tune(
        "test_scale", 140, 4,
        {"A": ("C5 D5 E5 F5 | G5 A5 B5 C6 | C6 B5 A5 G5 | F5 E5 D5 C5", ["C", "C", "C", "C"])},
        ["A"], shaker=False, tail=0.8),
}
