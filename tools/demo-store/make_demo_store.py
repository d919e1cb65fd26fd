#!/usr/bin/env python3
"""Generates the demo content store: the content the app runs on with no settings at all.

It writes, in the store's own key layout and for all five content languages, drawn videos with
spoken lines, songs (two with timed lyrics), book packages (books.py), thumbnails, description files, brand
item lists, TV playlists, notices, remote configuration, spotlight slots, sign clips and a little
test content. The store is built beside the target as "<out>.partial" and renamed into place
when complete, so an interrupted run never leaves a half store; a ".stamp" file in it marks it
complete for the build.

    python3 tools/demo-store/make_demo_store.py                  # into build/demo-store
    python3 tools/demo-store/make_demo_store.py --out DIR -j 4

Needs ffmpeg, sox, espeak-ng, rsvg-convert (librsvg2-bin) and fontconfig; tools/install-deps.sh
installs them. The output is the same on every run (fixed drawings, repeatable sox, bit-exact
ffmpeg muxing).
"""
import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # the build runs us from the source tree; leave no caches in it

import books  # noqa: E402
import catalog  # noqa: E402
import clips  # noqa: E402
import lyrics  # noqa: E402
import music  # noqa: E402
import notices  # noqa: E402
import plain_signs  # noqa: E402
import posters  # noqa: E402
import speech  # noqa: E402
import video  # noqa: E402
from catalog import FOLDER_LANG, FOLDERS, PLATFORMS  # noqa: E402

TOOLS = {"ffmpeg": "ffmpeg", "sox": "sox", "soxi": "sox", "espeak-ng": "espeak-ng",
         "rsvg-convert": "librsvg2-bin", "fc-match": "fontconfig"}


def store_path(root, key):
    """The file of a store key; keys are relative, with no empty or '..' parts."""
    parts = key.split("/")
    if key.startswith("/") or any(p in ("", ".", "..") for p in parts):
        raise ValueError(f"not a store key: {key!r}")
    return os.path.join(root, *parts)


