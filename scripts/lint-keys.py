#!/usr/bin/env python3
"""Prints, for each file of a compile_commands.json that clang-tidy would
check, a key of everything its verdict depends on, and the file:

    lint-keys.py BUILD_DIR FILE_REGEX SOURCE_DIR [SALT...]  ->  "KEY FILE" lines

The key is a hash of the file as its compiler's preprocessor sees it (every
header it includes, with comments, so that NOLINT marks count), with the
source and build folders' paths made relative, and of SALT (the
clang-tidy version, its configuration, its extra arguments). A file whose
key is that of an earlier clean check needs no new one, whatever folder
the tree was cloned into. A file whose preprocessing fails gets no key
and is checked."""

import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys


def preprocessor_command(entry):
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    command = [words[0], "-E", "-C"]
    skip = False
    for word in words[1:]:
        if skip:
            skip = False
            continue
        if word in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if word in ("-c", "-MD", "-MMD") or word.startswith("-fdiagnostics-color"):
            continue
        command.append(word)
    return command


def key(entry, source_dir, build_dir, salt):
    try:
        done = subprocess.run(preprocessor_command(entry), cwd=entry["directory"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
    except (OSError, subprocess.CalledProcessError):
        return None
    text = done.stdout.replace(build_dir.encode(), b"<build>").replace(source_dir.encode(), b".")
    digest = hashlib.sha256(salt.encode())
    digest.update(os.path.relpath(entry["file"], source_dir).encode() + b"\0")
    digest.update(text)
    return digest.hexdigest()


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: lint-keys.py BUILD_DIR FILE_REGEX SOURCE_DIR [SALT...]")
    build_dir = os.path.realpath(sys.argv[1])
    pattern = re.compile(sys.argv[2])
    source_dir = os.path.realpath(sys.argv[3])
    salt = "\0".join(sys.argv[4:])
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as file:
        entries = [entry for entry in json.load(file) if pattern.search(entry["file"])]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
        keys = pool.map(lambda entry: key(entry, source_dir, build_dir, salt), entries)
        for entry, found in zip(entries, keys):
            print(found or "-", entry["file"])


if __name__ == "__main__":
    main()
