#!/usr/bin/env python3
"""Checks that every include of the programs' code runs down the layers.

The README's table "Targets and layers" names each target of the programs, its layer and the
targets it may include; a target may also include what those may, and its own headers. This
reads the table and the build tree's list of each target's sources (target_sources.json, which
cmake/target_sources_list.cmake writes when the build is configured), and fails on:

- an include of a header that belongs to a target the includer may not include;
- an include not written from the repository's root ("sorvel2/data/database_file.h"), in the
  programs' code and in the tests, benchmarks and fuzz targets alike (generated headers aside);
- two or more files that include each other in a loop;
- a folder whose libraries stand on two layers (a program's entry may sit beside what it starts);
- a table entry that lets a target include one of a higher layer;
- a target of the programs that the table does not name, or a name the build does not know.

Usage: check-layers.py BUILD_DIR README [--without-windows] [--pretend FILE:HEADER]
--without-windows: the build has only the core (no GUI), so the table names targets it lacks.
--pretend adds an include of HEADER to FILE, so that a test can see the check refuse it.
"""

import argparse
import json
import os
import re
import sys
from pathlib import Path

PROGRAM_FOLDERS = ("common", "sorvel", "sorvel2")
OTHER_FOLDERS = ("tests", "bench", "fuzz")
# Headers the build writes: moc's output for a source and the version header.
GENERATED = re.compile(r"^([a-z0-9_]+\.moc|sorvel_version\.h)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TABLE_HEADING = "### Targets and layers"
COMPILED = ("EXECUTABLE", "STATIC_LIBRARY", "SHARED_LIBRARY", "OBJECT_LIBRARY")


def read_table(readme):
    """The README's table: {target: (layer number, layer name, [targets it may include],
    folder)}."""
    lines = Path(readme).read_text(encoding="utf-8").splitlines()
    try:
        start = lines.index(TABLE_HEADING)
    except ValueError:
        sys.exit(f"{readme}: no section '{TABLE_HEADING}'")
    rows = []
    for line in lines[start + 1:]:
        if line.startswith("|"):
            rows.append(line)
        elif rows:
            break
    layers, table = [], {}
    for row in rows[2:]:  # the heading row and its rule
        cells = [c.strip() for c in row.strip("|").split("|")]
        if len(cells) != 4:
            sys.exit(f"{readme}: a row of the layers table needs 4 cells: {row}")
        layer, target, folder, may = cells
        if layer not in layers:
            layers.append(layer)
        names = [n.strip(" `") for n in may.split(",") if n.strip(" `—-")]
        table[target.strip("`")] = (layers.index(layer), layer, names, folder.strip("`/"))
    if not table:
        sys.exit(f"{readme}: the layers table is empty")
    return table


def read_targets(build):
    """{target: (folder, [source files])}, relative to the repository, as the build lists them
    in target_sources.json (cmake/target_sources_list.cmake)."""
    listing = Path(build) / "target_sources.json"
    if not listing.exists():
        sys.exit(f"{build}: no target_sources.json; configure the build again")
    model = json.loads(listing.read_text(encoding="utf-8"))
    source_root = Path(model["source"])
    targets = {}
    for target in model["targets"]:
        folder = os.path.relpath(target["folder"], source_root)
        if folder.split("/")[0] not in PROGRAM_FOLDERS or target["type"] not in COMPILED:
            continue
        sources = [os.path.relpath(s, source_root) for s in target["sources"]
                   if s.endswith((".h", ".cpp"))]
        sources = [s for s in sources if s.split("/")[0] in PROGRAM_FOLDERS]
        if any(s.endswith(".cpp") for s in sources):
            targets[target["name"]] = (folder, sources)
    return source_root, targets


def owners(root, table, targets):
    """{header path: target}: a header listed in a target's sources, else the header beside a
    listed source of the same stem, else a header in a folder of one target of the table."""
    owner = {}
    for name, (folder, sources) in targets.items():
        for s in sources:
            owner[s] = name
    for name, (folder, sources) in targets.items():
        for s in sources:
            if s.endswith(".cpp"):
                owner.setdefault(s[:-4] + ".h", name)
    folder_targets = {}
    for name, (_, _, _, folder) in table.items():
        folder_targets.setdefault(folder, []).append(name)
    for folder, names in folder_targets.items():
        if len(names) == 1:
            for header in (root / folder).glob("*.h"):
                owner.setdefault(f"{folder}/{header.name}", names[0])
    return owner


def header_only(root, folder):
    """A folder of headers only, as an interface target has, which lists no sources to build."""
    return not any((root / folder).glob("*.cpp"))


def closure(table, target):
    """The targets `target` may include: its own, those the table names, and theirs."""
    seen, todo = {target}, [target]
    while todo:
        for n in table.get(todo.pop(), (0, "", [], ""))[2]:
            if n not in seen:
                seen.add(n)
                todo.append(n)
    return seen


def table_faults(root, table, targets, partial):
    """The table against itself and against the build."""
    faults = []
    for name, (layer, layer_name, may, folder) in table.items():
        if name not in targets and not partial and not header_only(root, folder):
            faults.append(f"the layers table names {name}, which the build does not have")
        if name in targets and targets[name][0] != folder:
            faults.append(f"the layers table puts {name} in {folder}/, the build in "
                          f"{targets[name][0]}/")
        for n in may:
            if n not in table:
                faults.append(f"{name} may include {n}, which the layers table does not list")
            elif table[n][0] > layer:
                faults.append(f"{name} ({layer_name}) may include {n} of the higher layer "
                              f"{table[n][1]}")
    for name in targets:
        if name not in table:
            faults.append(f"the target {name} is missing from the layers table")
    return faults


def files_and_owners(root, table, targets):
    """Every source of a target and every header of the programs' folders, with its target."""
    owner = owners(root, table, targets)
    files = {s: name for name, (_, sources) in targets.items() for s in sources}
    for folder in PROGRAM_FOLDERS:
        for header in (root / folder).rglob("*.h"):
            path = str(header.relative_to(root))
            files.setdefault(path, owner.get(path))
    return files, owner


PRETENDED = []  # (file, header): includes added by --pretend, for this check only


def includes_of(root, path):
    text = (root / path).read_text(encoding="utf-8")
    found = [m.group(1) for line in text.splitlines() if (m := INCLUDE.match(line))]
    return found + [h for f, h in PRETENDED if f == path]


def every_source(root):
    """Every C++ file of the repository's own code, tests, benchmarks and fuzz targets."""
    return sorted(str(p.relative_to(root)) for folder in PROGRAM_FOLDERS + OTHER_FOLDERS
                  for p in (root / folder).rglob("*") if p.suffix in (".h", ".cpp"))


def root_path_faults(root, sources):
    """Each quoted include names a file of the repository from its root."""
    faults = []
    for path in sources:
        for header in includes_of(root, path):
            if not GENERATED.match(header) and not (root / header).is_file():
                faults.append(f"{path} includes \"{header}\": write it from the repository's "
                              f"root, as \"folder/…/{os.path.basename(header)}\"")
    return faults


def loop_faults(root, sources):
    """Files that include each other in a loop, each loop named once by its files."""
    graph = {p: [h for h in includes_of(root, p) if (root / h).is_file()] for p in sources}
    faults, state, stack = [], {}, []

    def visit(path):
        state[path] = "open"
        stack.append(path)
        for header in graph.get(path, []):
            if state.get(header) == "open":
                loop = stack[stack.index(header):] + [header]
                faults.append("an include loop: " + " -> ".join(loop))
            elif header not in state:
                visit(header)
        stack.pop()
        state[path] = "done"

    for path in sources:
        if path not in state:
            visit(path)
    return faults


def folder_faults(table):
    """A folder's libraries stand on one layer; a program may sit beside them."""
    layers = {}
    for name, (_, layer_name, _, folder) in table.items():
        if layer_name != "programs":
            layers.setdefault(folder, set()).add(layer_name)
    return [f"the folder {folder}/ holds targets of the layers {', '.join(sorted(names))}: "
            f"give each layer a folder of its own"
            for folder, names in sorted(layers.items()) if len(names) > 1]


def include_faults(root, table, targets, partial):
    """Each include against what its file's target may include."""
    faults = []
    files, owner = files_and_owners(root, table, targets)
    layer_of = lambda name: table[name][1] if name in table else "?"
    for path, name in sorted(files.items()):
        if name is None:
            if partial:  # a window's header, whose target this build lacks
                continue
            faults.append(f"{path} belongs to no target: list it in its target's sources")
            continue
        allowed = closure(table, name)
        for header in includes_of(root, path):
            theirs = owner.get(header)
            if theirs and theirs not in allowed:
                faults.append(f"{path} ({name}, {layer_of(name)}) includes {header} of "
                              f"{theirs} ({layer_of(theirs)}), which it may not")
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("readme")
    parser.add_argument("--without-windows", action="store_true")
    parser.add_argument("--pretend", action="append", default=[],
                        help="FILE:HEADER, an include added to FILE for this check only")
    args = parser.parse_args()
    PRETENDED.extend(tuple(p.split(":", 1)) for p in args.pretend)
    root, targets = read_targets(args.build)
    table = read_table(args.readme)
    faults = table_faults(root, table, targets, args.without_windows)
    faults += folder_faults(table)
    faults += include_faults(root, table, targets, args.without_windows)
    sources = every_source(root)
    faults += root_path_faults(root, sources)
    faults += loop_faults(root, sources)
    for fault in faults:
        print(f"layers: {fault}", file=sys.stderr)
    if faults:
        return 1
    print(f"layers: {len(targets)} targets, every include runs down the layers from the root")
    return 0


if __name__ == "__main__":
    sys.exit(main())
