"""Spoken lines of the demo videos (espeak-ng) and the per-language sound of a clip (sox).

Every character has its own voice variant and pitch. A spoken line is trimmed of the silence
espeak leaves around it and stretched or squeezed (sox tempo, pitch kept) to the window in
which the character's mouth moves, then placed at its start; the clip's tune plays softly
underneath and the mix is faded out and set to peak at -3 dBFS.
"""
import subprocess

RATE = 22050

ESPEAK_VOICE = {"swedish": "sv", "english": "en", "german": "de", "danish": "da", "norwegian": "nb"}

# character -> (espeak variant, pitch 0..99)
CHARACTER_VOICE = {
    "pimmi": ("f4", 78), "tullo": ("m3", 58), "nanna": ("f2", 62), "vivvi": ("f5", 88),
    "gukko": ("m1", 48), "fimma": ("f3", 72), "flakko": ("m4", 64), "moppi": ("m2", 42),
}


def _seconds(path):
    out = subprocess.run(["soxi", "-D", path], check=True, capture_output=True, text=True)
    return float(out.stdout.strip())


def say(text, folder, who, window, out_path, work_prefix):
    """Writes the line fitted to `window` seconds; returns the stretch factor used."""
    variant, pitch = CHARACTER_VOICE[who]
    raw, trimmed = work_prefix + ".raw.wav", work_prefix + ".trim.wav"
    subprocess.run(["espeak-ng", "-v", f"{ESPEAK_VOICE[folder]}+{variant}", "-p", str(pitch), "-s", "150",
                    "-a", "140", "-w", raw, text], check=True)
    subprocess.run(["sox", "-V1", "-R", "-D", raw, "-r", str(RATE), "-c", "1", "-b", "16", trimmed,
                    "silence", "1", "0.02", "0.4%", "reverse", "silence", "1", "0.02", "0.4%", "reverse"],
                   check=True)
    factor = min(1.6, max(0.8, _seconds(trimmed) / window))
    effects = ["tempo", "-s", f"{factor:.3f}"] if abs(factor - 1.0) > 0.02 else []
    subprocess.run(["sox", "-V1", "-R", "-D", trimmed, out_path] + effects, check=True)
    return factor


def mix(tune_path, lines, seconds, out_path, tune_gain=0.38):
    """lines: [(wav path, start seconds)]. The tune runs under the whole clip."""
    inputs = []
    if tune_path:
        inputs += ["-v", f"{tune_gain}", tune_path]
    for i, (path, start) in enumerate(lines):
        placed = f"{out_path[:-4]}.line{i}.wav"
        subprocess.run(["sox", "-V1", "-R", "-D", path, placed, "pad", f"{start:.3f}"], check=True)
        inputs += ["-v", "1.0", placed]
    cmd = ["sox", "-V1", "-R", "-D"] + (["-m"] if len(inputs) > 3 else []) + inputs
    cmd += ["-r", str(RATE), "-c", "1", "-b", "16", out_path, "trim", "0", f"{seconds:.3f}",
            "fade", "q", "0.02", f"{seconds:.3f}", "0.5", "norm", "-3"]
    subprocess.run(cmd, check=True)
    return out_path


def beeps(seconds, out_path):
    """The test pattern's sound: a 1 kHz beep at the start of every second."""
    chains = []
    for i in range(int(seconds)):
        if i:
            chains.append(":")
        chains += ["synth", "0.2", "sine", "1000", "fade", "q", "0.005", "0.2", "0.02", "pad", "0", "0.8"]
    subprocess.run(["sox", "-V1", "-R", "-D", "-r", str(RATE), "-c", "1", "-n", "-b", "16", out_path] + chains
                   + ["norm", "-3"], check=True)
    return out_path


def silence(seconds, out_path):
    subprocess.run(["sox", "-V1", "-R", "-D", "-r", str(RATE), "-c", "1", "-n", "-b", "16", out_path, "trim", "0",
                    f"{seconds:.3f}"], check=True)
    return out_path
