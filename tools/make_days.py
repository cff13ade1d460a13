#!/usr/bin/env python3
"""Writes the day layouts 6 to 40 into assets/days/.

Each day below is shaped by hand: its enemies in waves (type, where they start, how far apart,
at which depths) and the pieces that stand on the field. The helpers only do the arithmetic of
stacking and spacing. Days 1 to 5 are written by hand in their own files and left alone.

Run from the repository root:  python3 tools/make_days.py
"""

import os
import sys

# The day scene: the scenery is registered at (420, 161); the house stands at about x 420 with
# its base at y 202; enemies start creeping from the left, come alive at x 25 and stop by x 292.
FLOOR_TOP = 232.1  # top of the invisible floor k1_1 200 236.9 0 1200 9.6
GAP = 0.4  # pieces start this far above what they rest on
ANCHOR_X = 430.5
BARRIER_MAX_X = ANCHOR_X - 40  # barriers nearer the anchor are cleared at the start
S = 1.25  # the sizes below are written small; each piece is drawn this much larger

HEADER = """# Day {n} - {title}
#
# One placed picture per line: NAME X Y ROTATION WIDTH HEIGHT, in pixels of the day scene.
# The scenery placeholder at (420, 161) is what the camera keeps at stage (720, 276): one
# layout pixel here is 1.72 stage pixels there.

# The scenery with the house.
kopce1 420 161 0 10 10
# The anchor by the house; its y is the ground line. The pin takes only the marker's x (it
# sits on the ground line); the marker's own y keeps its joint picture off the screen.
obj_tractor 430.5 214.5 0 30 20
klb1_limit003 430.5 -40 0 4 4
# The floor under the ground line, where trees, wrecks, grenades and fallen men come to rest.
k1_1 200 236.9 0 1200 9.6
"""


def num(v):
    s = f"{v:.1f}"
    return "0.0" if s == "-0.0" else s


def put(name, x, y, w=10, h=10, rot=0):
    return f"{name} {num(x)} {num(y)} {num(rot)} {num(w)} {num(h)}"


class Day:
    def __init__(self, n, title):
        self.n, self.title = n, title
        self.sections = []  # (comment, [lines])
        self.enemies = []  # (kind, type, x, y)

    def section(self, comment, lines):
        if lines:
            self.sections.append((comment, list(lines)))

    # --- enemies -------------------------------------------------------------------------
    def wave(self, comment, types, x, gap, depths, cars=()):
        """Soldiers of `types` (a string of digits) from x leftwards, `gap` apart, taking their
        depths in turn from `depths`; `cars` are (type, x, y) vehicles riding with the wave."""
        lines = []
        for i, t in enumerate(types):
            y = depths[i % len(depths)]
            xi = x - i * gap
            lines.append(put(f"obj_vojak0{t}", xi, y))
            self.enemies.append(("vojak", int(t), xi, y))
        for t, cx, cy in cars:
            lines.append(put(f"obj_auto0{t}", cx, cy))
            self.enemies.append(("auto", t, cx, cy))
        self.section(comment, lines)
        return x - len(types) * gap

    # --- the field -----------------------------------------------------------------------
    def trees(self, spots):
        lines = []
        for kind, x, y in spots:
            lines.append(put(f"obj_strom0{kind}", x, y))
            lines.append(put("klb1x_limit002", x, y, 4, 4))
        self.section("Trees, each pinned to the ground line under its foot (no joint picture).",
                     lines)

    def pieces(self, comment, lines):
        self.section(comment, lines)

    def text(self):
        out = [HEADER.format(n=self.n, title=self.title)]
        for comment, lines in self.sections:
            out.append("" if comment else None)
            if comment:
                out.append(f"# {comment}")
            out.extend(lines)
        return "\n".join(o for o in out if o is not None) + "\n"


# --- piece builders (all on the floor unless a base height is given) ------------------------


def box(x, size, row=0, name="k1_8", base=FLOOR_TOP, w=None):
    """A box of `size` resting `row` boxes high on `base`."""
    size *= S
    w = (w or size / S) * S
    y = base - GAP - size / 2 - row * (size + GAP)
    return put(name, x, y, w, size)


def stack(x, size, rows, names):
    """A tower of boxes, names taken in turn from the bottom up."""
    return [box(x, size, r, names[r % len(names)]) for r in range(rows)]


def pyramid(x, size, levels, names, base=FLOOR_TOP):
    """Boxes in a pyramid: `levels` at the bottom, one fewer on each row up."""
    out = []
    k = 0
    for row in range(levels):
        n = levels - row
        step = size * S + 1
        left = x - (n - 1) * step / 2
        for i in range(n):
            out.append(box(left + i * step, size, row, names[k % len(names)], base))
            k += 1
    return out


def ball(x, r, kind, face=False, base=FLOOR_TOP):
    name = f"kr1_{kind:02d}" + ("otoc" if face else "")
    r *= S
    return put(name, x, base - GAP - r, 2 * r, 2 * r)


def wheel(x, r, kind, base=FLOOR_TOP, row=0):
    r *= S
    return put(f"ko1_{kind:02d}", x, base - GAP - r - row * (2 * r + GAP), 2 * r, 2 * r)


def mine(x, r=3.5):
    r *= S
    return put("mina1", x, FLOOR_TOP - GAP - r, 2 * r, 2 * r)


def ramp(x, w, h, frame, left=False, base=FLOOR_TOP):
    name = f"trl1_{frame}" if left else f"tr1_{frame}"
    w, h = w * S, h * S
    return put(name, x, base - GAP - h / 2, w, h)


def barrier(x, base=FLOOR_TOP, w=22, h=12):
    """A striped road barrier standing on `base` (it is static: what stands on it stays)."""
    assert x + w * S / 2 < BARRIER_MAX_X, "a barrier that close to the anchor is cleared at once"
    w, h = w * S, h * S
    return put("zabrana1_", x, base - GAP - h / 2, w, h)


