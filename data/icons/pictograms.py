"""The pictogram library: every picture of both programs drawn from simple shapes on a 16 x 16 grid.

One look throughout: a 1-pixel dark outline, flat fills from a small palette, shapes kept on whole and half
pixels so that they stay sharp at 16 x 16 and scale cleanly to 24 and 32 pixels.
"""

K = "#2d3035"  # outline
PAPER = "#fdfdf7"
WHITE = "#ffffff"
LINE = "#8a9099"

COLORS = {
    "red": "#e0443e", "orange": "#f39c33", "yellow": "#f5cd2f", "lime": "#9bd13b", "green": "#3fae49",
    "teal": "#1fa39b", "cyan": "#3cc6e8", "sky": "#6ab0f3", "blue": "#2f6fdb", "indigo": "#4b4fc4",
    "purple": "#8e44ad", "magenta": "#d13fb5", "pink": "#f28cb8", "brown": "#9b6a3c", "olive": "#8a9a2b",
    "grey": "#9aa0a6", "black": "#4a4d52", "white": "#f4f4f4", "navy": "#1f3a7a", "gold": "#e8b923",
    "silver": "#c3c8ce", "cream": "#fff3c4", "sand": "#e9d3a5", "skin": "#f6c89f",
}
C = COLORS


def r(x, y, w, h, fill, rx=0, stroke=K, sw=1):
    st = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    rr = f' rx="{rx}"' if rx else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}"{rr} fill="{fill}"{st}/>'


def c(cx, cy, rad, fill, stroke=K, sw=1):
    st = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{rad}" fill="{fill}"{st}/>'


def e(cx, cy, rx, ry, fill, stroke=K):
    st = f' stroke="{stroke}"' if stroke else ""
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}"{st}/>'


def p(d, fill, stroke=K, sw=1, join="round"):
    st = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="{join}"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{st}/>'


def ln(d, color=K, sw=1, cap="round"):
    return f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{sw}" stroke-linecap="{cap}" stroke-linejoin="round"/>'


def g(parts, transform):
    return f'<g transform="{transform}">' + "".join(parts) + "</g>"


# ---------------------------------------------------------------------------------------------------- bases


def notebook(col):
    return [r(3.5, 1.5, 10, 13, col, 1), r(5.5, 3.5, 6, 3, WHITE, stroke=None), ln("M5.5 3.5h6v3h-6z", K),
            ln("M2 4.5h3M2 7.5h3M2 10.5h3", K)]


def notebook_open(col):
    # the front cover folded open to the left, its spiral in the middle, the first page on the right
    return [r(0.5, 2.5, 7, 12, col, 1), r(8.5, 2.5, 7, 12, PAPER, 1), ln("M10 5.5h4M10 8h4M10 10.5h4M10 13h2.5", LINE),
            ln("M6.5 4.5h3M6.5 7.5h3M6.5 10.5h3M6.5 13.5h3", K, 1.2)]


def page(fill=PAPER, lines=True):
    out = [p("M3.5 1.5h6l3 3v10h-9z", fill), p("M9.5 1.5v3h3", "#e6e6e0")]
    if lines:
        out.append(ln("M5.5 7.5h5M5.5 9.5h5M5.5 11.5h3.5", LINE))
    return out


def note(col="cream"):
    fill = C.get(col, col)
    return [p("M2.5 2.5h11v8l-3 3h-8z", fill), p("M13.5 10.5h-3v3", "#e8d890" if col == "cream" else WHITE),
            ln("M4.5 5.5h7M4.5 7.5h7M4.5 9.5h4", LINE)]


def folder(col="#f2c14e"):
    return [p("M1.5 3.5h5l1.5 1.5h6.5v9h-13z", col), ln("M1.5 6.5h13", K)]


def folder_open(col="#f2c14e"):
    return [p("M1.5 3.5h5l1.5 1.5h5.5v2", col), p("M1.5 14.5v-11", "none"), p("M1.5 14.5l2-7.5h12l-2 7.5z", col),
            ln("M1.5 3.5v11", K)]


def picture():
    return [r(1.5, 2.5, 13, 11, "#bfe3ff"), p("M2 13l4-5 3 3 2-2 3.5 4z", C["green"], stroke=None),
            ln("M2 13l4-5 3 3 2-2 3.5 4", K), c(11, 5.5, 1.5, C["yellow"])]


def painting():
    return [p("M8 1.5c4 0 6.5 2.5 6.5 5.5 0 2-1.5 2.5-3 2.5-1.2 0-1.8 1-1 2 .8 1.1 0 3-2.5 3-3.5 0-6.5-3-6.5-6.5s3-6.5 6.5-6.5z",
              C["sand"]), c(5, 6, 1.2, C["red"], None), c(8, 4.2, 1.2, C["blue"], None),
            c(11.2, 5.2, 1.2, C["green"], None), c(5, 9.8, 1.2, C["yellow"], None)]


def drawing():
    return [r(1.5, 7.5, 7, 7, C["sky"]), c(10.5, 5.5, 4, C["orange"]), p("M9.5 14.5l3-5.5 3 5.5z", C["green"])]


def lock(col="gold"):
    return [ln("M5 7.5v-2.5a3 3 0 0 1 6 0v2.5", K, 1.6), r(3.5, 7.5, 9, 7, C[col], 1), c(8, 10.5, 1, K, None),
            ln("M8 11v2", K)]


def unlock():
    return [ln("M5 7.5v-2.5a3 3 0 0 1 6 0", K, 1.6), r(3.5, 7.5, 9, 7, C["lime"], 1), c(8, 10.5, 1, K, None),
            ln("M8 11v2", K)]


def key(col="gold"):
    return [c(5, 8, 3.5, C[col]), c(4, 8, 1, WHITE), p("M8.5 7h6v2h-1.5v2h-2v-2h-2.5z", C[col])]


