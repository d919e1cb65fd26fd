#!/usr/bin/env python3
"""The word-picture game's pictures and Swedish speech.

Writes into assets/games/wordgame/:
  Objects/<Name>.svg     a picture of every object (named after the object kinds)
  Verbs/<Verb>.svg       a picture of every verb (Ride, Eat, Hug, Paint)
  UI/*.svg               the strips' arrows (red active, grey inactive), the OK, play and
                         sound buttons, a frame and the drawing table and paper
  Speech/Words/*.wav     every word the menu speaks: the verbs (ride, eat, hug, paint), the
                         characters (pimmi ...) and the object words (äpple ...)
  Speech/Phrases/*.wav   every sentence the game builds from the choices its menu offers,
                         named as the scenes look them up (Pimmi_äter_bananen)
Speech is espeak-ng's Swedish voice, trimmed of its silence, mono 16-bit at 16 kHz, peaks
about -3 dBFS. Run it again after changing the offer table; it rewrites everything.
"""
import array
import os
import subprocess
import sys
import wave

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "assets", "games", "wordgame")
RATE = 16000

# The menu's offer per verb: (characters, objects), in strip order, as the app offers them
# (app/games/wordgame/WordGameOffer.h; a test checks that every clip it leads to is here).
OFFER = {
    "Ride": (["Pimmi", "Vivvi", "Tullo"], ["SnowSled", "Truck", "Bike", "Cake"]),
    "Eat": (["Nanna", "Gukko", "Moppi"], ["Apple", "Banana", "IceCream", "Pineapple", "Shovel"]),
    "Hug": (["Fimma", "Flakko", "Vivvi"], ["TeddyBear", "Bike", "IceCream", "Pineapple"]),
    "Paint": (["Pimmi", "Gukko", "Moppi"], ["Apple", "Banana", "Truck", "Pineapple", "Shovel"]),
}
VERB_WORD = {"Ride": "åka", "Eat": "äta", "Hug": "krama", "Paint": "rita"}
VERB_PHRASE = {"Ride": "åker", "Eat": "äter", "Hug": "kramar", "Paint": "ritar"}
OBJECT_WORD = {"Apple": "äpple", "Banana": "banan", "Cake": "tårta", "IceCream": "glass", "Shovel": "spade",
               "SnowSled": "pulka", "TeddyBear": "nalle", "Truck": "lastbil", "Bike": "sparkcykel",
               "Guitar": "gitarr", "Skateboard": "skateboard", "Pineapple": None}
DRAW_WORD = dict(OBJECT_WORD, Pineapple="ananas", Shovel="", SnowSled="", Skateboard="")


def object_phrase(obj, verb):
    table = {"Apple": "äpple", "Banana": "bananen", "Cake": "tårta", "Shovel": "spade", "SnowSled": "pulka",
             "TeddyBear": "nallen", "Truck": "lastbil", "Guitar": "gitarr", "Skateboard": "skateboard"}
    if obj == "IceCream":
        return "glassen" if verb in ("Eat", "Hug") else "glass"
    if obj == "Bike":
        return "sparkcykeln" if verb == "Hug" else "sparkcykel"
    if obj == "Pineapple":
        return "ananasen" if verb == "Hug" else "ananas"
    return table[obj]


def sentences():
    """(clip name, spoken text) of every sentence the offered choices build."""
    out = []
    for verb, (chars, objs) in OFFER.items():
        for c in chars:
            for o in objs:
                if verb == "Paint":
                    word = DRAW_WORD[o]
                    if not word:
                        continue  # an empty word: the drawing scene stays silent there
                    text = f"{c} ritar en {word}"
                else:
                    text = f"{c} {VERB_PHRASE[verb]} {object_phrase(o, verb)}"
                out.append((text.replace(" ", "_"), text))
    return out


def speak(text, path):
    tmp = path + ".tmp.wav"
    subprocess.run(["espeak-ng", "-v", "sv", "-s", "150", "-p", "55", "-w", tmp, text], check=True)
    subprocess.run(["sox", "-D", tmp, "-r", str(RATE), "-c", "1", "-b", "16", path,
                    "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse",
                    "norm", "-3", "fade", "t", "0.01"], check=True)
    os.remove(tmp)


