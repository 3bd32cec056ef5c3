#!/usr/bin/env python3
"""Turns the tables in families/ into the element views, their exported functions and the public header.

Usage: generate.py SOURCE_FOLDER HEADER [HEADER_COPY]

Every function written here is one call into hand-written code. families/README.md describes the tables.
"""

import contextlib
import re
import sys
from dataclasses import dataclass, field
from pathlib import Path

TABLES = Path(__file__).parent / "families"
BANNER = "/* Generated from the element family tables by generate.py. Edit those, not this. */"

# How each sort of value is held inside the library, and how it crosses the C interface.
CPP_TYPES = {"text": "std::string", "number": "double", "integer": "int", "boolean": "bool"}
C_TYPES = {"text": "ZOString", "number": "double", "integer": "int", "boolean": "int", "enumeration": "int"}


# The tables


@dataclass
class ValueType:
    name: str
    sort: str
    note: str  # of an enumeration: its words

    @property
    def words(self):
        return self.note.split()

    @property
    def prefix(self):
        return constant(self.name.removeprefix("ZAX"))


@dataclass
class Member:
    markup_name: str

    @property
    def name(self):
        return self.markup_name.replace(".", "")


@dataclass
class Attribute(Member):
    type: ValueType
    required: bool
    default: str | None

    @property
    def parameter(self):
        return self.name[0].lower() + self.name[1:]

    @property
    def c_type(self):
        return C_TYPES[self.type.sort]


@dataclass
class Child(Member):
    view: str
    bare: bool


@dataclass
class Family:
    name: str
    kind: int
    visited: bool
    comment: str
    attributes: list = field(default_factory=list)
    children: list = field(default_factory=list)

    @property
    def view(self):
        return "ZAX" + self.name

    @property
    def required(self):
        return [attribute for attribute in self.attributes if attribute.required]

    def schema(self, member):
        return f"Schema::{self.name}::k{member.name}"


def constant(name):
    """FlipXY gives ZAX_FLIP_XY."""
    return "ZAX_" + re.sub(r"(?<=[a-z])(?=[A-Z])", "_", name).upper()


def kind_constant(view):
    return constant("Kind_" + view.removeprefix("ZAX"))


def word_constant(value_type, word):
    return constant(value_type.name.removeprefix("ZAX") + "_" + word)


def rows_of(path):
    return [line for line in path.read_text(encoding="utf-8").splitlines() if line.strip() and line[0] != "#"]


def read_value_types(path):
    types, sort = {}, None
    for row in rows_of(path):
        if row[0].isspace():
            name, note = row.split(maxsplit=1)
            types[name] = ValueType(name, sort, note)
        else:
            sort = row.strip()
    return types


def read_family(path, types):
    comment = " ".join(re.findall(r"^# (.*)", path.read_text(encoding="utf-8"), re.MULTILINE))
    family = None
    for row in rows_of(path):
        match row.split():
            case [name, "kind", kind, *flags] if not family and flags in ([], ["visited"]):
                family = Family(name, int(kind), bool(flags), comment)
            case [name, view, *flags] if name.startswith("<") and flags in ([], ["bare"]):
                family.children.append(Child(name.strip("<>"), view, bool(flags)))
            case [name, type_name, *flags] if type_name in types and flags in ([], ["required"]):
                family.attributes.append(Attribute(name, types[type_name], bool(flags), None))
            case [name, type_name, "default", default] if type_name in types:
                family.attributes.append(Attribute(name, types[type_name], False, default))
            case _:
                sys.exit(f"{path}: cannot read the row '{row.strip()}'")
    return family


def read_families(types):
    families = sorted((read_family(path, types) for path in TABLES.rglob("*.family")), key=lambda family: family.kind)
    if [family.kind for family in families] != list(range(1, len(families) + 1)):
        sys.exit(f"{TABLES}: the kinds must count up from 1, each used once")
    return families


# The operations of a family


@dataclass
class Function:
    result: str
    name: str
    parameters: str
    body: str