def book(col="blue"):
    return [r(3.5, 12.5, 10, 2, PAPER), r(2.5, 1.5, 11, 11, C[col], 1), ln("M4.5 1.5v11", K, 0.8), r(6.5, 4, 5, 2.5, WHITE, stroke=None)]


def bookmark(col="red"):
    return [p("M4.5 1.5h7v13l-3.5-3.5-3.5 3.5z", C[col])]


def star(col="yellow", s=1.0, cx=8, cy=8):
    import math
    pts = []
    for i in range(10):
        rad = (7 if i % 2 == 0 else 3) * s
        a = -math.pi / 2 + i * math.pi / 5
        pts.append(f"{cx + rad * math.cos(a):.2f} {cy + 0.5 + rad * math.sin(a):.2f}")
    return [p("M" + "L".join(pts) + "z", C.get(col, col))]


def heart(col="red"):
    return [p("M8 14C3 10.5 1.5 8 1.5 5.5 1.5 3.5 3 2 5 2c1.3 0 2.4.7 3 1.8C8.6 2.7 9.7 2 11 2c2 0 3.5 1.5 3.5 3.5 0 2.5-1.5 5-6.5 8.5z", C[col])]


def flag(col="red"):
    return [ln("M3.5 1.5v13", K, 1.4), p("M4 2.5h9.5l-2.5 3.5 2.5 3.5h-9.5z", C[col])]


def banner(col="red"):
    return [ln("M3.5 1.5v13", K, 1.4), p("M4 2.5q2.5-1.5 5 0t5 0v7q-2.5 1.5-5 0t-5 0z", C[col])]


def globe():
    return [c(8, 8, 6.5, C["sky"]), p("M3.5 5c2 0 2.5 1.5 4 1.5s1 2.5 2.5 3-1 3.5-2 3.5c0-2-2-2.5-2-4.5-1.5 0-2.5-1.5-2.5-3.5z",
                                         C["green"], stroke=None), ln("M8 1.5c-3 3-3 10 0 13M8 1.5c3 3 3 10 0 13M1.5 8h13", "#1d4f8f", 0.7),
            c(8, 8, 6.5, "none")]


def envelope(col=WHITE):
    return [r(1.5, 3.5, 13, 9, col), ln("M1.5 3.5l6.5 5.5 6.5-5.5", K)]


def phone():
    return [p("M3 2.5l2.5-1 2 3.5-1.5 1.5c.8 1.7 2 2.9 3.5 3.5l1.5-1.5 3.5 2-1 2.5c-6 .5-11-4.5-10.5-10.5z", C["green"])]


def monitor():
    return [r(1.5, 2.5, 13, 9, "#2f3b4c", 1), r(3, 4, 10, 6, C["sky"], stroke=None), ln("M6 14.5h4M8 11.5v3", K, 1.2)]


def house():
    return [p("M1.5 8l6.5-6 6.5 6", C["red"]), p("M3.5 7v7.5h9v-7.5l-4.5-4z", C["sand"]), r(6.5, 10.5, 3, 4, C["brown"])]


def clock():
    return [c(8, 8, 6.5, WHITE), ln("M8 4v4l3 2", K, 1.2), c(8, 8, 0.8, K, None)]


def calendar():
    return [r(1.5, 3.5, 13, 11, WHITE, 1), r(1.5, 3.5, 13, 3, C["red"], 1), ln("M4.5 1.5v3M11.5 1.5v3", K, 1.2),
            r(4, 8.5, 2, 2, C["grey"], stroke=None), r(7, 8.5, 2, 2, C["grey"], stroke=None),
            r(10, 8.5, 2, 2, C["blue"], stroke=None), r(4, 11.5, 2, 2, C["grey"], stroke=None)]


def bell():
    return [p("M3 12.5h10l-1.5-2v-3.5a3.5 3.5 0 0 0-7 0v3.5z", C["gold"]), c(8, 13.5, 1.5, C["gold"]), c(8, 2.5, 1, C["gold"])]


def bulb():
    return [p("M5.5 11.5c0-2-2.5-3-2.5-5.5a5 5 0 0 1 10 0c0 2.5-2.5 3.5-2.5 5.5z", C["yellow"]),
            r(5.5, 11.5, 5, 3, C["silver"], 1), ln("M6 13h4", K, 0.7)]


def gear(col="grey"):
    import math
    pts = []
    for i in range(16):
        rad = 7 if i % 2 == 0 else 5.3
        a = i * math.pi / 8 + math.pi / 16
        pts.append(f"{8 + rad * math.cos(a):.2f} {8 + rad * math.sin(a):.2f}")
    return [p("M" + "L".join(pts) + "z", C[col]), c(8, 8, 2, WHITE)]


def person(col="blue"):
    return [c(8, 5, 3, C["skin"]), p("M2.5 14.5c0-4 2.5-5.5 5.5-5.5s5.5 1.5 5.5 5.5z", C[col])]


def people():
    return [c(5, 5, 2.5, C["skin"]), p("M0.5 13.5c0-3 2-4.5 4.5-4.5s4.5 1.5 4.5 4.5z", C["green"]),
            c(11, 5.5, 2.5, C["skin"]), p("M6.5 14.5c0-3 2-4.5 4.5-4.5s4.5 1.5 4.5 4.5z", C["blue"])]


def camera():
    return [p("M1.5 5.5h3l1.5-2h4l1.5 2h3v8h-13z", C["black"]), c(8, 9, 3, C["sky"]), c(8, 9, 1.2, "#1d4f8f", None),
            r(11.5, 6.5, 1.5, 1, C["orange"], stroke=None)]


def music():
    return [ln("M6 12.5v-10l7-1.5v10", K, 1.4), e(4.5, 12.5, 2, 1.6, C["purple"]), e(11.5, 11, 2, 1.6, C["purple"])]


