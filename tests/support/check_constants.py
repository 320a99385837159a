#!/usr/bin/env python3
"""Checks that the sources below SOURCE_DIR take their angle constants, EPSG
unit codes and format codes from their one home:

    check_constants.py SOURCE_DIR

Refused, in code (comments and string and character literals are not
read), outside the homes (a tree without a home reads as one of no
values):
- a number literal whose value is pi, 2 pi, pi / 2, 180 / pi, pi / 180 or
  another value of AngleConstants.h; std::numbers::pi (and its kin) and
  M_PI;
- a constant defined as 180 over pi or pi over 180;
- a bare EPSG unit code of the table in epsg/model/UnitCodes.h (the codes
  from 9000 up: those below collide with method and parameter codes);
- below px/: a format revision or a CRS type compared or defined as a bare
  number, a record kind as a number in the X-tables of the record classes
  or where a record constructor is registered: revisions are named from
  px/values/Px11Revision.h, CRS types from px/values/Px11CodeTables.h
  (CRSTypeRef), record kinds from px/values/Px11RecordKinds.h;
- below ukooa/ and headermapping/: a UKOOA projection type compared or set
  as a bare number (UkooaProjectionType of ukooa/UkooaHeaderEntities.h);
- anywhere, the revision helpers named after their numbers (isZeroOrOne,
  isNotZeroOrOne, isOneOrTwo).
Generated sources (*_generated.*) are skipped. Exit 0 when none is found,
1 naming each place.
"""

import math
import os
import re
import sys

ANGLE_HOME = "foundation/AngleConstants.h"
UNIT_HOME = "epsg/model/UnitCodes.h"
ANGLES = {math.pi, 2.0 * math.pi, math.pi / 2.0, 180.0 / math.pi, math.pi / 180.0}
NUMBER = re.compile(r"(?<![\w.])(\d+\.\d*|\.\d+)(?:[eE][-+]?\d+)?(?![\w.])")
STD_PI = re.compile(r"\bstd::numbers::(?:pi|inv_pi|pi_v)\b|\bM_PI\b|\bM_1_PI\b|\bM_PI_2\b")
DEFINED_FACTOR = re.compile(
    r"\b(?:constexpr|const)\b[^=;(]*\b\w+\s*=\s*"
    r"(?:180(?:\.0*)?\s*/\s*\(?\s*\w*PI\w*|\w*PI\w*\s*/\s*180(?:\.0*)?)\b",
    re.IGNORECASE,
)
INTEGER = re.compile(r"(?<![\w.'])(\d+)(?![\w.'])")

REVISION_HOME = "px/values/Px11Revision.h"
CRS_TYPE_HOME = "px/values/Px11CodeTables.h"
KIND_HOME = "px/values/Px11RecordKinds.h"
PROJECTION_TYPE_HOME = "ukooa/UkooaHeaderEntities.h"
COMPARED = r"\s*(?:==|!=|<=|>=|<|>)\s*\d+\b"
BARE_REVISION = re.compile(
    r"\b\w*revision\w*(?:\(\))?" + COMPARED + r"|\b\d+\s*(?:==|!=)\s*\w*revision", re.IGNORECASE)
NUMBER_NAMED_HELPER = re.compile(r"\b(?:isNotZeroOrOne|isZeroOrOne|isOneOrTwo)\b")
LOCAL_REVISION_TEST = re.compile(r"\bbool\s+isRevision(?:20|1x)\s*\(")
BARE_CRS_TYPE = re.compile(
    r"\bcrsType\w*(?:\([^()]*\))?" + COMPARED + r"|\bCRS_TYPE_\w+\s*=\s*\d+", re.IGNORECASE)
# A record class's row of an X-table with a number among its arguments, or
# a record constructor registered under a number.
KIND_TABLES = ("px/records/PxRecordRefs", "px/recordclasses/")
BARE_KIND_ROW = re.compile(r"^\s*X\((?:[^()]*,)?\s*\d+\s*,")
BARE_KIND = re.compile(r"\bregisterConstructor\(\s*\d+")
# A projection record's kind anywhere below ukooa/ and headermapping/;
# the type of the geodetic texts in their own files.
BARE_PROJECTION_KIND = re.compile(r"\.kind" + COMPARED + r"|\.kind\s*=\s*\d+\b|\bint\s+kind\s*=\s*\d+")
PROJECTION_TYPE_TEXTS = "ukooa/UkooaGeodeticsStrings."
BARE_PROJECTION_TYPE = re.compile(r"\b(?:type|projectionTypeCode)" + COMPARED + r"|\bprojectionTypeCode\s*=\s*\d+\b")


