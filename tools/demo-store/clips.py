"""The distinct demo clips: what moves where, who speaks when, and what they say.

Each clip is 7 seconds of picture (the same in every language) with a tune and spoken lines in
the five content languages. Several store videos may share one clip under different names.
"""
from video import Actor, Clip, Line, Prop, glide, hop, loop_x, sway


def L(sv, en, de, da, nb):
    return {"swedish": sv, "english": en, "german": de, "danish": da, "norwegian": nb}


def _clouds(y1=30, y2=72):
    return [Prop("cloud", 50, loop_x(16, 860, 120), str(y1)), Prop("cloud", 36, loop_x(11, 860, 560), str(y2))]


def _sun(x=520, y=16, size=90):
    return Prop("sun", size, str(x), str(y), spin="t*0.35")


CLIPS = {}


def _add(clip):
    CLIPS[clip.name] = clip


_add(Clip(
    "pimmi_hops", "meadow",
    actors=[Actor("pimmi", 120, x=sway(320, 120, 7), y=hop(250, 70, 0.8), rock="0.08*sin(2*PI*t/0.8)",
                  look="sin(t*1.3)", blink=0.4)],
    props=[_sun()] + _clouds(),
    lines=[Line(0, 0.5, 3.2, L("Hej! Jag heter Pimmi. Hoppa med mig!", "Hi! I am Pimmi. Hop with me!",
                               "Hallo! Ich bin Pimmi. Hüpf mit mir!", "Hej! Jeg hedder Pimmi. Hop med mig!",
                               "Hei! Jeg heter Pimmi. Hopp med meg!"))],
    tune="hopping_song"))

# The ball flies back and forth between Tullo (left) and Nanna (right); both watch it.
_BALL_X = "320-150*cos(2*PI*t/2.4)"
_add(Clip(
    "tullo_nanna_ball", "meadow",
    thumb=[("ball", 34, 0.45, 0.06)],
    actors=[Actor("tullo", 130, x="170", y=hop(235, 12, 1.2), rock="0.05*sin(2*PI*t/2.4)",
                  look="-cos(2*PI*t/2.4)*0.8+0.2", blink=0.0),
            Actor("nanna", 130, x="470", y=hop(235, 12, 1.2, 0.6), rock="-0.05*sin(2*PI*t/2.4)",
                  look="-cos(2*PI*t/2.4)*0.8-0.2", blink=1.7)],
    props=[_sun(40, 16, 80)] + _clouds(40, 90)
    + [Prop("ball", 40, f"({_BALL_X})-20", "150-90*abs(sin(PI*t/1.2))", spin="t*4")],
    lines=[Line(0, 0.4, 2.4, L("Här kommer bollen, Nanna!", "Here comes the ball, Nanna!",
                               "Hier kommt der Ball, Nanna!", "Her kommer bolden, Nanna!",
                               "Her kommer ballen, Nanna!")),
           Line(1, 3.4, 2.2, L("Tack, Tullo! Fånga!", "Thank you, Tullo! Catch!", "Danke, Tullo! Fang!",
                               "Tak, Tullo! Grib!", "Takk, Tullo! Ta imot!"))],
    tune="tumsarna_song"))

_add(Clip(
    "vivvi_bubbles", "hill",
    thumb=[("bubble", 30, 0.66, 0.12), ("bubble", 22, 0.8, 0.38), ("bubble", 40, 0.08, 0.2)],
    actors=[Actor("vivvi", 110, x=sway(200, 20, 3), y=hop(262, 8, 1.5), rock="0.06*sin(2*PI*t/3)",
                  look="0.7", look_y="-0.8", blink=0.9)],
    props=[_sun()] + [Prop("bubble", s, f"240+{k * 58}+14*sin(t*1.7+{k})-{s // 2}",
                           f"250-mod(t*42+{k * 53},300)", enable="")
                      for k, s in enumerate((30, 44, 24, 38, 52, 28))],
    lines=[Line(0, 0.8, 2.8, L("Titta, så många bubblor!", "Look, so many bubbles!",
                               "Schau mal, so viele Seifenblasen!", "Se, så mange bobler!",
                               "Se, så mange bobler!"))],
    tune="raindrops"))

