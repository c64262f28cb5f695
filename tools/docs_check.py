#!/usr/bin/env python3
"""Finds a run of twelve words written twice within one Markdown file (code blocks left out).

    tools/docs_check.py [FILE...]     check the files (default: README.md and docs/*.md)
    tools/docs_check.py --self-check  check the checker against tests/data/docs: every
                                      repeated-*.md must be found, every other file there must not

Exit status 0 when nothing repeats, 1 when a file repeats itself, 2 when the self-check fails.
"""
import glob
import os
import re
import sys

RUN = 12  # words


def words_of(text):
    """The words of the prose with their line numbers: fenced code blocks and HTML comments are
    left out, and a word is compared without case, Markdown marks and punctuation."""
    words = []
    fenced = False
    for number, line in enumerate(text.split("\n"), 1):
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        if fenced or line.lstrip().startswith("<!--"):
            continue
        for raw in line.split():
            word = re.sub(r"[^\w'|/.-]+", "", raw.lower()).strip(".'-")
            if word:
                words.append((word, number))
    return words


def repetitions(text):
    """Each run of RUN words that was written before, as (first line, second line, the words);
    overlapping runs of one repetition are reported once."""
    words = words_of(text)
    seen = {}
    found = []
    skip_until = -1
    for start in range(len(words) - RUN + 1):
        key = tuple(word for word, _ in words[start : start + RUN])
        first = seen.get(key)
        if first is not None and first + RUN <= start:
            if start > skip_until:
                found.append((words[first][1], words[start][1], " ".join(key)))
            skip_until = start + RUN
        elif first is None:
            seen[key] = start
    return found


def check(paths):
    failed = False
    for path in paths:
        with open(path, encoding="utf-8") as file:
            for first, second, run in repetitions(file.read()):
                failed = True
                print(f"{path}:{second}: repeats line {first}: \"{run}\"")
    return failed


def self_check(root):
    folder = os.path.join(root, "tests", "data", "docs")
    ok = True
    for path in sorted(glob.glob(os.path.join(folder, "*.md"))):
        with open(path, encoding="utf-8") as file:
            found = repetitions(file.read())
        expected = os.path.basename(path).startswith("repeated-")
        if bool(found) != expected:
            ok = False
            print(f"self-check: {path}: " + ("no repetition found" if expected else f"found {found[0]}"))
    return ok


def main(arguments):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if arguments == ["--self-check"]:
        return 0 if self_check(root) else 2
    paths = arguments or [os.path.join(root, "README.md")] + sorted(glob.glob(os.path.join(root, "docs", "*.md")))
    return 1 if check(paths) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
