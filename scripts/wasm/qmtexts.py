#!/usr/bin/env python3
"""Prints the translations of the given contexts of a Qt .qm file, one a line.

The browser build carries only the characters its window can show; Qt's translations of the
fields' edit menu are among them. Usage: qmtexts.py FILE.qm CONTEXT...
"""
import struct
import sys

MESSAGES_TAG = 0x69
END, TRANSLATION, OBSOLETE1, SOURCE, CONTEXT, COMMENT, OBSOLETE2 = 1, 3, 5, 6, 7, 8, 2


def messages(data):
    """Yields (context, translation) of each message of the file's message block."""
    at = 16  # past the magic number
    while at < len(data):
        tag, length = data[at], struct.unpack(">I", data[at + 1:at + 5])[0]
        block = data[at + 5:at + 5 + length]
        at += 5 + length
        if tag != MESSAGES_TAG:
            continue
        i, context, translations = 0, b"", []
        while i < len(block):
            item = block[i]
            i += 1
            if item == END:
                for text in translations:
                    yield context.decode("utf-8", "replace"), text
                context, translations = b"", []
            elif item == TRANSLATION:
                size = struct.unpack(">I", block[i:i + 4])[0]
                i += 4
                if size != 0xFFFFFFFF:
                    translations.append(block[i:i + size].decode("utf-16-be", "replace"))
                    i += size
            elif item in (SOURCE, CONTEXT, COMMENT):
                size = struct.unpack(">I", block[i:i + 4])[0]
                if item == CONTEXT:
                    context = block[i + 4:i + 4 + size]
                i += 4 + size
            elif item == OBSOLETE1:
                i += 4
            # OBSOLETE2 and unknown tags carry nothing


def main():
    data = open(sys.argv[1], "rb").read()
    wanted = set(sys.argv[2:])
    for context, text in messages(data):
        if context in wanted:
            print(text)


if __name__ == "__main__":
    main()