def film():
    return [r(2.5, 1.5, 11, 13, C["black"]), r(5, 3, 6, 4.5, C["sky"], stroke=None), r(5, 8.5, 6, 4.5, C["sky"], stroke=None),
            ln("M3.8 3v.1M3.8 6v.1M3.8 9v.1M3.8 12v.1M12.2 3v.1M12.2 6v.1M12.2 9v.1M12.2 12v.1", WHITE, 1)]


def cup():
    return [p("M2.5 5.5h9v5a3 3 0 0 1-3 3h-3a3 3 0 0 1-3-3z", WHITE), ln("M11.5 7h1a2 2 0 0 1 0 4h-1.5", K),
            ln("M5 1.5q1 1.2 0 2.4M8 1.5q1 1.2 0 2.4", LINE), r(3, 6, 8, 2, C["brown"], stroke=None)]


def car():
    return [p("M1.5 11.5v-3l2-3.5h8l2.5 3.5h.5v3z", C["red"]), r(4.5, 6, 2.5, 2.5, C["sky"], stroke=None),
            r(8, 6, 2.5, 2.5, C["sky"], stroke=None), c(4.5, 11.5, 1.8, C["black"]), c(11.5, 11.5, 1.8, C["black"])]


def plane():
    return [p("M8 1c1 0 1.2 1 1.2 2v3l5.3 3v1.5l-5.3-1.5v3l1.8 1.5v1l-3-.8-3 .8v-1l1.8-1.5v-3l-5.3 1.5v-1.5l5.3-3v-3c0-1 .2-2 1.2-2z",
              C["silver"])]


def tree():
    return [r(7, 10.5, 2, 4, C["brown"]), p("M8 1.5l5 5h-2l3 4h-12l3-4h-2z", C["green"])]


def flower():
    return [ln("M8 9v5.5", C["green"], 1.5), c(8, 3.5, 2, C["pink"]), c(11, 6, 2, C["pink"]), c(5, 6, 2, C["pink"]),
            c(6.2, 9, 2, C["pink"]), c(9.8, 9, 2, C["pink"]), c(8, 6.5, 1.8, C["yellow"])]


def sun():
    return [ln("M8 .8v2.4M8 12.8v2.4M.8 8h2.4M12.8 8h2.4M2.9 2.9l1.7 1.7M11.4 11.4l1.7 1.7M2.9 13.1l1.7-1.7M11.4 4.6l1.7-1.7",
               C["orange"], 1.3), c(8, 8, 3.5, C["yellow"])]


def moon():
    return [p("M10 1.8a6.5 6.5 0 1 0 4.2 10.2 5.5 5.5 0 0 1-4.2-10.2z", C["gold"])]


def cloud(col="white"):
    return [p("M4 13.5a3 3 0 0 1-.5-6 4 4 0 0 1 7.8-1 3.5 3.5 0 0 1 .7 7z", C[col])]


def umbrella():
    return [p("M1.5 8.5a6.5 6.5 0 0 1 13 0q-1.6-1.2-3.2 0-1.6-1.2-3.3 0-1.6-1.2-3.2 0-1.6-1.2-3.3 0z", C["purple"]),
            ln("M8 8.5v4.5a1.5 1.5 0 0 1-3 0", K, 1.2)]


def gift():
    return [r(2.5, 6.5, 11, 8, C["red"]), r(1.5, 4.5, 13, 3, C["red"]), r(7, 4.5, 2, 10, C["gold"], stroke=None),
            ln("M8 4.5c-2-3-5-3-4 0M8 4.5c2-3 5-3 4 0", K)]


def cart():
    return [ln("M.5 2.5h2.5l2 8h8l1.5-6h-10.5", K, 1.2), r(5, 5.5, 8, 3.5, C["orange"], stroke=None),
            c(6, 13, 1.3, C["black"]), c(12, 13, 1.3, C["black"])]


def coin():
    return [e(8, 8, 6.5, 6.5, C["gold"]), e(8, 8, 4.3, 4.3, "#f3d35a"), ln("M8 5v6M6.3 6.5h2.5a1.2 1.2 0 0 1 0 2.4h-1.6a1.2 1.2 0 0 0 0 2.4h2.5", "#8a6400", 1)]


def chart():
    return [ln("M1.5 1.5v13h13", K, 1.2), r(3.5, 8.5, 2.5, 5, C["blue"]), r(7, 5.5, 2.5, 8, C["green"]),
            r(10.5, 2.5, 2.5, 11, C["orange"])]


def pie():
    return [c(8, 8, 6.5, C["sky"]), p("M8 8v-6.5a6.5 6.5 0 0 1 6.5 6.5z", C["orange"]), p("M8 8h6.5a6.5 6.5 0 0 1-3 5.5z", C["green"])]


def pencil(col="yellow"):
    return [p("M11 1.5l3.5 3.5-9 9-4.5 1 1-4.5z", C[col]), p("M2 11.5l2.5 2.5-3.5 1z", C["sand"]), ln("M9.5 3l3.5 3.5", K)]


def pen():
    return [p("M12.5 1.5l2 2-8.5 8.5-3 1 1-3z", C["navy"]), p("M3 12l1 1-2.5 1.5z", C["gold"])]


def brush():
    return [p("M14.5 1.5l-6 7.5-2-2z", C["brown"]), p("M6.5 7l2.5 2.5c-.5 3-3 5-7.5 5 1.5-1.5 0-3 1-5z", C["red"])]


def scissors():
    return [ln("M4 13l9-11M12 13l-9-11", K, 1.2), c(3.5, 12.5, 2, C["red"]), c(12.5, 12.5, 2, C["red"])]


def clipboard():
    return [r(2.5, 2.5, 11, 12.5, C["brown"], 1), r(4, 4.5, 8, 9, PAPER, stroke=None), r(5.5, 1.5, 5, 3, C["silver"], 1),
            ln("M5.5 7.5h5M5.5 9.5h5M5.5 11.5h3", LINE)]