def methods_of(family):
    """The members of the view class, a list for each attribute and child."""
    for attribute in family.attributes:
        name, schema, is_text = attribute.name, family.schema(attribute), attribute.type.sort == "text"
        value = "std::string_view" if is_text else attribute.type.name
        methods = [
            Function(attribute.type.name, f"get{name}", "", f"return getAttribute({schema});"),
            Function("void", f"set{name}", f"{value} value", f"setAttribute({schema}, value);"),
            Function("bool", f"has{name}", "", f"return hasAttribute({schema});"),
            Function("bool", f"remove{name}", "", f"return removeAttribute({schema});"),
        ]
        if is_text:
            methods.append(Function("AttributeText", f"find{name}", "", f"return findAttribute({schema});"))
        yield methods
    for child in family.children:
        name, schema, view = child.name, family.schema(child), child.view
        found, made = f"getChild({schema}, index)", f"createChild({schema}, position)"
        yield [
            Function("int", f"getNum{name}", "", f"return countChildren({schema});"),
            Function(view, f"get{name}", "int index", f"return {view}({found}.getNavigator());"),
            Function(f"std::optional<{view}>", f"find{name}", "", f"return all{name}().first();"),
            Function(f"ChildRange<{view}>", f"all{name}", "", f"return {{getNavigator(), {schema}.id}};"),
            Function(view, f"create{name}", "int position", f"return {view}({made}.getNavigator());"),
            Function("bool", f"delete{name}", "", f"return deleteChild({schema});"),
        ]


def exports_of(family):
    """The exported functions, a list for the family as a whole and one for each attribute and child."""

    def export(result, operation, parameter, call):
        parameters = ", ".join(filter(None, ["ElementHandle* element", parameter]))
        statement = f"{call};" if result == "void" else f"return {call};"
        return Function(result, f"{family.view}_{operation}", parameters, statement)

    values = ", ".join(f"{attribute.c_type} {attribute.parameter}" for attribute in family.required)
    setters = [f"{family.view}_set{each.name}(element, {each.parameter})" for each in family.required]
    texts = [each.parameter for each in family.required if each.type.sort == "text"]
    if any(each.type.sort == "text" for each in family.required[1:]):
        # A text that is refused after other values were set would leave the element half made.
        setters.insert(0, f"Export::requireXmlTexts(element, {{{', '.join(texts)}}})")
    exports = [export("void", "intialize", values, "; ".join(setters) or "static_cast<void>(element)")]
    if family.children:
        kind = kind_constant(family.view)
        exports += [
            export("int", "getNumChilds", "", "Export::countChildren(element)"),
            export("ElementHandle", "getChild", "int index", f"Export::getChild(element, {kind}, index)"),
        ]
    yield exports

    for attribute in family.attributes:
        name, schema, c_type = attribute.name, family.schema(attribute), attribute.c_type
        exports = [
            export("void", f"get{name}", f"{c_type}* value", f"Export::getAttribute(element, {schema}, value)"),
            export("void", f"set{name}", f"{c_type} value", f"Export::setAttribute(element, {schema}, value)"),
            export("int", f"has{name}", "", f"Export::hasAttribute(element, {schema})"),
            export("int", f"remove{name}", "", f"Export::removeAttribute(element, {schema})"),
        ]
        if attribute.default:
            body = f"return static_cast<{c_type}>(*{schema}.fallback);"
            exports.append(Function(c_type, f"{family.view}_getDefault{name}", "void", body))
        yield exports

    for child in family.children:
        name, rule = child.name, family.schema(child)
        yield [
            export("int", f"getNum{name}", "", f"Export::countChildren(element, {rule})"),
            export("ElementHandle", f"get{name}", "int index", f"Export::getChild(element, {rule}, index)"),
            export("ElementHandle", f"create{name}", "int position", f"Export::createChild(element, {rule}, position)"),
            export("int", f"delete{name}", "", f"Export::deleteChild(element, {rule})"),
        ]


# The files. Each writer yields lines.


