"""The demo store's picture books: real book packages (docs/book-package.md) made with the packer
in tools/books, one per book and language, the same file for every platform folder.

Every book has a cover and three pages, drawn as SVG in the house style (STYLE.md): the book's
background, its character, a cream text panel with the page's words. Each page is read aloud by
espeak-ng in the book's language with the character's voice. The pages carry the page
components: on page 1 tapping the character makes it bounce, a star appear and "Hooray!" fade in;
on page 2 pulling the star down turns the page; on page 3 a cloud keeps to the top edge. The first
book also has subtitles and its sign clips (SignVideos/<lang>/<book>_<page>.mp4), filmed before a
green screen; one more has plain ones (plain_signs.py).
"""
import json
import os
import subprocess
import sys

import cast
import scenery
from cast import CREAM, INK, SUN, _f, soft_star
from speech import CHARACTER_VOICE, ESPEAK_VOICE, RATE

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "books"))
import pack_book  # noqa: E402

# A page is 16:9 in world units; the viewer's camera shows 10 units of height on wide screens.
PAGE_W, PAGE_H = 17.8, 10.0
PX = 108  # SVG pixels per world unit (a 1920 x 1080 drawing per page)

BACKGROUND = {
    "pimmi_goes_to_sleep": "night", "tullo_bakes": "meadow", "the_little_garden": "garden",
    "nanna_picks_flowers": "field", "a_day_at_the_beach": "beach", "the_christmas_present": "snow",
    "flakko_rolls_home": "hill", "test_book": "stage",
}


def L(sv, en, de, da, nb):
    return {"swedish": sv, "english": en, "german": de, "danish": da, "norwegian": nb}


PAGE_WORDS = [
    L("Här är {n}. Tryck på {n}!", "Here is {n}. Tap {n}!", "Hier ist {n}. Tippe auf {n}!",
      "Her er {n}. Tryk på {n}!", "Her er {n}. Trykk på {n}!"),
    L("Titta, en stjärna! Dra ner stjärnan.", "Look, a star! Pull the star down.",
      "Schau, ein Stern! Zieh den Stern nach unten.", "Se, en stjerne! Træk stjernen ned.",
      "Se, en stjerne! Dra stjernen ned."),
    L("Hej då, {n}! Slut.", "Bye bye, {n}! The end.", "Tschüss, {n}! Ende.", "Farvel, {n}! Slut.",
      "Ha det, {n}! Slutt."),
]
HOORAY = L("Hurra!", "Hooray!", "Hurra!", "Hurra!", "Hurra!")


def hero(book):
    return book.cast[0] if book.cast else "gukko"


def page_texts(book, folder, title):
    """The words of the cover and the three pages."""
    name = hero(book).capitalize()
    return [title] + [w[folder].format(n=name) for w in PAGE_WORDS]


# -- pictures --------------------------------------------------------------------------------------
def background_svg(kind):
    w, h = int(PAGE_W * PX), int(PAGE_H * PX)
    return cast.svg_document(w, h, scenery.background(kind, w, h))


def character_svg(name, mouth=0.0):
    side = cast.canvas_side(name, 400)
    return cast.svg_document(side, side, cast.character(name, side / 2, side / 2, 400, look=(0.2, 0.3), mouth=mouth))


def panel_svg(w_units, h_units):
    w, h = int(w_units * PX), int(h_units * PX)
    return cast.svg_document(w, h, f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="28" fill="{CREAM}" '
                                   f'stroke="{INK}" stroke-width="6"/>')


def star_svg():
    return cast.svg_document(200, 200, soft_star(100, 100, 90, fill=SUN, stroke=INK, sw=6))


def prop_svg(kind, size):
    w, h, body = scenery.prop(kind, size)
    return cast.svg_document(w, h, body)


# -- sound -----------------------------------------------------------------------------------------
def narrate(text, folder, who, out_path):
    """The page read aloud: espeak-ng in the book's language and the character's voice, silence
    trimmed, 22.05 kHz mono 16-bit, peak -3 dBFS."""
    variant, pitch = CHARACTER_VOICE[who]
    raw = out_path + ".raw.wav"
    subprocess.run(["espeak-ng", "-v", f"{ESPEAK_VOICE[folder]}+{variant}", "-p", str(pitch), "-s", "140",
                    "-a", "140", "-w", raw, text], check=True)
    subprocess.run(["sox", "-V1", "-R", "-D", raw, "-r", str(RATE), "-c", "1", "-b", "16", out_path,
                    "silence", "1", "0.02", "0.4%", "reverse", "silence", "1", "0.02", "0.4%", "reverse",
                    "pad", "0.15", "0.15", "norm", "-3"], check=True)
    os.remove(raw)


def pop(out_path):
    """The trigger's sound: a short soft rising blip."""
    subprocess.run(["sox", "-V1", "-R", "-D", "-r", str(RATE), "-c", "1", "-n", "-b", "16", out_path,
                    "synth", "0.14", "sine", "520-1040", "fade", "q", "0.01", "0.14", "0.06", "norm", "-3"],
                   check=True)


# -- the tree --------------------------------------------------------------------------------------
def picture(name, image, w, h, x=0.0, y=0.0, order=0, **extra):
    node = {"name": name, "position": [x, y, 0], "picture": {"image": image, "size": [w, h], "order": order}}
    node.update(extra)
    return node


