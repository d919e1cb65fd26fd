"""What the demo store holds: its items with their titles in six languages, the brand item
lists, the TV playlists, the notices, the remote configuration and the spotlight slots, and the
text formats the app reads them in.

Keys follow the store's layout: Videos/<lang>/<name>.mp4, Music/<lang>/<name>.wav,
Books/<lang>/<platform>/<name>.book, each with <name>_thumb.jpg and <name>_desc.txt beside it.
The same names exist in all five content languages; titles, spoken lines and texts are in the
language of their folder.
"""
from dataclasses import dataclass, field

FOLDERS = ["swedish", "english", "german", "danish", "norwegian"]
PLATFORMS = ["android", "ios", "pc"]
BRANDS = ["tumsarna", "flakko", "ruddelo", "vintrup", "hubbe", "christmas"]
DEBUG_BRAND = "debug"

# Description keys of the titles, in the order the files list them, with the language they hold.
TITLE_KEYS = [("title_swe:", "sv"), ("title_no:", "nb"), ("title_da:", "da"), ("title_fi:", "fi"),
              ("title_ge:", "de"), ("title_en:", "en")]
FOLDER_LANG = {"swedish": "sv", "english": "en", "german": "de", "danish": "da", "norwegian": "nb"}


def T(sv, nb, da, fi, de, en):
    return {"sv": sv, "nb": nb, "da": da, "fi": fi, "de": de, "en": en}


@dataclass
class Video:
    name: str
    brand: str
    clip: str
    title: dict
    variant: int = 0          # varies the thumbnail's pose among videos that share a clip


@dataclass
class Song:
    name: str
    brand: str
    tune: str
    cast: list
    title: dict


@dataclass
class Book:
    name: str
    brand: str
    cast: list
    title: dict
    sign_pages: int = 0       # pages with a sign clip


def _variants(clip, brand, entries):
    return [Video(name, brand, clip, title, i) for i, (name, title) in enumerate(entries)]