_add(Clip(
    "gukko_walk", "meadow",
    thumb=[("butterfly", 40, 0.7, 0.3)], thumb_cx=0.42,
    actors=[Actor("gukko", 110, x=glide(90, 550, 0.3, 6.7), y=hop(262, 9, 0.45),
                  rock="0.07*sin(2*PI*t/0.9)", look="0.6", blink=0.2)],
    props=[_sun()] + _clouds() + [Prop("butterfly", 34, "360+160*sin(t*0.9)", "120+30*sin(t*1.9)",
                                       spin="0.25*sin(t*9)")],
    lines=[Line(0, 1.0, 2.8, L("Jag går en liten promenad.", "I am going for a little walk.",
                               "Ich mache einen kleinen Spaziergang.", "Jeg går en lille tur.",
                               "Jeg går en liten tur."))],
    tune="sunshine_song"))

_add(Clip(
    "fimma_stars", "night",
    thumb=[("star", 22, 0.12, 0.12), ("star", 18, 0.25, 0.4), ("star", 20, 0.72, 0.34)],
    actors=[Actor("fimma", 110, x=sway(300, 60, 7), y=sway(190, 12, 2.5), rock="0.1*sin(2*PI*t/3.5)",
                  look="sin(t*0.8)", look_y="-0.6", blink=1.2)],
    props=[Prop("star", s, str(x), str(y), enable=f"gt(sin(t*2.6+{k * 1.3}),-0.35)")
           for k, (x, y, s) in enumerate(((60, 40, 26), (170, 90, 20), (250, 30, 24), (420, 70, 22),
                                          (560, 130, 18), (110, 160, 16)))],
    lines=[Line(0, 1.0, 3.2, L("God natt, alla små stjärnor.", "Good night, all you little stars.",
                               "Gute Nacht, ihr kleinen Sterne.", "Godnat, alle små stjerner.",
                               "God natt, alle små stjerner."))],
    tune="lullaby_for_fimma"))

_add(Clip(
    "moppi_dance", "stage",
    thumb=[("note", 30, 0.06, 0.3), ("note", 26, 0.85, 0.36)],
    actors=[Actor("moppi", 130, x=sway(320, 70, 2.0), y=hop(232, 26, 0.5), rock="0.2*sin(2*PI*t/1.0)",
                  look="sin(2*PI*t/2.0)", blink=0.6)],
    props=[Prop("note", s, f"{x}+12*sin(t*2+{k})", f"300-mod(t*55+{k * 70},300)")
           for k, (x, s) in enumerate(((90, 34), (200, 28), (430, 36), (540, 30)))],
    lines=[Line(0, 0.5, 2.4, L("Musik! Nu dansar vi!", "Music! Let's dance!", "Musik! Jetzt tanzen wir!",
                               "Musik! Nu danser vi!", "Musikk! Nå danser vi!"))],
    tune="hopping_song"))

# The friends peek up one after another from behind the front hill.
_PEEK = [("pimmi", 120, 0.2), ("tullo", 250, 0.6), ("vivvi", 390, 1.0), ("gukko", 520, 1.4)]
_add(Clip(
    "tumsarna_hello", "hill",
    actors=[Actor(w, 100, x=str(x), y=f"({glide(400, 205, t0, t0 + 0.9)})-10*abs(sin(PI*(t-{t0 + 1})/0.7))"
                  f"*gt(t,{t0 + 1})", rock=f"0.06*sin(2*PI*(t+{t0})/1.4)", look=f"sin(t*1.1+{t0})", blink=t0)
            for w, x, t0 in _PEEK],
    props=_clouds() + [Prop("front_hill", 170, "0", "190", front=True)],
    lines=[Line(0, 1.6, 1.4, L("Hej hej!", "Hello hello!", "Hallo hallo!", "Hej hej!", "Hei hei!")),
           Line(3, 3.6, 2.0, L("Vi är Tumsarna!", "We are the Tumsarna!", "Wir sind die Tumsarna!",
                               "Vi er Tumsarna!", "Vi er Tumsarna!"))],
    tune="tumsarna_song"))

