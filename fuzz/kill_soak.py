#!/usr/bin/env python3
"""Kills the game with SIGKILL around the day-1 victory save and sorts what is left on disk.

    fuzz/kill_soak.py BINARY RUNS [MAX_DELAY_SECONDS]

Each run starts from a store holding day 1 and no money, lets the bot win day 1 headless, and
kills the game a random 0..MAX_DELAY (default 0.004) seconds after the first temporary file of
a save appears. The store it leaves is "old" (day 1, no money), "new" (day 2 with the reward),
"torn" (any other mix) or "bad" (not a whole store file). Prints the counts; exits non-zero
when any store is torn or bad.
"""
import os
import random
import signal
import subprocess
import sys
import tempfile
import time


def fnv1a(data):
    h = 2166136261
    for c in data:
        h = ((h ^ c) * 16777619) & 0xFFFFFFFF
    return h


def store_text(values):
    text = "holdout-store 1\n" + "".join('i "%s" %d\n' % kv for kv in sorted(values.items()))
    return text + "end %d %08x\n" % (len(values), fnv1a(text.encode()))


def read_store(path):
    try:
        with open(path) as f:
            lines = f.read().splitlines()
    except OSError:
        return None
    if len(lines) < 2 or not lines[-1].startswith("end "):
        return None
    values = {}
    for line in lines[1:-1]:
        parts = line.split(" ")
        if parts[0] == "i":
            values[parts[1].strip('"')] = int(parts[2])
    return values


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    binary, runs = sys.argv[1], int(sys.argv[2])
    max_delay = float(sys.argv[3]) if len(sys.argv) > 3 else 0.004
    rng = random.Random(5)
    counts = {"old": 0, "new": 0, "torn": 0, "bad": 0}
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory(prefix="holdout-kill-soak-") as base:
        tank = os.path.join(base, "tank")
        for _ in range(runs):
            for name in os.listdir(base):
                os.remove(os.path.join(base, name))
            with open(tank, "w") as f:
                f.write(store_text({"levelik": 1, "peniaze": 0}))
            game = subprocess.Popen(
                [binary, "--headless", "--autoplay", "--day", "1", "--frames", "4000",
                 "--data-dir", base],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
            while game.poll() is None:
                if os.path.exists(tank + ".tmp"):
                    time.sleep(rng.random() * max_delay)
                    game.send_signal(signal.SIGKILL)
                    break
            game.wait()
            v = read_store(tank)
            if v is None:
                counts["bad"] += 1
            elif v.get("levelik") == 1 and v.get("peniaze", 0) == 0:
                counts["old"] += 1
            elif v.get("levelik") == 2 and v.get("peniaze", 0) != 0:
                counts["new"] += 1
            else:
                counts["torn"] += 1
    print(" ".join("%s %d" % kv for kv in counts.items()))
    return 1 if counts["torn"] or counts["bad"] else 0


if __name__ == "__main__":
    sys.exit(main())
