#!/usr/bin/env python3
"""Writes the letters the game's own texts use, for cutting the page's font down to them.

Every letter of the game's sources (outside the games server) is kept, with all of printable ASCII
for digits, number notation and typed names. Other letters, such as those of a name from a shared
leaderboard, come from the whole font, which the page fetches when a text needs one.
Usage: font_letters.py SOURCE_DIR OUTPUT_FILE
"""
import pathlib
import sys


def game_letters(source_dir: pathlib.Path) -> str:
    letters = {chr(c) for c in range(0x20, 0x7F)}
    for path in sorted(source_dir.rglob("*")):
        if path.suffix not in (".cpp", ".h") or "server" in path.relative_to(source_dir).parts:
            continue
        letters.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F)
    return "".join(sorted(letters))


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    letters = game_letters(pathlib.Path(sys.argv[1]))
    output = pathlib.Path(sys.argv[2])
    # Unchanged letters leave the file alone, so the font is not cut again.
    if not output.exists() or output.read_text(encoding="utf-8") != letters:
        output.write_text(letters, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