VIDEOS = (
    _variants("pimmi_hops", "tumsarna", [
        ("pimmi_hops", T("Pimmi hoppar", "Pimmi hopper", "Pimmi hopper", "Pimmi hyppii", "Pimmi hüpft",
                         "Pimmi hops")),
        ("hop_with_pimmi", T("Hoppa med Pimmi", "Hopp med Pimmi", "Hop med Pimmi", "Hypi Pimmin kanssa",
                             "Hüpf mit Pimmi", "Hop with Pimmi")),
        ("pimmi_in_the_meadow", T("Pimmi på ängen", "Pimmi på enga", "Pimmi på engen", "Pimmi niityllä",
                                  "Pimmi auf der Wiese", "Pimmi in the meadow")),
        ("hop_hop_hop", T("Hopp hopp hopp", "Hopp hopp hopp", "Hop hop hop", "Hyp hyp hyp", "Hopp hopp hopp",
                          "Hop hop hop")),
        ("pimmi_says_hello", T("Pimmi säger hej", "Pimmi sier hei", "Pimmi siger hej", "Pimmi sanoo hei",
                               "Pimmi sagt Hallo", "Pimmi says hello")),
    ])
    + _variants("tullo_nanna_ball", "tumsarna", [
        ("tullo_and_nanna_play_ball", T("Tullo och Nanna spelar boll", "Tullo og Nanna spiller ball",
                                        "Tullo og Nanna spiller bold", "Tullo ja Nanna pelaavat palloa",
                                        "Tullo und Nanna spielen Ball", "Tullo and Nanna play ball")),
        ("catch_the_ball", T("Fånga bollen", "Ta imot ballen", "Grib bolden", "Ota pallo kiinni",
                             "Fang den Ball", "Catch the ball")),
        ("the_red_ball", T("Den röda bollen", "Den røde ballen", "Den røde bold", "Punainen pallo",
                           "Der rote Ball", "The red ball")),
        ("the_ball_flies", T("Bollen flyger", "Ballen flyr", "Bolden flyver", "Pallo lentää",
                             "Der Ball fliegt", "The ball flies")),
        ("two_good_friends", T("Två goda vänner", "To gode venner", "To gode venner", "Kaksi hyvää ystävää",
                               "Zwei gute Freunde", "Two good friends")),
    ])
    + _variants("vivvi_bubbles", "tumsarna", [
        ("vivvi_and_the_bubbles", T("Vivvi och bubblorna", "Vivvi og boblene", "Vivvi og boblerne",
                                    "Vivvi ja saippuakuplat", "Vivvi und die Seifenblasen",
                                    "Vivvi and the bubbles")),
        ("so_many_bubbles", T("Så många bubblor", "Så mange bobler", "Så mange bobler", "Niin monta kuplaa",
                              "So viele Seifenblasen", "So many bubbles")),
        ("the_bubbles_float_up", T("Bubblorna svävar upp", "Boblene svever opp", "Boblerne svæver op",
                                   "Kuplat leijuvat ylös", "Die Blasen schweben hoch", "The bubbles float up")),
        ("vivvi_blows_bubbles", T("Vivvi blåser bubblor", "Vivvi blåser bobler", "Vivvi puster bobler",
                                  "Vivvi puhaltaa kuplia", "Vivvi macht Seifenblasen", "Vivvi blows bubbles")),
    ])
    + _variants("gukko_walk", "tumsarna", [
        ("gukko_goes_for_a_walk", T("Gukko går på promenad", "Gukko går tur", "Gukko går en tur",
                                    "Gukko lähtee kävelylle", "Gukko geht spazieren", "Gukko goes for a walk")),
        ("over_the_hill", T("Över kullen", "Over bakken", "Over bakken", "Mäen yli", "Über den Hügel",
                            "Over the hill")),
        ("gukko_and_the_butterfly", T("Gukko och fjärilen", "Gukko og sommerfuglen", "Gukko og sommerfuglen",
                                      "Gukko ja perhonen", "Gukko und der Schmetterling",
                                      "Gukko and the butterfly")),
        ("step_by_step", T("Steg för steg", "Skritt for skritt", "Skridt for skridt", "Askel askeleelta",
                           "Schritt für Schritt", "Step by step")),
    ])
    + _variants("fimma_stars", "tumsarna", [
        ("fimma_and_the_stars", T("Fimma och stjärnorna", "Fimma og stjernene", "Fimma og stjernerne",
                                  "Fimma ja tähdet", "Fimma und die Sterne", "Fimma and the stars")),
        ("the_stars_are_shining", T("Stjärnorna lyser", "Stjernene lyser", "Stjernerne lyser",
                                    "Tähdet loistavat", "Die Sterne leuchten", "The stars are shining")),
        ("the_moon_is_up", T("Månen är uppe", "Månen er oppe", "Månen er oppe", "Kuu on taivaalla",
                             "Der Mond scheint", "The moon is up")),
        ("fimma_at_night", T("Fimma på natten", "Fimma om natten", "Fimma om natten", "Fimma yöllä",
                             "Fimma in der Nacht", "Fimma at night")),
        ("time_for_bed", T("Dags att sova", "På tide å sove", "Tid til at sove", "On aika nukkua",
                           "Zeit zum Schlafen", "Time for bed")),
    ])
    + _variants("moppi_dance", "tumsarna", [
        ("moppi_dances", T("Moppi dansar", "Moppi danser", "Moppi danser", "Moppi tanssii", "Moppi tanzt",
                           "Moppi dances")),
        ("dance_with_moppi", T("Dansa med Moppi", "Dans med Moppi", "Dans med Moppi", "Tanssi Mopin kanssa",
                               "Tanz mit Moppi", "Dance with Moppi")),
        ("music_and_notes", T("Musik och noter", "Musikk og noter", "Musik og noder", "Musiikkia ja nuotteja",
                              "Musik und Noten", "Music and notes")),
        ("moppi_wiggles_the_ears", T("Moppi viftar med öronen", "Moppi vifter med ørene",
                                     "Moppi vifter med ørerne", "Moppi heiluttaa korviaan",
                                     "Moppi wackelt mit den Ohren", "Moppi wiggles both ears")),
        ("a_happy_dance", T("En glad dans", "En glad dans", "En glad dans", "Iloinen tanssi",
                            "Ein fröhlicher Tanz", "A happy dance")),
    ])
    + _variants("tumsarna_hello", "tumsarna", [
        ("here_are_the_tumsarna", T("Här är Tumsarna", "Her er Tumsarna", "Her er Tumsarna",
                                    "Täällä ovat Tumsarna", "Hier sind die Tumsarna", "Here are the Tumsarna")),
        ("peekaboo", T("Tittut", "Titt-tei", "Borte-tit", "Kukkuu", "Kuckuck", "Peekaboo")),
        ("behind_the_hill", T("Bakom kullen", "Bak bakken", "Bag bakken", "Mäen takana", "Hinter dem Hügel",
                              "Behind the hill")),
        ("all_the_friends", T("Alla vännerna", "Alle vennene", "Alle vennerne", "Kaikki ystävät",
                              "Alle Freunde", "All the friends")),
    ])
    + _variants("flakko_rolls", "flakko", [
        ("flakko_rolls", T("Flakko rullar", "Flakko ruller", "Flakko ruller", "Flakko kierii", "Flakko rollt",
                           "Flakko rolls")),
        ("round_and_round", T("Runt runt runt", "Rundt og rundt", "Rundt og rundt", "Ympäri ja ympäri",
                              "Immer rundherum", "Round and round")),
    ])
    + _variants("flakko_morning", "flakko", [
        ("flakko_wakes_up", T("Flakko vaknar", "Flakko våkner", "Flakko vågner", "Flakko herää",
                              "Flakko wacht auf", "Flakko wakes up")),
    ])
    + _variants("ruddelo_butterflies", "ruddelo", [
        ("butterflies_in_the_garden", T("Fjärilar i trädgården", "Sommerfugler i hagen", "Sommerfugle i haven",
                                        "Perhosia puutarhassa", "Schmetterlinge im Garten",
                                        "Butterflies in the garden")),
        ("gukko_in_the_garden", T("Gukko i trädgården", "Gukko i hagen", "Gukko i haven", "Gukko puutarhassa",
                                  "Gukko im Garten", "Gukko in the garden")),
    ])
    + _variants("vintrup_flowers", "vintrup", [
        ("nannas_flowers", T("Nannas blommor", "Nannas blomster", "Nannas blomster", "Nannan kukat",
                             "Nannas Blumen", "Nanna's flowers")),
        ("the_flower_meadow", T("Blomsterängen", "Blomsterenga", "Blomsterengen", "Kukkaniitty",
                                "Die Blumenwiese", "The flower meadow")),
    ])
    + _variants("hubbe_beach", "hubbe", [
        ("fimma_at_the_beach", T("Fimma på stranden", "Fimma på stranden", "Fimma på stranden",
                                 "Fimma rannalla", "Fimma am Strand", "Fimma at the beach")),
        ("the_waves", T("Vågorna", "Bølgene", "Bølgerne", "Aallot", "Die Wellen", "The waves")),
    ])
    + _variants("christmas_snow", "christmas", [
        ("it_is_snowing", T("Det snöar", "Det snør", "Det sner", "Sataa lunta", "Es schneit", "It is snowing")),
        ("snowflakes", T("Snöflingor", "Snøfnugg", "Snefnug", "Lumihiutaleet", "Schneeflocken", "Snowflakes")),
    ])
    + _variants("christmas_tree", "christmas", [
        ("the_christmas_tree", T("Julgranen", "Juletreet", "Juletræet", "Joulukuusi", "Der Weihnachtsbaum",
                                 "The Christmas tree")),
    ])
)