def printer():
    return [r(4.5, 1.5, 7, 4, WHITE), r(1.5, 5.5, 13, 6, C["silver"], 1), r(4.5, 9.5, 7, 5, WHITE),
            ln("M6 11.5h4M6 13h3", LINE), c(12.5, 7.5, .7, C["green"], None)]


def disk():
    return [p("M1.5 1.5h11l2 2v11h-13z", C["blue"]), r(4, 1.5, 7, 4.5, WHITE), r(8.5, 2.5, 1.5, 2.5, C["blue"], stroke=None),
            r(3.5, 8.5, 9, 6, PAPER)]


def magnifier():
    return [ln("M9.8 9.8l4.5 4.5", K, 2.4), c(6.5, 6.5, 4.5, "#d6eeff"), p("M4 5.5a3 3 0 0 1 2-2", "none", "#ffffff", 1)]


def trash():
    return [r(3.5, 4.5, 9, 10, C["silver"], 1), r(2, 2.5, 12, 2, C["grey"], 0.5), r(6, 1, 4, 1.5, C["grey"], stroke=None),
            ln("M6 7v5.5M8 7v5.5M10 7v5.5", K, 0.8)]


def chain():
    return [p("M7 9a2.5 2.5 0 0 1 0-3.5l2.5-2.5a2.5 2.5 0 0 1 3.5 3.5l-1.3 1.3", "none", K, 1.6),
            p("M9 7a2.5 2.5 0 0 1 0 3.5l-2.5 2.5a2.5 2.5 0 0 1-3.5-3.5l1.3-1.3", "none", C["blue"], 1.6)]


def anchor():
    return [c(8, 3, 1.5, "none", K, 1.2), ln("M8 4.5v10M5 7h6M2.5 9.5c0 3 2.5 5 5.5 5s5.5-2 5.5-5", C["navy"], 1.5)]


def pin(col="red"):
    return [ln("M8 9v6", K, 1.2), c(8, 5.5, 4.5, C[col]), c(6.5, 4, 1.2, WHITE, None)]


def paperclip():
    return [ln("M10.5 5v6a2.5 2.5 0 0 1-5 0v-7.5a1.8 1.8 0 0 1 3.5 0v7", C["grey"], 1.4), ln("M10.5 5v6a2.5 2.5 0 0 1-5 0v-7.5", K, 0.5)]


def tag(col="orange"):
    return [p("M1.5 2.5v5l7 7 6-6-7-7h-5z", C[col]), c(4.5, 5, 1.2, WHITE)]


def puzzle():
    return [p("M2.5 4.5h3a1.8 1.8 0 1 1 3.5 0h3v3a1.8 1.8 0 1 1 0 3.5v3h-9.5z", C["lime"])]


def shield():
    return [p("M8 1.5l6 2v4c0 3.5-2.5 6-6 7.5-3.5-1.5-6-4-6-7.5v-4z", C["blue"]), p("M8 3v10.5c2.5-1.2 4.5-3.2 4.5-6v-3z", C["sky"], stroke=None)]


def trophy():
    return [p("M4.5 1.5h7v4a3.5 3.5 0 0 1-7 0z", C["gold"]), ln("M4.5 3h-2c0 2.5 1 3.5 2.5 3.5M11.5 3h2c0 2.5-1 3.5-2.5 3.5", K),
            ln("M8 9v3", K, 1.5), r(4.5, 12.5, 7, 2, C["brown"])]


def lightning():
    return [p("M9.5 1l-6 8h4l-1.5 6 6.5-8.5h-4z", C["yellow"])]


def fire():
    return [p("M8 14.5c-3 0-5-2-5-4.5 0-3 3-4 2.5-8 3 1.5 3.5 3.5 3.5 5 1-.5 1.5-1.5 1.5-2.5 1.5 1.5 2.5 3.5 2.5 5.5 0 2.5-2 4.5-5 4.5z",
              C["orange"]), p("M8 14.5c-1.5 0-2.5-1-2.5-2.5 0-1.5 1.5-2 1.5-4 1.5 1 3.5 2.5 3.5 4 0 1.5-1 2.5-2.5 2.5z", C["yellow"], stroke=None)]


def drop():
    return [p("M8 1.5c2 3 5 6 5 8.5a5 5 0 0 1-10 0c0-2.5 3-5.5 5-8.5z", C["sky"])]


def leaf():
    return [p("M2.5 13.5c0-7 4-11 12-12 0 8-4 12-11 12z", C["green"]), ln("M2.5 13.5l7-7", "#1f6f2a")]


def apple():
    return [p("M8 4.5c-2-1.5-6-1-6 3.5 0 4 3 7 4.5 6.5.8-.3 2.2-.3 3 0 1.5.5 4.5-2.5 4.5-6.5 0-4.5-4-5-6-3.5z", C["red"]),
            ln("M8 4.5c0-1.5.5-2.5 1.5-3", K), p("M9 3c1-1.5 3-1.5 3.5-1-1 1.5-2.5 1.5-3.5 1z", C["green"])]


def fish():
    return [p("M1.5 8c2.5-3.5 7-4.5 10-1l3-2.5v7l-3-2.5c-3 3.5-7.5 2.5-10-1z", C["orange"]), c(4.5, 7.5, .8, K, None)]


def bug():
    return [ln("M4 5l-2-2M12 5l2-2M2.5 8.5h2M11.5 8.5h2M3 13l2-1.5M13 13l-2-1.5", K), e(8, 9, 4, 5, C["red"]),
            c(8, 4, 2, C["black"]), ln("M8 6v8", K)]


def check(col="green"):
    return [p("M1.5 8.5l2.5-2.5 3 3 6-6.5 2.5 2.5-8.5 9z", C[col])]