BARRIER_TOP = FLOOR_TOP - GAP - 12 * S


def gate(x, y, length):
    """A boom gate: a post with a plank hinged at its top, drooping a little."""
    return [
        put("ciel1_0", x, y, 6, 10),
        put("t1", x + length / 2 - 1, y - 8, length, 4),
        put("klb2x_limit006", x, y - 8, 4, 4),
    ]


def cart(x1, x2, r, k1, k2, base=FLOOR_TOP):
    """Two wheels with a plank hinged at both hubs."""
    y = base - GAP - r * S
    return [wheel(x1, r, k1, base), wheel(x2, r, k2, base),
            put("t1", (x1 + x2) / 2, y, x2 - x1 + 2 * r * S, 4),
            put("klb2x", x1, y, 4, 4), put("klb2x", x2, y, 4, 4)]


def hillock(x0, w, h, base=FLOOR_TOP):
    """A low mound on the floor as a closed ground chain; returns its lines and a function
    giving the mound's height above the floor at a given x."""
    pts = [(0.0, 0.0), (0.2, 0.55), (0.4, 1.0), (0.6, 1.0), (0.8, 0.6), (1.0, 0.0)]
    lines = [put("bod1", x0 + f * w, base - k * h, 2, 2) for f, k in pts]
    lines.append(put("bod1", x0 + w, base + 3, 2, 2))
    lines.append(put("bodk", x0, base + 3, 2, 2))

    def height_at(x):
        f = (x - x0) / w
        for (f0, k0), (f1, k1) in zip(pts, pts[1:]):
            if f0 <= f <= f1:
                return base - (k0 + (k1 - k0) * (f - f0) / (f1 - f0)) * h
        return base

    def top(x, width=12):
        """The highest point of the mound under a piece `width` wide centred at x."""
        width *= S
        return min(height_at(x - width / 2 + i * width / 8) for i in range(9))

    return lines, top


# --- the days -------------------------------------------------------------------------------

DAYS = {}


def day(n, title):
    def register(fn):
        DAYS[n] = (title, fn)
        return fn

    return register


@day(6, "crates by the road")
def _(d):
    d.trees([(2, 236.0, 150.2), (1, 148.5, 201.0), (1, 60.2, 158.8)])
    d.pieces("Supply crates dropped along the road.",
             stack(180, 12, 2, ["k1_8", "k1_8"]) + [box(197, 12, 0, "k1_4"), box(262, 10, 0, "k1_9")])
    d.wave("A quiet day: eight of the known three, well apart.", "12312132", 10, 58,
           [178, 214, 152, 236, 190, 166, 244, 200])


@day(7, "scrim in the grass")
def _(d):
    d.trees([(1, 214.3, 163.0), (2, 120.7, 146.4), (1, 44.9, 219.7)])
    lines, top = hillock(130, 80, 9)
    d.pieces("A grassy hump on the road, with a wheel and a ball resting on it.",
             lines + [wheel(150, 5, 1, top(150)), ball(170, 4, 3, base=top(170, 8))])
    d.wave("Riflemen lead.", "1212", 5, 45, [170, 230, 150, 205])
    d.wave("The first marksmen in netted helmets: three of them, far apart.", "444", -260, 120,
           [160, 222, 186])
    d.wave("A last pair.", "31", -560, 50, [240, 176])


@day(8, "the rush")
def _(d):
    d.trees([(2, 244.1, 148.9), (1, 96.3, 240.1)])
    d.pieces("A few loose crates to knock about.",
             [box(210, 11, 0, "k1_8"), box(224, 11, 0, "k1_4"), box(217, 11, 1, "k1_9")])
    d.wave("Sixteen runners at once, packed close.", "1213213121321312", 0, 13,
           [150, 232, 176, 208, 160, 244, 190, 222, 142, 200, 168, 238, 184, 214, 154, 196])


@day(9, "the first grenades")
def _(d):
    d.trees([(1, 226.0, 171.1), (2, 172.8, 141.9), (2, 70.6, 189.6), (1, 22.3, 243.0)])
    d.pieces("Road barriers across the field, a tyre heap and a mine by the road.",
             [barrier(252), barrier(110), wheel(286, 6, 2), wheel(299, 6, 3),
              wheel(312, 5, 1), mine(206)])
    d.wave("Riflemen and marksmen.", "21341", 12, 52, [200, 160, 236, 182, 146])
    d.wave("Two grenade throwers, walking in behind.", "55", -300, 70, [214, 170])
    d.wave("The rest.", "3124", -470, 55, [190, 244, 156, 226])


@day(10, "the barricade at dusk")
def _(d):
    d.trees([(2, 250.6, 146.0), (1, 39.1, 152.4)])
    d.pieces("The set piece: a barricade across the road: barriers with crates piled on them,"
             " a crate fort between, and a spare-tyre dump.",
             [barrier(96), barrier(200), barrier(228), barrier(300), barrier(328)]
             + [box(89, 10, 0, "k1_9", BARRIER_TOP), box(103, 10, 0, "k1_4", BARRIER_TOP),
                box(96, 10, 1, "k1_8", BARRIER_TOP), box(207, 10, 0, "k1_10", BARRIER_TOP),
                box(221, 10, 0, "k1_10", BARRIER_TOP), box(214, 10, 1, "k1_9", BARRIER_TOP),
                box(314, 12, 0, "k1_9", BARRIER_TOP)]
             + pyramid(150, 12, 4, ["k1_9", "k1_8", "k1_4", "k1_9"])
             + [wheel(52, 6, 1), wheel(69, 6, 2), wheel(270, 6, 3)])
    d.wave("Infantry first.", "2131242", 10, 45, [168, 220, 150, 242, 196, 176, 232])
    d.wave("Two grenadiers.", "55", -360, 60, [160, 240])
    d.wave("Stragglers.", "313", -560, 60, [186, 148, 226])
    d.wave("The first armoured car comes last and alone: the one thing to shoot at.", "", -750,
           1, [204], cars=[(2, -750, 204)])



