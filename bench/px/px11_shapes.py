#!/usr/bin/env python3
"""Writes a generated P1/11 file of one shape for the reading benchmarks.

    px11_shapes.py SHAPE LINES OUTPUT

The header is the kept-kinds fixture's (a preplot type with two extension
fields, a number and a text, two survey perimeters); LINES body records
follow. Prints what the file holds on one line: its lines, its body records,
their points and characters (line ends left out).

Shapes:
  blanks       N1,1 records of 1 to 3 points whose text extension values
               hold blanks inside ("0.5;Source A 1");
  underscores  the same with '_' for those blanks;
  comments     N1,1 records, each followed by a CC,0,0,0 comment (the
               records counted are the N1,1 records alone);
  nocomments   the same records without the comments;
  allkinds     every kind a preplot file holds, taking turns: N1,0, N1,1,
               N1,2, N1,3, N1,4, M1 and CC, with "0.5;S1" extension values;
  padded       N1,1 records whose fields are padded with blanks at their
               edges, as fixed-width columns;
  crlf         N1,1 records with text extension values, lines ended by CR LF.
"""

import os
import sys

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "data", "px", "reader",
                       "kept_kinds.p111")


def header():
    with open(FIXTURE, "rb") as f:
        lines = f.read().decode("ascii").splitlines()
    return [l for l in lines if l.startswith(("IOGP,", "HC,", "H1,"))]


class Shape:
    def __init__(self, out, end="\n"):
        self.out = out
        self.end = end
        self.lines = 0
        self.records = 0
        self.points = 0
        self.characters = 0

    def head(self, line):
        self.out.write(line + self.end)
        self.lines += 1

    def put(self, line, points):
        self.out.write(line + self.end)
        self.lines += 1
        self.records += 1
        self.points += points
        self.characters += len(line)


def point(number, decimals, extension, pad=False):
    k = number % 997
    fields = [str(number), "%.*f" % (decimals, 500000.0 + 12.5 * k + 0.123456789),
              "%.*f" % (decimals, 6000000.0 + 0.25 * k + 0.987654321), "",
              "%.*f" % (decimals, 54.1 + k * 1e-5), "%.*f" % (decimals, 3.0 + k * 1e-4), "", extension]
    if pad:
        fields = [(" " + f + " " if f else "  ") for f in fields]
    return "," + ",".join(fields)


def preplot_records(shape, count, extension, comment=None, pad=False):
    """N1,1 records of 1 to 3 points under preplot lines of 40 points."""
    number = 1001
    preplot_line = 1000
    while shape.records < count:
        if (number - 1001) % 40 == 0:
            preplot_line += 1
            number = 1001
            ref = str(preplot_line)
            shape.put("N1,0,1," + ref + ",L" + ref + ",1001,1040,0.5;S1", 0)
        points = 1 + shape.records % 3
        line = "N1,1," + str(preplot_line) + ",1"
        for p in range(points):
            line += point(number, 1 + (number % 4), extension(number), pad)
            number += 1
        shape.put(line, points)
        if comment:
            # Not a record of the count: the file holds the same positions
            # as its twin.
            shape.head(comment(preplot_line, number))


def segment(kind, ref, n, number):
    start = "%d,%.1f,6000000.0,,54.14694587,3.00000000,," % (number, 500000.0 + 12.5 * (number % 997))
    stop = "%d,%.1f,6000000.0,,54.14694700,3.00134000,," % (number + 7, 500087.5 + 12.5 * (number % 997))
    line = "N1,%d,%s,%d,1,12.5,1,%s%s" % (kind, ref, n, start, stop)
    if kind >= 3:
        line += "500137.5,5999500.0,,10.0,"
    if kind == 4:
        line += "0.5,"
    return line + "0.5;S1"


def all_kinds(shape, count):
    perimeter_point = 1
    preplot_line = 1000
    while shape.records < count:
        preplot_line += 1
        ref = str(preplot_line)
        shape.put("N1,0,1," + ref + ",L" + ref + ",1001,1040,0.5;S1", 0)
        number = 1001
        for r in range(6):
            points = 1 + r % 3
            line = "N1,1," + ref + ",1"
            for p in range(points):
                line += point(number, 1 + r % 4, "0.5;S1")
                number += 1
            shape.put(line, points)
        for n, kind in enumerate((2, 3, 4)):
            shape.put(segment(kind, ref, n + 1, 1001 + 8 * n), 2)
        for m in range(2):
            k = perimeter_point % 1000
            shape.put("M1,1,1,1,%d,1,%.2f,%.2f,,%.8f,%.8f,," % (perimeter_point, 500000.0 + k * 3.25,
                                                              6000000.0 + k * 1.5, 54.1 + k * 1e-5, 3.0 + k * 1e-5), 1)
            perimeter_point += 1
        shape.put("CC,0,0,0,line " + ref + " done", 0)


def write(name, count, out):
    shape = Shape(out, "\r\n" if name == "crlf" else "\n")
    for line in header():
        shape.head(line)
    if name == "blanks":
        preplot_records(shape, count, lambda n: "0.5;Source A %d" % (n % 7))
    elif name == "underscores":
        preplot_records(shape, count, lambda n: "0.5;Source_A_%d" % (n % 7))
    elif name == "comments":
        preplot_records(shape, count, lambda n: "0.5;S1",
                        comment=lambda ref, n: "CC,0,0,0,line %d shot to %d" % (ref, n - 1))
    elif name == "nocomments":
        preplot_records(shape, count, lambda n: "0.5;S1")
    elif name == "allkinds":
        all_kinds(shape, count)
    elif name == "padded":
        preplot_records(shape, count, lambda n: "0.5;S1", pad=True)
    elif name == "crlf":
        preplot_records(shape, count, lambda n: "0.5;Gun string %d" % (n % 3))
    else:
        raise SystemExit("unknown shape " + name)
    return shape


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    with open(sys.argv[3], "w", newline="") as out:
        shape = write(sys.argv[1], int(sys.argv[2]), out)
    print("lines %d records %d points %d characters %d" % (shape.lines, shape.records, shape.points,
                                                            shape.characters))


if __name__ == "__main__":
    main()
