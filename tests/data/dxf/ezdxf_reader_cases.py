# Writes DXF files with ezdxf into the folder given as the first argument
# and prints, per file, the entities of its model space as ezdxf lists them:
#   FILE <name>
#   P x y | L x1 y1 x2 y2 | C x y r | A x y r start end | T x y ax ay rot h ha va text
# Polylines are printed as their straight segments (closed ones with the
# closing segment), texts with their alignment point when they have one.
import math
import os
import sys

import ezdxf

folder = sys.argv[1]


def segments(points, closed):
    out = []
    for a, b in zip(points, points[1:]):
        out.append((a, b))
    if closed and points:
        out.append((points[-1], points[0]))
    return out


def describe(doc):
    lines = []
    for e in doc.modelspace():
        t = e.dxftype()
        if t == "POINT":
            p = e.dxf.location
            lines.append(f"P {p.x!r} {p.y!r}")
        elif t == "LINE":
            s, d = e.dxf.start, e.dxf.end
            lines.append(f"L {s.x!r} {s.y!r} {d.x!r} {d.y!r}")
        elif t == "CIRCLE":
            c = e.dxf.center
            lines.append(f"C {c.x!r} {c.y!r} {e.dxf.radius!r}")
        elif t == "ARC":
            c = e.dxf.center
            lines.append(f"A {c.x!r} {c.y!r} {e.dxf.radius!r} {e.dxf.start_angle!r} {e.dxf.end_angle!r}")
        elif t == "TEXT":
            p = e.dxf.insert
            a = e.dxf.align_point if e.dxf.hasattr("align_point") else p
            lines.append(f"T {p.x!r} {p.y!r} {a.x!r} {a.y!r} {e.dxf.rotation!r} {e.dxf.height!r} "
                         f"{e.dxf.halign} {e.dxf.valign} {e.dxf.text}")
        elif t == "LWPOLYLINE":
            pts = [(x, y) for x, y, *_ in e.get_points("xy")]
            for a, b in segments(pts, e.closed):
                lines.append(f"L {a[0]!r} {a[1]!r} {b[0]!r} {b[1]!r}")
        elif t == "POLYLINE":
            pts = [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
            for a, b in segments(pts, e.is_closed):
                lines.append(f"L {a[0]!r} {a[1]!r} {b[0]!r} {b[1]!r}")
    return lines


def save(doc, name):
    doc.saveas(os.path.join(folder, name))
    print("FILE " + name)
    for line in describe(doc):
        print(line)


def common(msp):
    msp.add_point((1.25, -2.5))
    msp.add_line((0, 0, 5), (10.5, 20.25, 7))
    msp.add_circle((100, 200), 12.5)
    msp.add_arc((50, 60), 7, 0, 90)
    msp.add_arc((-50, 60.5), 3, 200, 45.5)
    msp.add_text("left", dxfattribs={"height": 2.5, "rotation": 30}).set_placement((5, 6))
    msp.add_text("centred", dxfattribs={"height": 3}).set_placement(
        (7, 8), (17, 18), align=ezdxf.enums.TextEntityAlignment.ALIGNED)
    msp.add_text("middle", dxfattribs={"height": 1}).set_placement(
        (9, 10), align=ezdxf.enums.TextEntityAlignment.MIDDLE_RIGHT)


# R12: heavy polylines, a block with an insert.
doc = ezdxf.new("R12")
msp = doc.modelspace()
common(msp)
msp.add_polyline2d([(0, 0), (10, 0), (10, 10)], close=True)
msp.add_polyline2d([(20, 0, 1, 2, 0), (30, 0, 1, 2, 0), (30, 5, 1, 2, 0)], format="xyseb")
msp.add_polyline2d([(40, 40), (41, 41)])
block = doc.blocks.new(name="MARK")
block.add_line((0, 0), (1000, 1000))
block.add_circle((0, 0), 500)
block.add_text("in block").set_placement((0, 0))
msp.add_blockref("MARK", (3000, 4000))
msp.add_point((7, 7))
save(doc, "r12.dxf")

# R2000: lightweight polylines with widths and bulges.
doc = ezdxf.new("R2000")
msp = doc.modelspace()
common(msp)
msp.add_lwpolyline([(0, 0, 1, 2, 0.5), (10, 0, 1, 2, 0), (10, 10, 0, 0, -0.3)], format="xyseb", close=True)
msp.add_lwpolyline([(0, 0, 0.5, 0.5, 0), (5, 5, 0.5, 0.5, 1), (6, 9, 0, 0, 0), (8, 1, 0, 0, 0)],
                   format="xyseb")
msp.add_lwpolyline([(1, 1), (2, 2)], dxfattribs={"const_width": 0.7})
msp.add_text("x" * 300).set_placement((1, 1))
block = doc.blocks.new(name="MARK")
block.add_lwpolyline([(0, 0), (500, 500), (0, 500)], close=True)
msp.add_blockref("MARK", (3000, 4000))
save(doc, "r2000.dxf")

# R2018 with UTF-8 text.
doc = ezdxf.new("R2018")
msp = doc.modelspace()
msp.add_text("caf\u00e9 10\u00b0 \u4e2d").set_placement((1, 2))
msp.add_lwpolyline([(0, 0), (3, 4)])
save(doc, "r2018.dxf")

# A binary file.
doc = ezdxf.new("R2000")
doc.modelspace().add_line((0, 0), (1, 1))
doc.saveas(os.path.join(folder, "binary.dxf"), fmt="bin")
print("FILE binary.dxf")