@day(11, "a calm evening")
def _(d):
    d.trees([(1, 232.5, 152.0), (2, 183.1, 236.4), (1, 101.2, 170.6), (2, 28.7, 143.9)])
    d.pieces("Old balls lie in the grass by the road.",
             [ball(130, 4, 2), ball(146, 5, 4), ball(160, 3, 6), ball(268, 4, 5)])
    d.wave("A loose line, well apart.", "124312", 0, 70, [160, 226, 190, 144, 244, 176])
    d.wave("A light car and four more.", "2134", -470, 70, [208, 166, 234, 150],
           cars=[(1, -520, 196)])


@day(12, "marksmen in the hedges")
def _(d):
    d.trees([(2, 238.2, 145.1), (2, 206.6, 226.9), (1, 158.0, 154.6), (1, 102.4, 212.0),
             (2, 64.9, 163.3), (1, 20.7, 240.3)])
    d.pieces("Crates the marksmen hide behind.",
             [box(118, 12, 0, "k1_9"), box(134, 12, 0, "k1_9"), box(126, 12, 1, "k1_9"),
              box(258, 10, 0, "k1_8")])
    d.wave("Two riflemen to draw the eye.", "13", 15, 40, [190, 230])
    d.wave("Eight marksmen, one after another.", "44444444", -60, 62,
           [150, 238, 172, 210, 144, 226, 186, 160])
    d.wave("A rear guard.", "134", -620, 45, [200, 240, 170])


@day(13, "the officer")
def _(d):
    d.trees([(1, 170.0, 166.9), (2, 86.7, 148.6), (2, 30.9, 231.2)])
    lines, top = hillock(190, 90, 11)
    d.pieces("A mound with appliances dumped on it.",
             lines + [box(212, 11, 0, "sp_1", top(212)), box(236, 10, 0, "sp_2", top(236)),
                      box(258, 9, 0, "sp_6", top(258))])
    d.wave("The escort.", "2131", 5, 48, [180, 226, 152, 242])
    d.wave("Two officers with pistols, hard to bring down.", "6", -230, 1, [196])
    d.wave("", "6", -330, 1, [164])
    d.wave("The rest of the company.", "4231423", -410, 50, [150, 220, 186, 240, 168, 206, 144])


@day(14, "the motor pool")
def _(d):
    d.trees([(2, 246.5, 152.2), (1, 18.4, 166.0)])
    d.pieces("Spare tyres and crates of the motor pool.",
             [wheel(x, 6, k) for x, k in [(100, 1), (113, 2), (126, 3), (139, 4), (152, 5)]]
             + [box(211, 12, 0, "k1_10"), box(228, 12, 0, "k1_10"), mine(268), mine(184)])
    d.wave("A vehicle day: light cars, then the armoured one.", "21", 0, 60, [170, 232],
           cars=[(1, -60, 214), (1, -240, 172), (1, -420, 226), (2, -600, 190)])
    d.wave("Foot soldiers between them.", "3142", -140, 150, [150, 240, 196, 160])


@day(15, "a dusk rush")
def _(d):
    d.trees([(1, 224.9, 148.2), (2, 136.1, 240.8)])
    d.pieces("Ramps on the road.", [ramp(170, 20, 12, 1), ramp(250, 16, 10, 2, left=True),
                                    box(206, 10, 0, "k1_4")])
    d.wave("The first rush: twelve close together.", "121312613213", 0, 14,
           [148, 230, 170, 210, 156, 242, 186, 222, 142, 198, 164, 236])
    d.wave("A second rush on their heels.", "2134263142", -250, 14,
           [176, 218, 150, 240, 190, 160, 228, 204, 144, 182])


@day(16, "a breather")
def _(d):
    d.trees([(2, 240.0, 164.9), (1, 170.4, 144.0), (2, 94.5, 219.0), (1, 49.3, 149.1)])
    d.pieces("A cart: a plank on two wheels; a crate beside it.",
             cart(140, 166, 6, 6, 7) + [box(196, 11, 0, "k1_8")])
    d.wave("Eleven, strung out.", "12345", 0, 75, [170, 232, 150, 210, 188])
    d.wave("", "213412", -420, 75, [240, 160, 200, 144, 224, 180])


@day(17, "grenade weather")
def _(d):
    d.trees([(1, 250.0, 170.6), (2, 196.4, 144.7), (1, 61.8, 234.8)])
    d.pieces("Mines and crates where the grenades come down.",
             [mine(x) for x in (150, 172, 226, 282)]
             + pyramid(120, 10, 3, ["k1_4", "k1_8", "k1_9"]))
    d.wave("Riflemen cover the throwers.", "1231", 10, 45, [186, 150, 236, 206])
    d.wave("Five grenade throwers.", "55555", -190, 55, [168, 226, 146, 208, 244])
    d.wave("Then the line.", "321431", -500, 48, [176, 232, 156, 214, 192, 240])


@day(18, "crawlers")
def _(d):
    d.trees([(2, 230.8, 154.5), (1, 127.6, 233.1), (2, 70.0, 160.2)])
    lines, top = hillock(96, 110, 10)
    d.pieces("A long low mound and a barrier.",
             lines + [ball(151, 4, 3, base=top(151, 8)), barrier(262)])
    d.wave("Mixed infantry.", "2136142", 0, 50, [168, 230, 150, 196, 242, 176, 212])
    d.wave("The first crawling grenadiers: two, low in the grass.", "7", -380, 1, [224])
    d.wave("", "7", -470, 1, [162])
    d.wave("The rear.", "31425", -540, 50, [190, 150, 238, 172, 206])


