#!/usr/bin/env python3
"""Draws a campaign report as a PNG chart and prints its table.

    python3 tools/campaign_chart.py REPORT.jsonl CHART.png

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
}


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


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    days = read(sys.argv[1])
    table(days)
    chart(days, sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
