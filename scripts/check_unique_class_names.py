#!/usr/bin/env python3
"""Fails when two files define a class (or struct, union) of one fully qualified name.

Two such classes break the one-definition rule without a word from the linker: their inline
functions and vtables are weak symbols, so the program silently keeps one of each and an object of
the other class runs the wrong code. The global namespace is where this happens most easily (two
folders choosing the same plain name). Classes in anonymous namespaces and classes inside functions
or other classes are private to their file or scope and are not counted.

usage: check_unique_class_names.py ROOT [FOLDER...]   (folders relative to ROOT; default: all code)
"""
import pathlib
import re
import sys

DEFAULT_FOLDERS = ["engine", "game", "backends", "app", "tests", "tools", "bench"]
SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}

TOKEN = re.compile(r"[A-Za-z_]\w*|::|\S")


def strip(text):
    """Blanks out comments, string and character literals and preprocessor lines, keeping lines."""
    out = []
    i, n = 0, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c == "#":
            # A preprocessor line, with its backslash continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append("\n")
                    i += 2
                    continue
                i += 1
            continue
        if c in " \t":
            out.append(c)
            i += 1
            continue
        if c == "\n":
            out.append(c)
            at_line_start = True
            i += 1
            continue
        at_line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
            continue
        raw = re.match(r'R"([^(\s]*)\(', text[i:i + 20])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            close = ")" + raw.group(1) + '"'
            end = text.find(close, i + raw.end())
            end = n if end < 0 else end + len(close)
            out.append(" STR " + "\n" * text.count("\n", i, end))
            i = end
            continue
        if c in "\"'":
            # A digit separator (1'000) is not a character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(" STR ")
            i = j + 1
            continue
        out.append(c)
        i += 1
    return "".join(out)


def tokens(text):
    line = 1
    pos = 0
    for m in TOKEN.finditer(text):
        line += text.count("\n", pos, m.start())
        pos = m.start()
        yield m.group(0), line


def class_definitions(path):
    """(qualified name, line) of each class defined at namespace scope, outside anonymous ones."""
    toks = list(tokens(strip(path.read_text(encoding="utf-8", errors="replace"))))
    found = []
    scopes = []  # one entry per open brace: a namespace name, "" (transparent), None (anything else)
    pending_namespace = None
    i = 0
    while i < len(toks):
        tok, line = toks[i]
        if tok == "namespace":
            names = []
            j = i + 1
            while j < len(toks) and toks[j][0] not in ("{", ";", "="):
                if toks[j][0] not in ("::", "inline"):
                    names.append(toks[j][0])
                j += 1
            if j < len(toks) and toks[j][0] == "{":
                pending_namespace = names if names else ["<anonymous>"]
                i = j
                continue
            i = j + 1
            continue
        if tok == "{":
            if pending_namespace is not None:
                scopes.append("::".join(pending_namespace))
                pending_namespace = None
            elif i >= 2 and toks[i - 1][0] == "STR" and toks[i - 2][0] == "extern":
                scopes.append("")
            else:
                scopes.append(None)
            i += 1
            continue
        if tok == "}":
            if scopes:
                scopes.pop()
            i += 1
            continue
        if tok in ("class", "struct", "union") and all(s is not None for s in scopes):
            prev = toks[i - 1][0] if i > 0 else ""
            if prev in ("enum", "<", ",", "friend", "(") or any(s == "<anonymous>" for s in scopes):
                i += 1
                continue
            j = i + 1
            # Attributes and alignas() before the name.
            while j < len(toks) and toks[j][0] in ("[", "alignas"):
                depth = 0
                while j < len(toks):
                    if toks[j][0] in ("[", "("):
                        depth += 1
                    elif toks[j][0] in ("]", ")"):
                        depth -= 1
                        if depth == 0:
                            j += 1
                            break
                    j += 1
            if j >= len(toks) or not re.match(r"[A-Za-z_]", toks[j][0]):
                i += 1
                continue
            name = toks[j][0]
            k = j + 1
            while k < len(toks) and toks[k][0] == "::":  # class Outer::Inner { ... }
                name += "::" + toks[k + 1][0]
                k += 2
            if k < len(toks) and toks[k][0] == "final":
                k += 1
            if k < len(toks) and toks[k][0] in ("{", ":") and not (toks[k][0] == ":" and toks[k + 1][0] == ":"):
                # A base list must reach its body before any ';' to be a definition.
                m = k
                while m < len(toks) and toks[m][0] not in ("{", ";"):
                    m += 1
                if m < len(toks) and toks[m][0] == "{":
                    qualified = "::".join(s for s in scopes if s) + ("::" if any(scopes) else "") + name
                    found.append((qualified, line))
            i = j
            continue
        i += 1
    return found


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    root = pathlib.Path(argv[1])
    folders = argv[2:] or DEFAULT_FOLDERS
    seen = {}
    for folder in folders:
        base = root / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix in SUFFIXES and path.is_file():
                for name, line in class_definitions(path):
                    seen.setdefault(name, []).append(f"{path.relative_to(root)}:{line}")
    clashes = {name: places for name, places in seen.items()
               if len({p.rsplit(":", 1)[0] for p in places}) > 1}
    for name, places in sorted(clashes.items()):
        scope = "the global namespace" if "::" not in name else "namespace " + name.rsplit("::", 1)[0]
        print(f"two classes named {name.rsplit('::', 1)[-1]} in {scope}: {', '.join(places)}")
    if clashes:
        print(f"{len(clashes)} class name(s) defined more than once; give each its own name or namespace")
        return 1
    count = sum(len(p) for p in seen.values())
    print(f"{count} classes at namespace scope, each name defined once")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
