# SPDX-License-Identifier: GPL-3.0-or-later
"""Pixels of a screenshot stored as a binary PPM (P6, 8 bits a channel).

  pixels.py rgb FILE X Y               -> "r,g,b"
  pixels.py count FILE X Y W H R,G,B   -> how many pixels of the rectangle
                                          have exactly that colour
  pixels.py near_line FILE LEFT TOP RIGHT BOTTOM ROW0 SLOPE BAND SKIP_FROM SKIP_TO
      -> each pure black pixel (#000000) of the rectangle [LEFT, RIGHT) x
         [TOP, BOTTOM) within BAND rows of the line ROW0 + SLOPE * column,
         outside the columns [SKIP_FROM, SKIP_TO), as a line "column row"

Only the bytes asked for are read, so a check costs a few milliseconds where
decoding the whole picture for each pixel cost a tenth of a second or more.
A rectangle reaching past the picture counts only the part inside it.
"""
import math
import sys


def header(f):
    fields = []
    while len(fields) < 4:              # magic, width, height, maximum
        c = f.read(1)
        if c == b"#":
            f.readline()
        elif c.isspace():
            continue
        else:
            word = c
            while True:
                c = f.read(1)
                if not c or c.isspace():
                    break
                word += c
            fields.append(word)
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"pixels: {f.name} is not an 8-bit binary PPM")
    return int(fields[1]), int(fields[2]), f.tell()


def rgb(path, x, y):
    with open(path, "rb") as f:
        width, height, start = header(f)
        if not (0 <= x < width and 0 <= y < height):
            return ""
        f.seek(start + 3 * (y * width + x))
        return ",".join(str(v) for v in f.read(3))


def count(path, x, y, w, h, colour):
    wanted = bytes(int(v) for v in colour.split(","))
    with open(path, "rb") as f:
        width, height, start = header(f)
        left, right = max(x, 0), min(x + w, width)
        top, bottom = max(y, 0), min(y + h, height)
        found = 0
        for row in range(top, bottom):
            if left >= right:
                break
            f.seek(start + 3 * (row * width + left))
            line = f.read(3 * (right - left))
            found += sum(1 for i in range(0, len(line), 3) if line[i:i + 3] == wanted)
        return found


def near_line(path, left, top, right, bottom, row0, slope, band, skip_from, skip_to):
    with open(path, "rb") as f:
        width, height, start = header(f)
        left, right = max(left, 0), min(right, width)
        top, bottom = max(top, 0), min(bottom, height)
        f.seek(start + 3 * top * width)
        rows = f.read(3 * width * (bottom - top))
    found = []
    for c in range(left, right):
        if skip_from <= c < skip_to:
            continue
        centre = row0 + slope * c
        for r in range(max(math.ceil(centre - band), top), min(math.floor(centre + band), bottom - 1) + 1):
            at = 3 * ((r - top) * width + c)
            if rows[at:at + 3] == b"\0\0\0":
                found.append(f"{c} {r}")
    return "\n".join(found)


def main():
    what, path, *numbers = sys.argv[1:]
    if what == "rgb":
        print(rgb(path, int(numbers[0]), int(numbers[1])))
    elif what == "count":
        print(count(path, *(int(n) for n in numbers[:4]), numbers[4]))
    elif what == "near_line":
        found = near_line(path, *(int(n) for n in numbers[:4]), *(float(n) for n in numbers[4:9]))
        if found:
            print(found)
    else:
        sys.exit(f"pixels: unknown question {what}")


main()
