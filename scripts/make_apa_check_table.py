#!/usr/bin/env python3
"""Writes tests/data/apa_check_chars.tsv: the check characters of APA point-line bodies, computed
independently of the program with Python's cp932 codec: the sum of the body's CP932 bytes modulo 64,
plus 32.

Each line: the expected character code (32 to 95), a tab, and the body in UTF-8 with every tab written
as the two characters "\\t" and every backslash as "\\\\". Run from the repository root:
    python3 scripts/make_apa_check_table.py > tests/data/apa_check_chars.tsv
"""

BODIES = [
    "G,P1,1.000,2.000,,",                      # the worked example: "#"
    "G,点1,1.000,2.000,,",                      # double-byte name: "E"
    "G,,1.000,2.000,,",                        # empty name
    "G,境界杭No.12,-12345.678,98765.432,,",     # kanji
    "G,ｷｮｳｶｲ1,100.00,200.00,,",               # half-width katakana (one byte each)
    "G,ｱ点ｲ,0.0000,0.0000,,",                  # half-width katakana next to kanji
    "G,A\tB,1.000,2.000,,",                    # a tab counts once like any byte
    "G,名前､区切,5.00000000,-6.00000000,,",     # the half-width comma of a name (0xA4)
    "G,表ソ能,123.456,789.012,,",               # each has the trail byte 0x5C, the code of "\\"
    "G,ＡＢＣ　１２３,1,2,,",                    # full-width letters, digits and blank
    "G,～－①,1,2,,",                            # CP932-only characters (NEC and IBM extensions)
    "G,漢字漢字漢字漢字,1,2,,",                  # bytes above 127 outweigh the rest: a signed sum goes negative
]


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t")


def main():
    for body in BODIES:
        code = sum(body.encode("cp932")) % 64 + 32
        print(f"{code}\t{escape(body)}")


if __name__ == "__main__":
    main()
