#!/usr/bin/env python3
"""Writes the fuzz seeds in fuzz/corpus/<target>/ from the string literals of the test tables.

Run it again after the tables grow; the seed file names are hashes of their contents, so old
seeds stay and new ones are added.
"""
import hashlib
import os
import re
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LITERAL = re.compile(r'\{\s*(?:Cp1251\()?"((?:[^"\\]|\\.)*)"(?:\)?\s*,\s*(?:Cp1251\()?"((?:[^"\\]|\\.)*)")?')


def unescape(text):
    out = text.encode("utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")
    return out.encode("cp1251", errors="replace")


def literals(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        for first, second in LITERAL.findall(f.read()):
            try:
                yield unescape(first), (unescape(second) if second else None)
            except (UnicodeError, ValueError):
                continue


def write(target, data):
    folder = os.path.join(ROOT, "fuzz", "corpus", target)
    os.makedirs(folder, exist_ok=True)
    name = hashlib.sha1(data).hexdigest()[:16]
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def length_text(text, limit):
    text = text[:limit]
    return bytes([len(text)]) + text


def main():
    # Evaluator: settings 5 (five arguments, real results, radians), the formula and the
    # arguments of the default inputs; the same formulas in degrees and with integer results.
    args = b"\n120\n0\n3\n0.13\n0.5"
    for formula, _ in literals("tests/expr/t_math_parse_test.cpp"):
        if b"\n" in formula:
            continue
        write("evaluator", b"\x05" + formula + args)
    write("evaluator", b"\x05%5*%4*%1 + 1*%2" + args)
    write("evaluator", b"\x05%3*50" + args)
    write("evaluator", b"\x15sin(90)+arcsin(1)")
    write("evaluator", b"\x0dround(2.5)*%1\n1e400")
    write("evaluator", b"\x25sqrt(-1)")
    write("evaluator", b"\x05%1[0]+%2[1,2]+%3(4)\n\x03abc\n\x04def\n\x05" + b"7")

    # Conversions: the texts of the tables, and a few doubles as raw bytes.
    for text, second in literals("tests/expr/conversions_test.cpp"):
        write("conversions", text)
    for x in (7.8, 7.800000000000001, 0.1 + 0.2, 1 / 3, -3.5, 1e20, 2.0 ** 53, 999999999999999.9,
              1e-7, 1.5e-10, 1.7976931348623157e308, 5e-324, -0.0):
        write("conversions", struct.pack("<d", x))

    # Edit checks: each table text typed into a cleared edit of either form, then read.
    for text, _ in literals("tests/calc/edit_check_test.cpp"):
        for setup in (0x02, 0x01):  # real form with "120", integer form with "3"
            write("edit_check", bytes([setup, 8, 0]) + length_text(text, 4) + b"\x09\x01\x07\x00\x02" + length_text(text, 16) + b"\x09")

    # Mask match: (text, mask) pairs of the table as value and row; the search values against
    # the built-in catalogue.
    for first, second in literals("tests/catalogue/mask_match_test.cpp"):
        if second is not None and b"\n" not in first + second:
            write("mask_match", b"\x00" + second + b"\n" + first)
    for value in (b"7", b"8", b"9", b"10", b"22", b"0", b"", b"1", b"2?", b"#", b"*"):
        write("mask_match", b"\x01" + value)

    # Row model: each table text added as a row, selected and read back, a cell set and read.
    for text, _ in literals("tests/catalogue/table_rows_test.cpp"):
        write("table_rows", b"\x00\x01" + length_text(text, 24) + b"\x02\x02\x05\x03\x03\x02\x03abc\x04\x03\x02\x05\x00\x05")
    write("table_rows", b"\x02" + length_text(b"a=10\r\nb\r\n=5\r\nc===2", 40) + b"\x01\x05x=y=z\x02\x02\x05")


if __name__ == "__main__":
    main()
