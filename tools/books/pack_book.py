#!/usr/bin/env python3
"""Builds a book package (.book) from a folder: the folder's book.json and every picture and clip
it names, in a zip with fixed time stamps and sorted entries so that the same folder always gives
the same bytes. The format is docs/book-package.md (format "tumsbook", version 1).

    python3 tools/books/pack_book.py FOLDER OUT.book

The packer checks what the app's reader checks: the tree's format and version, safe names (no
absolute paths, no ".." or empty parts, no backslashes), that every named file exists, and the
size limits. Files in the folder that the tree does not name are left out.
"""
import json
import os
import sys
import zipfile

FORMAT, VERSION = "tumsbook", 1
MAX_ENTRY_BYTES = 16 << 20
MAX_NODE_DEPTH = 16
STAMP = (2020, 1, 1, 0, 0, 0)


def safe_name(name):
    if not name or len(name.encode()) > 255 or name.startswith("/"):
        return False
    if any(c in name for c in "\\:") or any(ord(c) < 0x20 or ord(c) == 0x7F for c in name):
        return False
    return all(p not in ("", ".", "..") for p in name.split("/"))


def named_files(tree):
    """Every entry name the tree refers to: pictures, page clips, trigger sounds."""
    names = []

    def walk(node, depth):
        if depth > MAX_NODE_DEPTH:
            raise ValueError("the tree is nested too deeply")
        picture = node.get("picture")
        if picture and picture.get("image"):
            names.append(picture["image"])
        for component in node.get("components", []):
            names.extend(component.get("triggerSound", []))
        for child in node.get("children", []):
            walk(child, depth + 1)

    root = tree["root"]
    walk(root, 0)
    names.extend(n for n in root.get("book", {}).get("pageClips", []) if n)
    return sorted(set(names))


def pack(folder, out_path):
    with open(os.path.join(folder, "book.json"), encoding="utf-8") as f:
        tree = json.load(f)
    if tree.get("format") != FORMAT or tree.get("version") != VERSION:
        raise ValueError(f"{folder}: book.json is not a {FORMAT} version {VERSION} tree")
    names = named_files(tree)
    for name in names:
        if not safe_name(name):
            raise ValueError(f"{folder}: unsafe file name {name!r}")
        path = os.path.join(folder, *name.split("/"))
        if not os.path.isfile(path):
            raise ValueError(f"{folder}: {name} is named but missing")
        if os.path.getsize(path) > MAX_ENTRY_BYTES:
            raise ValueError(f"{folder}: {name} is too large")
    tmp = out_path + ".tmp"
    with zipfile.ZipFile(tmp, "w") as z:
        def add(name, data, compress):
            info = zipfile.ZipInfo(name, STAMP)
            info.compress_type = zipfile.ZIP_DEFLATED if compress else zipfile.ZIP_STORED
            info.external_attr = 0o644 << 16
            z.writestr(info, data)
        add("book.json", json.dumps(tree, ensure_ascii=False, sort_keys=True, indent=1).encode(), True)
        for name in names:
            with open(os.path.join(folder, *name.split("/")), "rb") as f:
                data = f.read()
            # Pictures are text and shrink well; clips barely do and are read faster stored.
            add(name, data, not name.endswith(".wav"))
    os.replace(tmp, out_path)
    return out_path


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    try:
        pack(sys.argv[1], sys.argv[2])
    except (OSError, ValueError, KeyError, json.JSONDecodeError) as e:
        sys.exit(f"pack_book: {e}")
