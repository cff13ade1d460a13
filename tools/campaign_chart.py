#!/usr/bin/env python3
"""Draws a campaign report as a PNG chart and prints its table; or the whole matrix of them.

    python3 tools/campaign_chart.py REPORT.jsonl CHART.png
    python3 tools/campaign_chart.py --matrix DIR CHART.png

With --matrix, DIR holds what tools/campaign writes: PACE-POLICY-sSEED.jsonl for every pace,
policy and seed, buys-nothing.jsonl and idle-dayN.json. It prints one table (for each pace and
policy: the days finished, the attempts, the most losses of one day in a row, the median damage
to the house per day by tens of days over the seeds' first attempts, the last five days, and the
day that costs most above the mean of its two neighbours), then the checks of the targets, and
draws one panel per pace with a line per policy: the median damage of each day's first attempt.

REPORT is what `holdout --headless --autoplay=human --campaign-report REPORT` writes: one JSON
object per day played. The chart has a bar per day for the house's health left after the day
was won (red when it ended below 300) and, under it, a dot for every attempt the day took.
Only the standard library is used: the picture is rasterised here and written with zlib.
"""

import json
import struct
import sys
import zlib

# A 3x5 pixel font, enough for the axis labels.
FONT = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111",
    "3": "111001111001111", "4": "101101111001001", "5": "111100111001111",
    "6": "111100111101111", "7": "111001010010010", "8": "111101111101111",
    "9": "111101111001111", "D": "110101101101110", "A": "010101111101101",
    "Y": "101101010010010", "H": "101101111101101", "E": "111100110100111",
    "L": "100100100100111", "T": "111010010010010", "S": "011100010001110",
    "P": "110101110100100", "M": "101111111101101", "R": "110101110101101",
    "I": "111010010010111", "F": "111100110100100", "O": "111101101101111", " ": "000000000000000", "-": "000000111000000",
    "C": "111100100100111", "U": "101101101101111", "N": "110101101101101", "W": "101101111111101",
    "K": "101101110101101", "G": "111100101101111", "B": "110101110101110", "V": "101101101101010",
    ":": "000010000010000", ".": "000000000000010",
}

PACES = ["casual", "human", "skilled"]
POLICIES = ["cheapest", "weapons", "defenders", "walls"]
COLOURS = {"cheapest": (60, 90, 200), "weapons": (200, 70, 60), "defenders": (60, 150, 80),
           "walls": (190, 140, 30)}


class Canvas:
    def __init__(self, w, h, bg):
        self.w, self.h = w, h
        self.px = [list(bg) * w for _ in range(h)]

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            row = self.px[y]
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                row[3 * x:3 * x + 3] = c

    def text(self, x, y, s, c, scale=2):
        for ch in s.upper():
            g = FONT.get(ch, FONT[" "])
            for i, bit in enumerate(g):
                if bit == "1":
                    gx, gy = i % 3, i // 3
                    self.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale,
                              y + (gy + 1) * scale, c)
            x += 4 * scale

    def line(self, x0, y0, x1, y1, c, width=2):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            self.rect(x - width / 2, y - width / 2, x + width / 2, y + width / 2, c)

    def png(self, path):
        raw = b"".join(b"\0" + bytes(row) for row in self.px)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            f.write(chunk(b"IEND", b""))


def read(path):
    days = {}
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            row = json.loads(line)
            if "outcome" in row:
                days.setdefault(row["day"], []).append(row)
    return days


def table(days):
    print("| Day | Attempts | Frames | Health | Money before shop | Money after shop |")
    print("|---|---|---|---|---|---|")
    for d, tries in sorted(days.items()):
        last = tries[-1]
        print(f"| {d} | {len(tries)} | {last['frames']} | {last['zdravie']} | "
              f"{tries[0]['peniaze_before']} | {tries[0]['peniaze_after']} |")


