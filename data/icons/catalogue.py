"""Which picture every resource name shows: the outline icons, flags, command pictures and the rest.

Each entry gives a pictogram key (the SVG file drawn for it) and what it depicts. Names that share a key are
declared variants of one picture (the same pictogram in another list or at another size).
"""

from pictograms import *  # noqa: F401,F403  (the shape library)

NOTEBOOK_COLORS = ["blue", "red", "green", "orange", "purple", "teal", "brown", "grey"]
FLAG_COLORS = ["red", "orange", "yellow", "lime", "green", "teal", "cyan", "sky", "blue", "indigo", "purple",
               "magenta", "pink", "brown", "olive", "grey", "black", "white"]


def with_badge(base, kind):
    return shrink(base) + badge(kind)


def none_flag():
    return [ln("M3.5 1.5v13", C["grey"], 1.4), p("M4 2.5h9.5l-2.5 3.5 2.5 3.5h-9.5z", "none", C["grey"]).replace("/>", ' stroke-dasharray="1.5 1"/>')]


# --------------------------------------------------------------------------- outline icons (TVO_0000..0186)

FIXED_OUTLINE = {
    16: ("note", lambda: note(), "note"),
    20: ("file", lambda: page(lines=False) + [g(paperclip(), "translate(5 4) scale(0.6)")], "file item"),
    35: ("envelope", lambda: envelope(), "e-mail address link"),
    39: ("terminal", lambda: terminal(), "telnet link"),
    47: ("phone", lambda: phone(), "dialler link"),
    53: ("broken-link", lambda: broken_link(), "link to a missing item"),
    86: ("text-style", lambda: style_brush(), "text style"),
    88: ("web-link", lambda: web_link(), "web address link"),
    91: ("lock", lambda: lock(), "password lock"),
    181: ("drawing", lambda: drawing(), "drawing item"),
    182: ("painting", lambda: painting(), "painting item"),
    183: ("image", lambda: picture(), "image item"),
    184: ("folder", lambda: folder(), "phrase folder"),
    185: ("folder-library", lambda: folder("#7fb2ea") + [g(star("gold"), "translate(6 6.5) scale(0.5)")], "icon library folder"),
    186: ("library-root", lambda: root_library(), "icon library root"),
}