def words(name, text, x, y, size=64, **extra):
    node = {"name": name, "position": [x, y, -0.01], "text": {"text": text, "fontSize": size, "color": INK}}
    node.update(extra)
    return node


def text_panel(text):
    return picture("TextPanel", "art/panel.svg", 15.0, 1.5, 0, -3.9, order=5,
                   children=[words("PageText", text, 0, 0, 64)])


def cover(book, text, kind):
    who = hero(book)
    return {"name": "Cover", "children": [
        picture("Background", f"art/{kind}.svg", PAGE_W, PAGE_H),
        picture("Banner", "art/banner.svg", 13.0, 2.0, 0, 3.3, order=5,
                children=[words("Title", text, 0, 0, 96)]),
        picture("Hero", f"art/{who}.svg", 5.0, 5.0, 0, -1.6, order=3),
    ]}


def page1(book, text, hooray, kind, command):
    who = hero(book)
    return {"name": "Page1", "children": [
        picture("Background", f"art/{kind}.svg", PAGE_W, PAGE_H),
        picture("Hero", f"art/{who}.svg", 4.6, 4.6, -2.5, 0.2, order=3, collider=[3.6, 3.6], components=[{
            "type": "BookTrigger", "bookCommand": command, "interactionType": "Press",
            "nrOfTapsbeforeTriggering": 0, "waitBeforeTriggered": 0.6, "bookPressEffect": "BounceScale",
            "bounceScale": [0.25, 0.25, 0], "triggerSound": ["audio/pop.wav"],
            "onPressed": [{"target": "Surprise", "action": "ShowItem"}]}]),
        {"name": "Surprise", "position": [3.2, 1.6, 0], "components": [{"type": "ShowBookItem"}],
         "children": [picture("Star", "art/star.svg", 2.2, 2.2, order=4)]},
        words("Hooray", hooray, 3.2, -1.2, 110, components=[{"type": "BookTextInteractive", "triggerCommand": command}]),
        text_panel(text),
    ]}


def page2(text, kind):
    return {"name": "Page2", "children": [
        picture("Background", f"art/{kind}.svg", PAGE_W, PAGE_H),
        picture("PullStar", "art/star.svg", 2.4, 2.4, 4.5, 2.6, order=4, collider=[2.4, 2.4], components=[{
            "type": "BookTrigger", "bookCommand": "nextpage", "interactionType": "DragVertical",
            "dragMinimunY": 0.0, "dragMaxY": 2.6, "endTop": False, "waitBeforeTriggered": 0.2,
            "triggerSound": ["audio/pop.wav"]}]),
        picture("Cord", "art/cord.svg", 0.2, 3.0, 4.5, 4.6, order=2),
        text_panel(text),
    ]}


def page3(book, text, kind):
    who = hero(book)
    return {"name": "Page3", "children": [
        picture("Background", f"art/{kind}.svg", PAGE_W, PAGE_H),
        picture("Cloud", "art/cloud.svg", 4.0, 2.0, -5.0, 3.6, order=1,
                components=[{"type": "PageAligner", "anchorType": "Top", "offsetDist": 1.3}]),
        picture("Hero", f"art/{who}.svg", 4.6, 4.6, 0, 0.0, order=3),
        text_panel(text),
    ]}


def cord_svg():
    return cast.svg_document(22, 324, f'<rect x="5" y="0" width="12" height="324" rx="6" fill="{INK}"/>')


def write_book(book, folder, title, work, out_path, signs=0, green=True):
    """Draws, speaks and packs one book in one language; returns the package's path."""
    os.makedirs(os.path.join(work, "art"), exist_ok=True)
    os.makedirs(os.path.join(work, "audio"), exist_ok=True)
    kind = BACKGROUND.get(book.name, "meadow")
    who = hero(book)
    texts = page_texts(book, folder, title)
    files = {f"art/{kind}.svg": background_svg(kind), f"art/{who}.svg": character_svg(who),
             "art/panel.svg": panel_svg(15.0, 1.5), "art/banner.svg": panel_svg(13.0, 2.0),
             "art/star.svg": star_svg(), "art/cloud.svg": prop_svg("cloud", 200), "art/cord.svg": cord_svg()}
    for name, svg in files.items():
        with open(os.path.join(work, name), "w", encoding="utf-8") as f:
            f.write(svg)
    clips = []
    for i, text in enumerate(texts):
        clip = f"audio/page_{i}.wav"
        narrate(text, folder, who, os.path.join(work, clip))
        clips.append(clip)
    pop(os.path.join(work, "audio", "pop.wav"))
    command = f"{book.name}_hooray"
    record = {"pageClips": clips, "fadePageTime": 0.5}
    if signs:
        record.update({"subtitles": texts, "signAvaible": True, "usesGreenScreen": green,
                       "signVideoPath": [""] + [f"{book.name}_{p}.mp4" for p in range(1, signs + 1)]})
    root = {"name": book.name, "book": record, "children": [
        page1(book, texts[1], HOORAY[folder], kind, command), cover(book, texts[0], kind),
        page2(texts[2], kind), page3(book, texts[3], kind)]}
    with open(os.path.join(work, "book.json"), "w", encoding="utf-8") as f:
        json.dump({"format": pack_book.FORMAT, "version": pack_book.VERSION, "root": root}, f, ensure_ascii=False)
    return pack_book.pack(work, out_path)
