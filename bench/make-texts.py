#!/usr/bin/env python3
"""Makes the large text files the benchmarks open, the same bytes every time.

  make-texts.py page OUT BYTES
      HTML-like text of lines 0 to 120 characters long (LF line ends), cut at
      a line end to exactly BYTES bytes.
  make-texts.py lines OUT COUNT LENGTH
      COUNT lines of filler words, each exactly LENGTH characters before its
      LF line end.
  make-texts.py replace OUT BYTES MATCHES WORD
      MATCHES lines, each holding WORD exactly once among filler words that do
      not contain it, padded so the file is exactly BYTES bytes.
"""
import random
import sys

FILLER = ("the of and to in is for on with as by at from that this be are it or an was which not have "
          "has can will all more one new page file index chapter section report manual guide table list "
          "item data user system program window menu option setting value title link text editor preview "
          "navigation directory entry archive history release note summary overview example figure "
          "appendix").split()
TAGS = ["<p>", "</p>", "<li>", "</li>", "<td>", "</td>", "<h2>", "</h2>", '<a href="page.htm">', "</a>"]


def page(out, size):
    rnd = random.Random(7)
    lines = []
    total = 0
    while total < size:
        length = int(rnd.triangular(0, 120, 60))
        parts = []
        n = 0
        while n < length:
            w = rnd.choice(TAGS) if rnd.random() < 0.1 else rnd.choice(FILLER)
            parts.append(w)
            n += len(w) + 1
        line = " ".join(parts)[:length] + "\n"
        lines.append(line)
        total += len(line)
    data = "".join(lines).encode()
    cut = data.rfind(b"\n", 0, size) + 1
    data = data[:cut] + b"x" * (size - cut - 1) + b"\n" if cut < size else data[:size]
    with open(out, "wb") as f:
        f.write(data[:size])


def lines(out, count, length):
    rnd = random.Random(13)
    with open(out, "wb") as f:
        for _ in range(count):
            words = []
            n = 0
            while n <= length:
                words.append(rnd.choice(FILLER) if rnd.random() >= 0.1 else rnd.choice(TAGS))
                n += len(words[-1]) + 1
            f.write(" ".join(words)[:length].encode() + b"\n")


def replace(out, size, matches, word):
    rnd = random.Random(11)
    filler = [w for w in FILLER if word not in w]
    per_line = size // matches - 1  # characters before the line end
    extra = size - matches * (per_line + 1)  # one more on each of the first lines
    with open(out, "wb") as f:
        for i in range(matches):
            want = per_line + (1 if i < extra else 0)
            room = want - len(word) - 1
            words = []
            n = 0
            while n <= room:
                words.append(rnd.choice(filler))
                n += len(words[-1]) + 1
            # The word goes in at a word's start, so no filler joins it.
            line = " ".join(words)[:room]
            starts = [0]
            for w in words[:-1]:
                starts.append(starts[-1] + len(w) + 1)
            cut = rnd.choice([s for s in starts if s < len(line)] or [0])
            line = line[:cut] + word + " " + line[cut:]
            assert line.count(word) == 1 and len(line) == want, (line, want)
            f.write(line.encode() + b"\n")


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "page":
        page(sys.argv[2], int(sys.argv[3]))
    elif len(sys.argv) == 5 and sys.argv[1] == "lines":
        lines(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    elif len(sys.argv) == 6 and sys.argv[1] == "replace":
        replace(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5])
    else:
        sys.exit(__doc__)
