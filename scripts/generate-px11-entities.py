#!/usr/bin/env python3
"""Writes the P1/11-family entity classes and schema tables of src/px/header
from src/px/header/Px11Records.schema. Run it after changing the schema and
commit its output; the build does not run it (a test regenerates the files
into a temporary folder and compares them with the committed ones):
    python3 scripts/generate-px11-entities.py [--out FOLDER]"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
HEADER_DIR = ROOT / "src" / "px" / "header"
SCHEMA = HEADER_DIR / "Px11Records.schema"

REVISIONS = {"1.0": 0, "1.1": 1, "2.0": 2}
ALL = [0, 1, 2]

# type word -> (C++ type, default initialiser, schema enumerator, member ref alternative)
TYPES = {
    "integer": ("std::int32_t", " = PX11_INTEGER_NONE", "Integer"),
    "double": ("double", " = PX11_DOUBLE_NONE", "Double"),
    "date": ("double", " = 0.0", "Date"),
    "time": ("double", " = 0.0", "Time"),
    "character": ("char", " = ' '", "Character"),
    "text": ("std::string", "", "Text"),
    "variant": ("Variant", "", "Variant"),
    "ref": ("REF", "", "REF"),
    "ints": ("std::vector<std::int32_t>", "", "IntegerList"),
    "doubles": ("std::vector<double>", "", "DoubleList"),
    "texts": ("std::vector<std::string>", "", "TextList"),
    "refdefs": ("std::vector<REFDefinition>", "", "REFDefinitionList"),
}

GETTERS = {"type": "ByType", "fixed": "FixedDescription", "description": "Description", "comment": "Comment",
           "rawtext": "RawText", "dummy": "Dummy"}

FAMILIES = [("HC", 1, 53), ("P1", 54, 86), ("P2", 87, 154), ("P6", 155, 163)]

CPP_KEYWORDS = {"delete", "new", "class", "default", "register", "operator", "union", "template", "this", "int",
                "double", "char", "long", "short", "float", "bool", "auto", "case", "do", "for", "if", "else"}


class Field:
    def __init__(self, name, type_word, numbers, optional_mask, default, run, getter=None, read_as=None):
        self.name = name
        self.getter = getter or ("fixed" if default is not None else "type")
        self.read_as = read_as
        self.type = type_word
        self.numbers = numbers
        self.optional_mask = optional_mask
        self.default = default
        self.run = run
        self.member = member_name(name)


class Record:
    def __init__(self, kind, identifier, cls, name, read):
        self.kind = kind
        self.identifier = identifier
        self.cls = cls
        self.name = name
        self.read = read
        self.fields = []
        self.epsg = None
        self.group = (0, 0)
        self.further = None  # (first, size, [(field, name, optional)], [cleared names])
        self.checks = False
        self.compact = False
        self.layouts = {}  # revision -> (expected, group start, group end offset, last field optional)

    def family(self):
        return self.cls.split("_", 1)[0]


def camel_lead(word):
    """The leading capitals of a word in lower case, keeping the capital that
    starts the next part: USBLSystem -> usblSystem, P1Specific -> p1Specific."""
    m = re.match(r"([A-Z0-9]+)(?=[A-Z][a-z])", word)
    if m:
        return m.group(1).lower() + word[m.end():]
    if re.fullmatch(r"[A-Z0-9]+", word):
        return word.lower()
    return word[0].lower() + word[1:]


def member_name(field_name):
    words = re.findall(r"[A-Za-z0-9]+", field_name.replace("'", ""))
    name = camel_lead(words[0]) + "".join(w[0].upper() + w[1:] for w in words[1:])
    if name[0].isdigit() or name in CPP_KEYWORDS:
        name = "f" + name[0].upper() + name[1:]
    return name


def list_name(cls):
    return camel_lead(cls.split("_", 1)[1])


def revisions(text):
    return [REVISIONS[r] for r in text.split(",")]


def mask(revs):
    return sum(1 << r for r in revs)


def parse_schema():
    records = []
    for raw in SCHEMA.read_text().splitlines():
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("record "):
            m = re.match(r'record (\d+) (\S+) (\w+) "([^"]+)"(?: read (\S+))?$', line)
            read = revisions(m.group(5)) if m.group(5) else ALL
            records.append(Record(int(m.group(1)), m.group(2), m.group(3), m.group(4), read))
            continue
        rec = records[-1]
        if line.startswith("epsg "):
            rec.epsg = re.match(r'epsg "([^"]+)"$', line).group(1)
        elif line == "checks":
            rec.checks = True
        elif line == "compact":
            rec.compact = True
        elif line.startswith("layout "):
            m = re.match(r"layout (\S+) expected (\d+)(?: group (\d+))?(?: offset (\d+))?( lastopt)?$", line)
            if not m:
                sys.exit(f"cannot read: {raw}")
            for rv in revisions(m.group(1)):
                rec.layouts[rv] = (int(m.group(2)), int(m.group(3) or 0), int(m.group(4) or 0), bool(m.group(5)))
        elif line.startswith("group "):
            a, s = line.split()[1:]
            rec.group = (int(a), int(s))
        elif line.startswith("further "):
            m = re.match(r"further (\d+) (\d+) clears (.*)$", line)
            rec.further = (int(m.group(1)), int(m.group(2)), [], re.findall(r'"([^"]+)"', m.group(3)))
        elif line.startswith("slot "):
            m = re.match(r'slot (\d+) "([^"]+)"( optional)?$', line)
            rec.further[2].append((int(m.group(1)), m.group(2), bool(m.group(3))))
        elif line.startswith("field ") or line.startswith("run "):
            m = re.match(r'(field|run) (?:at (\d+)/(\d+)/(\d+)|(\d+)) (\w+) "([^"]+)"(.*)$', line)
            if m.group(5):
                numbers = [int(m.group(5)) if r in rec.read else 0 for r in ALL]
            else:
                numbers = [int(m.group(i)) for i in (2, 3, 4)]
            rest = m.group(8)
            default = None
            dm = re.search(r' default "([^"]*)"$', rest)
            if dm:
                default = dm.group(1)
                rest = rest[: dm.start()]
            getter = None
            gm = re.search(r' get (description|comment|rawtext|dummy)\b', rest)
            if gm:
                getter = gm.group(1)
                rest = rest[: gm.start()] + rest[gm.end():]
            read_as = None
            am = re.search(r' as "([^"]+)"', rest)
            if am:
                read_as = am.group(1)
                rest = rest[: am.start()] + rest[am.end():]
            optional_mask = 0
            om = re.match(r" optional(?: (\S+))?$", rest)
            if om:
                optional_mask = mask(revisions(om.group(1)) if om.group(1) else [r for r in ALL if numbers[r]])
            elif rest:
                sys.exit(f"cannot read: {raw}")
            if m.group(6) not in TYPES:
                sys.exit(f"unknown type: {raw}")
            rec.fields.append(Field(m.group(7), m.group(6), numbers, optional_mask, default, m.group(1) == "run", getter,
                                    read_as))
        else:
            sys.exit(f"cannot read: {raw}")
    check(records)
    return records


def check(records):
    if [r.kind for r in records] != list(range(1, 164)):
        sys.exit("the schema must hold the kinds 1 to 163 in order")
    for r in records:
        members = [f.member for f in r.fields]
        if len(set(members)) != len(members):
            sys.exit(f"kind {r.kind}: two fields give one member name")
        names = [f.name for f in r.fields]
        if r.epsg and r.epsg not in names:
            sys.exit(f"kind {r.kind}: no field {r.epsg}")
        for rv in ALL:
            expected, start, offset, _ = layout(r, rv)
            if start and expected - start - offset + 1 < 1:
                sys.exit(f"kind {r.kind}: a group of no field under revision code {rv}")
            numbers = [f.numbers[rv] for f in r.fields if f.numbers[rv]]
            if numbers != sorted(numbers):
                sys.exit(f"kind {r.kind}: fields out of line order under revision code {rv}")
        for f in r.fields:
            if f.getter != "type" and f.type != "text":
                sys.exit(f"kind {r.kind}: {f.name} is read as {f.getter} but is no text")
        if r.compact:
            compact_fields(r)
        if r.further:
            for _, n, _ in r.further[2]:
                if n not in names:
                    sys.exit(f"kind {r.kind}: no field {n}")
            for n in r.further[3]:
                if n not in names:
                    sys.exit(f"kind {r.kind}: no field {n}")


def compact_fields(r):
    """(integer fields, variant fields, extension field) of a record whose
    header list holds its entities compact: integers and variants, inside
    the repeating group or outside it, and the record extension fields, a
    ref that is the last field; each at one field number in every revision."""
    ints, variants, extension = [], [], []
    for f in r.fields:
        nums = set(n for n in f.numbers if n)
        if len(nums) != 1 or f.run:
            sys.exit(f"kind {r.kind}: compact, but {f.name} has no one field number")
        if r.group[0] and not in_group(r, f) and max(f.numbers) >= r.group[0]:
            sys.exit(f"kind {r.kind}: compact, but {f.name} comes after the group")
        if f.type == "integer":
            ints.append(f)
        elif f.type == "variant":
            variants.append(f)
        elif f.type == "ref" and f is r.fields[-1]:
            extension.append(f)
        else:
            sys.exit(f"kind {r.kind}: compact, but {f.name} is no integer, variant or extension")
    if not ints or not variants or len(extension) != 1:
        sys.exit(f"kind {r.kind}: compact needs an integer, a variant and one extension field")
    if len(ints) + len(variants) > 32:
        sys.exit(f"kind {r.kind}: compact, but more than 32 integer and variant fields")
    return ints, variants, extension[0]


def in_group(r, f):
    number = max(f.numbers)
    return r.group[0] and r.group[0] <= number < r.group[0] + r.group[1]


def layout(r, rv):
    """(expected field count, group start, group end offset, last field
    optional) of a record under a revision: a layout line when the schema
    has one, else derived from its fields, its group and its trailing run."""
    if rv in r.layouts:
        return r.layouts[rv]
    if rv not in r.read:
        return (0, 0, 0, False)
    expected = max(f.numbers[rv] for f in r.fields)
    run = next((f for f in r.fields if f.run), None)
    if run:
        return (expected, run.numbers[rv], 0, True)
    if r.group[0]:
        return (expected, r.group[0], expected - (r.group[0] + r.group[1] - 1), False)
    return (expected, 0, 0, False)


def has_list(kind):
    return not (71 <= kind <= 73 or 82 <= kind <= 86 or 140 <= kind <= 154 or kind == 162)


def cpp_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


GENERATED = "// Generated by scripts/generate-px11-entities.py from Px11Records.schema; do not edit.\n"


def write(path, text):
    old = path.read_text() if path.exists() else None
    if old != text:
        path.write_text(text)
        print(f"wrote {path}")


def entity_header(family, records):
    out = ["#pragma once", "", GENERATED.rstrip(), "//",
           f"// The entity classes of the {family} record kinds: one member per field",
           "// in line order, each commented with its field number (under 2.0 unless",
           "// the revisions differ) and the field's name.", "",
           '#include "px/header/Px11Entity.h"', "", "namespace Domain::Px11 {", ""]
    for r in records:
        out.append(f"// {r.kind} \"{r.identifier}\" {r.name}")
        out.append(f"class {r.cls} : public Px11Entity {{")
        out.append("public:")
        out.append(f"    explicit {r.cls}(Px11LineText lineText = {{}}, std::int32_t lineNumber = 0,")
        out.append(f"{' ' * (14 + len(r.cls))}std::int32_t crsContextRef = 0, SharedText crsContextName = {{}});")
        out.append(f"    ~{r.cls}() override;")
        out.append(f"    {r.cls}(const {r.cls}&);")
        out.append(f"    {r.cls}({r.cls}&&) noexcept;")
        out.append(f"    {r.cls}& operator=(const {r.cls}&);")
        out.append(f"    {r.cls}& operator=({r.cls}&&) noexcept;")
        if r.epsg:
            out.append("    std::int32_t getEPSGCode() const override;")
        out.append("")
        for f in r.fields:
            ctype, init, _ = TYPES[f.type]
            if f.default is not None:
                init = f" = {cpp_string(f.default)}"
            nums = sorted(set(n for n in f.numbers if n))
            if len(nums) == 1 and all(n in (0, nums[0]) for n in f.numbers):
                where = str(nums[0])
            else:
                where = "/".join(str(n) for n in f.numbers)
            out.append(f"    {ctype} {f.member}{init};  // {where} {cpp_string(f.name)}")
        out.append("};")
        out.append("")
    out.append("}  // namespace Domain::Px11")
    return "\n".join(out) + "\n"


def entity_source(family, records):
    out = [GENERATED, f'#include "px/header/Px11Entities{family}.h"', "", "namespace Domain::Px11 {", ""]
    for r in records:
        out.append(f"{r.cls}::{r.cls}(Px11LineText lineText, std::int32_t lineNumber,")
        out.append(f"{' ' * (2 * len(r.cls) + 3)}std::int32_t crsContextRef, SharedText crsContextName)")
        out.append(f"    : Px11Entity({r.kind}, std::move(lineText), lineNumber, crsContextRef, std::move(crsContextName))")
        out.append("{")
        out.append("}")
        out.append("")
        out.append(f"{r.cls}::~{r.cls}() = default;")
        out.append(f"{r.cls}::{r.cls}(const {r.cls}&) = default;")
        out.append(f"{r.cls}::{r.cls}({r.cls}&&) noexcept = default;")
        # Through the copy and the move: the member-wise form costs much to compile.
        out.append(f"{r.cls}& {r.cls}::operator=(const {r.cls}& other)")
        out.append("{")
        out.append(f"    return *this = {r.cls}(other);")
        out.append("}")
        out.append(f"{r.cls}& {r.cls}::operator=({r.cls}&&) noexcept = default;")
        out.append("")
        if r.epsg:
            member = next(f.member for f in r.fields if f.name == r.epsg)
            out.append(f"std::int32_t {r.cls}::getEPSGCode() const")
            out.append("{")
            out.append(f"    return {member};")
            out.append("}")
            out.append("")
    out.append("}  // namespace Domain::Px11")
    return "\n".join(out) + "\n"


def schema_source(records):
    out = [GENERATED, '#include "px/header/Px11RecordSchema.h"', "", "namespace Domain {", "", "namespace {", "",
           "using T = Px11ValueType;", "using G = Px11FieldReading;", ""]
    for r in records:
        out.append(f"constexpr Px11FieldSchema FIELDS_{r.kind}[] = {{")
        for f in r.fields:
            nums = ", ".join(str(n) for n in f.numbers)
            default = cpp_string(f.default) if f.default is not None else '""'
            read_as = cpp_string(f.read_as) if f.read_as else '""'
            out.append(f"    {{{cpp_string(f.name)}, {cpp_string(f.member)}, T::{TYPES[f.type][2]}, {{{nums}}}, "
                       f"{f.optional_mask}, {default}, G::{GETTERS[f.getter]}, {read_as}}},")
        out.append("};")
        if r.further:
            index = {f.name: i for i, f in enumerate(r.fields)}
            out.append(f"constexpr Px11FurtherSlot SLOTS_{r.kind}[] = {{")
            for n, name, opt in r.further[2]:
                out.append(f"    {{{n}, {index[name]}, {'true' if opt else 'false'}}},")
            out.append("};")
            out.append(f"constexpr std::int16_t CLEARED_{r.kind}[] = {{"
                       + ", ".join(str(index[n]) for n in r.further[3]) + "};")
    out.append("")
    out.append("constexpr Px11RecordSchema RECORDS[] = {")
    for r in records:
        run = next((i for i, f in enumerate(r.fields) if f.run), -1)
        epsg = next((i for i, f in enumerate(r.fields) if f.name == r.epsg), -1)
        if r.further:
            further = f"{r.further[0]}, {r.further[1]}, SLOTS_{r.kind}, CLEARED_{r.kind}"
        else:
            further = "0, 0, {}, {}"
        layouts = ", ".join("{%d, %d, %d, %s}" % (*layout(r, rv)[:3], "true" if layout(r, rv)[3] else "false")
                            for rv in ALL)
        out.append(f"    {{{r.kind}, {cpp_string(r.cls)}, {mask(r.read)}, FIELDS_{r.kind}, {r.group[0]}, {r.group[1]}, "
                   f"{run}, {epsg}, {further}, {'true' if has_list(r.kind) else 'false'}, {{{{{layouts}}}}}, "
                   f"{'true' if r.checks else 'false'}}},")
    out.append("};")
    out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("std::span<const Px11RecordSchema> px11RecordSchemas()")
    out.append("{")
    out.append("    return RECORDS;")
    out.append("}")
    out.append("")
    out.append("}  // namespace Domain")
    return "\n".join(out) + "\n"


def access_source(records):
    out = [GENERATED, '#include "px/header/Px11EntityAccess.h"', "", '#include "px/header/Px11EntitiesHC.h"',
           '#include "px/header/Px11EntitiesP1.h"', '#include "px/header/Px11EntitiesP2.h"',
           '#include "px/header/Px11EntitiesP6.h"', "", "namespace Domain::Px11 {", "", "namespace {", "",
           "// One plain overload per member type: the variant's converting constructor",
           "// is costly to compile once per member.",
           "template <class T>",
           "Px11MemberRef makeRef(T* member)",
           "{",
           "    return Px11MemberRef(std::in_place_type<T*>, member);",
           "}",
           "",
           "[[gnu::noinline]] Px11MemberRef ref(std::int32_t* m) { return makeRef(m); }",
           "[[gnu::noinline]] Px11MemberRef ref(double* m) { return makeRef(m); }",
           "[[gnu::noinline]] Px11MemberRef ref(char* m) { return makeRef(m); }",
           "[[gnu::noinline]] Px11MemberRef ref(std::string* m) { return makeRef(m); }",
           "[[gnu::noinline]] Px11MemberRef ref(Variant* m) { return makeRef(m); }",
           "[[gnu::noinline]] Px11MemberRef ref(REF* m) { return makeRef(m); }",
           "[[gnu::noinline]] Px11MemberRef ref(std::vector<std::int32_t>* m) { return makeRef(m); }",
           "[[gnu::noinline]] Px11MemberRef ref(std::vector<double>* m) { return makeRef(m); }",
           "[[gnu::noinline]] Px11MemberRef ref(std::vector<std::string>* m) { return makeRef(m); }",
           "[[gnu::noinline]] Px11MemberRef ref(std::vector<REFDefinition>* m) { return makeRef(m); }",
           "",
           "}  // namespace",
           "",
           "std::unique_ptr<Px11Entity> makePx11Entity(std::int32_t kind, std::string lineText, std::int32_t lineNumber)",
           "{", "    switch (kind) {"]
    for r in records:
        out.append(f"    case {r.kind}:")
        out.append(f"        return std::unique_ptr<Px11Entity>(new {r.cls}(std::move(lineText), lineNumber));")
    out += ["    default:", "        return nullptr;", "    }", "}", "",
            "std::unique_ptr<Px11Entity> copyPx11Entity(const Px11Entity& entity)", "{",
            "    switch (entity.recordKind) {"]
    for r in records:
        out.append(f"    case {r.kind}:")
        out.append(f"        return std::unique_ptr<Px11Entity>(new {r.cls}(static_cast<const {r.cls}&>(entity)));")
    out += ["    default:", "        return nullptr;", "    }", "}", "",
            "Px11MemberRef px11Member(Px11Entity& entity, std::int32_t fieldIndex)", "{",
            "    switch (entity.recordKind) {"]
    for r in records:
        out.append(f"    case {r.kind}: {{")
        out.append(f"        auto& e = static_cast<{r.cls}&>(entity);")
        out.append("        switch (fieldIndex) {")
        for i, f in enumerate(r.fields):
            out.append(f"        case {i}:")
            out.append(f"            return ref(&e.{f.member});")
        out.append("        default:")
        out.append("            return {};")
        out.append("        }")
        out.append("    }")
    out += ["    default:", "        return {};", "    }", "}", "", "}  // namespace Domain::Px11"]
    return "\n".join(out) + "\n"


def field_numbers_header(records):
    out = ["#pragma once", "", GENERATED.rstrip(), "//",
           "// The field numbers of the entity classes' members, for the code that finds a",
           "// field in a line without a record: Px11FieldNumbers<Class>::member is the",
           "// member's field number in the first entry, under every revision that reads it",
           "// (a member whose number differs between revisions has none here); groupFirstField",
           "// and groupSize the repeating group (0 without one): entry e's fields are e",
           "// times groupSize after the first entry's.", "",
           "#include <cstdint>", "", "namespace Domain::Px11 {", "",
           "template <class Entity>", "struct Px11FieldNumbers;", ""]
    for r in records:
        out.append(f"class {r.cls};")
        out.append("template <>")
        out.append(f"struct Px11FieldNumbers<{r.cls}> {{")
        out.append(f"    static constexpr std::int16_t groupFirstField = {r.group[0]};")
        out.append(f"    static constexpr std::int16_t groupSize = {r.group[1]};")
        for f in r.fields:
            nums = sorted(set(n for n in f.numbers if n))
            if len(nums) == 1:
                out.append(f"    static constexpr std::int16_t {f.member} = {nums[0]};")
        out.append("};")
        out.append("")
    out.append("}  // namespace Domain::Px11")
    return "\n".join(out) + "\n"


def compact_layouts_header(records):
    compact = [r for r in records if r.compact]
    out = ["#pragma once", "", GENERATED.rstrip(), "//",
           "// The members of the entity classes whose header lists hold them compact",
           "// (\"compact\" in the schema; Px11CompactList.h): the integer and the",
           "// variant members, each with its field number in the line's first entry,",
           "// the repeating group's first field and size (0 without one; a member's",
           "// field at the group's first or after is one of the group's, and entry e's",
           "// fields of the group are e times its size after the first's) and the",
           "// record extension fields, with their field number. Every other member of",
           "// such a class is one of its base.", ""]
    extension_name = "recordExtensionFields"
    out += [f'#include "px/header/Px11Entities{f}.h"' for f in sorted(set(r.family() for r in compact))]
    out += ['#include "px/header/Px11FieldNumbers.h"', "", "#include <array>", "#include <cstddef>",
            "#include <cstdint>", "", "namespace Domain::Px11 {", "",
            "template <class Entity>", "struct Px11CompactLayout;", "",
            "// What the layouts share: the group and the record extension fields.",
            "template <class Entity>", "struct Px11CompactLayoutBase {",
            "    using E = Entity;", "    using F = Px11FieldNumbers<E>;",
            "    static constexpr std::size_t groupFirstField = F::groupFirstField;",
            "    static constexpr std::size_t groupSize = F::groupSize;",
            f"    static constexpr auto extension = &E::{extension_name};",
            f"    static constexpr std::uint8_t extensionField = F::{extension_name};", "};", ""]
    for r in compact:
        ints, variants, extension = compact_fields(r)
        if extension.member != extension_name:
            sys.exit(f"kind {r.kind}: compact, but its extension fields are not {extension_name}")
        out.append("template <>")
        head = f"struct Px11CompactLayout<{r.cls}> : Px11CompactLayoutBase<{r.cls}> {{"
        if len(head) <= 120:
            out.append(head)
        else:
            out += [f"struct Px11CompactLayout<{r.cls}>", f"    : Px11CompactLayoutBase<{r.cls}> {{"]
        def array(head, items):
            one = f"    static constexpr {head}{{" + ", ".join(items) + "};"
            if len(one) <= 120:
                out.append(one)
                return
            # As many items a line as fit.
            out.append(f"    static constexpr {head}{{")
            line = ""
            for i, item in enumerate(items):
                item += "};" if i + 1 == len(items) else ","
                if line and len(line) + 1 + len(item) > 120:
                    out.append(line)
                    line = ""
                line = f"{line} {item}" if line else f"        {item}"
            out.append(line)
        # Each field number the one of every revision (compact_fields).
        def numbers(fields):
            return [str(max(f.numbers)) for f in fields]
        array("std::array ints", [f"&E::{f.member}" for f in ints])
        array(f"std::array<std::uint8_t, {len(ints)}> intFields", numbers(ints))
        array("std::array variants", [f"&E::{f.member}" for f in variants])
        array(f"std::array<std::uint8_t, {len(variants)}> variantFields", numbers(variants))
        out.append("};")
        out.append("")
    out.append("}  // namespace Domain::Px11")
    return "\n".join(out) + "\n"


def lists_header(records):
    out = ["#pragma once", "", GENERATED.rstrip(), "//",
           "// The lists of the header containers as X(kind, entity class, list member),",
           "// in record-kind order; the 24 data record kinds have none.", ""]
    for family, lo, hi in FAMILIES:
        out.append(f"#define MARVOLEN_PX11_{family}_LISTS(X) \\")
        rows = [r for r in records if lo <= r.kind <= hi and has_list(r.kind)]
        for i, r in enumerate(rows):
            tail = " \\" if i + 1 < len(rows) else ""
            out.append(f"    X({r.kind}, {r.cls}, {list_name(r.cls)}){tail}")
        out.append("")
    return "\n".join(out)


def main():
    out = HEADER_DIR
    if sys.argv[1:2] == ["--out"] and len(sys.argv) == 3:
        out = pathlib.Path(sys.argv[2])
    elif len(sys.argv) > 1:
        raise SystemExit("usage: generate-px11-entities.py [--out FOLDER]")
    records = parse_schema()
    for family, lo, hi in FAMILIES:
        rows = [r for r in records if lo <= r.kind <= hi]
        write(out / f"Px11Entities{family}.h", entity_header(family, rows))
        write(out / f"Px11Entities{family}.cpp", entity_source(family, rows))
    write(out / "Px11RecordSchemaData.cpp", schema_source(records))
    write(out / "Px11EntityAccessData.cpp", access_source(records))
    write(out / "Px11HeaderLists.h", lists_header(records))
    write(out / "Px11FieldNumbers.h", field_numbers_header(records))
    write(out / "Px11CompactLayouts.h", compact_layouts_header(records))


if __name__ == "__main__":
    main()
