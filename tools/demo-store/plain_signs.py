"""Sign clips filmed without a green screen: the second signed book of the demo store.

Nanna signs "Tullo bakes" standing on the little stage (not keyed: the reader shows these in its
plain video screen). One clip per page after the cover, silent like the green ones, at
SignVideos/<lang>/tullo_bakes_<page>.mp4 — the paths the book package lists.
"""
from video import Actor, Clip, Line, Prop

BOOK = "tullo_bakes"


def _plain_clip(page, hands):
    return Clip(f"plain_sign_{page}", "stage",
                actors=[Actor("nanna", 190, x="320", y="250", rock="0.04*sin(2*PI*t/1.6)", look="0", blink=0.5)],
                props=[Prop("hand", 46, hx, hy, front=True) for hx, hy in hands],
                lines=[Line(0, 0.3, 3.4, {})], tune="", duration=4.0)


CLIPS = [
    _plain_clip(1, [("170+30*sin(t*4)", "190"), ("424-30*sin(t*4)", "190")]),
    _plain_clip(2, [("190+50*cos(t*3)", "180+30*sin(t*3)"), ("404", "230-40*sin(t*5)")]),
    _plain_clip(3, [("180", "170+50*sin(t*4)"), ("414", "170+50*cos(t*4)")]),
]


def signs_of(book):
    """(pages with a sign clip, filmed before a green screen) of a book."""
    if book.name == BOOK:
        return len(CLIPS), False
    return book.sign_pages, True


def place(store, folders):
    for page, clip in enumerate(CLIPS, start=1):
        for folder in folders:
            store.place(store.final_path(clip, "all"), f"SignVideos/{folder}/{BOOK}_{page}.mp4")