SONGS = [
    Song("tumsarna_song", "tumsarna", "tumsarna_song", ["pimmi", "tullo"],
         T("Tumsarnas sång", "Tumsarnas sang", "Tumsarnas sang", "Tumsarnan laulu", "Das Lied der Tumsarna",
           "The Tumsarna song")),
    Song("hopping_song", "tumsarna", "hopping_song", ["pimmi"],
         T("Hoppvisan", "Hoppevisa", "Hoppevisen", "Hyppylaulu", "Das Hüpflied", "The hopping song")),
    Song("lullaby_for_fimma", "tumsarna", "lullaby_for_fimma", ["fimma"],
         T("Vaggvisa för Fimma", "Vuggevise for Fimma", "Vuggevise for Fimma", "Tuutulaulu Fimmalle",
           "Schlaflied für Fimma", "Lullaby for Fimma")),
    # The garden brand's song: every brand page has videos, books and songs.
    Song("raindrops", "ruddelo", "raindrops", ["vivvi"],
         T("Regndroppar", "Regndråper", "Regndråber", "Sadepisarat", "Regentropfen", "Raindrops")),
    Song("flakkos_rolling_song", "flakko", "flakkos_rolling_song", ["flakko"],
         T("Flakkos rullvisa", "Flakkos rullevise", "Flakkos rullevise", "Flakon kierimislaulu",
           "Flakkos Kullerlied", "Flakko's rolling song")),
    Song("sunshine_song", "hubbe", "sunshine_song", ["fimma"],
         T("Solskensvisan", "Solskinnsvisa", "Solskinsvisen", "Aurinkolaulu", "Das Sonnenscheinlied",
           "The sunshine song")),
    Song("flower_waltz", "vintrup", "flower_waltz", ["nanna"],
         T("Blomstervalsen", "Blomstervalsen", "Blomstervalsen", "Kukkavalssi", "Der Blumenwalzer",
           "The flower waltz")),
    Song("snowflake_song", "christmas", "snowflake_song", ["moppi"],
         T("Snöflingans sång", "Snøfnuggets sang", "Snefnuggets sang", "Lumihiutaleen laulu",
           "Das Schneeflockenlied", "The snowflake song")),
]

