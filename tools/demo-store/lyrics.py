"""Timed lyrics of the demo songs, written beside a song as "<song>_lyrics.txt".

The music player shows them line by line while the song plays. A lyrics file is a list of
entries separated by ";", each entry start "/" end "/" line, a time written as three numbers
"h:m:s" with "." as the decimal point (for example "0:0:7.62"). A line therefore never holds
"/" or ";". Each line here covers two bars of its tune, so the times follow the tune's tempo
and metre exactly.
"""
import music

BARS_PER_LINE = 2

# Song name -> content language -> the lines, one per two bars, in singing order.
LYRICS = {
    "tumsarna_song": {
        "sv": ["Hej hej, här kommer vi", "Pimmi, Tullo, alla fri",
               "Vi hoppar högt och sjunger glatt", "från morgon ända in i natt",
               "Nanna, Vivvi, Gukko med", "Fimma dansar, kom och se",
               "Hej hej, här kommer vi", "Tumsarna sjunger, en två tre"],
        "en": ["Hello, hello, here we come", "Pimmi, Tullo, everyone",
               "We jump up high and sing along", "from morning light our happy song",
               "Nanna, Vivvi, Gukko too", "Fimma dances, me and you",
               "Hello, hello, here we come", "the Tumsarna, one two three"],
        "de": ["Hallo, hallo, hier sind wir", "Pimmi, Tullo, alle hier",
               "Wir springen hoch und singen laut", "vom Morgen an, wer zu uns schaut",
               "Nanna, Vivvi, Gukko mit", "Fimma tanzt mit jedem Schritt",
               "Hallo, hallo, hier sind wir", "die Tumsarna, eins zwei drei"],
        "da": ["Hej hej, her kommer vi", "Pimmi, Tullo, alle fri",
               "Vi hopper højt og synger glad", "fra morgen til det bliver aften",
               "Nanna, Vivvi, Gukko med", "Fimma danser, kom og se",
               "Hej hej, her kommer vi", "Tumsarna synger, en to tre"],
        "nb": ["Hei hei, her kommer vi", "Pimmi, Tullo, alle fri",
               "Vi hopper høyt og synger glad", "fra morgen til det blir kveld",
               "Nanna, Vivvi, Gukko med", "Fimma danser, kom og se",
               "Hei hei, her kommer vi", "Tumsarna synger, en to tre"],
    },
    "hopping_song": {
        "sv": ["Hoppa, hoppa, ett två tre", "Pimmi hoppar, kom och se",
               "Upp mot himlen, ner igen", "hoppa med mig, min vän",
               "Hoppa högt och hoppa långt", "hoppa fort och hoppa sakta",
               "Hoppa, hoppa, ett två tre", "nu får alla vila lite"],
        "en": ["Hop, hop, one two three", "Pimmi hops, come hop with me",
               "Up to the sky and down again", "hop along with me, my friend",
               "Hop up high and hop so far", "hop so fast and hop so slow",
               "Hop, hop, one two three", "now we all can rest a bit"],
        "de": ["Hüpf, hüpf, eins zwei drei", "Pimmi hüpft, komm schnell herbei",
               "Hoch zum Himmel, runter dann", "hüpf mit mir, so gut du kannst",
               "Hüpf ganz hoch und hüpf ganz weit", "hüpf ganz schnell und hüpf ganz leis",
               "Hüpf, hüpf, eins zwei drei", "jetzt ruhen alle aus"],
        "da": ["Hop, hop, en to tre", "Pimmi hopper, kom og se",
               "Op mod himlen, ned igen", "hop med mig, min ven",
               "Hop så højt og hop så langt", "hop så hurtigt, hop så langsomt",
               "Hop, hop, en to tre", "nu skal alle hvile lidt"],
        "nb": ["Hopp, hopp, en to tre", "Pimmi hopper, kom og se",
               "Opp mot himmelen, ned igjen", "hopp med meg, min venn",
               "Hopp så høyt og hopp så langt", "hopp så fort og hopp så sakte",
               "Hopp, hopp, en to tre", "nå skal alle hvile litt"],
    },
}


def clock(seconds):
    """Seconds as 'h:m:s' with the seconds to two decimals ('0:1:05.25')."""
    hundredths = round(seconds * 100)
    h, rest = divmod(hundredths, 360000)
    m, rest = divmod(rest, 6000)
    return f"{h}:{m}:{rest // 100:02d}.{rest % 100:02d}"


def lyrics_text(song_name, lang):
    """The lyrics file of a song in a content language, or None when it has none."""
    lines = LYRICS.get(song_name, {}).get(lang)
    if not lines:
        return None
    tune = music.TUNES[song_name]
    bar = tune.beats_per_bar * 60.0 / tune.bpm
    bars = int(round(tune.beats() / tune.beats_per_bar))
    if len(lines) * BARS_PER_LINE != bars:
        raise ValueError(f"{song_name}/{lang}: {len(lines)} lines for {bars} bars")
    entries = []
    for i, line in enumerate(lines):
        if "/" in line or ";" in line:
            raise ValueError(f"{song_name}/{lang}: a line may hold neither '/' nor ';': {line!r}")
        start = i * BARS_PER_LINE * bar
        end = start + BARS_PER_LINE * bar
        entries.append(f"{clock(start)}/{clock(end)}/{line};")
    return "\n".join(entries) + "\n"


def write_all(builder, songs, folders, folder_lang):
    """Writes "Music/<folder>/<song>_lyrics.txt" for every song and language that has lyrics."""
    for s in songs:
        for folder in folders:
            text = lyrics_text(s.tune, folder_lang[folder])
            if text:
                builder.text(f"Music/{folder}/{s.name}_lyrics.txt", text)