def svg(path, body, w=256, h=256):
    with open(path, "w", encoding="utf-8") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
                f'<g stroke="#2D3047" stroke-width="6" stroke-linejoin="round" stroke-linecap="round">\n'
                f"{body}\n</g>\n</svg>\n")


OBJECT_ART = {
    "Apple": '<path d="M128 70 C80 40 30 80 44 150 C56 210 100 232 128 214 C156 232 200 210 212 150 C226 80 176 40 128 70Z" fill="#FF6B6B"/>'
             '<path d="M128 70 C126 50 130 36 140 24" fill="none"/><path d="M136 52 C160 30 186 36 192 44 C170 62 150 60 136 52Z" fill="#8BD46E"/>',
    "Banana": '<path d="M40 70 C50 170 130 220 216 170 C226 160 222 150 210 152 C140 170 90 130 70 64 C66 52 44 56 40 70Z" fill="#FFD23F"/>'
              '<path d="M40 70 L34 50 L50 46 L58 64" fill="#A47551"/>',
    "Cake": '<rect x="40" y="110" width="176" height="110" rx="24" fill="#FF8FB1"/>'
            '<path d="M40 140 C70 160 90 130 128 150 C166 130 186 160 216 140" fill="none" stroke="#FFF7E6" stroke-width="14"/>'
            '<rect x="120" y="60" width="16" height="50" rx="6" fill="#FFF7E6"/><path d="M128 30 C140 44 138 56 128 58 C118 56 116 44 128 30Z" fill="#FFD23F"/>',
    "IceCream": '<path d="M84 120 L128 236 L172 120Z" fill="#F2B36B"/><circle cx="104" cy="104" r="40" fill="#FF8FB1"/>'
                '<circle cx="152" cy="104" r="40" fill="#FFF7E6"/><circle cx="128" cy="64" r="38" fill="#A47551"/>',
    "Shovel": '<rect x="118" y="24" width="20" height="130" rx="10" fill="#A47551"/><rect x="92" y="16" width="72" height="24" rx="12" fill="#A47551"/>'
              '<path d="M80 150 L176 150 L170 210 C160 240 96 240 86 210Z" fill="#4D96FF"/>',
    "SnowSled": '<path d="M30 150 L200 150 C230 150 236 120 220 110" fill="none" stroke-width="12"/>'
                '<rect x="50" y="90" width="150" height="46" rx="20" fill="#FF6B6B"/><path d="M70 136 L70 150 M180 136 L180 150" />',
    "TeddyBear": '<circle cx="84" cy="62" r="26" fill="#A47551"/><circle cx="172" cy="62" r="26" fill="#A47551"/>'
                 '<ellipse cx="128" cy="184" rx="70" ry="60" fill="#A47551"/><circle cx="128" cy="96" r="56" fill="#A47551"/>'
                 '<ellipse cx="128" cy="114" rx="24" ry="18" fill="#F2D0A4"/><circle cx="108" cy="86" r="7" fill="#2D3047"/><circle cx="148" cy="86" r="7" fill="#2D3047"/>',
    "Truck": '<rect x="24" y="80" width="130" height="100" rx="16" fill="#FFD23F"/><path d="M154 110 L204 110 L232 150 L232 180 L154 180Z" fill="#4D96FF"/>'
             '<circle cx="70" cy="190" r="26" fill="#2D3047"/><circle cx="190" cy="190" r="26" fill="#2D3047"/>',
    "Bike": '<path d="M60 200 L196 200 L176 60 L150 60" fill="none" stroke-width="14" stroke="#5ED3B0"/>'
            '<circle cx="60" cy="204" r="24" fill="#2D3047"/><circle cx="196" cy="204" r="24" fill="#2D3047"/><rect x="130" y="50" width="60" height="18" rx="9" fill="#2D3047"/>',
    "Guitar": '<circle cx="110" cy="180" r="56" fill="#F2B36B"/><circle cx="150" cy="130" r="42" fill="#F2B36B"/>'
              '<circle cx="120" cy="170" r="16" fill="#2D3047"/><path d="M150 130 L210 40" stroke-width="18"/><rect x="196" y="16" width="30" height="36" rx="8" fill="#A47551"/>',
    "Skateboard": '<rect x="20" y="110" width="216" height="36" rx="18" fill="#B39DDB"/>'
                  '<circle cx="66" cy="170" r="20" fill="#2D3047"/><circle cx="190" cy="170" r="20" fill="#2D3047"/>',
    "Pineapple": '<path d="M128 80 L100 20 L124 50 L128 10 L134 50 L158 20Z" fill="#8BD46E"/><ellipse cx="128" cy="160" rx="66" ry="84" fill="#FFD23F"/>'
                 '<path d="M80 120 L176 200 M176 120 L80 200 M70 160 L128 110 L186 160" fill="none" stroke-width="4"/>',
}