BOOKS = [
    Book("pimmi_goes_to_sleep", "tumsarna", ["pimmi"],
         T("Pimmi ska sova", "Pimmi skal sove", "Pimmi skal sove", "Pimmi menee nukkumaan", "Pimmi geht schlafen",
           "Pimmi goes to sleep"), sign_pages=3),
    Book("tullo_bakes", "tumsarna", ["tullo"],
         T("Tullo bakar", "Tullo baker", "Tullo bager", "Tullo leipoo", "Tullo backt", "Tullo bakes")),
    Book("the_little_garden", "ruddelo", ["gukko"],
         T("Den lilla trädgården", "Den lille hagen", "Den lille have", "Pieni puutarha", "Der kleine Garten",
           "The little garden")),
    Book("nanna_picks_flowers", "vintrup", ["nanna"],
         T("Nanna plockar blommor", "Nanna plukker blomster", "Nanna plukker blomster", "Nanna poimii kukkia",
           "Nanna pflückt Blumen", "Nanna picks flowers")),
    Book("a_day_at_the_beach", "hubbe", ["fimma"],
         T("En dag på stranden", "En dag på stranden", "En dag på stranden", "Päivä rannalla",
           "Ein Tag am Strand", "A day at the beach")),
    Book("the_christmas_present", "christmas", ["moppi"],
         T("Julklappen", "Julegaven", "Julegaven", "Joululahja", "Das Weihnachtsgeschenk",
           "The Christmas present")),
    # Flakko's book, so that every brand page has videos, books and songs.
    Book("flakko_rolls_home", "flakko", ["flakko"],
         T("Flakko rullar hem", "Flakko ruller hjem", "Flakko ruller hjem", "Flakko kierii kotiin",
           "Flakko rollt nach Hause", "Flakko rolls home")),
]

