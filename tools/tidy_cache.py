#!/usr/bin/env python3
"""clang-tidy's clean verdicts, kept by what each translation unit really is.

  tidy_cache.py pending BUILD_DIR ROOT   prints the units (as run-clang-tidy path regexes) not
                                         yet checked clean, and notes their keys
  tidy_cache.py record BUILD_DIR         keeps the noted keys once clang-tidy passed on them

A unit's key is the hash of its preprocessed text (every header it includes, as included), its
compile command and the tool's version and settings, with the checkout's own path taken out, so
another clone of the same code finds it. Nothing but a clean pass is ever kept, so a unit with a
finding is checked again every time. The keys live in $XDG_CACHE_HOME/pitchlife/tidy (or
~/.cache/...); PITCHLIFE_TIDY_CACHE=0 checks every unit.
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import time

PATTERN = re.compile(r"/(src|app|tests|bench|fuzz)/.*\.cpp$")


def cache_dir():
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "pitchlife", "tidy")


def key(entry, root, settings):
    args = entry.get("arguments") or shlex.split(entry["command"])
    # The same command, preprocessing only, to standard output.
    pre, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a == "-o":
            skip = True
            continue
        if a == "-c":
            continue
        pre.append(a)
    # Comments stay: a NOLINT in one changes what clang-tidy says.
    pre += ["-E", "-P", "-C", "-o", "-"]
    try:
        out = subprocess.run(pre, cwd=entry["directory"], capture_output=True, timeout=120)
    except (OSError, subprocess.TimeoutExpired):
        return None
    if out.returncode != 0:
        return None  # clang-tidy will say what is wrong
    h = hashlib.sha256()
    h.update(settings)
    h.update(" ".join(pre).replace(root, "<root>").encode())
    h.update(out.stdout.replace(root.encode(), b"<root>"))
    return h.hexdigest()


def pending(build, root):
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = [e for e in json.load(f) if PATTERN.search(e["file"]) and e["file"].startswith(root + "/")]
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True).stdout
    with open(os.path.join(root, ".clang-tidy"), "rb") as f:
        settings = version + f.read()
    use = os.environ.get("PITCHLIFE_TIDY_CACHE", "1") != "0"
    store = cache_dir()
    os.makedirs(store, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        keys = list(pool.map(lambda e: key(e, root, settings), entries))
    todo = []
    for e, k in zip(entries, keys):
        path = os.path.join(store, k) if k else None
        if use and path and os.path.exists(path):
            os.utime(path)  # still in use
            continue
        todo.append((e["file"], k))
    with open(os.path.join(build, "tidy-pending.txt"), "w") as f:
        for file, k in todo:
            if k:
                f.write(k + "\n")
    # Keys unused for a month go.
    month = time.time() - 30 * 86400
    for name in os.listdir(store):
        p = os.path.join(store, name)
        if os.path.getmtime(p) < month:
            os.remove(p)
    for file, _ in todo:
        print(re.escape(file) + "$")
    print(f"{len(entries) - len(todo)} of {len(entries)} units checked clean before", file=sys.stderr)


def record(build):
    store = cache_dir()
    os.makedirs(store, exist_ok=True)
    with open(os.path.join(build, "tidy-pending.txt")) as f:
        for k in f.read().split():
            open(os.path.join(store, k), "w").close()


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "pending":
        pending(sys.argv[2], os.path.realpath(sys.argv[3]))
    elif len(sys.argv) == 3 and sys.argv[1] == "record":
        record(sys.argv[2])
    else:
        sys.exit(__doc__)