def cross(col="red"):
    return [p("M2 4.5l2.5-2.5 3.5 3.5 3.5-3.5 2.5 2.5-3.5 3.5 3.5 3.5-2.5 2.5-3.5-3.5-3.5 3.5-2.5-2.5 3.5-3.5z", C[col])]


def warning():
    return [p("M8 1.5l7 12.5h-14z", C["yellow"]), ln("M8 6v4", K, 1.6), c(8, 12, .5, K, K)]


def info_sign(col="blue"):
    return [c(8, 8, 6.5, C[col]), ln("M8 7.2v4.5", WHITE, 1.8), c(8, 4.8, 1, WHITE, None)]


def question_sign():
    return [c(8, 8, 6.5, C["teal"]), ln("M6 6a2 2 0 1 1 2.8 1.8c-.6.3-.8.8-.8 1.5v.5", WHITE, 1.6), c(8, 12, 1, WHITE, None)]


def error_sign():
    return [c(8, 8, 6.5, C["red"]), ln("M5.5 5.5l5 5M10.5 5.5l-5 5", WHITE, 1.8)]


def stop_sign():
    return [p("M5.2 1.5h5.6l3.7 3.7v5.6l-3.7 3.7h-5.6l-3.7-3.7v-5.6z", C["red"]), ln("M4.5 8h7", WHITE, 2)]


def arrow(direction="right", col="green"):
    base = "M1.5 6h7v-4l6 6-6 6v-4h-7z"
    rot = {"right": 0, "down": 90, "left": 180, "up": 270}[direction]
    return [g([p(base, C[col])], f"rotate({rot} 8 8)")]


def window(col="blue"):
    return [r(1.5, 2.5, 13, 11, WHITE, 1), r(1.5, 2.5, 13, 3, C[col], 1), r(11, 3.5, 2, 1, WHITE, stroke=None)]


def table(col="sky"):
    return [r(1.5, 2.5, 13, 11, WHITE), r(1.5, 2.5, 13, 3, C[col]), ln("M1.5 9.5h13M6 5.5v8M10.5 5.5v8", K, 0.8)]


def textlines(align="left"):
    if align == "left":
        d = "M2 3.5h12M2 6.5h8M2 9.5h12M2 12.5h8"
    elif align == "center":
        d = "M2 3.5h12M4 6.5h8M2 9.5h12M4 12.5h8"
    elif align == "right":
        d = "M2 3.5h12M6 6.5h8M2 9.5h12M6 12.5h8"
    else:
        d = "M2 3.5h12M2 6.5h12M2 9.5h12M2 12.5h12"
    return [ln(d, K, 1.2)]


def bullets():
    return [c(3, 4, 1.3, C["blue"], None), c(3, 8, 1.3, C["blue"], None), c(3, 12, 1.3, C["blue"], None),
            ln("M6 4h8.5M6 8h8.5M6 12h8.5", K, 1.2)]


def numbering():
    return [ln("M2.5 2.5v3M2 10h2l-2 2.5h2.2", C["blue"], 1), ln("M6 4h8.5M6 8h8.5M6 12h8.5", K, 1.2),
            c(3, 7.5, .6, C["blue"], None)]


def indent(inward=True):
    head = "M1.5 5.5l3 2.5-3 2.5z" if inward else "M4.5 5.5l-3 2.5 3 2.5z"
    return [ln("M2 2.5h12.5M7 6.5h7.5M7 9.5h7.5M2 13.5h12.5", K, 1.2), p(head, C["blue"])]


def letter_a(col="black", bold=False):
    return [p("M2 14.5l4.5-13h3l4.5 13h-3l-1-3h-4l-1 3z" if bold else "M2.5 14.5l4.5-13h2l4.5 13h-2l-1.2-3.5h-4.6l-1.2 3.5z",
              C[col]), p("M6.8 9h2.4l-1.2-3.8z", WHITE)]


def shapes_text():
    return letter_a()


def lines_wave():
    return [ln("M1.5 10c2-5 4-5 6.5 0s4.5 5 6.5 0", C["blue"], 1.6)]


def polygon(filled=True):
    return [p("M2 12.5l2-9 6 -2 4.5 6-4 6.5z", C["sky"] if filled else "none", K, 1.2)]


def bezier(filled=True):
    return [p("M2 12c0-8 6-11 12-9-3 3-1 8-5 10s-7 1-7-1z" if filled else "M1.5 13c1-9 5-11 13-10", C["sky"] if filled else "none", K, 1.2),
            r(.8, 11.8, 2, 2, WHITE, stroke=C["blue"]), r(13, 2, 2, 2, WHITE, stroke=C["blue"])]


def freehand(filled=True):
    d = "M2.5 9c0-4 3-6 5-5s1 4 3.5 3 3.5 2 2 4.5-5 2.5-7.5 2-3-2-3-4.5z" if filled else "M1.5 12c2-6 3-8 5-6s0 5 2.5 4 2-6 5.5-7"
    return [p(d, C["lime"] if filled else "none", K, 1.2)]


def eraser():
    return [p("M9.5 1.5l5 5-7 7.5h-3l-3-3z", C["pink"]), p("M5 6l5 5", "none"), ln("M6 14.5h8.5", K)]


def spray():
    return [r(4.5, 5.5, 6, 9, C["red"], 1), r(6, 2.5, 3, 3, C["silver"], 0.5),
            ln("M11 2v.1M13 3v.1M12 1v.1M14 1.5v.1M13.5 5v.1", C["black"], 1)]


def bucket():
    return [p("M2.5 7.5l5-5 6 6-5 5z", C["silver"]), p("M13.5 8.5c1 1.5 1.5 2.5 1.5 3.5a1.5 1.5 0 0 1-3 0c0-1 .5-2 1.5-3.5z", C["blue"]),
            ln("M2.5 7.5h11", K)]


