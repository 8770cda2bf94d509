#!/usr/bin/env python3
"""Checks that the folders of the game include each other in one downward order.

The order is the fenced block under "## Folder order" in docs/architecture.md,
lowest folder first, one folder (a path under src/, or app) a line. A file
belongs to the longest folder of the list its path starts with. Every
`#include "..."` that names a file of src/ must name one of the same folder or
of a folder lower in the list. The check fails on an upward include, on a
cycle between folders and on a source file that belongs to no folder of the
list, naming each.

Usage: scripts/check_includes.py [REPO]   (the repository, default: the one
this script is in). Exit status 0 when the order holds, 1 otherwise.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp")


def read_order(repo):
    """The folders of the order block, lowest first."""
    path = os.path.join(repo, "docs", "architecture.md")
    with open(path, encoding="utf-8") as doc:
        lines = doc.read().split("\n")
    try:
        start = lines.index("## Folder order")
    except ValueError:
        sys.exit(f"{path}: no '## Folder order' section")
    order, inside = [], False
    for line in lines[start + 1:]:
        if line.startswith("```"):
            if inside:
                return order
            inside = True
            continue
        if inside and line.strip():
            order.append(line.split()[0].rstrip("/"))
    sys.exit(f"{path}: the folder order has no closed ``` block")


def folder_of(relative, order):
    """The folder of the order a path (from the repository) belongs to."""
    path = relative[len("src/"):] if relative.startswith("src/") else relative
    best = None
    for folder in order:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def sources(repo):
    for top in ("src", "app"):
        for directory, _, files in os.walk(os.path.join(repo, top)):
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), repo)


def find_cycles(edges, folders):
    """Strongly connected components of more than one folder (Tarjan)."""
    index, low, on_stack, stack, cycles = {}, {}, set(), [], []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for other in sorted(edges.get(node, ())):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                cycles.append(sorted(component, key=folders.index))

    for folder in folders:
        if folder not in index:
            visit(folder)
    return cycles


def main():
    repo = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), ".."))
    order = read_order(repo)
    rank = {folder: i for i, folder in enumerate(order)}
    problems, edges = [], {}
    for relative in sources(repo):
        own = folder_of(relative, order)
        if own is None:
            problems.append(f"{relative}: in no folder of the order")
            continue
        with open(os.path.join(repo, relative), encoding="utf-8") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = "src/" + match.group(1)
                if not os.path.isfile(os.path.join(repo, target)):
                    continue
                other = folder_of(target, order)
                if other is None or other == own:
                    continue
                edges.setdefault(own, set()).add(other)
                if rank[other] > rank[own]:
                    problems.append(f"{relative}:{number}: {own} includes {match.group(1)} "
                                    f"of {other}, which lies above it")
    for cycle in find_cycles(edges, order):
        problems.append("folders include each other: " + " <-> ".join(cycle))
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_includes: {len(problems)} problems with the folder order "
              f"(docs/architecture.md, '## Folder order')")
        return 1
    print(f"check_includes: {len(order)} folders in order, no upward include, no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
