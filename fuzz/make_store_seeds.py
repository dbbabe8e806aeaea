#!/usr/bin/env python3
"""Writes the seed inputs of store_open_fuzz into fuzz/corpus/store (seed-*).

Framing (fuzz/store_open_harness.h): files bits, fault kind, fault position, u16 BE length and
the primary copy, u16 BE length and the secondary copy, the rest the master file.
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "store")


def u29(n):
    if n < 0x80:
        return bytes([n])
    if n < 0x4000:
        return bytes([(n >> 7) | 0x80, n & 0x7F])
    if n < 0x200000:
        return bytes([(n >> 14) | 0x80, ((n >> 7) & 0x7F) | 0x80, n & 0x7F])
    return bytes([((n >> 22) & 0x7F) | 0x80, ((n >> 15) & 0x7F) | 0x80,
                  ((n >> 8) & 0x7F) | 0x80, n & 0xFF])


def name(s):
    b = s.encode()
    return u29(len(b) << 1 | 1) + b


def record(counter, mark, extra=b""):
    out = b"\x0a\x0b\x01"
    if counter is not None:
        out += name("savelastIterator") + b"\x04" + u29(counter)
    out += name("mark") + b"\x06" + name(mark)
    return out + extra + b"\x01"


def shared_arrays(levels, counter=9999):
    out = b"\x0a\x0b\x01" + name("savelastIterator") + b"\x04" + u29(counter) + name("bomb")
    out += b"\x09\x05\x01" * levels + b"\x09\x01\x01"
    for i in range(levels + 1, 1, -1):
        out += b"\x09" + u29(i << 1)
    return out + b"\x01"


def inline_repeats(repeats=1000, refs=300, counter=9999):
    """One string repeated inline in a list that a list holds many times: the writer writes it
    back several times shorter (tests/platform/store/hostile_records.h)."""
    out = b"\x0a\x0b\x01" + name("savelastIterator") + b"\x04" + u29(counter) + name("garden")
    out += b"\x09" + u29(refs << 1 | 1) + b"\x01" + b"\x09" + u29(repeats << 1 | 1) + b"\x01"
    out += (b"\x06" + name("petal-and-leaf-seed")) * repeats
    out += b"\x09\x04" * (refs - 1)
    return out + b"\x01"


def top_counter(counter, mark):
    """A record whose counter is a double, as a copy near the top of the counter's range."""
    out = b"\x0a\x0b\x01" + name("savelastIterator") + b"\x05" + struct.pack(">d", counter)
    return out + name("mark") + b"\x06" + name(mark) + b"\x01"


def duplicate_name(counter=9999):
    out = b"\x0a\x0b\x01" + name("savelastIterator") + b"\x04" + u29(counter) + name("a")
    out += b"\x09\x03\x01" * 199 + b"\x09\x01\x01" + name("a") + b"\x04\x01" + name("b")
    out += b"\x09\x03\x01" * 100 + b"\x09\x02"
    return out + b"\x01"


def frame(files, fault, at, prim, seco, master=b"\x00\x00\x00\x01"):
    out = bytes([files, fault, at])
    for p in (prim, seco):
        out += bytes([len(p) >> 8 & 0xFF, len(p) & 0xFF]) + p
    return out + master


CURRENT = 1 | 2 | 4


def seeds():
    sound = (record(7, "prim"), record(5, "seco"))
    yield "sound", frame(CURRENT, 0, 0, *sound)
    for fault in range(1, 8):
        for at in (0, 3, 9):
            yield f"sound-fault{fault}-at{at}", frame(CURRENT, fault, at, *sound)
    yield "tie", frame(CURRENT, 0, 0, record(5, "prim"), record(5, "seco"))
    yield "lead-by-six", frame(CURRENT, 0, 0, record(11, "prim"), record(5, "seco"))
    yield "zero-filled-prim", frame(CURRENT, 0, 0, bytes(64), record(5, "seco"))
    yield "zero-filled-both", frame(CURRENT, 0, 0, bytes(64), bytes(64))
    yield "integer-prim", frame(CURRENT, 0, 0, b"\x04\x05", record(5, "seco"))
    yield "header-prim", frame(CURRENT, 0, 0, b"\x00\xbf\x00\x00\x00\x20TCSO", record(5, "seco"))
    yield "trailing-prim", frame(CURRENT, 0, 0, record(9, "prim") + b"\x01\x02\x03",
                                 record(5, "seco"))
    yield "trailing-seco", frame(CURRENT, 0, 0, record(5, "prim"),
                                 record(9, "seco") + b"\x01\x02\x03")
    yield "shared-arrays-prim", frame(CURRENT, 0, 0, shared_arrays(28), record(5, "seco"))
    yield "shared-arrays-seco", frame(CURRENT, 0, 0, record(5, "prim"), shared_arrays(28, 3))
    yield "duplicate-name-prim", frame(CURRENT, 0, 0, duplicate_name(), record(5, "seco"))
    yield "inline-repeats-prim", frame(CURRENT, 0, 0, inline_repeats(), record(5, "seco"))
    yield "counter-top-prim", frame(CURRENT, 0, 0, top_counter(2**31 - 1, "prim"),
                                    record(5, "seco"))
    yield "counter-top-both", frame(CURRENT, 0, 0, top_counter(2**31 - 8, "prim"),
                                    top_counter(2**31 - 8, "seco"))
    yield "no-counter", frame(CURRENT, 0, 0, record(None, "prim"), record(None, "seco"))
    yield "master-only", frame(1, 0, 0, b"", b"")
    yield "nothing", frame(0, 0, 0, b"", b"", b"")
    yield "first-layout-old-prim", frame(2, 0, 0, record(None, "old"), b"", b"")
    yield "first-layout-legacy-seco", frame(2 | 4 | 8, 0, 0, record(None, "old"),
                                            record(None, "older"), b"")
    yield "first-layout-stamped", frame(2 | 4, 0, 0, record(8, "prim"), record(3, "seco"), b"")
    yield "first-layout-full-disk", frame(2, 3, 0, record(None, "old"), b"", b"")
    yield "read-only-repair", frame(CURRENT, 4, 0, record(11, "prim"), record(1, "seco"))


def main():
    os.makedirs(OUT, exist_ok=True)
    for n, data in seeds():
        with open(os.path.join(OUT, "seed-" + n), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