def picker():
    return [p("M12 1.5a2 2 0 0 1 2.5 2.5l-2 2-2.5-2.5z", C["black"]), p("M10 3.5l2.5 2.5-7 7-3 1 1-3z", C["sky"])]


def stamp():
    return [p("M6 1.5h4v5l2 1v2h-8v-2l2-1z", C["brown"]), r(2.5, 9.5, 11, 2.5, C["red"], 0.5), ln("M3 14h10", C["red"], 1.4)]


def selection():
    return [r(2.5, 2.5, 11, 11, "none", stroke=K, sw=1), r(2.5, 2.5, 11, 11, "none", stroke=WHITE, sw=1).replace("/>", ' stroke-dasharray="2 2"/>')]


def hand():
    return [p("M4.5 14.5l-2.5-5c-.5-1 .8-1.8 1.5-1l1.5 2v-7a1 1 0 0 1 2 0v4-5a1 1 0 0 1 2 0v5-4a1 1 0 0 1 2 0v4-2.5a1 1 0 0 1 2 0v6c0 2-1 3.5-2 4.5z",
              C["skin"])]


def pixel_pen():
    return [r(2.5, 10.5, 3, 3, C["black"], stroke=None), r(5.5, 7.5, 3, 3, C["black"], stroke=None), p("M9 1.5l5 5-5 5-5-5z", "none", "none"),
            p("M11 1.5l3.5 3.5-5 5-3.5-3.5z", C["orange"])]


def undo(redo=False):
    d = "M5 3.5l-3.5 3.5 3.5 3.5v-2h4.5a2.5 2.5 0 0 1 0 5h-2v2h2a4.5 4.5 0 0 0 0-9h-4.5z"
    parts = [p(d, C["blue"])]
    return [g(parts, "translate(16 0) scale(-1 1)")] if redo else parts


def group_shapes(ungroup=False):
    out = [r(2.5, 2.5, 6, 6, C["sky"]), c(10.5, 10.5, 3.5, C["orange"])]
    if not ungroup:
        out.insert(0, r(1, 1, 14, 14, "none", stroke=C["blue"], sw=1).replace("/>", ' stroke-dasharray="2 1.5"/>'))
    else:
        out.insert(0, ln("M1 15l14-14", C["red"], 1))
    return out


def layers(forward=True):
    back, front = (C["sky"], C["orange"]) if forward else (C["orange"], C["sky"])
    return [r(1.5, 1.5, 8, 8, back), r(6.5, 6.5, 8, 8, front)]


def chars_case(kind):
    # an upper- and a lower-case sketch of letter shapes, kept as strokes
    if kind == "upper":
        return [ln("M1.5 13l3-10 3 10M2.5 10h4M9 13l3-10 3 10M10 10h4", K, 1.3)]
    if kind == "lower":
        return [c(4.5, 10, 2.7, "none", K, 1.3), ln("M7.2 7.5v5.5", K, 1.3), c(12, 10, 2.7, "none", K, 1.3), ln("M14.7 7.5v5.5", K, 1.3)]
    return [ln("M1.5 13l3-10 3 10M2.5 10h4", K, 1.3), c(12, 10, 2.7, "none", K, 1.3), ln("M14.7 7.5v5.5", K, 1.3)]


def spellcheck():
    return [ln("M1.5 9l2.5-7 2.5 7M2.3 6.5h3.4M8 2v7h2a1.8 1.8 0 0 0 0-3.6h-2", K, 1.1), p("M6 12l2 2 5-5", "none", C["green"], 1.8)]


def thesaurus():
    return book("green") + [ln("M6 9h4", WHITE)]


def window_pair():
    return [r(1.5, 1.5, 9, 8, WHITE, 1), r(1.5, 1.5, 9, 2.5, C["grey"], 1), r(5.5, 6.5, 9, 8, WHITE, 1), r(5.5, 6.5, 9, 2.5, C["blue"], 1)]


def layout():
    return [r(1.5, 1.5, 13, 13, WHITE), r(1.5, 1.5, 13, 3, C["blue"]), r(1.5, 4.5, 4, 10, C["sky"]), r(11.5, 4.5, 3, 10, C["silver"])]


def toolbar():
    return [r(1.5, 4.5, 13, 7, C["silver"], 1), r(3, 6, 3, 4, C["red"], stroke=None), r(7, 6, 3, 4, C["green"], stroke=None),
            r(11, 6, 2.5, 4, C["blue"], stroke=None)]


def tree_lines():
    return [ln("M3.5 2.5v10.5h3M3.5 8h3", K), r(6.5, 1.5, 7, 3, C["sky"]), r(6.5, 6.5, 7, 3, C["cream"]), r(6.5, 11.5, 7, 3, C["cream"])]


def expand(collapse=False):
    return [r(2.5, 2.5, 11, 11, WHITE, 1), ln("M5 8h6" if collapse else "M5 8h6M8 5v6", K, 1.5)]


def sort(desc=False):
    bars = [r(8.5, 2.5, 2, 2, C["blue"], stroke=None), r(8.5, 6.5, 4, 2, C["blue"], stroke=None), r(8.5, 10.5, 6, 2, C["blue"], stroke=None)]
    if desc:
        bars = [r(8.5, 2.5, 6, 2, C["blue"], stroke=None), r(8.5, 6.5, 4, 2, C["blue"], stroke=None), r(8.5, 10.5, 2, 2, C["blue"], stroke=None)]
    return [ln("M4 2v11.5M1.5 11l2.5 3 2.5-3", K, 1.3)] + bars


def record_dot():
    return [c(8, 8, 6, C["red"])]


def stop_square():
    return [r(2.5, 2.5, 11, 11, C["black"], 1.5)]


def play(col="green"):
    return [p("M3.5 2l10.5 6-10.5 6z", C[col])]