def chart(days, path):
    n = 40
    left, top, bar_w, plot_h, dots_h = 60, 30, 18, 300, 60
    w, h = left + n * bar_w + 20, top + plot_h + dots_h + 50
    c = Canvas(w, h, (250, 248, 242))
    ink, grid = (40, 40, 40), (215, 212, 204)
    # health axis, a line every 250
    for v in range(0, 1001, 250):
        y = top + plot_h - v * plot_h / 1000
        c.rect(left, y, left + n * bar_w, y + 1, grid)
        c.text(left - 10 - 4 * 2 * len(str(v)), y - 5, str(v), ink)
    c.rect(left, top + plot_h - 300 * plot_h / 1000, left + n * bar_w,
           top + plot_h - 300 * plot_h / 1000 + 1, (230, 150, 140))
    c.text(left, 8, "HEALTH LEFT", ink)
    c.text(left + 200, 8, "DOTS - ATTEMPTS", ink)
    for d in range(1, n + 1):
        x = left + (d - 1) * bar_w
        tries = days.get(d, [])
        won = [t for t in tries if t["outcome"] == "won"]
        if won:
            v = won[-1]["zdravie"]
            colour = (200, 70, 60) if v < 300 else (80, 140, 90)
            c.rect(x + 3, top + plot_h - v * plot_h / 1000, x + bar_w - 3, top + plot_h, colour)
        for i, t in enumerate(tries):
            y = top + plot_h + 10 + i * 9
            colour = (80, 140, 90) if t["outcome"] == "won" else (200, 70, 60)
            c.rect(x + 5, y, x + bar_w - 5, y + 6, colour)
        if d % 5 == 0 or d == 1:
            c.text(x + 2, top + plot_h + dots_h + 20, str(d), ink)
    c.rect(left, top + plot_h, left + n * bar_w, top + plot_h + 1, ink)
    c.text(left + n * bar_w // 2 - 12, h - 14, "DAY", ink)
    c.png(path)


def median(xs):
    xs = sorted(xs)
    if not xs:
        return None
    n = len(xs)
    return xs[n // 2] if n % 2 else (xs[n // 2 - 1] + xs[n // 2]) / 2


def damage(t):
    """What a day cost the house: the health it began with less the health left (all of it when
    the day was lost)."""
    start = t.get("zdravie_start", 1000)
    return start - t["zdravie"] if t["outcome"] == "won" else start


def first_attempts(days):
    return {d: next((t for t in ts if not t.get("replay")), ts[0]) for d, ts in days.items()}


def runs_of(out):
    import glob
    import os
    runs = {}
    for path in sorted(glob.glob(os.path.join(out, "*-*-s*.jsonl"))):
        pace, policy, seed = os.path.basename(path)[:-6].split("-")
        runs.setdefault((pace, policy), []).append(read(path))
    return runs


def per_day_median(runs):
    firsts = [first_attempts(days) for days in runs]
    return {d: median([damage(f[d]) for f in firsts if d in f]) for d in range(1, 41)}


def fmt(v):
    return "-" if v is None else str(int(round(v)))


def matrix(out, chart_path):
    import json as _json
    import os
    runs = runs_of(out)
    print("| Pace | Policy | Finished | Days won (min) | Attempts (max) | Most losses in a row |"
          " Damage 1-10 | 11-20 | 21-30 | 31-40 | 36-40 | Worst rise above neighbours |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|")
    medians = {}
    for pace in PACES:
        for policy in POLICIES:
            rs = runs.get((pace, policy), [])
            if not rs:
                continue
            won = [len({d for d, ts in days.items()
                        if any(t["outcome"] == "won" and not t.get("replay") for t in ts)})
                   for days in rs]
            attempts = [sum(len(ts) for ts in days.values()) for days in rs]
            worst_run = 0
            for days in rs:
                for ts in days.values():
                    run = 0
                    for t in ts:
                        if t.get("replay"):
                            continue
                        run = run + 1 if t["outcome"] == "lost" else 0
                        worst_run = max(worst_run, run)
            m = per_day_median(rs)
            medians[(pace, policy)] = m
            tens = [median([m[d] for d in range(a, a + 10) if m[d] is not None]) for a in (1, 11, 21, 31)]
            last5 = median([m[d] for d in range(36, 41) if m[d] is not None])
            spike, spike_day = None, None
            for d in range(2, 40):
                if None in (m[d - 1], m[d], m[d + 1]):
                    continue
                rise = m[d] - (m[d - 1] + m[d + 1]) / 2
                if spike is None or rise > spike:
                    spike, spike_day = rise, d
            finished = sum(1 for w in won if w >= 40)
            print(f"| {pace} | {policy} | {finished}/{len(rs)} | {min(won)} | {max(attempts)} | "
                  f"{worst_run} | " + " | ".join(fmt(v) for v in tens) + f" | {fmt(last5)} | "
                  + (f"{fmt(spike)} (day {spike_day})" if spike is not None else "-") + " |")
    path = os.path.join(out, "buys-nothing.jsonl")
    if os.path.exists(path):
        days = read(path)
        won = [d for d, ts in days.items() if any(t["outcome"] == "won" for t in ts)]
        print()
        print(f"A bot that buys nothing (human pace): wins days 1 to {max(won) if won else 0}, "
              f"loses day {max(days)} first.")
    idle = []
    for n in range(1, 41):
        p = os.path.join(out, f"idle-day{n}.json")
        if os.path.exists(p):
            idle.append((n, _json.load(open(p)).get("outcome")))
    if idle:
        kept = [str(n) for n, o in idle if o != "lost"]
        print(f"An idle player: {sum(1 for _, o in idle if o == 'lost')} of {len(idle)} days lost"
              + (" (not lost: " + ", ".join(kept) + ")" if kept else ""))
    draw_matrix(medians, chart_path)


def draw_matrix(medians, path):
    left, top, day_w, plot_h, gap = 60, 40, 16, 200, 50
    w = left + 40 * day_w + 90
    h = top + len(PACES) * (plot_h + gap) + 20
    c = Canvas(w, h, (250, 248, 242))
    ink, grid = (40, 40, 40), (215, 212, 204)
    c.text(left, 8, "MEDIAN DAMAGE PER DAY - FIRST ATTEMPTS", ink)
    x = left + 330
    for policy in POLICIES:
        c.rect(x, 10, x + 14, 18, COLOURS[policy])
        c.text(x + 18, 8, policy, ink)
        x += 18 + 8 * len(policy) + 16
    for i, pace in enumerate(PACES):
        y0 = top + i * (plot_h + gap)
        for v in range(0, 1001, 250):
            y = y0 + plot_h - v * plot_h / 1000
            c.rect(left, y, left + 40 * day_w, y + 1, grid)
            c.text(left - 10 - 8 * len(str(v)), y - 5, str(v), ink)
        c.text(left, y0 - 14, pace, ink)
        for d in range(1, 41):
            if d % 5 == 0 or d == 1:
                c.text(left + (d - 1) * day_w, y0 + plot_h + 6, str(d), ink)
        for policy in POLICIES:
            m = medians.get((pace, policy))
            if not m:
                continue
            pts = [(left + (d - 0.5) * day_w, y0 + plot_h - min(1000, m[d]) * plot_h / 1000)
                   for d in range(1, 41) if m[d] is not None]
            for a, b in zip(pts, pts[1:]):
                c.line(a[0], a[1], b[0], b[1], COLOURS[policy])
    c.png(path)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--matrix":
        matrix(sys.argv[2], sys.argv[3])
        return 0
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    days = read(sys.argv[1])
    table(days)
    chart(days, sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