@day(19, "the last light")
def _(d):
    d.trees([(1, 252.8, 149.0), (2, 214.9, 238.2), (2, 117.0, 168.3), (1, 43.6, 211.0)])
    d.pieces("Crates, a barrier and a mine.",
             pyramid(168, 11, 3, ["k1_10", "k1_4", "k1_8"]) + [barrier(92), mine(232)])
    d.wave("A hard day: the first wave.", "12314261", 10, 22, [150, 236, 172, 214, 190, 158, 244, 200],
           cars=[(1, -120, 206)])
    d.wave("The second wave.", "4235172", -300, 22, [166, 226, 146, 204, 240, 182, 218],
           cars=[(2, -400, 182)])
    d.wave("The third wave.", "3612453", -620, 22, [196, 150, 232, 176, 210, 160, 242],
           cars=[(1, -700, 224)])


@day(20, "the tank in the snow")
def _(d):
    d.trees([(2, 248.3, 146.6), (2, 30.4, 158.1)])
    lines, top = hillock(60, 130, 14)
    x = 110
    b0 = top(x, 14) - GAP - 9
    b1 = b0 - 9 - 6.5 + 1
    b2 = b1 - 6.5 - 5 + 1
    d.pieces("The set piece: a snowman (held up by a hidden peg) on a snowbank, a tyre row and a tall crate tower in the"
             " tank's path, and a double barrier at the stop line.",
             lines
             + [put("kr1_01", x, b0, 4, 4), put("klb2x_limit000", x, b0, 2, 2),
                put("kr1_04", x, b0, 18, 18), put("kr1_04", x, b1, 13, 13),
                put("kr1_04", x, b2, 10, 10), put("klb2x_limit004", x, b0 - 8.5, 2, 2),
                put("klb2x_limit004", x, b1 - 6, 2, 2)]
             + [ball(129, 5, 2, base=top(129, 10)), ball(190, 4, 6)]
             + [wheel(x, 6, k) for x, k in [(206, 1), (219, 2), (232, 3)]]
             + stack(266, 12, 5, ["k1_9", "k1_4", "k1_9", "k1_8", "k1_10"])
             + [barrier(300), barrier(328)])
    d.wave("Infantry in white.", "2131", 5, 45, [180, 226, 152, 240])
    d.wave("The first tank: one, slow, with an escort.", "4241", -200, 60, [150, 240, 172, 214],
           cars=[(3, -330, 200)])
    d.wave("", "3153", -520, 50, [166, 232, 190, 146])



@day(21, "after the tank")
def _(d):
    d.trees([(1, 236.1, 166.0), (2, 164.8, 147.0), (1, 88.6, 236.0), (2, 30.0, 181.0)])
    d.pieces("Crates in the snow.", [box(120, 12, 0, "k1_8"), box(134, 10, 0, "k1_9"),
                                     box(212, 11, 0, "k1_4")])
    d.wave("A quieter day, twelve well apart.", "123412", 0, 64, [164, 226, 150, 202, 240, 184])
    d.wave("", "253146", -420, 64, [172, 230, 156, 212, 192, 146])


@day(22, "white snipers")
def _(d):
    d.trees([(2, 250.4, 158.4), (1, 205.5, 237.4), (2, 166.7, 146.3), (1, 119.5, 197.3),
             (2, 74.6, 241.2), (1, 36.0, 152.0)])
    d.pieces("Barriers for the marksmen to lie behind.",
             [barrier(143), barrier(229), barrier(96), box(270, 10, 0, "k1_9")])
    d.wave("Officers first.", "66", 10, 70, [190, 230])
    d.wave("Ten marksmen.", "4444444444", -120, 46, [150, 236, 170, 214, 144, 226, 190, 160, 244, 200])
    d.wave("And behind them.", "6633", -640, 48, [176, 218, 150, 240])


@day(23, "the carrier")
def _(d):
    d.trees([(1, 244.0, 150.0), (2, 120.0, 240.0), (1, 58.0, 165.0)])
    d.pieces("A mined road and a ramp.", [mine(150), mine(172), mine(194),
                                          ramp(213, 22, 12, 3), box(96, 12, 0, "k1_10")])
    d.wave("Infantry.", "213426", 0, 50, [172, 230, 150, 206, 244, 188])
    d.wave("The first troop carrier, alone, with a light car ahead.", "", -300, 1, [200],
           cars=[(1, -300, 176), (4, -470, 214)])
    d.wave("", "315273", -560, 50, [160, 226, 190, 146, 238, 176])


@day(24, "the winter rush")
def _(d):
    d.trees([(2, 230.0, 146.0), (1, 100.0, 232.0)])
    d.pieces("Snow-covered crates.", pyramid(180, 11, 3, ["k1_4", "k1_9", "k1_8"]))
    d.wave("Fourteen at a run.", "12316213126132", 5, 12,
           [148, 232, 170, 212, 156, 244, 188, 222, 142, 198, 164, 236, 180, 206])
    d.wave("Fourteen more.", "21361231623126", -230, 12,
           [176, 218, 150, 240, 190, 160, 228, 204, 144, 182, 236, 168, 212, 154])


@day(25, "the convoy's vanguard")
def _(d):
    d.trees([(1, 250.0, 170.0), (2, 40.0, 150.0)])
    d.pieces("Wrecked tyres and a fridge by the road.",
             [wheel(100, 6, 2), wheel(113, 6, 3), wheel(106, 6, 4, row=1), box(140, 12, 0, "sp_1"),
              box(236, 10, 0, "sp_3"), mine(270)])
    d.wave("A vehicle day.", "2146", 10, 80, [168, 230, 150, 204],
           cars=[(1, -60, 220), (2, -200, 178), (1, -350, 206), (4, -500, 190), (2, -660, 224)])
    d.wave("", "3162", -420, 90, [240, 160, 214, 146])


@day(26, "a still morning")
def _(d):
    d.trees([(2, 240.0, 153.0), (1, 196.0, 238.0), (2, 124.0, 160.0), (1, 60.0, 222.0)])
    lines, top = hillock(200, 70, 8)
    d.pieces("A drift with balls on it.",
             lines + [ball(180, 5, 2), ball(235, 5, 6, base=top(235, 10))])
    d.wave("Fourteen, and a light car.", "1234567", 0, 60, [168, 226, 150, 204, 240, 186, 160],
           cars=[(1, -440, 198)])
    d.wave("", "1234567", -500, 60, [232, 176, 144, 214, 192, 158, 220])