def fast_forward():
    return [p("M1.5 3l6.5 5-6.5 5z", C["green"]), p("M8 3l6.5 5-6.5 5z", C["green"])]


def mouse_dev():
    return [r(4.5, 1.5, 7, 13, WHITE, 3.5), ln("M8 1.5v5M4.5 6.5h7", K), r(5.5, 2.5, 2, 3.5, C["blue"], stroke=None)]


def keyboard():
    return [r(.5, 4.5, 15, 8, C["silver"], 1), ln("M2.5 7h1M5 7h1M7.5 7h1M10 7h1M12.5 7h1M2.5 9.5h1M12.5 9.5h1M5 10h6", K, 1.2)]


def zip_box():
    return [r(2.5, 2.5, 11, 12, C["sand"]), ln("M8 2.5v12", C["brown"], 1.5), ln("M7 4h2M7 6h2M7 8h2", K, 0.8),
            r(6.5, 9.5, 3, 3, C["silver"], 0.5)]


def download():
    return [ln("M1.5 11.5v3h13v-3", K, 1.2)] + [g([p("M1.5 6h7v-4l6 6-6 6v-4h-7z", C["green"])], "rotate(90 8 8) translate(-1.5 0) scale(0.85)")]


def screen_capture():
    return [r(1.5, 2.5, 13, 11, "none", stroke=K).replace("/>", ' stroke-dasharray="2 1.5"/>'), ln("M1.5 5.5v-3h3M14.5 5.5v-3h-3M1.5 10.5v3h3M14.5 10.5v3h-3", C["red"], 1.4),
            c(8, 8, 2, C["sky"])]


def statistics():
    return page(lines=False) + [r(5, 9.5, 1.5, 3, C["blue"], stroke=None), r(7.3, 7.5, 1.5, 5, C["green"], stroke=None),
                                r(9.6, 5.5, 1.5, 7, C["orange"], stroke=None)]


def ruler_width():
    return [r(.5, 5.5, 15, 5, C["yellow"]), ln("M3 5.5v2M5.5 5.5v3M8 5.5v2M10.5 5.5v3M13 5.5v2", K)]


def resize():
    return [r(1.5, 1.5, 13, 13, WHITE), ln("M4 12l8-8M4 7.5v4.5h4.5M12 8.5v-4.5h-4.5", C["blue"], 1.3)]


def palette_tab():
    return [r(1.5, 1.5, 13, 13, WHITE), r(3, 3, 4.5, 4.5, C["red"], stroke=None), r(8.5, 3, 4.5, 4.5, C["green"], stroke=None),
            r(3, 8.5, 4.5, 4.5, C["blue"], stroke=None), r(8.5, 8.5, 4.5, 4.5, C["yellow"], stroke=None)]


def paragraph_mark():
    return [p("M10.5 1.5h-4a3.5 3.5 0 0 0 0 7h1.5v6h1.5v-11.5h1.5v11.5h1.5v-11.5h1.5v-1.5z", C["navy"], stroke=None)]


def header_band(col="blue"):
    return [r(1.5, 1.5, 13, 13, WHITE), r(1.5, 1.5, 13, 4, C[col]), ln("M3.5 8.5h9M3.5 11h9", LINE)]


def style_brush():
    return letter_a("navy") + [g(brush(), "translate(7 7) scale(0.55)")]


def para_style():
    return paragraph_mark() + [g(brush(), "translate(7 7) scale(0.55)")]


def text_header():
    return header_band("navy") + [g(letter_a("white"), "translate(2.5 1.8) scale(0.25)")]


def para_header():
    return header_band("teal") + [g(paragraph_mark(), "translate(10 1.5) scale(0.25)")]


def terminal():
    return [r(1.5, 2.5, 13, 11, C["black"], 1), ln("M4 6l2.5 2-2.5 2M8 10.5h4", "#7ef07e", 1.2)]


def broken_link():
    return [p("M6 9l-1.5 1.5a2.5 2.5 0 0 1-3.5-3.5l2-2a2.5 2.5 0 0 1 3 0", "none", K, 1.5),
            p("M10 7l1.5-1.5a2.5 2.5 0 0 1 3.5 3.5l-2 2a2.5 2.5 0 0 1-3 0", "none", K, 1.5), ln("M7.5 2v3M10 3l-1 2M5 13.5l1-2M8.5 14v-3", C["red"], 1)]


def web_link():
    return globe() + [g(chain(), "translate(6 6) scale(0.6)")]


def root_library():
    return [r(1.5, 3.5, 13, 11, C["brown"], 1), r(3, 5, 3, 8, C["red"], stroke=None), r(6.5, 5, 3, 8, C["blue"], stroke=None),
            r(10, 5, 3, 8, C["green"], stroke=None), p("M1.5 3.5l6.5-2.5 6.5 2.5", "none")]


def sticky(col="yellow"):
    return [p("M2.5 2.5h11v8l-3 3h-8z", C[col]), p("M13.5 10.5h-3v3", WHITE)]


def speech(col="sky"):
    return [p("M1.5 3.5a2 2 0 0 1 2-2h9a2 2 0 0 1 2 2v6a2 2 0 0 1-2 2h-5.5l-3.5 3v-3h0a2 2 0 0 1-2-2z", C[col])]


def speech_open(col="sky"):
    return speech(col) + [ln("M4 4.5h8M4 7h8M4 9.5h5", WHITE, 1)]


def pushpin(col="red"):
    return [ln("M5.5 10.5l-4 4", K, 1.2), p("M9.5 1.5l5 5-1.5.5-3 3 .5 2.5-1 1-6.5-6.5 1-1 2.5.5 3-3z", C[col])]