# The everyday palette users choose item icons from, in palette order (free places 17..180).
EVERYDAY = [
    ("note-yellow", lambda: note("yellow"), "yellow note"),
    ("note-pink", lambda: note("pink"), "pink note"),
    ("note-sky", lambda: note("sky"), "blue note"),
    ("note-lime", lambda: note("lime"), "green note"),
    ("page", lambda: page(), "page of text"),
    ("page-blue", lambda: page("#d8e8fb"), "blue page"),
    ("sticky-yellow", lambda: sticky("yellow"), "yellow sticky note"),
    ("sticky-orange", lambda: sticky("orange"), "orange sticky note"),
    ("book-blue", lambda: book("blue"), "blue book"),
    ("book-red", lambda: book("red"), "red book"),
    ("book-green", lambda: book("green"), "green book"),
    ("book-purple", lambda: book("purple"), "purple book"),
    ("bookmark-red", lambda: bookmark("red"), "red bookmark"),
    ("bookmark-blue", lambda: bookmark("blue"), "blue bookmark"),
    ("star-yellow", lambda: star("yellow"), "yellow star"),
    ("star-orange", lambda: star("orange"), "orange star"),
    ("heart-red", lambda: heart("red"), "red heart"),
    ("heart-pink", lambda: heart("pink"), "pink heart"),
    ("globe", lambda: globe(), "globe"),
    ("house", lambda: house(), "house"),
    ("clock", lambda: clock(), "clock"),
    ("calendar", lambda: calendar(), "calendar"),
    ("bell", lambda: bell(), "bell"),
    ("bulb", lambda: bulb(), "light bulb"),
    ("gear", lambda: gear(), "gear"),
    ("gear-blue", lambda: gear("sky"), "blue gear"),
    ("person-blue", lambda: person("blue"), "person"),
    ("person-red", lambda: person("red"), "person in red"),
    ("person-green", lambda: person("green"), "person in green"),
    ("people", lambda: people(), "people"),
    ("camera", lambda: camera(), "camera"),
    ("music", lambda: music(), "music"),
    ("film", lambda: film(), "film"),
    ("cup", lambda: cup(), "cup"),
    ("car", lambda: car(), "car"),
    ("plane", lambda: plane(), "aeroplane"),
    ("tree", lambda: tree(), "tree"),
    ("flower", lambda: flower(), "flower"),
    ("sun", lambda: sun(), "sun"),
    ("moon", lambda: moon(), "moon"),
    ("cloud", lambda: cloud(), "cloud"),
    ("cloud-rain", lambda: cloud("silver") + [ln("M5 14.5l-.5 1M8 14.5l-.5 1M11 14.5l-.5 1", C["blue"])], "rain"),
    ("umbrella", lambda: umbrella(), "umbrella"),
    ("gift", lambda: gift(), "gift"),
    ("cart", lambda: cart(), "shopping cart"),
    ("coin", lambda: coin(), "money"),
    ("chart", lambda: chart(), "bar chart"),
    ("pie", lambda: pie(), "pie chart"),
    ("pencil", lambda: pencil(), "pencil"),
    ("pen", lambda: pen(), "fountain pen"),
    ("brush", lambda: brush(), "paint brush"),
    ("scissors", lambda: scissors(), "scissors"),
    ("clipboard", lambda: clipboard(), "clipboard"),
    ("printer", lambda: printer(), "printer"),
    ("disk", lambda: disk(), "disk"),
    ("magnifier", lambda: magnifier(), "magnifying glass"),
    ("trash", lambda: trash(), "waste bin"),
    ("chain", lambda: chain(), "chain link"),
    ("anchor", lambda: anchor(), "anchor"),
    ("pin-red", lambda: pin("red"), "red map pin"),
    ("pin-blue", lambda: pin("blue"), "blue map pin"),
    ("paperclip", lambda: paperclip(), "paper clip"),
    ("tag-orange", lambda: tag("orange"), "orange tag"),
    ("tag-green", lambda: tag("green"), "green tag"),
    ("puzzle", lambda: puzzle(), "puzzle piece"),
    ("shield", lambda: shield(), "shield"),
    ("trophy", lambda: trophy(), "trophy"),
    ("lightning", lambda: lightning(), "lightning"),
    ("fire", lambda: fire(), "fire"),
    ("drop", lambda: drop(), "water drop"),
    ("leaf", lambda: leaf(), "leaf"),
    ("apple", lambda: apple(), "apple"),
    ("fish", lambda: fish(), "fish"),
    ("bug", lambda: bug(), "bug"),
    ("check-green", lambda: check("green"), "tick"),
    ("cross", lambda: cross(), "cross"),
    ("warning", lambda: warning(), "warning"),
    ("info", lambda: info_sign(), "information"),
    ("question", lambda: question_sign(), "question"),
    ("error", lambda: error_sign(), "error"),
    ("stop", lambda: stop_sign(), "stop sign"),
    ("arrow-right", lambda: arrow("right"), "arrow right"),
    ("arrow-left", lambda: arrow("left"), "arrow left"),
    ("arrow-up", lambda: arrow("up", "blue"), "arrow up"),
    ("arrow-down", lambda: arrow("down", "blue"), "arrow down"),
    ("window", lambda: window(), "window"),
    ("table", lambda: table(), "table"),
    ("bullets", lambda: bullets(), "bulleted list"),
    ("numbering", lambda: numbering(), "numbered list"),
    ("key", lambda: key(), "key"),
    ("key-silver", lambda: key("silver"), "silver key"),
    ("unlock", lambda: unlock(), "open lock"),
    ("monitor", lambda: monitor(), "computer screen"),
    ("keyboard", lambda: keyboard(), "keyboard"),
    ("mouse", lambda: mouse_dev(), "mouse"),
    ("zip", lambda: zip_box(), "archive"),
    ("pushpin-red", lambda: pushpin("red"), "red push pin"),
    ("pushpin-green", lambda: pushpin("green"), "green push pin"),
    ("speech-sky", lambda: speech("sky"), "speech bubble"),
    ("speech-yellow", lambda: speech("yellow"), "yellow speech bubble"),
    ("flag-red", lambda: flag("red"), "red flag"),
    ("flag-green", lambda: flag("green"), "green flag"),
    ("banner-blue", lambda: banner("blue"), "blue banner"),
    ("folder-green", lambda: folder("#8fd16a"), "green folder"),
    ("folder-red", lambda: folder("#f08a7e"), "red folder"),
    ("folder-open", lambda: folder_open(), "open folder"),
    ("envelope-yellow", lambda: envelope(C["cream"]), "letter"),
    ("phone-red", lambda: [g(phone(), "translate(16 0) scale(-1 1)")] + [c(12.5, 3.5, 2, C["red"])], "missed call"),
    ("chart-pages", lambda: statistics(), "report"),
    ("palette", lambda: palette_tab(), "colours"),
    ("hand", lambda: hand(), "hand"),
    ("eraser", lambda: eraser(), "eraser"),
    ("bucket", lambda: bucket(), "paint bucket"),
    ("stamp", lambda: stamp(), "stamp"),
    ("ruler", lambda: ruler_width(), "ruler"),
    ("layers", lambda: layers(), "layers"),
    ("play", lambda: play(), "play"),
    ("record", lambda: record_dot(), "record"),
    ("layout", lambda: layout(), "layout"),
    ("toolbar", lambda: toolbar(), "toolbar"),
    ("outline", lambda: tree_lines(), "outline"),
    ("terminal-blue", lambda: [r(1.5, 2.5, 13, 11, C["navy"], 1), ln("M4 6l2.5 2-2.5 2M8 10.5h4", WHITE, 1.2)], "console"),
    ("download", lambda: download(), "download"),
    ("screen", lambda: screen_capture(), "screen area"),
    ("sort", lambda: sort(), "sorted list"),
    ("paragraph", lambda: paragraph_mark(), "paragraph"),
    ("letter", lambda: letter_a(), "letter"),
    ("wave", lambda: lines_wave(), "wave"),
    ("polygon", lambda: polygon(), "polygon"),
    ("bezier", lambda: bezier(), "curve"),
    ("freehand", lambda: freehand(), "freehand shape"),
    ("spray", lambda: spray(), "spray can"),
    ("picker", lambda: picker(), "colour picker"),
    ("undo", lambda: undo(), "undo"),
    ("thesaurus", lambda: thesaurus(), "thesaurus"),
    ("spellcheck", lambda: spellcheck(), "spelling"),
    ("windows", lambda: window_pair(), "windows"),
    ("cursor-arrow", lambda: [p("M4 1.5v12l3-3 2 4.5 2-1-2-4.5h4z", WHITE)], "pointer"),
    ("target", lambda: [c(8, 8, 6.5, C["red"]), c(8, 8, 4.5, WHITE), c(8, 8, 2.5, C["red"])], "target"),
    ("medal", lambda: [p("M5 1.5h2.5l1.5 4-2 1zM11 1.5h-2.5l-1 3", C["blue"]), c(8, 10, 4.5, C["gold"]), c(8, 10, 2.5, "#f3d35a", None)], "medal"),
    ("crown", lambda: [p("M1.5 12.5l1-8 3.5 3.5 2-5 2 5 3.5-3.5 1 8z", C["gold"])], "crown"),
    ("diamond", lambda: [p("M1.5 6l3-3.5h7l3 3.5-6.5 8.5z", C["cyan"]), ln("M1.5 6h13M5 6l3 8.5 3-8.5", K, .7)], "diamond"),
    ("battery", lambda: [r(1.5, 4.5, 12, 7, WHITE, 1), r(13.5, 6.5, 1.5, 3, K, stroke=None), r(3, 6, 6, 4, C["green"], stroke=None)], "battery"),
    ("plug", lambda: [ln("M6 1.5v3M10 1.5v3", K, 1.3), p("M3.5 4.5h9v3a4.5 4.5 0 0 1-9 0z", C["silver"]), ln("M8 12v3", K, 1.4)], "plug"),
    ("wrench", lambda: [p("M11 1.5a3.5 3.5 0 0 0-3.3 4.6l-6 6a1.4 1.4 0 0 0 2 2l6-6a3.5 3.5 0 0 0 4.6-3.3l-2 1.5-1.8-1.8z", C["silver"])], "wrench"),
    ("hammer", lambda: [ln("M9 7l-6.5 6.5", C["brown"], 2), p("M6.5 4l4-2.5 4 4-2 2-2-2-1.5 1.5-2-2z", C["grey"])], "hammer"),
    ("compass", lambda: [c(8, 8, 6.5, WHITE), p("M8 2.5l1.5 5.5h-3z", C["red"]), p("M8 13.5l1.5-5.5h-3z", C["grey"])], "compass"),
    ("map", lambda: [p("M1.5 3.5l4-1.5 5 1.5 4-1.5v10.5l-4 1.5-5-1.5-4 1.5z", C["sand"]), ln("M5.5 2v10.5M10.5 3.5v10.5", K, .7), ln("M3 9l3-2 3 2 4-3", C["red"])], "map"),
    ("suitcase", lambda: [r(1.5, 4.5, 13, 9, C["brown"], 1), ln("M6 4.5v-2h4v2M1.5 8.5h13", K)], "suitcase"),
    ("graduation", lambda: [p("M.5 6l7.5-3.5 7.5 3.5-7.5 3.5z", C["black"]), p("M4 8v3.5c2 1.5 6 1.5 8 0v-3.5l-4 1.5z", C["black"]), ln("M14.5 6.5v4", C["gold"])], "study"),
    ("pizza", lambda: [p("M8 14.5l-6.5-11a13 13 0 0 1 13 0z", C["yellow"]), p("M1.5 3.5a13 13 0 0 1 13 0l-.8 1.4a11 11 0 0 0-11.4 0z", C["brown"]),
                       c(6.5, 6.5, 1, C["red"], None), c(9.5, 7, 1, C["red"], None), c(8, 10, 1, C["red"], None)], "food"),
    ("ball", lambda: [c(8, 8, 6.5, WHITE), p("M8 5l2.4 1.7-.9 2.8h-3l-.9-2.8z", K, None), ln("M8 5v-3.3M10.4 6.7l3.3-1M9.5 9.5l2 3M6.5 9.5l-2 3M5.6 6.7l-3.3-1", K, .8)], "sports"),
    ("bicycle", lambda: [c(4, 10.5, 3, "none", K, 1.2), c(12, 10.5, 3, "none", K, 1.2), ln("M4 10.5l3-5h4l1 5M7 5.5l2 5h-5M6 4h2.5", C["red"], 1.2)], "bicycle"),
    ("headphones", lambda: [p("M2.5 10a5.5 5.5 0 0 1 11 0", "none", K, 1.3), r(1.5, 9.5, 3, 5, C["black"], 1), r(11.5, 9.5, 3, 5, C["black"], 1)], "headphones"),
    ("microphone", lambda: [r(5.5, 1.5, 5, 8, C["silver"], 2.5), ln("M3.5 8a4.5 4.5 0 0 0 9 0M8 12.5v2M5.5 14.5h5", K, 1.1)], "microphone"),
    ("video", lambda: [r(1.5, 4.5, 9, 7, C["black"], 1), p("M10.5 7l4-2.5v7l-4-2.5z", C["black"]), c(4, 7, .8, C["red"], None)], "video"),
    ("rocket", lambda: [p("M8 1c3 2 3.5 5 3 9h-6c-.5-4 0-7 3-9z", C["silver"]), p("M5 10l-2 3 2.5-.5zM11 10l2 3-2.5-.5z", C["red"]),
                        c(8, 5.5, 1.3, C["sky"]), p("M6.5 10.5l1.5 4 1.5-4z", C["orange"])], "rocket"),
    ("hourglass", lambda: [p("M3.5 1.5h9v1.5c0 3-3 3.5-3 5s3 2 3 5v1.5h-9v-1.5c0-3 3-3.5 3-5s-3-2-3-5z", WHITE), p("M5.5 13.5c0-1.5 1.5-2.5 2.5-3.5 1 1 2.5 2 2.5 3.5z", C["sand"], None)], "time running"),
    ("thermometer", lambda: [r(6.5, 1.5, 3, 9.5, WHITE, 1.5), c(8, 12.3, 2.5, C["red"]), r(7.3, 5, 1.4, 6, C["red"], stroke=None)], "temperature"),
    ("snowflake", lambda: [ln("M8 1.5v13M2.4 4.8l11.2 6.4M2.4 11.2l11.2-6.4M6.5 2.5l1.5 1.5 1.5-1.5M6.5 13.5l1.5-1.5 1.5 1.5", C["sky"], 1.3)], "snow"),
    ("mountain", lambda: [p("M.5 14l5-9 3 5 2-3 5 7z", C["grey"]), p("M5.5 5l1.5 2.7h-3z", WHITE, None)], "mountain"),
    ("paw", lambda: [e(8, 11, 3.5, 2.8, C["brown"]), c(3.5, 7, 1.5, C["brown"]), c(6, 4, 1.5, C["brown"]), c(10, 4, 1.5, C["brown"]), c(12.5, 7, 1.5, C["brown"])], "animal"),
    ("cake", lambda: [r(2.5, 8.5, 11, 6, C["pink"], 1), ln("M2.5 11h11", WHITE, 1.2), ln("M5 8.5v-3M8 8.5v-3M11 8.5v-3", C["sky"], 1.3),
                      c(5, 4.5, .7, C["orange"], None), c(8, 4.5, .7, C["orange"], None), c(11, 4.5, .7, C["orange"], None)], "birthday"),
    ("glasses", lambda: [c(4.5, 9, 3, C["sky"]), c(11.5, 9, 3, C["sky"]), ln("M7.5 9h1M1.5 9l-.5-3M14.5 9l.5-3", K)], "reading"),
    ("idea-star", lambda: star("cyan"), "cyan star"),
    ("heart-purple", lambda: heart("purple"), "purple heart"),
    ("lifebuoy", lambda: [c(8, 8, 6.5, C["red"]), c(8, 8, 3, WHITE), p("M3.4 3.4l2.5 2.5M12.6 3.4l-2.5 2.5M3.4 12.6l2.5-2.5M12.6 12.6l-2.5-2.5", "none", WHITE, 2.5)], "help"),
    ("ticket", lambda: [p("M1.5 4.5h13v2.5a1.5 1.5 0 0 0 0 3v2.5h-13v-2.5a1.5 1.5 0 0 0 0-3z", C["orange"]), ln("M10.5 5v7", K, .8)], "ticket"),
    ("basket", lambda: [p("M1.5 6.5h13l-2 8h-9z", C["sand"]), ln("M4 6.5l3-5M12 6.5l-3-5M5 9v3M8 9v3M11 9v3", K)], "basket"),
    ("feather", lambda: [p("M13.5 1.5c-6 1-9 5-9.5 10l1.5-1c3-1 6-3.5 8-9z", C["sky"]), ln("M2.5 14.5l5-6", K)], "writing"),
    ("candle", lambda: [r(5.5, 6.5, 5, 8, WHITE, 1), p("M8 1.5c1.5 1.5 1.5 3.5 0 4.5-1.5-1-1.5-3 0-4.5z", C["orange"])], "candle"),
    ("tools-box", lambda: [r(1.5, 6.5, 13, 8, C["red"], 1), ln("M5.5 6.5v-3h5v3M1.5 10h13", K)], "toolbox"),
    ("earth-pin", lambda: globe() + [g(pin("red"), "translate(7 0) scale(0.55)")], "place"),
    ("newspaper", lambda: [r(1.5, 2.5, 13, 11, WHITE, 1), r(3, 4, 5, 4, C["grey"], stroke=None), ln("M9.5 4.5h3.5M9.5 6.5h3.5M3 9.5h10M3 11.5h10", LINE)], "news"),
    ("id-card", lambda: [r(1.5, 3.5, 13, 9, C["sky"], 1), c(5, 7, 1.6, C["skin"]), p("M2.8 11c0-1.5 1-2.3 2.2-2.3s2.2.8 2.2 2.3z", C["blue"], None), ln("M9 6.5h4M9 9h4", WHITE)], "contact card"),
    ("database", lambda: [p("M2.5 3.5v9c0 1.4 2.5 2.5 5.5 2.5s5.5-1.1 5.5-2.5v-9", C["silver"]), e(8, 3.5, 5.5, 2, WHITE), ln("M2.5 8c0 1.4 2.5 2.5 5.5 2.5s5.5-1.1 5.5-2.5", K)], "data"),
    ("cloud-upload", lambda: cloud("sky") + [p("M8 7l2.5 2.5h-1.5v3h-2v-3h-1.5z", WHITE, None)], "online"),
]


