# SPDX-License-Identifier: GPL-3.0-or-later
"""The black pixels near a straight line, read from a binary PPM on stdin.

Usage: black_near_line.py LEFT TOP ROW0 SLOPE BAND SKIP_FROM SKIP_TO

The picture is a crop whose top left pixel is screen pixel (LEFT, TOP). For
each screen column c of the crop, outside [SKIP_FROM, SKIP_TO), the rows r
with |r - (ROW0 + SLOPE * c)| <= BAND are looked at, and each pure black one
(#000000) is printed as "c r". Only that band is read, a few dozen pixels a
column, where a text dump of the whole crop would be millions of lines.
"""
import math
import sys


def read_ppm(stream):
    data = stream.read()
    fields, pos = [], 0
    while len(fields) < 4:              # magic, width, height, maximum
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        sys.exit("black_near_line: expected an 8-bit binary PPM (P6)")
    return int(fields[1]), int(fields[2]), data[pos + 1:]


def main():
    left, top = int(sys.argv[1]), int(sys.argv[2])
    row0, slope, band = float(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
    skip_from, skip_to = float(sys.argv[6]), float(sys.argv[7])
    width, height, pixels = read_ppm(sys.stdin.buffer)
    black = b"\0\0\0"
    out = []
    for x in range(width):
        c = x + left
        if skip_from <= c < skip_to:
            continue
        centre = row0 + slope * c
        first = max(math.ceil(centre - band) - top, 0)
        last = min(math.floor(centre + band) - top, height - 1)
        for y in range(first, last + 1):
            at = 3 * (y * width + x)
            if pixels[at:at + 3] == black:
                out.append(f"{c} {y + top}")
    if out:
        print("\n".join(out))


main()