@day(27, "grenade storm")
def _(d):
    d.trees([(1, 250.0, 152.0), (2, 176.0, 236.0), (1, 88.0, 168.0)])
    d.pieces("Mines and a crate wall that grenades bounce off.",
             [mine(x) for x in (130, 200, 232)] + stack(284, 10, 3, ["k1_9", "k1_4"])
             + stack(298, 10, 2, ["k1_4", "k1_9"]))
    d.wave("Riflemen.", "1231", 10, 40, [190, 150, 236, 212])
    d.wave("Throwers, walking and crawling.", "5757557", -160, 40,
           [168, 226, 146, 204, 240, 180, 218])
    d.wave("Riflemen again.", "3121", -470, 40, [160, 230, 196, 150])
    d.wave("More throwers.", "575", -640, 40, [212, 170, 242])


@day(28, "armour and infantry")
def _(d):
    d.trees([(2, 238.0, 148.0), (1, 134.0, 238.0), (2, 30.0, 180.0)])
    d.pieces("A tyre heap and barriers.",
             [wheel(x, 6, k) for x, k in [(160, 1), (173, 2), (186, 3)]]
             + [barrier(110), barrier(212)])
    d.wave("The first wave.", "21436121", 10, 30, [170, 232, 150, 210, 244, 186, 160, 222],
           cars=[(1, -120, 200)])
    d.wave("A tank in the second wave.", "34251634", -330, 30,
           [150, 240, 176, 214, 196, 166, 230, 146], cars=[(3, -430, 192)])
    d.wave("", "12736412", -650, 30, [206, 160, 236, 184, 150, 224, 172, 244])


@day(29, "the long night begins")
def _(d):
    d.trees([(1, 252.0, 160.0), (2, 212.0, 240.0), (2, 108.0, 146.0), (1, 20.0, 200.0)])
    d.pieces("A crate fort and a barrier line.",
             pyramid(172, 11, 4, ["k1_9", "k1_10", "k1_4", "k1_8"])
             + [barrier(44), barrier(72), mine(240)])
    d.wave("A hard day: first wave.", "123426171", 10, 20,
           [150, 236, 172, 214, 190, 158, 244, 200, 226], cars=[(2, -100, 190)])
    d.wave("Second wave.", "2354612", -320, 20, [166, 226, 146, 204, 240, 182, 218],
           cars=[(3, -420, 206)])
    d.wave("Third wave.", "31627453214", -650, 20,
           [196, 150, 232, 176, 210, 160, 242, 186, 222, 144, 170], cars=[(2, -760, 226)])


@day(30, "the column in the storm")
def _(d):
    d.trees([(2, 196.0, 150.0), (1, 16.0, 240.0)])
    lines, top = hillock(210, 80, 12)
    d.pieces("The set piece: a scrapyard by the road: appliances dumped on a mound, a crate"
             " pile, a tyre row and a cart.",
             lines
             + [box(x, s, 0, n, top(x, s)) for x, s, n in
                [(222, 11, "sp_1"), (238, 10, "sp_2"), (254, 10, "sp_3"), (270, 9, "sp_6"),
                 (284, 8, "sp_5")]]
             + pyramid(130, 11, 4, ["k1_9", "k1_10", "k1_4", "k1_8", "k1_9"])
             + [wheel(x, 6, k) for x, k in [(60, 1), (73, 2), (86, 3)]]
             + cart(310, 336, 6, 6, 8)
             + [barrier(174), barrier(38)])
    d.wave("The column's point.", "2131", 10, 40, [172, 230, 150, 214])
    d.wave("The column rolls in along the road: a light car, the carrier, an armoured car and a"
           " tank, infantry between them.", "426351", -150, 70, [148, 244, 160, 236, 176, 226],
           cars=[(1, -130, 204), (4, -260, 200), (2, -400, 206), (3, -560, 202)])
    d.wave("The rear guard.", "7531", -650, 45, [190, 150, 232, 170])



@day(31, "the calm after")
def _(d):
    d.trees([(1, 238.0, 160.0), (2, 170.0, 238.0), (1, 110.0, 150.0), (2, 44.0, 214.0)])
    d.pieces("Crates and a ball.", [box(128, 12, 0, "k1_4"), box(145, 12, 0, "k1_8"),
                                    ball(250, 5, 5)])
    d.wave("A quieter night: fifteen, strung out.", "12345613", 0, 58,
           [168, 228, 150, 206, 242, 186, 160, 218])
    d.wave("", "2413526", -500, 58, [236, 176, 146, 212, 192, 158, 224], cars=[(1, -560, 200)])


@day(32, "eyes in the dark")
def _(d):
    d.trees([(2, 250.0, 150.0), (1, 212.0, 236.0), (2, 170.0, 170.0), (1, 124.0, 244.0),
             (2, 82.0, 154.0), (1, 40.0, 206.0), (2, 14.0, 240.0)])
    d.pieces("Cover for the marksmen.", [barrier(148), barrier(320), barrier(348),
                                         box(268, 11, 0, "k1_9"), box(284, 11, 0, "k1_9")])
    d.wave("Officers.", "66", 10, 60, [200, 160])
    d.wave("Twelve marksmen.", "444444444444", -110, 40,
           [150, 236, 172, 214, 144, 226, 190, 160, 244, 200, 180, 232])
    d.wave("Crawling grenadiers and the last officers.", "7766", -620, 45, [176, 218, 150, 240])
    d.wave("", "33", -820, 40, [196, 226])