_add(Clip(
    "flakko_rolls", "meadow",
    actors=[Actor("flakko", 90, x="-90+t*118", y=hop(268, 10, 0.9), rock="t*2.1", look="0.8", blink=0.3)],
    props=[_sun()] + _clouds(),
    lines=[Line(0, 0.8, 2.6, L("Jag rullar runt! Wiii!", "I am rolling around! Wheee!", "Ich rolle herum! Hui!",
                               "Jeg ruller rundt! Wiii!", "Jeg ruller rundt! Wiii!"))],
    tune="flakkos_rolling_song"))

_add(Clip(
    "flakko_morning", "meadow",
    thumb=[("cloud", 26, 0.06, 0.1)],
    actors=[Actor("flakko", 110, x="320", y=f"258+({hop(0, 22, 0.7)})*gt(t,3.0)",
                  rock="0.04*sin(2*PI*t/2.2)", look="0.5", look_y="-0.7", blink=0.5, asleep_until=2.6)],
    props=[Prop("sun", 100, "480", glide(300, 24, 0.0, 3.0), spin="t*0.3")] + _clouds(40, 100),
    lines=[Line(0, 3.1, 2.2, L("God morgon, solen!", "Good morning, sun!", "Guten Morgen, Sonne!",
                               "Godmorgen, sol!", "God morgen, sol!"))],
    tune="sunshine_song"))

_add(Clip(
    "ruddelo_butterflies", "garden",
    thumb=[("butterfly", 40, 0.08, 0.1), ("butterfly2", 34, 0.72, 0.2)],
    actors=[Actor("gukko", 110, x=sway(300, 30, 5), y=hop(270, 6, 1.8), rock="0.05*sin(2*PI*t/2.5)",
                  look="sin(t*0.9)", look_y="-0.7", blink=0.8)],
    props=[Prop("butterfly", 40, "300+220*sin(t*0.9)", "100+40*sin(t*1.7)", spin="0.3*sin(t*10)"),
           Prop("butterfly2", 34, "300+180*sin(t*1.1+2)", "150+30*sin(t*2.1+1)", spin="0.3*sin(t*11+1)")],
    lines=[Line(0, 1.0, 3.0, L("Fjärilarna dansar i trädgården.", "The butterflies dance in the garden.",
                               "Die Schmetterlinge tanzen im Garten.", "Sommerfuglene danser i haven.",
                               "Sommerfuglene danser i hagen."))],
    tune="flower_waltz"))

_add(Clip(
    "vintrup_flowers", "field",
    thumb=[("butterfly2", 34, 0.74, 0.3)], thumb_cx=0.42,
    actors=[Actor("nanna", 130, x=sway(300, 40, 6), y="240", rock="0.09*sin(2*PI*t/2.4)", look="0.4*sin(t)",
                  look_y="0.3", blink=0.3)],
    props=_clouds(36, 80) + [Prop("butterfly2", 34, "420+120*sin(t*0.8)", "130+30*sin(t*1.6)",
                                  spin="0.3*sin(t*9)")],
    lines=[Line(0, 0.8, 3.0, L("Mm, vad blommorna doftar gott!", "Mmm, the flowers smell so nice!",
                               "Mmm, die Blumen duften so gut!", "Mmm, hvor blomsterne dufter dejligt!",
                               "Mmm, så godt blomstene dufter!"))],
    tune="flower_waltz"))

