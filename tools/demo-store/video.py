"""Drawn, moving demo videos: layers rendered from SVG, moved and composed by ffmpeg.

A clip is a background, props (clouds, a ball, snow, ...) and actors. Every actor is five
transparent layers of the same square size -- body, pupils, closed lids and two open mouths --
that ffmpeg stacks per frame: the pupils shift to look around, the lids show for a moment every
few seconds, the mouths take turns while the actor's lines are spoken, and the stacked actor then
rocks (rotate) and moves over the scene along expressions of the time t. The picture is the same
in every language; the sound (a tune and the spoken lines) is mixed per language and muxed in
afterwards, so each clip is encoded once.
"""
import os
import subprocess
from dataclasses import dataclass, field

import cast
import scenery

WIDTH, HEIGHT, FPS = 640, 360, 24


@dataclass
class Actor:
    who: str
    h: int
    x: str                 # centre, pixels, an ffmpeg expression of t
    y: str
    rock: str = "0"        # rotation in radians
    look: str = "0"        # pupils, -1 (left) .. 1 (right)
    look_y: str = "0"
    blink: float = 0.0     # phase of the blinking, seconds
    asleep_until: float = 0.0  # eyes closed until then


@dataclass
class Prop:
    kind: str
    size: int
    x: str                 # top-left corner, pixels
    y: str
    spin: str = ""         # rotation in radians
    enable: str = ""       # shown only while this is non-zero
    front: bool = False    # drawn over the actors


@dataclass
class Line:
    actor: int             # index into the clip's actors
    start: float
    length: float          # the spoken text is fitted to this window
    text: dict             # language folder -> sentence


@dataclass
class Clip:
    name: str
    background: str
    actors: list
    props: list
    lines: list
    tune: str
    duration: float = 7.0
    thumb: list = field(default_factory=list)   # props of the thumbnail: (kind, size, left, top)
    thumb_cx: float = 0.5                       # where the characters stand on it


# --- expressions of t --------------------------------------------------------------------------

def hop(base, height, period, phase=0.0):
    return f"{base}-{height}*abs(sin(PI*(t+{phase})/{period}))"


def sway(centre, amp, period, phase=0.0):
    return f"{centre}+{amp}*sin(2*PI*(t+{phase})/{period})"


def glide(a, b, t0, t1):
    """From a to b between t0 and t1, easing in and out (quadratic)."""
    p = f"clip((t-{t0})/({t1}-{t0}),0,1)"
    return f"{a}+({b}-({a}))*if(lt({p},0.5),2*{p}*{p},1-2*(1-{p})*(1-{p}))"


def loop_x(speed, span, offset=0.0, start=-200):
    """Drifts right and wraps: for clouds and butterflies."""
    return f"{start}+mod({speed}*t+{offset},{span})"


# --- layers ------------------------------------------------------------------------------------

def render_svg(svg, png_path):
    svg_path = png_path[:-4] + ".svg"
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", svg_path, "-o", png_path], check=True)
    return png_path


def actor_layers(who, h, layer_dir):
    """The five layers of an actor (cached by character and size)."""
    side = cast.canvas_side(who, h)
    c = side / 2
    layers = {}
    specs = {
        "body": dict(parts=("body",)),
        "pupils": dict(parts=("pupils",)),
        "lids": dict(parts=("lids",)),
        "mouth1": dict(parts=("mouth",), mouth=0.45),
        "mouth2": dict(parts=("mouth",), mouth=1.0),
    }
    for label, kw in specs.items():
        path = os.path.join(layer_dir, f"{who}_{h}_{label}.png")
        if not os.path.exists(path):
            render_svg(cast.svg_document(side, side, cast.character(who, c, c, h, **kw)), path)
        layers[label] = path
    return side, layers


def prop_layer(kind, size, layer_dir):
    path = os.path.join(layer_dir, f"prop_{kind}_{size}.png")
    w, h, body = scenery.prop(kind, size)
    if not os.path.exists(path):
        render_svg(cast.svg_document(w, h, body), path)
    return w, h, path


def background_layer(kind, layer_dir):
    path = os.path.join(layer_dir, f"bg_{kind}.png")
    if not os.path.exists(path):
        render_svg(cast.svg_document(WIDTH, HEIGHT, scenery.background(kind, WIDTH, HEIGHT)), path)
    return path


def pupil_reach(who, h):
    """How far (pixels) the pupils may move before they leave the eye whites."""
    escale = cast.CAST[who][3]
    erx = h * 0.11 * escale
    return max(1.0, erx - erx * 0.52 - cast.stroke_width(h) * 0.4)