def cursor_pan(direction):
    import math
    out = [c(16, 16, 12, "#ffffff", K, 1.2), c(16, 16, 2, K, None)]
    dirs = {"N": 270, "S": 90, "E": 0, "W": 180, "NE": 315, "NW": 225, "SE": 45, "SW": 135}
    wanted = list(dirs) if direction == "ALL" else [direction]
    for d in (["N", "S", "E", "W"] if direction == "ALL" else wanted):
        a = math.radians(dirs[d])
        tip = (16 + 10 * math.cos(a), 16 + 10 * math.sin(a))
        left = (16 + 5 * math.cos(a) - 3.5 * math.sin(a), 16 + 5 * math.sin(a) + 3.5 * math.cos(a))
        right = (16 + 5 * math.cos(a) + 3.5 * math.sin(a), 16 + 5 * math.sin(a) - 3.5 * math.cos(a))
        out.append(p(f"M{tip[0]:.2f} {tip[1]:.2f}L{left[0]:.2f} {left[1]:.2f}L{right[0]:.2f} {right[1]:.2f}z", K, None))
    return out


# ---------------------------------------------------------------------------------------------------- badges


def badge(kind):
    """A small sign in the lower right corner that turns a base picture into a command on it."""
    box = {
        "plus": [c(12, 12, 3.5, C["green"]), ln("M10 12h4M12 10v4", WHITE, 1.4)],
        "sub": [c(12, 12, 3.5, C["teal"]), ln("M10.5 10v3.5h3M12 12l1.5 1.5-1.5 1.5", WHITE, 1.1)],
        "del": [c(12, 12, 3.5, C["red"]), ln("M10.5 10.5l3 3M13.5 10.5l-3 3", WHITE, 1.4)],
        "minus": [c(12, 12, 3.5, C["red"]), ln("M10 12h4", WHITE, 1.4)],
        "check": [c(12, 12, 3.5, C["green"]), ln("M10.3 12l1.2 1.3 2.3-2.6", WHITE, 1.3)],
        "edit": [g(pencil("orange"), "translate(8 8) scale(0.5)")],
        "find": [g(magnifier(), "translate(7.5 7.5) scale(0.55)")],
        "go": [c(12, 12, 3.5, C["blue"]), p("M10.5 10.3l3 1.7-3 1.7z", WHITE, None)],
        "up": [c(12, 12, 3.5, C["blue"]), p("M12 10l2 2.5h-4z", WHITE, None)],
        "down": [c(12, 12, 3.5, C["blue"]), p("M12 14l2-2.5h-4z", WHITE, None)],
        "left": [c(12, 12, 3.5, C["blue"]), p("M10 12l2.5-2v4z", WHITE, None)],
        "right": [c(12, 12, 3.5, C["blue"]), p("M14 12l-2.5-2v4z", WHITE, None)],
        "copy": [r(9.5, 8.5, 5, 6, WHITE, 0.5), r(8, 7, 5, 6, WHITE, 0.5)],
        "paste": [g(clipboard(), "translate(8 8) scale(0.5)")],
        "save": [g(disk(), "translate(8 8) scale(0.5)")],
        "open": [g(folder_open(), "translate(7.5 7.5) scale(0.55)")],
        "print": [g(printer(), "translate(7.5 7.5) scale(0.55)")],
        "preview": [g(magnifier(), "translate(7 7) scale(0.6)")],
        "clock": [g(clock(), "translate(8 8) scale(0.5)")],
        "gear": [g(gear(), "translate(8 8) scale(0.5)")],
        "star": [g(star("gold"), "translate(8 8) scale(0.5)")],
        "color": [r(8.5, 8.5, 6, 6, C["red"], 0.5), r(10.5, 10.5, 4, 4, C["blue"], stroke=None)],
        "image": [g(picture(), "translate(7.5 7.5) scale(0.55)")],
        "clear": [g(eraser(), "translate(8 8) scale(0.5)")],
        "refresh": [c(12, 12, 3.5, C["green"]), ln("M13.8 11a2 2 0 1 0 .1 1.8", WHITE, 1.1), p("M14.3 9.6v2h-2z", WHITE, None)],
        "link": [g(chain(), "translate(7.5 7.5) scale(0.55)")],
        "rename": [r(7.5, 10.5, 8, 4.5, WHITE, 0.5), ln("M9 12.8h3M13.5 11.5v2.5", K, 0.9)],
        "stop": [g(stop_square(), "translate(8.5 8.5) scale(0.45)")],
        "play": [g(play(), "translate(8 8) scale(0.5)")],
        "all": [r(8.5, 8.5, 6, 6, C["blue"], 0.5), ln("M9.5 11.5h4M9.5 13h4M9.5 10h4", WHITE, .7)],
        "one": [c(12, 12, 3, C["orange"])],
        "same": [ln("M8.5 10.5h6M8.5 13h6", C["orange"], 1.6)],
        "text": [r(8.5, 8.5, 6.5, 6.5, WHITE, 0.5), ln("M10 10.5h4M10 12.3h4M10 14h2.5", K, 0.7)],
        "person": [g(person(), "translate(8 8) scale(0.5)")],
        "web": [g(globe(), "translate(8 8) scale(0.5)")],
        "mail": [g(envelope(), "translate(7.5 7.5) scale(0.55)")],
        "lock": [g(lock(), "translate(8 8) scale(0.5)")],
        "window": [g(window(), "translate(7.5 7.5) scale(0.55)")],
        "sort": [g(sort(), "translate(8 8) scale(0.5)")],
        "fast": [g(fast_forward(), "translate(8 8) scale(0.5)")],
        "question": [c(12, 12, 3.5, C["teal"]), ln("M11 11a1.1 1.1 0 1 1 1.5 1c-.4.2-.5.5-.5.9", WHITE, 1), c(12, 14.2, .5, WHITE, None)],
    }
    return box[kind]


def shrink(parts):
    """The base picture moved up and left a little, making room for a badge."""
    return [g(parts, "scale(0.85)")]
