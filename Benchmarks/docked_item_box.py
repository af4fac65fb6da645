#!/usr/bin/env python3
"""Where a status item docked, from two pictures of the screen or the panel, before and after.

Usage: docked_item_box.py BEFORE.png AFTER.png [ROWS]
Prints the box "x0,y0,x1,y1" (2 px of margin) of the leftmost run of changed columns, within
the last ROWS rows of the pictures (all of them without ROWS): a panel's clock may have changed
too, further right. Prints "0,0,1,1" when nothing changed.
"""
import subprocess
import sys


def pixels(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
    parts = data.split(maxsplit=4)
    return int(parts[1]), int(parts[2]), parts[4]


def main():
    w, h, a = pixels(sys.argv[1])
    _, _, b = pixels(sys.argv[2])
    top = h - int(sys.argv[3]) if len(sys.argv) > 3 else 0

    def differs(x, y):
        i = 3 * (y * w + x)
        return sum(abs(a[i + k] - b[i + k]) for k in range(3)) > 90

    columns = [x for x in range(w) if any(differs(x, y) for y in range(top, h))]
    run = columns[:1]
    for x in columns[1:]:
        if x - run[-1] > 3:
            break
        run.append(x)
    rows = [y for y in range(top, h) if any(differs(x, y) for x in run)]
    print(f"{run[0] - 2},{min(rows) - 2},{run[-1] + 2},{max(rows) + 2}" if rows else "0,0,1,1")


if __name__ == "__main__":
    main()
