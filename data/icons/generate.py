#!/usr/bin/env python3
"""Writes every picture of both programs as SVG (data/icons/svg), the name table (data/icons/names.txt) and
the resource list that compiles them into the programs (ui/pictures.qrc).

Run it after changing a pictogram or the catalogue: python3 data/icons/generate.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from pictograms import *  # noqa: E402,F401,F403
from catalogue import outline_icons, flag_icons, with_badge, FIXED_OUTLINE  # noqa: E402
from commands import command_icons, READER, READER_ONLY  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
SVG_DIR = os.path.join(HERE, "svg")
QRC = os.path.join(ROOT, "ui", "pictures.qrc")
NAMES = os.path.join(HERE, "names.txt")

COMMAND_LAST = 372


def svg_text(parts, grid):
    body = "".join(parts)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{grid}" height="{grid}" viewBox="0 0 {grid} {grid}">'
            f"{body}</svg>\n")


class Catalogue:
    def __init__(self):
        self.sources = {}  # key -> svg text
        self.same_as = {}  # key -> the first key drawn exactly alike: one picture file serves both
        self.names = []  # (name, size, key, depicts)

    def source(self, key, fn, grid=16):
        text = svg_text(fn(), grid)
        key = self.same_as.get(key, key)
        known = self.sources.get(key)
        if known is not None and known != text:
            raise SystemExit(f"pictogram {key} is drawn two different ways")
        twin = next((k for k, t in self.sources.items() if t == text and k != key), None)
        if twin is not None:
            self.same_as[key] = twin
        else:
            self.sources[key] = text

    def add(self, name, size, key, fn, depicts, grid=16):
        if fn is not None:
            self.source(key, fn, grid)
        key = self.same_as.get(key, key)
        if key not in self.sources:
            raise SystemExit(f"{name}: no pictogram {key}")
        self.names.append((name, size, key, depicts))


def clipboard_types():
    page_with = lambda kind: with_badge(page(), kind)  # noqa: E731
    return [
        ("note-content", lambda: with_badge(note(), "star"), "Quillbox note content"),
        ("clip-rtf", lambda: page("#fdebd0") + [ln("M5.5 7.5h5", C["red"]), ln("M5.5 9.5h5", C["blue"]), ln("M5.5 11.5h3.5", C["green"])],
         "rich text (RTF)"),
        ("page", lambda: page(), "plain text"),
        ("clip-unicode", lambda: page_with("web"), "Unicode text"),
        ("clip-bitmap", lambda: picture(), "bitmap image"),
        ("clip-metafile", lambda: page(lines=False) + [g(drawing(), "translate(4 5) scale(0.5)")], "metafile image"),
        ("clip-html", lambda: page_with("link"), "HTML text"),
        ("clip-jpg", lambda: picture() + [r(1.5, 11, 13, 2.5, C["orange"])], "JPG image"),
        ("clip-png", lambda: [r(1.5, 2.5, 13, 11, WHITE)] + [r(1.5 + 3 * (i % 4) + (1.5 if (i // 4) % 2 else 0), 2.5 + 2.75 * (i // 4), 1.5, 2.75, C["silver"], stroke=None)
                                                                for i in range(16)] + [g(picture(), "translate(3 3) scale(0.62)")], "PNG image"),
    ]


ANNOTATIONS = [
    ("annot-sticky", lambda: sticky("yellow"), lambda: sticky("yellow") + [ln("M4.5 5.5h7M4.5 8h7", C["brown"])], "sticky note"),
    ("annot-speech", lambda: speech("sky"), lambda: speech_open("sky"), "speech bubble"),
    ("annot-comment", lambda: speech("lime"), lambda: speech_open("lime"), "comment"),
    ("annot-pin", lambda: pushpin("red"), lambda: pushpin("red") + [r(.5, 10.5, 5, 5, C["cream"], stroke=K)], "pinned note"),
    ("annot-info", lambda: info_sign("sky"), lambda: info_sign("sky") + [c(8, 8, 7.3, "none", C["orange"], 1)], "information"),
    ("annot-question", lambda: question_sign(), lambda: question_sign() + [c(8, 8, 7.3, "none", C["orange"], 1)], "question"),
    ("annot-important", lambda: [c(8, 8, 6.5, C["orange"]), ln("M8 4v5", WHITE, 1.8), c(8, 11.8, 1, WHITE, None)],
     lambda: [c(8, 8, 6.5, C["orange"]), ln("M8 4v5", WHITE, 1.8), c(8, 11.8, 1, WHITE, None), c(8, 8, 7.3, "none", C["red"], 1)], "important"),
    ("annot-star", lambda: star("gold"), lambda: star("gold") + [c(8, 8.5, 2, WHITE, None)], "star"),
    ("annot-bulb", lambda: bulb(), lambda: bulb() + [ln("M1 4l1.5.5M15 4l-1.5.5M8 0v1", C["orange"])], "idea"),
    ("annot-pencil", lambda: pencil("orange"), lambda: pencil("orange") + [ln("M1.5 14.5h7", C["blue"], 1.2)], "remark"),
]


# The quick bullets of notes (ImageListNoteBullets): seven shapes in seven colours, one palette row per shape.
BULLET_COLORS = ("blue", "red", "green", "orange", "purple", "teal", "black")


def bullet_shapes(col):
    fill = C[col]
    return [
        ("disc", [c(8, 8, 4, fill)]),
        ("square", [r(4.5, 4.5, 7, 7, fill)]),
        ("diamond", [p("M8 3.5L12.5 8 8 12.5 3.5 8z", fill)]),
        ("arrow", [p("M5 3.5L12 8 5 12.5z", fill)]),
        ("star", star(col, 0.8)),
        ("check", [ln("M3.5 8.5l3 3 6-7", fill, 2.2)]),
        ("ring", [c(8, 8, 4, WHITE, fill, 2)]),
    ]


def note_bullets():
    bullets = []
    for shape in range(7):
        for col in BULLET_COLORS:
            name, parts = bullet_shapes(col)[shape]
            bullets.append((f"bullet-{name}-{col}", lambda parts=parts: parts, f"{col} {name}"))
    return bullets


def build():
    cat = Catalogue()
    for i, key, fn, what in outline_icons():
        cat.add(f"TVO_{i:04d}", 16, key, fn, what)
    for i, key, fn, what in flag_icons():
        cat.add(f"TVF_{i:04d}", 16, key, fn, f"flag marker: {what}")
    outline = {int(n[4:]): (k, d) for n, _, k, d in cat.names if n.startswith("TVO_")}
    mirrored = set(range(0, 17)) | set(FIXED_OUTLINE)
    commands, leftover = command_icons(mirrored)
    for i, key, fn, what in commands:
        cat.source(key, fn)
    # Places left over show palette pictures that the list does not show yet.
    used = {cat.same_as.get(key, key) for _, key, _, _ in commands} | {outline[i][0] for i in mirrored}
    palette = [i for i in range(17, 181) if i not in FIXED_OUTLINE and outline[i][0] not in used]
    shown = {i: outline[i] for i in mirrored}
    shown.update({place: outline[palette[k % len(palette)]] for k, place in enumerate(leftover)})
    places = {i: (key, what) for i, key, _, what in commands}
    places.update({i: (key, f"outline picture: {what}") for i, (key, what) in shown.items()})
    for prefix, size in (("IL1_", 16), ("IL2_", 24)):
        for i, (key, what) in sorted(places.items()):
            cat.add(f"{prefix}{i:04d}", size, key, None, what)
    for key, fn in READER_ONLY.items():
        cat.source(key, fn)
    for prefix, size in (("reader/IL1_", 32), ("reader/IL2_", 16)):
        for i, (caption, key) in enumerate(READER):
            cat.add(f"{prefix}{i:04d}", size, key, None, f'reader "{caption}"')
    cat.add("ZarnLogo", 20, "zarn-logo", lambda: [r(1.5, 5.5, 13, 9, C["blue"], 1.5), p("M3 8.5h10v1H3z", WHITE),
             p("M13.5 0.8c-2.6 0.6-5.4 3.4-6.6 7.4l1 0.4c1.4-3 3.6-5.5 5.6-7.8z", C["orange"]), ln("M6.9 8.2l-0.8 2.2", K, 0.9)],
            "helper bar: the program's logo, a quill over a box")
    cat.add("RVED_0000", 16, "rved-page-break", lambda: [ln("M1 8h3M6 8h4M12 8h3", C["blue"], 1.4), g(scissors(), "translate(4 0) scale(0.5)")],
            "note editor: page break mark")
    cat.add("RVED_0001", 16, "rved-anchor", lambda: [ln("M3.5 1.5v13", K, 1.2), p("M4 2h8l-2 2.5 2 2.5h-8z", C["lime"]), g(anchor(), "translate(5 8) scale(0.45)")],
            "note editor: anchor mark")
    cat.add("RVED_0002", 16, "rved-annotation", lambda: [g(speech("yellow"), "translate(1 1) scale(0.9)")], "note editor: annotation mark")
    for i, (key, fn, what) in enumerate(note_bullets()):
        cat.add(f"BULLET_{i:04d}", 16, key, fn, f"note bullet: {what}")
    for i, (key, fn, what) in enumerate(clipboard_types()):
        cat.add(f"CLPTYP_{i:04d}", 16, key, fn, f"clipboard content: {what}")
    for i, (key, closed, opened, what) in enumerate(ANNOTATIONS):
        cat.add(f"ANNOT_{i:04d}", 16, key, closed, f"annotation: {what}")
    for i, (key, closed, opened, what) in enumerate(ANNOTATIONS):
        cat.add(f"ANNOT_{i + 10:04d}", 16, key + "-open", opened, f"annotation while open: {what}")
    for name, key, what in (("INFO", "info", "information"), ("ERROR", "error", "error"), ("WARNING", "warning", "warning")):
        cat.add(name, 16, key, None, f"balloon: {what}")
    for name, key, what in (("MSG_INFORMATION", "info", "information"), ("MSG_ERROR", "error", "error"),
                            ("MSG_EXCLAMATION", "warning", "exclamation"), ("MSG_QUESTION", "question", "question")):
        cat.add(name, 48, key, None, f"message box: {what}")
    for d in ("ALL", "N", "S", "E", "W", "NE", "NW", "SE", "SW"):
        cat.add(f"VT_MOVE{d}", 32, f"pan-{d.lower()}", lambda d=d: cursor_pan(d), f"pan cursor {d}", grid=32)
    return cat


def write(cat):
    os.makedirs(SVG_DIR, exist_ok=True)
    for old in os.listdir(SVG_DIR):
        if old.endswith(".svg") and old[:-4] not in cat.sources:
            os.remove(os.path.join(SVG_DIR, old))
    for key, text in cat.sources.items():
        path = os.path.join(SVG_DIR, key + ".svg")
        if not os.path.exists(path) or open(path).read() != text:
            with open(path, "w") as f:
                f.write(text)
    with open(NAMES, "w") as f:
        f.write("# name\tsize\tpicture\tdepicts (generated by generate.py; names sharing a picture are variants)\n")
        for name, size, key, what in cat.names:
            f.write(f"{name}\t{size}\t{key}\t{what}\n")
    with open(QRC, "w") as f:
        f.write("<!-- The program's pictures by resource name (generated by data/icons/generate.py). -->\n")
        f.write('<RCC>\n  <qresource prefix="/icons">\n')
        f.write("    <file alias=\"names.txt\">../data/icons/names.txt</file>\n")
        for name, _, key, _ in cat.names:
            f.write(f'    <file alias="{name}.svg">../data/icons/svg/{key}.svg</file>\n')
        f.write("  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    catalogue = build()
    write(catalogue)
    print(f"{len(catalogue.names)} names, {len(catalogue.sources)} pictures")