def cpp_file(name, includes, lines):
    if name.endswith(".h"):
        yield "#pragma once\n"
    yield from (f'#include "markup/{include}"' for include in includes)
    yield "\nnamespace ZolvyAccess {\n"
    yield from lines
    yield "} // namespace ZolvyAccess"


def value_types_header(types):
    for each in types.values():
        if each.sort != "enumeration":
            yield f"using {each.name} = {CPP_TYPES[each.sort]}; ///< {each.note}"
            continue
        words = ", ".join(f'"{word}"' for word in each.words)
        yield f"\nenum class {each.name} {{ {', '.join(each.words)} }};"
        yield f"template <> inline constexpr auto kWords<{each.name}> = std::to_array<std::string_view>({{{words}}});"
    yield ""


def schema_header(families):
    for family in families:
        yield f"namespace Schema::{family.name} {{"
        for each in family.attributes:
            scope = f"{each.type.name}::" if each.type.sort == "enumeration" else ""
            default = f", {scope}{each.default}" if each.default else ""
            fields = f'{{"{each.markup_name}"}}{default}'
            yield f"inline constexpr Attribute<{each.type.name}> k{each.name}{{{fields}}};"
        for each in family.children:
            fields = f'ZolvyXML::nameId("{each.markup_name}"), {kind_constant(each.view)}'
            yield f"inline constexpr ChildRule k{each.name}{{{fields}, {str(each.bare).lower()}}};"
        yield "}\n"


def views_header(families):
    yield from (f"class {family.view};" for family in families)
    for family in families:
        view = family.view
        yield f"\n/// {family.comment}\nclass {view} : public ZAXBase {{\npublic:"
        yield f"    static constexpr ElementKind kKind = {kind_constant(view)};"
        yield f"    explicit {view}(const ZolvyXML::XmlNavigator& element) : ZAXBase(kKind, element) {{}}"
        yield f"    static {view} fromBase(const ZAXBase& view) {{ return {view}(view.requireKind(kKind)); }}"
        if family.children:
            yield "    static ZAXBase viewOfChild(const ZolvyXML::XmlNavigator& child)"
            yield "    { return classify(kKind, child); }"
        for methods in methods_of(family):
            yield ""
            yield from (f"    {each.result} {each.name}({each.parameters}) const;" for each in methods)
        yield "};"
    yield ""


def views_source(families):
    for family in families:
        for methods in methods_of(family):
            for each in methods:
                yield f"{each.result} {family.view}::{each.name}({each.parameters}) const {{ {each.body} }}"
        yield ""


def visitor_header(families):
    yield "/// What ZAXBase::accept walks the markup for. A visit operation returns whether to go on to the element's"
    yield "/// children and then to its leave operation."
    yield "class ZAXVisitor {\npublic:\n    virtual ~ZAXVisitor() = default;"
    for family in families:
        if family.visited:
            yield f"\n    virtual bool visit{family.name}({family.view}) {{ return true; }}"
            yield f"    virtual void leave{family.name}({family.view}) {{}}"
    yield "};\n"
    yield "/// A visitor that treats every family alike: each visit and leave comes to one of two operations, with the"
    yield "/// element and the name of its view class."
    yield "class ZAXUniformVisitor : public ZAXVisitor {\npublic:"
    for family in families:
        if family.visited:
            element, name = f"{family.view} element", f'"{family.view}"'
            yield f"    bool visit{family.name}({element}) override {{ return visitElement(element, {name}); }}"
            yield f"    void leave{family.name}({element}) override {{ leaveElement(element, {name}); }}"
    yield "\nprotected:"
    yield "    virtual bool visitElement(const ZAXBase& element, std::string_view viewName) = 0;"
    yield "    virtual void leaveElement(const ZAXBase& element, std::string_view viewName) = 0;"
    yield "};\n"