_add(Clip(
    "hubbe_beach", "beach",
    thumb=[("cloud", 26, 0.06, 0.08)],
    actors=[Actor("fimma", 100, x=sway(320, 150, 7), y=hop(262, 40, 0.9), rock="0.1*sin(2*PI*t/0.9)",
                  look="cos(2*PI*t/7)", blink=1.0)],
    props=[_sun(40, 10, 80), Prop("waves", 30, "-mod(t*36,640)", "250")],
    lines=[Line(0, 1.0, 2.6, L("Vågorna kommer och går.", "The waves come and go.",
                               "Die Wellen kommen und gehen.", "Bølgerne kommer og går.",
                               "Bølgene kommer og går."))],
    tune="raindrops"))

_add(Clip(
    "christmas_snow", "snow",
    thumb=[("snow", 200, 0.0, 0.0)],
    actors=[Actor("gukko", 100, x=sway(220, 18, 4), y=hop(272, 6, 1.6), rock="0.06*sin(2*PI*t/2)",
                  look="0.3", look_y="-1", blink=0.2),
            Actor("moppi", 110, x=sway(440, 18, 4, 2), y=hop(268, 6, 1.6, 0.8), rock="-0.06*sin(2*PI*t/2)",
                  look="-0.3", look_y="-1", blink=1.9)],
    props=[Prop("snow", 360, "0", "mod(t*38,360)-360", front=True),
           Prop("snow", 360, "0", "mod(t*38,360)", front=True)],
    lines=[Line(1, 0.8, 2.8, L("Det snöar! Titta, snöflingor!", "It is snowing! Look, snowflakes!",
                               "Es schneit! Schau, Schneeflocken!", "Det sner! Se, snefnug!",
                               "Det snør! Se, snøfnugg!"))],
    tune="snowflake_song"))

_add(Clip(
    "christmas_tree", "snow",
    thumb=[("tree", 150, 0.6, 0.0), ("present", 40, 0.84, 0.5)], thumb_cx=0.3,
    actors=[Actor("pimmi", 100, x="190", y=hop(272, 16, 0.7), rock="0.07*sin(2*PI*t/1.4)", look="0.8",
                  look_y="-0.4", blink=0.7)],
    props=[Prop("tree", 230, "330", "70"), Prop("lights_a", 230, "330", "70", enable="lt(mod(t,1),0.5)"),
           Prop("lights_b", 230, "330", "70", enable="gte(mod(t,1),0.5)"), Prop("present", 56, "520", "248"),
           Prop("snow", 360, "0", "mod(t*24,360)-360", front=True),
           Prop("snow", 360, "0", "mod(t*24,360)", front=True)],
    lines=[Line(0, 1.0, 2.2, L("God jul, allihop!", "Merry Christmas, everyone!", "Frohe Weihnachten, ihr alle!",
                               "Glædelig jul, alle sammen!", "God jul, alle sammen!"))],
    tune="snowflake_song"))

# Test content: a test card with a sweeping ball and a beep every second.
TEST_CLIP = Clip(
    "test_pattern", "testcard", actors=[],
    props=[Prop("ball", 48, "mod(t*128,640)-24", "156")], lines=[], tune="", duration=5.0)


# Sign clips of the first book: a signer on pure green (keyed out by the player), hands moving.
def _sign_clip(page, hands):
    return Clip(f"sign_{page}", "green",
                actors=[Actor("nanna", 200, x="320", y="250", rock="0.03*sin(2*PI*t/2)", look="0", blink=0.8)],
                props=[Prop("hand", 46, hx, hy, front=True) for hx, hy in hands],
                lines=[Line(0, 0.4, 3.2, {})], tune="", duration=4.0)


SIGN_CLIPS = [
    _sign_clip(1, [("180+40*cos(t*3)", "200+40*sin(t*3)"), ("414-40*cos(t*3)", "200+40*sin(t*3)")]),
    _sign_clip(2, [("200", "210+60*sin(t*4)"), ("394", "210-60*sin(t*4)")]),
    _sign_clip(3, [("190+60*sin(t*5)", "170"), ("404+60*sin(t*5)", "230+20*sin(t*2.5)")]),
]
