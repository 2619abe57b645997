"""Reads a cone template DXF back with ezdxf, as CAM software would, and checks it.

check_dxf.py FILE UNIT RADIUS:SWEEP ...  (UNIT mm or in; radii in mm, sweeps in degrees)

Exits 0 when the file audits without errors, its header gives the unit, its layer table has
CUT, GUIDE, MARK, FOLD and TEXT with their line types and lineweights (cut 0.35 mm, others
0.18 mm) and no entity lies elsewhere, its texts use the "Standard" style, every entity lies in
the first quadrant, every cut contour is closed, and for every expected arc there is an ARC on CUT
of that radius (to 0.01 mm) and sweep (to 0.01 degrees); otherwise prints what is wrong and
exits 1.
"""
import math
import sys
from collections import Counter

import ezdxf


def main():
    path, unit = sys.argv[1], sys.argv[2]
    expected = [tuple(float(v) for v in arg.split(":")) for arg in sys.argv[3:]]
    scale = 25.4 if unit == "in" else 1.0
    problems = []
    doc = ezdxf.readfile(path)
    if doc.dxfversion != "AC1015":
        problems.append(f"version {doc.dxfversion}, not AC1015")
    auditor = doc.audit()
    if auditor.has_errors:
        problems.append("audit: " + "; ".join(e.message for e in auditor.errors))
    units, measurement = (1, 0) if unit == "in" else (4, 1)
    if doc.header.get("$INSUNITS") != units:
        problems.append(f"$INSUNITS is {doc.header.get('$INSUNITS')}, not {units}")
    if doc.header.get("$MEASUREMENT") != measurement:
        problems.append(f"$MEASUREMENT is {doc.header.get('$MEASUREMENT')}, not {measurement}")
    msp = doc.modelspace()
    kinds = {"CUT": ("CONTINUOUS", 35), "GUIDE": ("CENTER", 18), "MARK": ("CONTINUOUS", 18),
             "FOLD": ("DASHED", 18), "TEXT": ("CONTINUOUS", 18)}
    for name, (linetype, weight) in kinds.items():
        if name not in doc.layers:
            problems.append(f"no layer {name}")
            continue
        layer = doc.layers.get(name)
        if layer.dxf.linetype.upper() != linetype or layer.dxf.lineweight != weight:
            problems.append(f"layer {name}: {layer.dxf.linetype}, {layer.dxf.lineweight}")
    for name in ("DASHED", "CENTER"):
        if name not in doc.linetypes:
            problems.append(f"no line type {name}")
    layers = {e.dxf.layer for e in msp}
    if not {"CUT", "TEXT"} <= layers or not layers <= set(kinds):
        problems.append(f"layers {sorted(layers)}")
    if "Standard" not in doc.styles:
        problems.append("no text style Standard")
    for e in msp.query("TEXT"):
        if e.dxf.style != "Standard":
            problems.append(f"a text in style {e.dxf.style}")
            break
    lowest = min(min(p.x, p.y) for e in msp for p in (
        [e.dxf.start, e.dxf.end] if e.dxftype() == "LINE" else
        [e.start_point, e.end_point] if e.dxftype() == "ARC" else [e.dxf.insert]))
    if lowest < 0:
        problems.append(f"an entity at {lowest}, outside the first quadrant")

    ends = Counter()
    arcs = []
    for e in msp:
        if e.dxf.layer != "CUT":
            continue
        if e.dxftype() == "LINE":
            points = [e.dxf.start, e.dxf.end]
        elif e.dxftype() == "ARC":
            arcs.append(e)
            points = [e.start_point, e.end_point]
        else:
            problems.append(f"a {e.dxftype()} on CUT")
            continue
        for p in points:
            ends[(round(p.x, 5), round(p.y, 5))] += 1
    open_ends = [p for p, n in ends.items() if n % 2]
    if open_ends:
        problems.append(f"{len(open_ends)} open ends in the cut contours, as at {open_ends[0]}")

    for radius, sweep in expected:
        def matches(arc):
            span = (arc.dxf.end_angle - arc.dxf.start_angle) % 360
            return abs(arc.dxf.radius * scale - radius) <= 0.01 and abs(span - sweep) <= 0.01
        if not any(matches(a) for a in arcs):
            problems.append(f"no arc of radius {radius} mm and sweep {sweep} degrees")

    if problems:
        print("\n".join(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