class Builder:
    def __init__(self, out, jobs):
        self.out = os.path.abspath(out)
        self.root = self.out + ".partial"
        self.work = self.out + ".work"
        for d in (self.root, self.work):
            shutil.rmtree(d, ignore_errors=True)
            os.makedirs(d)
        self.pool = ThreadPoolExecutor(max_workers=jobs)
        self.thumbs = {}        # png path in the work tree -> store keys that show it
        self.thumb_docs = []    # (svg text, png path)
        self.thumb_numbers = {}  # size folder -> pictures so far

    # -- helpers ---------------------------------------------------------------------------------
    def w(self, *parts):
        path = os.path.join(self.work, *parts)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return path

    def wdir(self, *parts):
        path = os.path.join(self.work, *parts)
        os.makedirs(path, exist_ok=True)
        return path

    def _dest(self, key):
        path = store_path(self.root, key)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return path

    def text(self, key, content):
        with open(self._dest(key), "w", encoding="utf-8", newline="\n") as f:
            f.write(content)

    def place(self, src, key):
        """Identical files (a clip under several names, a song in every language) share storage."""
        dest = self._dest(key)
        try:
            os.link(src, dest)
        except OSError:
            shutil.copyfile(src, dest)

    def thumb(self, svg, keys, size_tag):
        number = self.thumb_numbers.get(size_tag, 0)
        self.thumb_numbers[size_tag] = number + 1
        png = self.w("thumbs", size_tag, f"{number:05d}.png")
        self.thumb_docs.append((svg, png))
        self.thumbs[png] = list(keys)

    def run(self, label, tasks):
        start = time.monotonic()
        futures = [self.pool.submit(fn, *args) for fn, *args in tasks]
        results = [f.result() for f in futures]
        print(f"  {label}: {len(tasks)} jobs, {time.monotonic() - start:.1f} s", flush=True)
        return results

    # -- the steps -------------------------------------------------------------------------------
    def all_clips(self):
        return list(clips.CLIPS.values()) + [clips.TEST_CLIP] + clips.SIGN_CLIPS + plain_signs.CLIPS

    def picture(self, clip):
        return self.w("pictures", clip.name + ".mp4")

    def render_picture(self, clip):
        video.render_picture(clip, self.wdir("layers", clip.name), self.picture(clip))

    def speech_path(self, clip, i, folder):
        return self.w("speech", f"{clip.name}_{i}_{folder}.wav")

    def render_line(self, clip, i, folder):
        line = clip.lines[i]
        who = clip.actors[line.actor].who
        speech.say(line.text[folder], folder, who, line.length, self.speech_path(clip, i, folder),
                   self.w("speech", "tmp", f"{clip.name}_{i}_{folder}"))

    def song_path(self, tune_name):
        return self.w("audio", f"song_{tune_name}.wav")

    def jingle_path(self, clip):
        return self.w("audio", f"tune_{clip.name}.wav")

    def render_song(self, tune_name):
        music.render(music.TUNES[tune_name], self.song_path(tune_name), self.wdir("audio", "voices"))

    def render_jingle(self, clip):
        music.render(music.TUNES[clip.tune], self.jingle_path(clip), self.wdir("audio", "voices", clip.name),
                     seconds=clip.duration, fade=1.0)

    def mix_path(self, clip, folder):
        return self.w("audio", f"mix_{clip.name}_{folder}.wav")

    def mix_clip(self, clip, folder):
        lines = [(self.speech_path(clip, i, folder), ln.start) for i, ln in enumerate(clip.lines) if ln.text]
        speech.mix(self.jingle_path(clip), lines, clip.duration, self.mix_path(clip, folder))

    def final_path(self, clip, folder):
        return self.w("final", f"{clip.name}_{folder}.mp4")

    def encode_jpegs(self, pngs):
        # One ffmpeg per batch of same-sized pictures: a numbered sequence in, a sequence out.
        folder = os.path.dirname(pngs[0])
        first = int(os.path.basename(pngs[0])[:5])
        subprocess.run(["ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-start_number", str(first),
                        "-framerate", "1", "-i", os.path.join(folder, "%05d.png"), "-frames:v", str(len(pngs)),
                        "-c:v", "mjpeg", "-q:v", "3", "-pix_fmt", "yuvj444p", "-fflags", "+bitexact",
                        "-flags:v", "+bitexact", "-start_number", str(first),
                        os.path.join(folder, "%05d.jpg")], check=True)

    def concat(self, names, folder, out_path):
        listing = self.w("books", f"{folder}.txt")
        with open(listing, "w", encoding="utf-8") as f:
            for n in names:
                f.write(f"file '{self.final_path(clips.CLIPS[n], folder)}'\n")
        subprocess.run(["ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "concat", "-safe", "0", "-i",
                        listing, "-c", "copy", "-movflags", "+faststart", "-map_metadata", "-1",
                        "-fflags", "+bitexact", out_path], check=True)

    # -- the store -------------------------------------------------------------------------------
    def plan_thumbnails(self):
        for v in catalog.VIDEOS:
            clip = clips.CLIPS[v.clip]
            names = list(dict.fromkeys(a.who for a in clip.actors))
            for folder in FOLDERS:
                svg = posters.video_thumbnail(v.title[FOLDER_LANG[folder]], clip.background, names, v.variant,
                                              clip.thumb, clip.thumb_cx)
                self.thumb(svg, [f"Videos/{folder}/{v.name}_thumb.jpg"], "320x200")
        dv = catalog.DEBUG_VIDEO
        self.thumb(posters.test_card(dv.title["en"], 320, 200),
                   [f"Videos/debug/{folder}/{dv.name}_thumb.jpg" for folder in FOLDERS], "320x200")
        for s in catalog.SONGS:
            for folder in FOLDERS:
                svg = posters.song_thumbnail(s.title[FOLDER_LANG[folder]], s.brand, s.cast)
                self.thumb(svg, [f"Music/{folder}/{s.name}_thumb.jpg"], "200x200")
        ds = catalog.DEBUG_SONG
        self.thumb(posters.test_card(ds.title["en"], 200, 200), [f"Music/debug/{ds.name}_thumb.jpg"], "200x200")
        for b in catalog.BOOKS:
            for folder in FOLDERS:
                svg = posters.book_thumbnail(b.title[FOLDER_LANG[folder]], b.brand, b.cast)
                self.thumb(svg, [f"Books/{folder}/{p}/{b.name}_thumb.jpg" for p in PLATFORMS], "200x200")
        db = catalog.DEBUG_BOOK
        self.thumb(posters.test_card(db.title["en"], 200, 200),
                   [f"Books/debug/{p}/{db.name}_thumb.jpg" for p in PLATFORMS], "200x200")
        for i, (_kind, _target, scene, names, caption) in enumerate(catalog.SPOTLIGHT):
            for folder in FOLDERS:
                self.thumb(posters.spotlight_picture(caption[folder], scene, names),
                           [f"Spotlight/{folder}/Spotlight_{i}.jpg"], "640x360")

    def jpeg_batches(self, size=60):
        groups = {}
        for _svg, png in self.thumb_docs:
            groups.setdefault(os.path.dirname(png), []).append(png)
        batches = []
        for pngs in groups.values():
            pngs.sort()
            # Each size folder is numbered from 0, so every batch is a contiguous run.
            for i in range(0, len(pngs), size):
                batches.append(pngs[i:i + size])
        return batches

    def build(self):
        all_clips = self.all_clips()
        speaking = [(c, i, f) for c in all_clips for i, ln in enumerate(c.lines) if ln.text for f in FOLDERS]
        self.plan_thumbnails()
        tunes = [s.tune for s in catalog.SONGS] + [catalog.DEBUG_SONG.tune]
        with_tune = [c for c in all_clips if c.tune]

        print("demo store: drawing, synthesising, speaking", flush=True)
        self.run("pictures, songs, tunes, lines, thumbnails",
                 [(self.render_picture, c) for c in all_clips]
                 + [(self.render_song, t) for t in tunes]
                 + [(self.render_jingle, c) for c in with_tune]
                 + [(self.render_line, c, i, f) for c, i, f in speaking]
                 + [(video.render_svg, svg, png) for svg, png in self.thumb_docs])

        speech.beeps(clips.TEST_CLIP.duration, self.mix_path(clips.TEST_CLIP, "all"))
        speech.silence(clips.SIGN_CLIPS[0].duration, self.w("audio", "silence.wav"))
        self.run("mixes and JPEGs",
                 [(self.mix_clip, c, f) for c in with_tune for f in FOLDERS]
                 + [(self.encode_jpegs, b) for b in self.jpeg_batches()])

        self.run("videos",
                 [(video.mux, self.picture(c), self.mix_path(c, f), self.final_path(c, f))
                  for c in with_tune for f in FOLDERS]
                 + [(video.mux, self.picture(clips.TEST_CLIP), self.mix_path(clips.TEST_CLIP, "all"),
                     self.final_path(clips.TEST_CLIP, "all"))]
                 + [(video.mux, self.picture(c), self.w("audio", "silence.wav"), self.final_path(c, "all"))
                    for c in clips.SIGN_CLIPS + plain_signs.CLIPS])

        book_name, pages, _title = catalog.VIDEO_BOOK
        self.run("video books",
                 [(self.concat, pages, f, self.w("books", f"{book_name}_{f}.mp4")) for f in FOLDERS])

        self.run("book packages",
                 [(self.render_book, b, f) for b in catalog.BOOKS for f in FOLDERS]
                 + [(self.render_book, catalog.DEBUG_BOOK, "english")])

        self.write_media()
        self.write_lists()
        for png, keys in self.thumbs.items():
            for key in keys:
                self.place(png[:-4] + ".jpg", key)

    def book_path(self, book, folder):
        return self.w("books", "packages", f"{book.name}_{folder}.book")

    def render_book(self, book, folder):
        signs, green = plain_signs.signs_of(book)
        books.write_book(book, folder, book.title[FOLDER_LANG[folder]], self.wdir("books", "pages", book.name, folder),
                         self.book_path(book, folder), signs=signs, green=green)

    def write_media(self):
        for v in catalog.VIDEOS:
            for folder in FOLDERS:
                self.place(self.final_path(clips.CLIPS[v.clip], folder), f"Videos/{folder}/{v.name}.mp4")
                self.text(f"Videos/{folder}/{v.name}_desc.txt",
                          catalog.description("VIDEO", v.brand, v.title, folder))
        dv = catalog.DEBUG_VIDEO
        for folder in FOLDERS:
            self.place(self.final_path(clips.TEST_CLIP, "all"), f"Videos/debug/{folder}/{dv.name}.mp4")
            self.text(f"Videos/debug/{folder}/{dv.name}_desc.txt",
                      catalog.description("VIDEO", dv.brand, dv.title, folder))
        for s in catalog.SONGS:
            for folder in FOLDERS:
                self.place(self.song_path(s.tune), f"Music/{folder}/{s.name}.wav")
                self.text(f"Music/{folder}/{s.name}_desc.txt",
                          catalog.description("MUSIC", s.brand, s.title, folder))
        lyrics.write_all(self, catalog.SONGS, FOLDERS, FOLDER_LANG)
        ds = catalog.DEBUG_SONG
        self.place(self.song_path(ds.tune), f"Music/debug/{ds.name}.wav")
        self.text(f"Music/debug/{ds.name}_desc.txt", catalog.description("MUSIC", ds.brand, ds.title, "english"))
        for b in catalog.BOOKS:
            for folder in FOLDERS:
                for p in PLATFORMS:
                    self.place(self.book_path(b, folder), f"Books/{folder}/{p}/{b.name}.book")
                    self.text(f"Books/{folder}/{p}/{b.name}_desc.txt",
                              catalog.description("BOOK", b.brand, b.title, folder))
        db = catalog.DEBUG_BOOK
        for p in PLATFORMS:
            self.place(self.book_path(db, "english"), f"Books/debug/{p}/{db.name}.book")
            self.text(f"Books/debug/{p}/{db.name}_desc.txt",
                      catalog.description("BOOK", db.brand, db.title, "english"))
        # Sign clips of the books that have them, one per page, the same signer in every language.
        for b in catalog.BOOKS:
            for page in range(1, b.sign_pages + 1):
                for folder in FOLDERS:
                    self.place(self.final_path(clips.SIGN_CLIPS[page - 1], "all"),
                               f"SignVideos/{folder}/{b.name}_{page}.mp4")
        plain_signs.place(self, FOLDERS)
        book_name, pages, title = catalog.VIDEO_BOOK
        starts = 0.0
        stamps = ""
        for i, name in enumerate(pages):
            stamps += f"{i + 1}-{int(starts) // 60}-{int(starts) % 60:02d}/"
            starts += clips.CLIPS[name].duration
        for folder in FOLDERS:
            self.place(self.w("books", f"{book_name}_{folder}.mp4"), f"BooksDebug/{folder}/{book_name}.mp4")
            self.text(f"BooksDebug/{folder}/{book_name}_desc.txt",
                      catalog.description("BOOK", "tumsarna", title, folder, [f"timestamps:{stamps}"]))

    def write_lists(self):
        for folder in FOLDERS:
            for brand in catalog.BRANDS:
                self.text(f"BrandList/{folder}/{brand}_item_list.txt", catalog.brand_list(
                    [v.name + ".mp4" for v in catalog.VIDEOS if v.brand == brand],
                    [b.name + ".book" for b in catalog.BOOKS if b.brand == brand],
                    [s.name + ".wav" for s in catalog.SONGS if s.brand == brand]))
            # The test brand: its song and book lie in the debug folders. The page maps a debug
            # video name to the debug folder only for Swedish, so only the Swedish list has one.
            debug_videos = ["debug/" + catalog.DEBUG_VIDEO.name + ".mp4"] if folder == "swedish" else []
            self.text(f"BrandList/{folder}/{catalog.DEBUG_BRAND}_item_list.txt", catalog.brand_list(
                debug_videos, ["debug/" + catalog.DEBUG_BOOK.name + ".book"],
                ["debug/" + catalog.DEBUG_SONG.name + ".wav"]))
            self.text(f"Config/{folder}/appconfig.txt", catalog.remote_config(folder))
            for i, (kind, target, *_rest) in enumerate(catalog.SPOTLIGHT):
                self.text(f"Spotlight/{folder}/Desc_{i}.txt", catalog.spotlight_description(kind, target))
        # Notices are fetched by UI language, which includes one without content (Finnish).
        for key, text in notices.messages().items():
            self.text(key, text)
        for n, names in enumerate(catalog.PLAYLISTS):
            self.text(f"Playlists/playlist_{n}.txt", catalog.playlist(names))

    def finish(self, digest, keep_work):
        self.pool.shutdown()
        with open(os.path.join(self.root, ".stamp"), "w", encoding="utf-8") as f:
            f.write(f"demo store complete; generator {digest}\n")
        shutil.rmtree(self.out, ignore_errors=True)
        os.rename(self.root, self.out)
        if not keep_work:
            shutil.rmtree(self.work, ignore_errors=True)