# --- the ffmpeg graph --------------------------------------------------------------------------

def _talk_windows(clip, index):
    spans = [f"between(t,{ln.start:.3f},{ln.start + ln.length:.3f})" for ln in clip.lines if ln.actor == index]
    return "(" + "+".join(spans) + ")" if spans else "0"


def build_command(clip, layer_dir, out_path):
    inputs = []

    def add_input(path):
        inputs.append(path)
        return len(inputs) - 1

    graph = []
    scene = f"[{add_input(background_layer(clip.background, layer_dir))}:v]"
    scene_n = 0

    def place(stream, x, y, enable=""):
        nonlocal scene, scene_n
        scene_n += 1
        label = f"[s{scene_n}]"
        en = f":enable='{enable}'" if enable else ""
        graph.append(f"{scene}{stream}overlay=x='{x}':y='{y}'{en}{label}")
        scene = label

    def add_prop(i, p):
        w, h, path = prop_layer(p.kind, p.size, layer_dir)
        stream = f"[{add_input(path)}:v]"
        if p.spin:
            graph.append(f"{stream}rotate=a='{p.spin}':c=none:ow=iw:oh=ih[p{i}]")
            stream = f"[p{i}]"
        place(stream, p.x, p.y, p.enable)

    for i, p in enumerate(clip.props):
        if not p.front:
            add_prop(i, p)

    for i, a in enumerate(clip.actors):
        side, layers = actor_layers(a.who, a.h, layer_dir)
        ids = {k: add_input(v) for k, v in layers.items()}
        reach = pupil_reach(a.who, a.h)
        talk = _talk_windows(clip, i)
        voice = f"(0.6*sin(t*15.7+{i})+0.4*sin(t*23.3+{1.3 + i}))"
        blink = f"lt(mod(t+{a.blink:.2f},3.3),0.13)"
        if a.asleep_until > 0:
            blink = f"lt(t,{a.asleep_until:.2f})+{blink}"
        graph.append(f"[{ids['body']}:v][{ids['pupils']}:v]overlay=x='{reach:.2f}*({a.look})':"
                     f"y='{reach * 0.6:.2f}*({a.look_y})':format=rgb[a{i}p]")
        graph.append(f"[a{i}p][{ids['lids']}:v]overlay=enable='{blink}':format=rgb[a{i}l]")
        graph.append(f"[a{i}l][{ids['mouth1']}:v]overlay=enable='{talk}*between({voice},-0.15,0.45)'"
                     f":format=rgb[a{i}m]")
        graph.append(f"[a{i}m][{ids['mouth2']}:v]overlay=enable='{talk}*gt({voice},0.45)':format=rgb[a{i}n]")
        graph.append(f"[a{i}n]rotate=a='{a.rock}':c=none:ow=iw:oh=ih[a{i}]")
        place(f"[a{i}]", f"({a.x})-{side // 2}", f"({a.y})-{side // 2}")

    for i, p in enumerate(clip.props):
        if p.front:
            add_prop(i, p)
    graph.append(f"{scene}format=yuv420p[out]")

    frames = int(round(clip.duration * FPS))
    cmd = ["ffmpeg", "-nostdin", "-y", "-loglevel", "error"]
    for path in inputs:
        cmd += ["-loop", "1", "-framerate", str(FPS), "-i", path]
    cmd += ["-filter_complex", ";".join(graph), "-map", "[out]", "-frames:v", str(frames),
            "-c:v", "libx264", "-preset", "medium", "-tune", "animation", "-crf", "27",
            "-profile:v", "main", "-pix_fmt", "yuv420p", "-g", str(FPS * 2), "-threads", "2",
            "-an", "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact", out_path]
    return cmd


def render_picture(clip, layer_dir, out_path):
    os.makedirs(layer_dir, exist_ok=True)
    subprocess.run(build_command(clip, layer_dir, out_path), check=True)
    return out_path


def mux(picture_path, audio_path, out_path):
    """The clip's picture with one language's sound: H.264 copied, AAC mono encoded."""
    subprocess.run(["ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-i", picture_path, "-i", audio_path,
                    "-map", "0:v", "-map", "1:a", "-c:v", "copy", "-c:a", "aac", "-b:a", "48k", "-ac", "1",
                    "-shortest", "-movflags", "+faststart", "-map_metadata", "-1", "-fflags", "+bitexact",
                    "-flags:a", "+bitexact", out_path], check=True)
    return out_path


def still(clip_picture, seconds, png_path):
    subprocess.run(["ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-ss", f"{seconds}", "-i", clip_picture,
                    "-frames:v", "1", png_path], check=True)
    return png_path