@day(33, "the storm rush")
def _(d):
    d.trees([(1, 232.0, 150.0), (2, 112.0, 236.0)])
    d.pieces("Loose crates on the road.", [box(160, 10, 0, "k1_8"), box(174, 10, 0, "k1_4"),
                                           box(167, 10, 1, "k1_10"), ramp(262, 18, 10, 4)])
    d.wave("Seventeen at a run.", "12361231263126312", 5, 11,
           [148, 232, 170, 212, 156, 244, 188, 222, 142, 198, 164, 236, 180, 206, 152, 226, 192])
    d.wave("Seventeen more.", "21362136213621361", -250, 11,
           [176, 218, 150, 240, 190, 160, 228, 204, 144, 182, 236, 168, 212, 154, 242, 196, 172])


@day(34, "iron on the road")
def _(d):
    d.trees([(2, 246.0, 156.0), (1, 22.0, 160.0)])
    d.pieces("Tank traps: ramps and mines.",
             [ramp(x, 20, 12, f) for x, f in [(120, 2), (180, 3), (270, 2)]]
             + [mine(150), mine(214), mine(300)])
    d.wave("A vehicle day.", "21463", 10, 80, [168, 230, 150, 204, 240],
           cars=[(1, -40, 222), (2, -180, 180), (4, -320, 210), (1, -450, 176), (3, -600, 200),
                 (2, -760, 226), (4, -900, 190)])
    d.wave("", "6143", -520, 120, [160, 236, 196, 146])


@day(35, "the breaking point")
def _(d):
    d.trees([(1, 252.0, 160.0), (2, 196.0, 238.0), (2, 140.0, 150.0), (1, 62.0, 206.0)])
    d.pieces("Barriers and crates.", [barrier(84), barrier(112), barrier(228)]
             + pyramid(168, 10, 3, ["k1_10", "k1_9", "k1_4"]))
    d.wave("First wave.", "1234567123", 10, 18, [150, 236, 172, 214, 190, 158, 244, 200, 226, 166],
           cars=[(2, -110, 190)])
    d.wave("Second wave.", "3216547312", -300, 18, [166, 226, 146, 204, 240, 182, 218, 154, 232, 196],
           cars=[(4, -420, 210)])
    d.wave("Third wave.", "6123745613", -650, 18, [196, 150, 232, 176, 210, 160, 242, 186, 222, 144],
           cars=[(3, -780, 200)])


@day(36, "a lull")
def _(d):
    d.trees([(2, 240.0, 150.0), (1, 186.0, 236.0), (2, 120.0, 166.0), (1, 50.0, 226.0)])
    lines, top = hillock(120, 100, 10)
    d.pieces("A mound with a cart and a stove.",
             lines + cart(163, 177, 5, 6, 8, top(170, 24)) + [
                      box(204, 10, 0, "k1_8", top(204, 10))])
    d.wave("Twenty-two, in small groups.", "123456", 0, 30, [168, 226, 150, 204, 240, 186],
           cars=[(1, -200, 214)])
    d.wave("", "654321", -380, 30, [232, 176, 144, 212, 192, 158])
    d.wave("", "13572461", -760, 40, [200, 160, 236, 176, 146, 220, 186, 242])


@day(37, "fire from the sky")
def _(d):
    d.trees([(1, 250.0, 150.0), (2, 200.0, 236.0), (1, 90.0, 176.0)])
    d.pieces("Mines everywhere and a crate wall.",
             [mine(x) for x in (110, 140, 170, 222, 265, 280)]
             + stack(292, 10, 3, ["k1_9", "k1_4", "k1_10"]) + stack(306, 10, 2, ["k1_4", "k1_9"]))
    d.wave("Cover.", "1361", 10, 30, [190, 150, 236, 212])
    d.wave("Throwers.", "57575757", -130, 32, [168, 226, 146, 204, 240, 180, 218, 156])
    d.wave("Riflemen.", "312631", -420, 30, [160, 230, 196, 150, 214, 244])
    d.wave("More throwers.", "7575775", -640, 32, [212, 170, 242, 186, 152, 228, 198])
    d.wave("The tail.", "4646", -900, 30, [176, 236, 160, 210])


@day(38, "steel rain")
def _(d):
    d.trees([(2, 250.0, 160.0), (1, 30.0, 236.0)])
    d.pieces("A tyre wall and a crate fort.",
             [wheel(x, 6, k) for x, k in [(200, 1), (213, 2), (226, 3), (239, 4)]]
             + pyramid(120, 11, 3, ["k1_9", "k1_10", "k1_4"]) + [barrier(160)])
    d.wave("Infantry ahead of the armour.", "12346126", 10, 24,
           [150, 236, 172, 214, 190, 158, 244, 200], cars=[(2, -80, 206)])
    d.wave("Two tanks.", "3412673", -330, 24, [166, 226, 146, 204, 240, 182, 218],
           cars=[(3, -360, 190), (3, -520, 224)])
    d.wave("The carrier and the last armoured car.", "6215437", -700, 24,
           [196, 150, 232, 176, 210, 160, 242], cars=[(4, -760, 200), (2, -900, 214)])


@day(39, "the last rush")
def _(d):
    d.trees([(1, 236.0, 150.0), (2, 118.0, 238.0)])
    d.pieces("Crates and ramps.", [ramp(150, 18, 10, 1), box(188, 11, 0, "k1_4"),
                                   box(204, 11, 0, "k1_9"), box(196, 11, 1, "k1_8"),
                                   ramp(260, 16, 10, 3, left=True)])
    d.wave("Twenty at a run.", "12361236126312631263", 5, 10,
           [148, 232, 170, 212, 156, 244, 188, 222, 142, 198, 164, 236, 180, 206, 152, 226, 192,
            240, 160, 216])
    d.wave("Twenty more, a carrier behind.", "21362136213621362136", -260, 10,
           [176, 218, 150, 240, 190, 160, 228, 204, 144, 182, 236, 168, 212, 154, 242, 196, 172,
            230, 146, 208], cars=[(4, -480, 200)])