# Test content: listed only in the developer browse mode (videos) or by the debug brand list.
DEBUG_VIDEO = Video("test_pattern", DEBUG_BRAND, "test_pattern",
                    T("Testbild", "Testbilde", "Testbillede", "Testikuva", "Testbild", "Test pattern"))
DEBUG_SONG = Song("test_scale", DEBUG_BRAND, "test_scale", [],
                  T("Testskala", "Testskala", "Testskala", "Testiasteikko", "Testtonleiter", "Test scale"))
DEBUG_BOOK = Book("test_book", DEBUG_BRAND, [],
                  T("Testbok", "Testbok", "Testbog", "Testikirja", "Testbuch", "Test book"))

# A book delivered as one video (the book player's folder): three clips, one page each.
VIDEO_BOOK = ("a_day_with_the_tumsarna", ["pimmi_hops", "gukko_walk", "fimma_stars"],
              T("En dag med Tumsarna", "En dag med Tumsarna", "En dag med Tumsarna", "Päivä Tumsarnan kanssa",
                "Ein Tag mit den Tumsarna", "A day with the Tumsarna"))

PLAYLISTS = [
    ["pimmi_hops", "tullo_and_nanna_play_ball", "vivvi_and_the_bubbles", "gukko_goes_for_a_walk", "moppi_dances",
     "here_are_the_tumsarna"],
    ["flakko_rolls", "flakko_wakes_up", "butterflies_in_the_garden", "nannas_flowers", "fimma_at_the_beach"],
    ["fimma_and_the_stars", "it_is_snowing", "the_christmas_tree", "a_happy_dance", "time_for_bed"],
]

CREDITS = {
    "VIDEO": {"swedish": "Bild! ljud och röster: Tumsapps demoverkstad",
              "english": "Pictures! sound and voices: the Tumsapp demo workshop",
              "german": "Bild! Ton und Stimmen: Tumsapp-Demowerkstatt",
              "danish": "Billeder! lyd og stemmer: Tumsapps demoværksted",
              "norwegian": "Bilder! lyd og stemmer: Tumsapps demoverksted"},
    "MUSIC": {"swedish": "Musik och arrangemang: Tumsapps demoverkstad",
              "english": "Music and arrangement: the Tumsapp demo workshop",
              "german": "Musik und Arrangement: Tumsapp-Demowerkstatt",
              "danish": "Musik og arrangement: Tumsapps demoværksted",
              "norwegian": "Musikk og arrangement: Tumsapps demoverksted"},
    "BOOK": {"swedish": "Text och bild: Tumsapps demoverkstad",
             "english": "Words and pictures: the Tumsapp demo workshop",
             "german": "Text und Bild: Tumsapp-Demowerkstatt",
             "danish": "Tekst og billeder: Tumsapps demoværksted",
             "norwegian": "Tekst og bilder: Tumsapps demoverksted"},
}

# The remote notice: a greeting, the new items, and content switched on remotely.
GREETING = {
    "swedish": "Hej! Nu finns det nya filmer, böcker och sånger hos Tumsarna. Titta efter den gula stjärnan!",
    "english": "Hello! There are new films, books and songs with the Tumsarna. Look for the yellow star!",
    "german": "Hallo! Bei den Tumsarna gibt es neue Filme, Bücher und Lieder. Achte auf den gelben Stern!",
    "danish": "Hej! Nu er der nye film, bøger og sange hos Tumsarna. Kig efter den gule stjerne!",
    "norwegian": "Hei! Nå er det nye filmer, bøker og sanger hos Tumsarna. Se etter den gule stjerna!",
}
NEW_VIDEOS = ["flakko_wakes_up", "it_is_snowing", "the_christmas_tree"]
NEW_BOOKS = ["the_christmas_present"]
NEW_SONGS = ["snowflake_song"]
UNLOCKED = ["SnowmanGame"]