def outline_icons():
    entries = []
    for i, col in enumerate(NOTEBOOK_COLORS):
        entries.append((i, f"notebook-{col}", lambda col=col: notebook(C[col]), f"{col} notebook"))
        entries.append((i + 8, f"notebook-{col}-open", lambda col=col: notebook_open(C[col]), f"open {col} notebook"))
    for idx, (key, fn, what) in FIXED_OUTLINE.items():
        entries.append((idx, key, fn, what))
    free = [i for i in range(17, 181) if i not in FIXED_OUTLINE]
    if len(EVERYDAY) < len(free):
        raise SystemExit(f"everyday palette needs {len(free)} pictures, has {len(EVERYDAY)}")
    for i, (key, fn, what) in zip(free, EVERYDAY):
        entries.append((i, key, fn, what))
    return sorted(entries, key=lambda e: e[0])


# --------------------------------------------------------------------------- flags (TVF_0000..0182)

FLAG_FAMILIES = [("flag", flag), ("banner", banner), ("star", star), ("pin", pin), ("check", check), ("heart", heart),
                 ("tag", tag), ("bookmark", bookmark), ("pushpin", pushpin), ("speech", speech)]


def flag_icons():
    entries = [(0, "flag-none", none_flag, "no flag")]
    index = 1
    for row, (family, fn) in enumerate(FLAG_FAMILIES):
        colors = FLAG_COLORS[:17] if row == 0 else FLAG_COLORS
        for col in colors:
            entries.append((index, f"{family}-{col}", lambda fn=fn, col=col: fn(col), f"{col} {family}"))
            index += 1
    extras = [("bell", bell, "bell"), ("bulb", bulb, "light bulb"), ("warning", warning, "warning")]
    for key, fn, what in extras:
        entries.append((index, key, fn, what))
        index += 1
    assert index == 183, index
    return entries