def arrow(fill, up):
    d = "M128 40 L220 180 C228 196 216 212 200 212 L56 212 C40 212 28 196 36 180Z"
    t = "" if up else ' transform="rotate(180 128 128)"'
    return f'<path d="{d}" fill="{fill}"{t}/>'


VERB_ART = {
    "Ride": '<circle cx="70" cy="180" r="40" fill="#2D3047"/><circle cx="186" cy="180" r="40" fill="#2D3047"/>'
            '<circle cx="70" cy="180" r="14" fill="#FFF7E6"/><circle cx="186" cy="180" r="14" fill="#FFF7E6"/>'
            '<path d="M20 80 L80 80 M30 110 L90 110 M40 140 L80 140" stroke="#7EC8F2" stroke-width="14"/>'
            '<path d="M110 140 L140 70 L200 70 L186 140" fill="#FF6B6B"/>',
    "Eat": '<ellipse cx="128" cy="170" rx="100" ry="50" fill="#FFF7E6"/><ellipse cx="128" cy="160" rx="60" ry="22" fill="#8BD46E"/>'
           '<path d="M60 30 L60 110 M44 30 L44 80 C44 96 76 96 76 80 L76 30" fill="none" stroke-width="10"/>'
           '<path d="M196 30 C226 50 222 100 200 110 L200 130" fill="#B8BCC8" stroke-width="10"/>',
    "Hug": '<path d="M128 220 C60 170 20 130 30 84 C40 40 100 30 128 78 C156 30 216 40 226 84 C236 130 196 170 128 220Z" fill="#FF6B6B"/>',
    "Paint": '<path d="M40 216 L60 160 L196 24 C210 12 236 38 224 52 L88 188Z" fill="#FFD23F"/>'
             '<path d="M40 216 L60 160 L88 188Z" fill="#FF8FB1"/><circle cx="190" cy="200" r="26" fill="#4D96FF"/><circle cx="140" cy="224" r="18" fill="#8BD46E"/>',
}


