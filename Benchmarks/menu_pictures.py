#!/usr/bin/env python3
"""What changed between two pictures of the same screen, for a menu's figures.

Usage: menu_pictures.py box A.png B.png [x0,y0,x1,y1]
         the box "x0,y0,x1,y1" of every pixel that differs, within the box given (off the panel:
         the glyph under the pointer changes too), or "none"
       menu_pictures.py rows A.png B.png x0,y0,x1,y1
         within that box: how many pixels differ, and the first and last row (screen y) where
         they do, as "N pixels in rows Y0-Y1", or "0 pixels"
"""
import subprocess
import sys


def pixels(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
    parts = data.split(maxsplit=4)
    return int(parts[1]), int(parts[2]), parts[4]


def differing(a, b, w, box):
    x0, y0, x1, y1 = box
    for y in range(y0, y1 + 1):
        row = 3 * y * w
        for x in range(x0, x1 + 1):
            i = row + 3 * x
            if a[i:i + 3] != b[i:i + 3]:
                yield x, y


def main():
    w, h, a = pixels(sys.argv[2])
    _, _, b = pixels(sys.argv[3])
    if sys.argv[1] == "box":
        within = tuple(map(int, sys.argv[4].split(","))) if len(sys.argv) > 4 else (0, 0, w - 1, h - 1)
        found = list(differing(a, b, w, within))
        if not found:
            print("none")
            return
        xs, ys = [p[0] for p in found], [p[1] for p in found]
        print(f"{min(xs)},{min(ys)},{max(xs)},{max(ys)}")
    else:
        x0, y0, x1, y1 = map(int, sys.argv[4].split(","))
        box = (max(0, x0), max(0, y0), min(w - 1, x1), min(h - 1, y1))
        found = list(differing(a, b, w, box))
        ys = [p[1] for p in found]
        print(f"{len(found)} pixels in rows {min(ys)}-{max(ys)}" if found else "0 pixels")


if __name__ == "__main__":
    main()
