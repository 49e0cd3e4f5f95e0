#!/usr/bin/env python3
"""Writes a Qt .qm file cut down to the contexts that a program can ask for.

A message's context is the name of the class that translates it, which the code that asks for it
holds as a string; a context that none of the given files holds (a NUL-terminated string) is a
part of Qt the program does not carry, and its messages are left out. Every block of the file
other than the messages and their index (the language, plural rules) is kept as it is.
Usage: qmcut.py IN.qm OUT.qm FILE...
"""
import struct
import sys

MAGIC = bytes.fromhex("3cb86418caef9c95cd211cbf60a1bddd")
HASHES_TAG, MESSAGES_TAG, CONTEXTS_TAG = 0x42, 0x69, 0x2F
END, TRANSLATION, OBSOLETE1, SOURCE, CONTEXT, COMMENT = 1, 3, 5, 6, 7, 8


def blocks(data):
    """The file's blocks as (tag, bytes), in order."""
    if not data.startswith(MAGIC):
        sys.exit("qmcut.py: not a .qm file")
    at, found = len(MAGIC), []
    while at < len(data):
        tag, length = data[at], struct.unpack(">I", data[at + 1:at + 5])[0]
        found.append((tag, data[at + 5:at + 5 + length]))
        at += 5 + length
    return found


def messages(block):
    """Each message of the messages block as (offset, bytes, context)."""
    i, start, context = 0, 0, b""
    while i < len(block):
        item = block[i]
        i += 1
        if item == END:
            yield start, block[start:i], context
            start, context = i, b""
        elif item in (TRANSLATION, SOURCE, CONTEXT, COMMENT):
            size = struct.unpack(">I", block[i:i + 4])[0]
            i += 4
            if size == 0xFFFFFFFF:
                continue
            if item == CONTEXT:
                context = block[i:i + size]
            i += size
        elif item == OBSOLETE1:
            i += 4


def main():
    source, target, *named = sys.argv[1:]
    strings = b"\0".join(open(file, "rb").read() for file in named)
    file_blocks = blocks(open(source, "rb").read())
    by_tag = dict(file_blocks)
    asked = {}
    kept, moved = bytearray(), {}
    for offset, message, context in messages(by_tag[MESSAGES_TAG]):
        if context not in asked:
            asked[context] = context + b"\0" in strings
        if asked[context]:
            moved[offset] = len(kept)
            kept += message
    hashes = by_tag[HASHES_TAG]
    index = bytearray()
    for at in range(0, len(hashes), 8):
        value, offset = struct.unpack(">II", hashes[at:at + 8])
        if offset in moved:
            index += struct.pack(">II", value, moved[offset])
    out = bytearray(MAGIC)
    for tag, block in file_blocks:
        if tag == CONTEXTS_TAG:
            continue  # a table of the contexts, only a shortcut for a lookup that would fail
        block = {HASHES_TAG: index, MESSAGES_TAG: kept}.get(tag, block)
        out += bytes([tag]) + struct.pack(">I", len(block)) + block
    open(target, "wb").write(out)


if __name__ == "__main__":
    main()