UI_ART = {
    "RedArrowUp": arrow("#FF6B6B", True), "RedArrowDown": arrow("#FF6B6B", False),
    "GreyArrowUp": arrow("#B8BCC8", True), "GreyArrowDown": arrow("#B8BCC8", False),
    "OkButton": '<circle cx="128" cy="128" r="110" fill="#8BD46E"/><path d="M76 132 L114 170 L184 90" fill="none" stroke-width="22" stroke="#FFF7E6"/>',
    "PlayButton": '<circle cx="128" cy="128" r="110" fill="#FFD23F"/><path d="M100 76 L184 128 L100 180Z" fill="#FFF7E6"/>',
    "ReplayButton": '<circle cx="128" cy="128" r="110" fill="#8BD46E"/><path d="M76 128 A52 52 0 1 0 96 86" fill="none" stroke-width="20" stroke="#FFF7E6"/><path d="M70 62 L104 84 L74 112Z" fill="#FFF7E6"/>',
    "MenuButton": '<circle cx="128" cy="128" r="110" fill="#7EC8F2"/><rect x="76" y="80" width="104" height="18" rx="9" fill="#FFF7E6"/><rect x="76" y="120" width="104" height="18" rx="9" fill="#FFF7E6"/><rect x="76" y="160" width="104" height="18" rx="9" fill="#FFF7E6"/>',
    "SpeakButton": '<circle cx="128" cy="128" r="110" fill="#B39DDB"/><path d="M70 108 L100 108 L140 72 L140 184 L100 148 L70 148Z" fill="#FFF7E6"/><path d="M160 100 C176 116 176 140 160 156" fill="none" stroke="#FFF7E6" stroke-width="12"/>',
    "SoundOff": '<circle cx="128" cy="128" r="110" fill="#B8BCC8"/><path d="M70 108 L100 108 L140 72 L140 184 L100 148 L70 148Z" fill="#FFF7E6"/><path d="M160 100 L200 156 M200 100 L160 156" stroke="#FF6B6B" stroke-width="12"/>',
    "SoundOn": '<circle cx="128" cy="128" r="110" fill="#5ED3B0"/><path d="M70 108 L100 108 L140 72 L140 184 L100 148 L70 148Z" fill="#FFF7E6"/><path d="M160 100 C176 116 176 140 160 156 M176 84 C204 112 204 144 176 172" fill="none" stroke="#FFF7E6" stroke-width="12"/>',
    "Frame": '<rect x="12" y="12" width="232" height="232" rx="40" fill="none" stroke="#FFD23F" stroke-width="18"/>',
    "Table": '<rect x="10" y="40" width="236" height="50" rx="22" fill="#A47551"/><rect x="40" y="80" width="24" height="160" rx="10" fill="#A47551"/><rect x="192" y="80" width="24" height="160" rx="10" fill="#A47551"/>',
    "Tree": '<rect x="112" y="150" width="32" height="100" rx="12" fill="#A47551"/><circle cx="128" cy="96" r="80" fill="#8BD46E"/>',
    "Rock": '<ellipse cx="128" cy="160" rx="100" ry="70" fill="#B8BCC8"/>',
    "Flake": '<circle cx="128" cy="128" r="100" fill="#FFFFFF" stroke="#BDE6FA" stroke-width="16"/>',
    "Wall": '<rect x="0" y="0" width="256" height="256" fill="#FFF7E6" stroke="none"/>',
    "Shade": '<rect x="0" y="0" width="256" height="256" fill="#2D3047" stroke="none"/>',
    "Paper": '<rect x="16" y="16" width="224" height="224" rx="24" fill="#FFFFFF"/>',
}


def main():
    for sub in ("Objects", "UI", "Speech/Words", "Speech/Phrases"):
        os.makedirs(os.path.join(OUT, sub), exist_ok=True)
    for name, body in OBJECT_ART.items():
        svg(os.path.join(OUT, "Objects", name + ".svg"), body)
    os.makedirs(os.path.join(OUT, "Verbs"), exist_ok=True)
    for name, body in VERB_ART.items():
        svg(os.path.join(OUT, "Verbs", name + ".svg"), body)
    for name, body in UI_ART.items():
        svg(os.path.join(OUT, "UI", name + ".svg"), body)
    for d in ("Speech/Words", "Speech/Phrases"):
        for f in os.listdir(os.path.join(OUT, d)):
            os.remove(os.path.join(OUT, d, f))
    words = {v.lower(): w for v, w in VERB_WORD.items()}
    for chars, _ in OFFER.values():
        words.update({c.lower(): c for c in chars})
    for _, objs in OFFER.values():
        words.update({OBJECT_WORD[o]: OBJECT_WORD[o] for o in objs if OBJECT_WORD[o]})
    for name, text in sorted(words.items()):
        speak(text, os.path.join(OUT, "Speech/Words", name + ".wav"))
    for name, text in sentences():
        speak(text, os.path.join(OUT, "Speech/Phrases", name + ".wav"))
    print(f"{len(words)} words, {len(sentences())} sentences in {OUT}")


if __name__ == "__main__":
    sys.exit(main())