def format_code_faults(relative, line, where):
    """The format codes a line of code writes as bare numbers."""
    faults = []
    if NUMBER_NAMED_HELPER.search(line):
        faults.append(f"{where}: a revision helper named after its numbers: use {REVISION_HOME}")
    if relative.startswith("px/"):
        if relative != REVISION_HOME:
            if BARE_REVISION.search(line):
                faults.append(f"{where}: a revision compared with a bare number: name it from {REVISION_HOME}")
            if LOCAL_REVISION_TEST.search(line):
                faults.append(f"{where}: a revision test of its own: use {REVISION_HOME}")
        if relative != CRS_TYPE_HOME and BARE_CRS_TYPE.search(line):
            faults.append(f"{where}: a CRS type written bare: name it from {CRS_TYPE_HOME}")
        if BARE_KIND.search(line) or (relative.startswith(KIND_TABLES) and BARE_KIND_ROW.search(line)):
            faults.append(f"{where}: a record kind written bare: name it from {KIND_HOME}")
    if relative.startswith(("ukooa/", "headermapping/")) and relative != PROJECTION_TYPE_HOME:
        if BARE_PROJECTION_KIND.search(line) or (
            relative.startswith(PROJECTION_TYPE_TEXTS) and BARE_PROJECTION_TYPE.search(line)
        ):
            faults.append(f"{where}: a projection type written bare: name it from {PROJECTION_TYPE_HOME}")
    return faults


def code_of(text):
    """The text with comments, string and character literals blanked out
    (line breaks kept, so line numbers stay)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            k = text.find("(", i + 2)
            delimiter = text[i + 2 : k]
            j = text.find(")" + delimiter + '"', k)
            j = n if j < 0 else j + len(delimiter) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            # A digit separator (1'000) is no character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                out.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(" " * (j - i))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def home_text(source_dir, home):
    """The text of a home; empty for a tree without it."""
    path = os.path.join(source_dir, home)
    if not os.path.exists(path):
        return ""
    with open(path, encoding="utf-8") as f:
        return f.read()


def angle_constants(source_dir):
    """The values written in foundation/AngleConstants.h, beside pi and its
    multiples."""
    home = code_of(home_text(source_dir, ANGLE_HOME))
    return ANGLES | {float(m.group(0)) for m in NUMBER.finditer(home) if float(m.group(0)) not in (0.0, 1.0, 2.0)}


def unit_codes(source_dir):
    table = home_text(source_dir, UNIT_HOME)
    return {int(code) for code in re.findall(r"=\s*(\d+);", table) if int(code) >= 9000}


def faults_of(relative, text, angles, units):
    faults = []
    code = code_of(text)
    for number, line in enumerate(code.split("\n"), 1):
        where = f"src/{relative}:{number}"
        if relative != ANGLE_HOME:
            for m in NUMBER.finditer(line):
                if float(m.group(0)) in angles:
                    faults.append(f"{where}: {m.group(0)} is an angle constant of {ANGLE_HOME}")
            for m in STD_PI.finditer(line):
                faults.append(f"{where}: {m.group(0)}: use PI of {ANGLE_HOME}")
            if DEFINED_FACTOR.search(line):
                faults.append(f"{where}: a factor between degrees and radians: use {ANGLE_HOME}")
        if relative != UNIT_HOME:
            for m in INTEGER.finditer(line):
                if int(m.group(1)) in units:
                    faults.append(f"{where}: unit code {m.group(1)} written bare: name it from {UNIT_HOME}")
        faults += format_code_faults(relative, line, where)
    return faults


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    source_dir = sys.argv[1]
    paths = []
    for folder, _, files in sorted(os.walk(source_dir)):
        for name in sorted(files):
            if name.endswith((".h", ".cpp")) and "_generated." not in name:
                paths.append(os.path.join(folder, name))
    # A check that read nothing has checked nothing.
    if not paths:
        print(f"no source file (.h or .cpp) below {source_dir}: nothing was checked")
        return 1
    angles = angle_constants(source_dir)
    units = unit_codes(source_dir)
    faults = []
    for path in paths:
        relative = os.path.relpath(path, source_dir).replace(os.sep, "/")
        with open(path, encoding="utf-8", errors="replace") as f:
            faults += faults_of(relative, f.read(), angles, units)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} constants or codes without their one home")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
