#!/usr/bin/env python3
"""Prints what the browser build's module is made of, from the linker's map of it.

Each function and each piece of data the linker kept, by the library (or folder of the program)
it comes from; Qt's tables and resources apart, which are large and make their own decisions (a
feature left out, a file not bundled). Sizes are the linker's, before wasm-opt shrinks the code
by about a quarter. Usage: sizemap.py MAP [COUNT]   (the map: build-wasm/build/app/
ostek-calculator.map; the COUNT largest, 25 by default, then the largest single symbols)
"""
import collections
import re
import sys

# Data of Qt's that is worth its own line: (pattern of the symbol, name of the line).
NAMED_DATA = [
    (r"^qt_resource_(data|name|struct)", "resources"),
    (r"^QUnicodeTables::", "Unicode tables"),
    (r"(locale_data|days_data|months_data|likely_subtags|_strings|locale_index)", "locale tables"),
    (r"^qt_meta_", "meta-object tables"),
]
LINE = re.compile(r"^\s+(\S+)\s+([0-9a-f]+)\s+([0-9a-f]+)\s+(\S.*)$")


def origin(path):
    """A short name for an input file of the link: its library, or the program's folder."""
    for pattern, name in ((r"/lib(Qt6\w+)\.a\(", r"\1"), (r"/lib/objects-Release/(\w+?)_", r"Qt6 \1"),
                          (r"/plugins/platforms/", "Qt6 wasm platform"),
                          (r"/sysroot/lib/[^/]+/lib([\w+-]+?)(-noexcept|-rtti)?\.a\(", r"system \1")):
        found = re.search(pattern, path)
        if found:
            return found.expand(name) if "\\" in name else name
    if path.startswith("<internal>"):
        return "linker"
    return "program " + path.split("/")[0]


def main():
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 25
    totals, symbols = collections.Counter(), collections.Counter()
    section, current = None, None
    with open(sys.argv[1], encoding="utf-8", errors="replace") as lines:
        next(lines)
        for line in lines:
            match = LINE.match(line)
            if not match:
                continue
            size, text = int(match.group(3), 16), match.group(4)
            column = line.index(text, len(line) - len(text) - 1)
            if column < 30:  # an output section, or a part of DATA (.rodata, .data, .bss)
                section = "DATA" if text.startswith(".") else text
            elif column < 38:  # an input: FILE:(SYMBOL)
                current = None
                if section not in ("CODE", "DATA"):
                    continue
                path = text.split(":(")[0]
                current = [size, origin(path), "code" if section == "CODE" else "data"]
            elif current:  # the input's symbol, demangled
                size, where, kind = current
                if kind == "data":
                    for pattern, name in NAMED_DATA:
                        if re.search(pattern, text):
                            kind = "data: " + name
                            break
                totals[f"{where} ({kind})"] += size
                symbols[f"{where}: {text}"] += size
                current = None
    whole = sum(totals.values())
    print(f"{whole:>10}  all code and data, before wasm-opt")
    for name, size in totals.most_common(count):
        print(f"{size:>10}  {100 * size / whole:4.1f} %  {name}")
    print("The largest single symbols:")
    for name, size in symbols.most_common(count):
        print(f"{size:>10}  {name[:110]}")


if __name__ == "__main__":
    main()