def generator_digest():
    h = hashlib.sha256()
    packer = os.path.join(os.path.dirname(HERE), "books", "pack_book.py")
    for path in sorted(os.path.join(HERE, n) for n in os.listdir(HERE) if n.endswith(".py")) + [packer]:
        with open(path, "rb") as f:
            h.update(os.path.basename(path).encode() + b"\0" + f.read())
    return h.hexdigest()[:16]


def store_size(root):
    seen, real, apparent, files = set(), 0, 0, 0
    for base, _dirs, names in os.walk(root):
        for n in names:
            st = os.stat(os.path.join(base, n))
            files += 1
            apparent += st.st_size
            if (st.st_dev, st.st_ino) not in seen:
                seen.add((st.st_dev, st.st_ino))
                real += st.st_size
    return files, real, apparent


def available_cpus():
    try:
        return max(1, len(os.sched_getaffinity(0)))
    except (AttributeError, OSError):
        return os.cpu_count() or 2


def main():
    repo = os.path.dirname(os.path.dirname(HERE))
    ap = argparse.ArgumentParser(description="Generates the demo content store.")
    ap.add_argument("--out", default=os.path.join(repo, "build", "demo-store"), help="target directory")
    ap.add_argument("-j", "--jobs", type=int, default=min(8, available_cpus()), help="parallel jobs")
    ap.add_argument("--keep-work", action="store_true", help="keep the intermediate files (<out>.work)")
    args = ap.parse_args()

    missing = [f"{tool} (Debian package {pkg})" for tool, pkg in TOOLS.items() if not shutil.which(tool)]
    if missing:
        sys.exit("demo store: missing " + ", ".join(missing) + "; run tools/install-deps.sh")
    catalog.check()
    notices.check()

    start = time.monotonic()
    builder = Builder(args.out, max(1, args.jobs))
    try:
        builder.build()
    except (subprocess.CalledProcessError, OSError, ValueError) as e:
        builder.pool.shutdown(cancel_futures=True)
        shutil.rmtree(builder.root, ignore_errors=True)
        sys.exit(f"demo store: generation failed: {e}")
    builder.finish(generator_digest(), args.keep_work)
    files, real, apparent = store_size(builder.out)
    print(f"demo store: {files} files, {real / 1e6:.1f} MB on disk ({apparent / 1e6:.1f} MB counting shared "
          f"files once per name), {time.monotonic() - start:.1f} s -> {builder.out}", flush=True)


if __name__ == "__main__":
    main()
