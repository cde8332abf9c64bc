#!/usr/bin/env python3
"""Prints, for each file of a compile_commands.json that clang-tidy would
check, a key of everything its verdict depends on, and the file:

    lint-keys.py BUILD_DIR FILE_REGEX SOURCE_DIR [SALT...]  ->  "KEY FILE" lines

The key is a hash of the file's compile command, of the file and every
header its compiler's preprocessor includes for it (their names and their
whole text, comments too, so that NOLINT marks count), with the source and
build folders' paths made relative, and of SALT (the clang-tidy version,
its configuration, its extra arguments). A file whose key is that of an
earlier clean check needs no new one, whatever folder the tree was cloned
into. A file whose preprocessing fails gets no key and is checked.

The headers are found by the preprocessor's dependency output (-M), a
tenth of the work of its full output; each header is read once."""

import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import threading


def preprocessor_command(entry):
    """The entry's command as one that prints the file's dependencies."""
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    command = [words[0]]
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
    return command[:1] + ["-E", "-M"] + command[1:]


def dependencies(make_rule):
    """The files of a make rule "target: file file \\ ..." in its order."""
    text = make_rule.replace("\\\n", " ")
    text = text[text.index(":") + 1:]
    return [name.replace("\\ ", " ") for name in re.split(r"(?<!\\)\s+", text) if name]


class Contents:
    """Digests of files' text, each file read once."""

    def __init__(self):
        self.digests = {}
        self.lock = threading.Lock()

    def digest(self, path):
        with self.lock:
            found = self.digests.get(path)
        if found is None:
            with open(path, "rb") as file:
                found = hashlib.sha256(file.read()).hexdigest()
            with self.lock:
                self.digests[path] = found
        return found


def key(entry, source_dir, build_dir, salt, contents):
    command = preprocessor_command(entry)
    try:
        done = subprocess.run(command, cwd=entry["directory"], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, check=True, text=True)
        files = [os.path.realpath(os.path.join(entry["directory"], name))
                 for name in dependencies(done.stdout)]
        digests = [contents.digest(path) for path in files]
    except (OSError, ValueError, subprocess.CalledProcessError):
        return None

    def relative(text):
        return text.replace(build_dir, "<build>").replace(source_dir, ".")

    digest = hashlib.sha256(salt.encode())
    digest.update(os.path.relpath(entry["file"], source_dir).encode() + b"\0")
    digest.update(relative("\0".join(command)).encode() + b"\0")
    for path, found in zip(files, digests):
        digest.update(relative(path).encode() + b"\0" + found.encode() + b"\0")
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
        contents = Contents()
        keys = pool.map(lambda entry: key(entry, source_dir, build_dir, salt, contents), entries)
        for entry, found in zip(entries, keys):
            print(found or "-", entry["file"])


if __name__ == "__main__":
    main()