@day(40, "the last stand")
def _(d):
    d.trees([(1, 88.0, 158.0), (2, 26.0, 160.0)])
    d.pieces("The set piece: the last barricade, everything the house has left: a wall of"
             " barriers across the road with crates stacked on them, a crate fort at"
             " the stop line, a cart of tyres, a mine and two frightened faces by the road.",
             [ball(58, 5, 7, face=True), ball(76, 4, 8, face=True)]
             + [barrier(175), barrier(205), barrier(235)]
             + [box(168, 10, 0, "k1_9", BARRIER_TOP), box(182, 10, 0, "k1_4", BARRIER_TOP),
                box(175, 10, 1, "k1_8", BARRIER_TOP), box(205, 10, 0, "k1_10", BARRIER_TOP),
                box(228, 10, 0, "k1_9", BARRIER_TOP), box(242, 10, 0, "k1_10", BARRIER_TOP),
                box(235, 10, 1, "k1_4", BARRIER_TOP)]
             + pyramid(300, 10, 4, ["k1_9", "k1_10", "k1_4", "k1_8"])
             + cart(120, 146, 6, 6, 8)
             + [mine(254)])
    d.wave("The first wave.", "1234561234", 10, 16, [150, 236, 172, 214, 190, 158, 244, 200, 226, 166],
           cars=[(1, -60, 216), (2, -150, 190)])
    d.wave("The second wave.", "5712346571", -260, 16,
           [166, 226, 146, 204, 240, 182, 218, 154, 232, 196], cars=[(3, -330, 204)])
    d.wave("The third wave.", "6123745613", -540, 16,
           [196, 150, 232, 176, 210, 160, 242, 186, 222, 144], cars=[(4, -600, 210)])
    d.wave("The last wave, everything at once.", "3647216453172", -820, 14,
           [150, 236, 172, 214, 190, 158, 244, 200, 226, 166, 182, 240, 160],
           cars=[(3, -860, 196), (4, -980, 222)])



# --- the pressure that grows with the campaign ----------------------------------------------

# From day 10 on, every day gets a squad that runs in with its first wave, so that some of
# each day reach the stop line and fire while the rest come on: the squad grows with the day,
# is made of the soldiers met so far (officers and crawlers once they have been met) and from
# day 26 on brings vehicles. The kit the shop sells by then is what answers it.
MET = [(1, "123"), (7, "4"), (9, "5"), (13, "6"), (18, "7")]
CARS_MET = [(5, 1), (10, 2), (20, 3), (23, 4)]
SQUAD_DEPTHS = [150, 236, 172, 214, 190, 158, 244, 200, 226, 166, 182, 240, 160]


def squad_size(n):
    if n < 10:
        return 0
    base = 3 + (n - 10) // 2 if n < 15 else 4 + (n - 14) // 4
    return base + HARDER.get(n, 0)


# Days that push harder than the rest of their stretch: the last of the dusk days before the
# rush, the tank's day, armour, the three hard waves and the last days; the very last, the
# hardest as it stands, takes a small squad.
HARDER = {14: 6, 20: 2, 28: 1, 29: 2, 35: 2, 36: 5, 37: 5, 38: 4, 39: 3, 40: 2}


def squad_cars(n):
    """The vehicles of the squad: the newest met from day 26, an armoured car as well on
    days 36 and 37 (days 38 to 40 bring their own armour and rushes)."""
    if n < 26:
        return []
    newest = [k for day_met, k in CARS_MET if day_met <= n][-1]
    cars = [newest] + ([2] if n in (36, 37) else [])
    return [(k, -70 - i * 90, 200 + (i % 3) * 12) for i, k in enumerate(cars)]


def reinforce(d):
    size = squad_size(d.n)
    if not size:
        return
    types = "".join(t for day_met, t in MET if day_met <= d.n)
    # The hardest types they have met lead; riflemen fill the rest.
    order = (types[::-1] + "21" * size)[:size] if d.n >= 25 else ("21" + types[::-1] * size)[:size]
    cars = squad_cars(d.n)
    d.wave(f"The squad that runs in with the first wave: {size} men"
           + (f" and {len(cars)} vehicles." if cars else "."), order, -30, 15, SQUAD_DEPTHS,
           cars=cars)


# --- the pressure kept on a smooth rise ---------------------------------------------------

# What an enemy takes to bring down (its endurance), by kind and type.
ENDURANCE = {("vojak", 1): 100, ("vojak", 2): 120, ("vojak", 3): 150, ("vojak", 4): 200,
             ("vojak", 5): 200, ("vojak", 6): 320, ("vojak", 7): 320,
             ("auto", 1): 600, ("auto", 2): 1700, ("auto", 3): 2400, ("auto", 4): 1000}


def pressure_cap(n):
    """The most endurance a day may bring in all: a steady rise over the campaign, steeper over
    the last days so that the end stays a challenge, and the odd day set apart (CAP_SHIFT)."""
    return 1500 + 300 * (n - 6) + 900 * max(0, n - 33) + CAP_SHIFT.get(n, 0)


# Days set apart from the rise: the first rush and the later rushes are kept within what a slow
# hand answers; day 14 stands as the wall a player who buys nothing cannot pass; the last days
# but one keep room under the cap for their file of throwers (THROWERS), which comes on top.
CAP_SHIFT = {8: -500, 10: -400, 14: 1500, 15: -600, 20: -500, 24: -800, 25: -2000, 28: -1500,
             33: -1500, 36: -6500, 37: -5000, 38: -4000, 40: -6000}


def count_cap(n):
    """The most enemies a day may bring: a rush stays a rush, but one a slow hand can answer."""
    return 14 + int(0.8 * n) + COUNT_SHIFT.get(n, 0)


COUNT_SHIFT = {8: -4, 24: -6, 33: -10, 39: -8}