def family_table(families):
    def array(element_type, name, items):
        return f"constexpr std::array<{element_type}, {len(items)}> {name}{{{', '.join(items)}}};"

    yield "namespace {\n"
    for family in families:
        yield array("ChildRule", f"k{family.name}Children", [family.schema(each) for each in family.children])
        yield array("AttributeName", f"k{family.name}Required", [family.schema(each) for each in family.required])
    yield "\nconstexpr Family kFamilies[] = {\n    {},"
    for family in families:
        row = f"k{family.name}Children, k{family.name}Required"
        if family.visited:
            parameters = "ZAXVisitor& visitor, const ZolvyXML::XmlNavigator& element"
            for operation in ("visit", "leave"):
                call = f"visitor.{operation}{family.name}({family.view}(element))"
                row += f",\n     []({parameters}) {{ return {call}; }}"
        yield f"    {{{row}}},"
    yield "};\n\n} // namespace\n"
    yield "const Family& familyOf(ElementKind kind) { return kFamilies[kind]; }\n"


def exports_source(families):
    yield '#include "markup/ElementExports.h"\n#include "markup/Schema.h"\n\nusing namespace ZolvyAccess;'
    for family in families:
        yield ""
        for exports in exports_of(family):
            yield from (f"{each.result} {each.name}({each.parameters}) {{ {each.body} }}" for each in exports)


def attribute_comment(attribute):
    value_type, note, default = attribute.type, attribute.type.note, attribute.default
    if value_type.sort == "enumeration":
        note, default = f"a {value_type.prefix}_ constant", default and word_constant(value_type, default)
    elif value_type.sort == "boolean":
        note = "1 for true, 0 for false"
    return f"{attribute.markup_name}: {note}" + (f"; {default} when absent" if default else "")


def child_comment(child):
    note = "; created without attributes, as a handle of kind 0" if child.bare else ""
    return f"<{child.markup_name}> children, served by {child.view}{note}"


def public_header(families, types):
    yield (TABLES / "Preface.txt").read_text(encoding="utf-8").rstrip()
    yield "#ifndef ZOLVY_ELEMENTS_H\n#define ZOLVY_ELEMENTS_H\n\n#include <zolvy/types.h>\n"
    yield "/* The family that an ElementHandle was made for. */\nenum ElementKind {\n    ZAX_KIND_ANY = 0,"
    yield from (f"    {kind_constant(family.view)} = {family.kind}," for family in families)
    yield "};\n\n/* The values of attributes that hold one of a fixed set of words. */"
    for each in types.values():
        if each.sort == "enumeration":
            yield "enum {"
            yield from (f"    {word_constant(each, word)} = {index}," for index, word in enumerate(each.words))
            yield "};"
    yield "\nZOLVY_BEGIN_DECLS"
    for family in families:
        comments = [f"---- {family.view} ----\n * {family.comment}"]
        comments += [*map(attribute_comment, family.attributes), *map(child_comment, family.children)]
        for comment, exports in zip(comments, exports_of(family), strict=True):
            yield f"\n/* {comment} */"
            yield from (f"ZOLVY_API {each.result} {each.name}({each.parameters});" for each in exports)
    yield "\nZOLVY_END_DECLS\n\n#endif"


def write(path, lines):
    """Leaves an unchanged file alone, so that nothing is compiled again for it."""
    text = "\n".join([BANNER, *lines, ""])
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


def main(folder, header, header_copy=None):
    types = read_value_types(TABLES / "ValueTypes.table")
    families = read_families(types)

    for name, includes, lines in [
        ("ValueTypes.h", ["Values.h"], value_types_header(types)),
        ("Schema.h", ["Family.h", "ValueTypes.h"], schema_header(families)),
        ("Elements.h", ["ElementView.h", "ValueTypes.h"], views_header(families)),
        ("Visitor.h", ["Elements.h"], visitor_header(families)),
        ("Elements.cpp", ["Schema.h", "Visitor.h"], [*views_source(families), *family_table(families)]),
    ]:
        write(folder / name, cpp_file(name, includes, lines))
    write(folder / "Exports.cpp", exports_source(families))
    write(header, public_header(families, types))
    if header_copy:
        with contextlib.suppress(OSError):  # the source tree may be read-only
            write(header_copy, public_header(families, types))


if __name__ == "__main__":
    main(*map(Path, sys.argv[1:]))
