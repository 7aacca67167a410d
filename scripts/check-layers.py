#!/usr/bin/env python3
"""Checks that the program's includes run one way, from the widget-free core up to the
application, and that every source folder belongs to exactly one layer.

    python3 scripts/check-layers.py [SOURCE_DIR]     (default: src/ beside this script)

Each folder of the source tree belongs to one layer; a file may include headers of its own
layer and of the layers below, never of one above. Exits with 1 and names every include that
runs the wrong way (and every folder no layer claims), else 0.
"""
import pathlib
import re
import sys

# From the bottom up. Each layer is one library of src/CMakeLists.txt.
LAYERS = [
    ("core", ["table", "files", "prefs", "state", "document", "formats", "printlayout", "merge"]),
    ("platform", ["platform", "printing"]),
    ("widgets", ["widgets", "transfer"]),
    ("windows", ["windows", "topics", "topic_rows", "help", "update"]),
    ("application", ["app", "."]),
]
RANK = {folder: rank for rank, (_, folders) in enumerate(LAYERS) for folder in folders}
NAME = {folder: name for name, folders in LAYERS for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCES = {".h", ".cpp", ".in", ".inc"}


def folder_of(path: pathlib.Path, root: pathlib.Path) -> str:
    parts = path.relative_to(root).parts
    return parts[0] if len(parts) > 1 else "."


def check(root: pathlib.Path) -> list[str]:
    problems = []
    for path in sorted(root.rglob("*")):
        if not path.is_file() or path.suffix not in SOURCES:
            continue
        folder = folder_of(path, root)
        if folder not in RANK:
            problems.append(f"{path.relative_to(root)}: the folder '{folder}' belongs to no layer")
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            target = match.group(1)
            if "/" not in target:
                continue  # generated headers and headers beside the file
            target_folder = target.split("/", 1)[0]
            if target_folder not in RANK:
                continue  # not one of ours
            if RANK[target_folder] > RANK[folder]:
                line = text.count("\n", 0, match.start()) + 1
                problems.append(
                    f"{path.relative_to(root)}:{line}: the {NAME[folder]} layer includes "
                    f"\"{target}\" of the {NAME[target_folder]} layer above it")
    return problems


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                        pathlib.Path(__file__).resolve().parent.parent / "src")
    problems = check(root)
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"check-layers: {len(problems)} include(s) against the layers", file=sys.stderr)
        return 1
    print("check-layers: every include runs down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