# Spotlight slots: (type, target brand, picture scene, characters, caption per language).
SPOTLIGHT = [
    ("Category", "tumsarna", "hill", ["pimmi", "tullo", "nanna", "vivvi", "gukko", "fimma"],
     {"swedish": "Träffa Tumsarna", "english": "Meet the Tumsarna", "german": "Triff die Tumsarna",
      "danish": "Mød Tumsarna", "norwegian": "Møt Tumsarna"}),
    ("Category", "christmas", "snow", ["gukko", "moppi"],
     {"swedish": "God jul", "english": "Merry Christmas", "german": "Frohe Weihnachten",
      "danish": "Glædelig jul", "norwegian": "God jul"}),
    ("Books", "", "field", ["nanna"],
     {"swedish": "Läs en bok", "english": "Read a book", "german": "Lies ein Buch", "danish": "Læs en bog",
      "norwegian": "Les en bok"}),
    ("Game", "", "stage", ["moppi", "flakko"],
     {"swedish": "Kom och spela", "english": "Come and play", "german": "Komm und spiel",
      "danish": "Kom og leg", "norwegian": "Kom og lek"}),
]


# --- the text formats ---------------------------------------------------------------------------

def description(item_type, brand, title, folder, extra=()):
    """One line: every title key, the kind, the brand and the credits, with a trailing comma."""
    entries = [key + title[lang] for key, lang in TITLE_KEYS]
    entries += [f"type:{item_type}", f"brand:{brand}", f"credits:{CREDITS[item_type][folder]}"]
    entries += list(extra)
    return ",".join(entries) + ",\n"


def brand_list(videos=(), books=(), music=()):
    sections = []
    for key, names in (("videos:", videos), ("books:", books), ("music:", music)):
        if names:
            sections.append(key + ":".join(names))
    return ",".join(sections) + "\n"


def playlist(names):
    return "playlist:" + "*".join(f"Videos/{n}.mp4" for n in names) + "\n"


def notice(folder):
    entries = [GREETING[folder],
               "videos: " + " ".join(n + ".mp4" for n in NEW_VIDEOS),
               "books: " + " ".join(n + ".book" for n in NEW_BOOKS),
               "music: " + " ".join(n + ".wav" for n in NEW_SONGS),
               "unlocked: " + " ".join(UNLOCKED)]
    return ";".join(entries) + "\n"


def remote_config(folder):
    return (f"language:{folder},store:demo,notice_check_hours:24,tv_playlists:{len(PLAYLISTS)},"
            f"spotlight_slots:{len(SPOTLIGHT)},\n")


def spotlight_description(kind, target):
    return f"type:{kind};path:{target}\n" if target else f"type:{kind}\n"


def check():
    """The texts must survive the readers' plain substring rules; fail early if they would not."""
    problems = []
    all_titles = [(v.name, v.title) for v in VIDEOS] + [(s.name, s.title) for s in SONGS]
    all_titles += [(b.name, b.title) for b in BOOKS]
    for name, title in all_titles:
        for lang, text in title.items():
            if "," in text or ":" in text or "brand" in text.lower():
                problems.append(f"{name}/{lang}: title {text!r} would be cut or misread")
    for kind_names, ext in ((NEW_VIDEOS, ".mp4"), (NEW_BOOKS, ".book"), (NEW_SONGS, ".wav")):
        pool = {v.name for v in VIDEOS} | {s.name for s in SONGS} | {b.name for b in BOOKS}
        for n in kind_names:
            if n not in pool:
                problems.append(f"new item {n} is not in the store")
            clash = [o for o in pool if o != n and (n + ext) in (o + ext)]
            if clash:
                problems.append(f"new item {n} is part of the names {clash}")
    for folder, text in GREETING.items():
        if any(k in text for k in ("videos:", "books:", "music:", "unlocked:")):
            problems.append(f"greeting of {folder} contains a notice key")
    names = [v.name for v in VIDEOS]
    if len(set(names)) != len(names):
        problems.append("two videos share a name")
    if problems:
        raise ValueError("; ".join(problems))
