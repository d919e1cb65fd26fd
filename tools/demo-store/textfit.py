"""Fitting titles into pictures: glyph advances read from the font file itself.

The thumbnails carry their title in the house font. To choose a font size and a line break that
really fit, we read the advance widths from the TrueType file (cmap format 4 and hmtx, with the
standard library only) instead of guessing; kerning is left out, which errs on the narrow side
by a pixel or two, so the fit keeps a small margin.
"""
import struct
import subprocess
from functools import lru_cache

FAMILY = "Andika"
FALLBACK = "DejaVu Sans"


def _font_file(pattern):
    try:
        out = subprocess.run(["fc-match", "-f", "%{file}", pattern], check=True, capture_output=True, text=True)
        return out.stdout.strip() or None
    except (OSError, subprocess.CalledProcessError):
        return None


class FontMetrics:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        num_tables = struct.unpack_from(">H", self.data, 4)[0]
        self.tables = {}
        for i in range(num_tables):
            tag, _sum, offset, length = struct.unpack_from(">4sIII", self.data, 12 + 16 * i)
            self.tables[tag.decode("latin-1")] = (offset, length)
        head = self.tables["head"][0]
        self.units_per_em = struct.unpack_from(">H", self.data, head + 18)[0]
        hhea = self.tables["hhea"][0]
        self.num_hmetrics = struct.unpack_from(">H", self.data, hhea + 34)[0]
        self.cmap = self._read_cmap()

    def _read_cmap(self):
        base = self.tables["cmap"][0]
        count = struct.unpack_from(">H", self.data, base + 2)[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack_from(">HHI", self.data, base + 4 + 8 * i)
            sub = base + offset
            if platform == 3 and encoding == 1 and struct.unpack_from(">H", self.data, sub)[0] == 4:
                return self._format4(sub)
        raise ValueError("no Unicode BMP cmap")

    def _format4(self, sub):
        seg_x2 = struct.unpack_from(">H", self.data, sub + 6)[0]
        n = seg_x2 // 2
        ends = struct.unpack_from(f">{n}H", self.data, sub + 14)
        starts = struct.unpack_from(f">{n}H", self.data, sub + 16 + seg_x2)
        deltas = struct.unpack_from(f">{n}h", self.data, sub + 16 + 2 * seg_x2)
        range_base = sub + 16 + 3 * seg_x2
        ranges = struct.unpack_from(f">{n}H", self.data, range_base)
        table = {}
        for i in range(n):
            for code in range(starts[i], ends[i] + 1):
                if code == 0xFFFF:
                    continue
                if ranges[i] == 0:
                    glyph = (code + deltas[i]) & 0xFFFF
                else:
                    at = range_base + 2 * i + ranges[i] + 2 * (code - starts[i])
                    glyph = struct.unpack_from(">H", self.data, at)[0]
                    if glyph:
                        glyph = (glyph + deltas[i]) & 0xFFFF
                table[code] = glyph
        return table

    def advance(self, glyph):
        hmtx = self.tables["hmtx"][0]
        index = min(glyph, self.num_hmetrics - 1)
        return struct.unpack_from(">H", self.data, hmtx + 4 * index)[0]

    def width(self, text, size):
        units = sum(self.advance(self.cmap.get(ord(ch), 0)) for ch in text)
        return units * size / self.units_per_em


@lru_cache(maxsize=None)
def metrics(bold=True):
    for family in (FAMILY, FALLBACK):
        path = _font_file(f"{family}:bold" if bold else family)
        if path and path.lower().endswith(".ttf"):
            try:
                return FontMetrics(path)
            except (OSError, ValueError, KeyError, struct.error):
                continue
    return None


def text_width(text, size, bold=True):
    m = metrics(bold)
    if m is None:
        return len(text) * size * 0.56
    return m.width(text, size)


def fit(text, max_width, sizes, max_lines=2, bold=True):
    """The largest size (from `sizes`, largest first) at which the text fits in at most
    `max_lines` lines, and those lines; lines are broken at spaces, as evenly as possible."""
    words = text.split()
    for size in sizes:
        if text_width(text, size, bold) <= max_width:
            return size, [text]
        if max_lines >= 2 and len(words) > 1:
            best = None
            for cut in range(1, len(words)):
                a, b = " ".join(words[:cut]), " ".join(words[cut:])
                widest = max(text_width(a, size, bold), text_width(b, size, bold))
                if widest <= max_width and (best is None or widest < best[0]):
                    best = (widest, [a, b])
            if best:
                return size, best[1]
    size = sizes[-1]
    if len(words) > 1 and max_lines >= 2:
        cut = max(1, len(words) // 2)
        return size, [" ".join(words[:cut]), " ".join(words[cut:])]
    return size, [text]