def thin(d):
    """Takes enemies out of a day that brings more than its cap, evenly over the whole day (the
    waves keep their shape, only thinner); the first enemy of each wave stays."""
    cap = pressure_cap(d.n)
    refs = []  # (section, line) of every enemy, in the order of the layout
    for si, (_, lines) in enumerate(d.sections):
        for li, line in enumerate(lines):
            name = line.split()[0]
            if name.startswith(("obj_vojak0", "obj_auto0")) and li > 0:
                kind = "vojak" if name.startswith("obj_vojak") else "auto"
                refs.append((si, li, kind, int(name[-1])))
    total = sum(ENDURANCE[(k, t)] for k, t, _, _ in
                [(e[0], e[1], 0, 0) for e in d.enemies])
    # Each kind of vehicle keeps its first one: a day that brings a vehicle still shows it.
    seen = set()
    kept = []
    for r in refs:
        if r[2] == "auto" and r[3] not in seen:
            seen.add(r[3])
            continue
        kept.append(r)
    refs = kept
    drop = set()
    step = 2.0
    most = count_cap(d.n)
    over = lambda: total > cap or len(d.enemies) - len(drop) > most  # noqa: E731
    while over() and len(drop) < len(refs):
        # Every step-th enemy not yet taken out, the stride tightening as needed.
        for i in range(int(step / 2), len(refs), max(1, int(step))):
            if not over():
                break
            if i in drop:
                continue
            si, li, k, t = refs[i]
            drop.add(i)
            total -= ENDURANCE[(k, t)]
        step = max(1.0, step * 0.7)
    if not drop:
        return
    gone = {(refs[i][0], refs[i][1]) for i in drop}
    d.sections = [(c, [l for li, l in enumerate(lines) if (si, li) not in gone])
                  for si, (c, lines) in enumerate(d.sections)]
    names = [l.split()[0] for _, lines in d.sections for l in lines
             if l.startswith(("obj_vojak0", "obj_auto0"))]
    d.enemies = [("vojak" if n.startswith("obj_vojak") else "auto", int(n[-1]), 0, 0)
                 for n in names]


# --- files of throwers: grenades that reach the house whatever the hand --------------------

# A grenadier's grenade costs the house its 7 over any wall, even when he falls with it in his
# hand: the one pressure a quick aim cannot take away. Some days end with a long file of
# walking throwers, well apart, behind the day's last wave and on top of what the caps allow
# (how many, how far apart): any hand downs each before he halts and still pays 7 for him, so
# the last five days cost a steady hand about 250 while a slow one pays little more there than
# elsewhere. Days 19 and 21 take a shorter file, so the tank's day stands less far above them.
THROWERS = {19: (18, 40), 21: (20, 40), 36: (36, 30), 37: (36, 30), 38: (36, 30),
            39: (36, 30), 40: (36, 30)}
THROWER_DEPTHS = [160, 222, 186, 240, 150, 204, 176, 232, 196, 214]


def add_throwers(d):
    if d.n not in THROWERS:
        return
    count, gap = THROWERS[d.n]
    x = min(float(l.split()[1]) for _, lines in d.sections for l in lines
            if l.startswith(("obj_vojak0", "obj_auto0"))) - 2 * gap
    d.wave(f"A file of {count} throwers behind the last wave, well apart.", "5" * count, x, gap,
           THROWER_DEPTHS)


# --- a check of what the generator wrote: pieces that would start inside each other ---------

TREE_TRUNK = 6.5 + 1  # half width of a tree's trunk, which stands from y 157 down to the floor
LOOSE = ("k1_", "sp_", "zabrana1_", "mina1", "kr1", "ko1", "tr1_", "trl1_")
ROUND = ("kr1", "ko1")  # balls and wheels: they pass through trees and through each other


def check(d):
    boxes, trunks = [], []
    for _, lines in d.sections:
        for line in lines:
            name, x, y, _, w, h = line.split()
            x, y, w, h = map(float, (x, y, w, h))
            if name.startswith("obj_strom"):
                trunks.append(x)
            elif name != "k1_1" and name.startswith(LOOSE):
                boxes.append((name, x - w / 2, y - h / 2, x + w / 2, y + h / 2))
    problems = []
    for i, a in enumerate(boxes):
        if a[3] > BARRIER_MAX_X:
            problems.append(f"{a[0]} at x {a[1]:.1f} is too close to the anchor")
        if not a[0].startswith(ROUND):
            for t in trunks:
                if a[1] < t + TREE_TRUNK and a[3] > t - TREE_TRUNK and a[4] > 157:
                    problems.append(f"{a[0]} at x {a[1]:.1f} stands in the trunk of a tree at {t}")
        for b in boxes[i + 1:]:
            if a[0].startswith(ROUND) and b[0].startswith(ROUND):
                continue
            m = 0.15  # Box2D counts touching shapes as overlapping
            if a[1] < b[3] + m and b[1] < a[3] + m and a[2] < b[4] + m and b[2] < a[4] + m:
                problems.append(f"{a[0]} at ({a[1]:.1f}, {a[2]:.1f}) overlaps {b[0]} at "
                                f"({b[1]:.1f}, {b[2]:.1f})")
    for p in problems:
        print(f"day {d.n}: {p}", file=sys.stderr)
    return not problems


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "days")
    only = {int(a) for a in sys.argv[1:]}
    ok = True
    for n, (title, fn) in sorted(DAYS.items()):
        if only and n not in only:
            continue
        d = Day(n, title)
        fn(d)
        reinforce(d)
        thin(d)
        add_throwers(d)
        ok = check(d) and ok
        with open(os.path.join(root, f"day{n}.txt"), "w") as f:
            f.write(d.text())
        kinds = {}
        for kind, t, _, _ in d.enemies:
            key = ("a" if kind == "auto" else "s") + str(t)
            kinds[key] = kinds.get(key, 0) + 1
        endurance = sum(ENDURANCE[(k, t)] for k, t, _, _ in d.enemies)
        print(f"day {n:2}: {len(d.enemies):2} enemies, endurance {endurance:5}  " +
              " ".join(f"{k}x{v}" for k, v in sorted(kinds.items())))


    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
