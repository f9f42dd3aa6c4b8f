#!/usr/bin/env python3
"""Fails when two source files of one batch of a batched build define the same file-local name.

A batched ("unity") build compiles several .cpp files as one translation unit. Two files that each define
a name of their own (in an anonymous namespace, `static`, or a namespace-scope constant) then meet: the
same signature is a compile error, but two overloads such as `trimmed(const std::string&)` beside
`trimmed(std::string_view)` compile, and a call in one file may silently take the other file's function.
This reads the batches CMake generated in a build folder (CMakeFiles/<target>.dir/Unity/unity_*.cxx),
collects the file-local names of every file in each batch, keyed by the named namespace around them, and
lists every name that two files of one batch define.

    python3 scripts/check-unity-batches.py BUILD_DIR
"""
import glob
import os
import re
import sys

INCLUDE = re.compile(r'^#include\s+"([^"]+)"', re.M)
IDENT = r'[A-Za-z_]\w*'
TYPE_DECL = re.compile(r'\b(?:struct|class|union|enum(?:\s+(?:class|struct))?)\s+(' + IDENT + r')\s*(?::[^:]|$|final\b)')
ALIAS = re.compile(r'^\s*using\s+(' + IDENT + r')\s*=')
TYPEDEF = re.compile(r'^\s*typedef\b.*?\b(' + IDENT + r')\s*(?:\[[^\]]*\])?\s*$', re.S)
NAMESPACE_OPEN = re.compile(r'(?:^|[;{}])\s*(?:inline\s+)?namespace\s*(' + IDENT + r'(?:\s*::\s*' + IDENT + r')*)?\s*$')
EXTERN_BLOCK = re.compile(r'(?:^|[;{}])\s*extern\s*"[^"]*"\s*$')
KEYWORDS = {'operator', 'return', 'if', 'for', 'while', 'switch', 'sizeof', 'decltype', 'alignof', 'noexcept',
            'const', 'constexpr', 'static', 'inline', 'template', 'typename', 'auto', 'void', 'int', 'double',
            'bool', 'char', 'long', 'unsigned', 'signed', 'float', 'short', 'explicit', 'friend', 'virtual',
            'override', 'final', 'throw', 'new', 'delete', 'default', 'using', 'namespace', 'struct', 'class',
            'enum', 'union', 'extern', 'thread_local', 'mutable', 'volatile', 'register', 'consteval',
            'constinit', 'requires'}


def strip_code(text):
    """The text with comments, string and character literals and preprocessor lines blanked out
    (line breaks kept)."""
    out = []
    i, n = 0, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c == '#':
            j = i
            while j < n:  # a directive, continued lines included
                k = text.find('\n', j)
                if k < 0:
                    j = n
                    break
                if text[k - 1] == '\\':
                    j = k + 1
                    continue
                j = k
                break
            out.append('\n' * text.count('\n', i, j))
            i = j
            continue
        if c == '\n':
            at_line_start = True
            out.append(c)
            i += 1
            continue
        if not c.isspace():
            at_line_start = False
        if text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
            continue
        if text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append('\n' * text.count('\n', i, j))
            i = j
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', text[i:i + 40])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            end = ')' + raw.group(1) + '"'
            j = text.find(end, i + raw.end())
            j = n if j < 0 else j + len(end)
            out.append('""' + '\n' * text.count('\n', i, j))
            i = j
            continue
        if c in '"\'':
            if c == "'" and i > 0 and text[i - 1].isalnum():  # a digit separator: 1'000
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            out.append(c + c)
            i = j + 1
            continue
        out.append(c)
        i += 1
    return ''.join(out)


def top_level_paren(statement):
    """The index of the first '(' outside brackets and template arguments, or -1."""
    depth = 0
    for i, c in enumerate(statement):
        if c == '<':
            depth += 1
        elif c == '>' and depth > 0:
            depth -= 1
        elif c == '(' and depth == 0:
            return i
        elif c in '[=' and depth == 0:
            return -1
    return -1


def declared_name(statement, local_scope):
    """The name a declaration statement at namespace scope defines, or None. At a namespace's own scope
    (local_scope False) only `static` and constant declarations are file-local."""
    s = re.sub(r'\[\[.*?\]\]', ' ', ' '.join(statement.split())).strip()
    if not s:
        return None
    if s.startswith('template'):
        s = re.sub(r'^template\s*<.*?>\s*', '', s)
    if re.match(r'^(using\s+namespace|namespace|extern\b|friend\b|static_assert|return\b)', s):
        return None
    if not local_scope:
        if re.search(r'\binline\b', s) or not re.match(r'^(static\b|const\b|constexpr\b|[\w:<>,\s*&]*\bconst\b)', s):
            return None
        if not re.match(r'^static\b', s) and top_level_paren(s) >= 0 and '=' not in s.split('(')[0]:
            return None  # a function returning a constant: external linkage
    m = ALIAS.match(s)
    if m:
        return m.group(1)
    m = TYPE_DECL.search(s)
    if m and not re.search(r'[=(]', s[:m.start()]):
        return m.group(1)
    m = TYPEDEF.match(s)
    if m:
        return m.group(1)
    p = top_level_paren(s)
    head = s if p < 0 else s[:p]
    head = re.split(r'[=\[{]', head)[0]
    if 'operator' in head.split():
        return None
    names = re.findall(IDENT, head)
    names = [x for x in names if x not in KEYWORDS]
    if not names or re.fullmatch(r'[A-Z][A-Z0-9_]*', names[-1]):
        return None  # nothing, or a macro such as TEST_F(...)
    if re.search(r'::\s*' + re.escape(names[-1]) + r'\s*$', head):
        return None  # a definition of something declared elsewhere (Class::member)
    return names[-1]


def file_local_names(path):
    """{(namespace, name)} of the names the file keeps to itself."""
    try:
        text = strip_code(open(path, encoding='utf-8', errors='replace').read())
    except OSError:
        return set()
    names = set()
    # each entry: ('ns', name) | ('anon', None) | ('block', None) | ('extern', None)
    stack = []
    statement = []

    def scope():
        named = [s[1] for s in stack if s[0] == 'ns']
        return '::'.join(named)

    def at_namespace_scope():
        return all(s[0] in ('ns', 'anon', 'extern', 'end') for s in stack)

    def in_anonymous():
        return any(s[0] == 'anon' for s in stack)

    for c in text:
        if c == '{':
            pending = ''.join(statement)
            m = NAMESPACE_OPEN.search(pending)
            if at_namespace_scope() and m:
                if m.group(1):
                    for part in re.split(r'\s*::\s*', m.group(1)):
                        stack.append(('ns', part))
                    stack.append(('end', len(re.split(r'\s*::\s*', m.group(1)))))
                else:
                    stack.append(('anon', None))
            elif at_namespace_scope() and EXTERN_BLOCK.search(pending):
                stack.append(('extern', None))
            else:
                if at_namespace_scope():
                    name = declared_name(pending, in_anonymous())
                    if name:
                        names.add((scope(), name))
                stack.append(('block', None))
            statement = []
        elif c == '}':
            if stack:
                top = stack.pop()
                if top[0] == 'end':
                    for _ in range(top[1]):
                        stack.pop()
            statement = []
        elif c == ';':
            if at_namespace_scope():
                name = declared_name(''.join(statement), in_anonymous())
                if name:
                    names.add((scope(), name))
            statement = []
        else:
            statement.append(c)
    return names


def main():
    if len(sys.argv) == 3 and sys.argv[1] == '--names':  # what one file keeps to itself
        for ns, name in sorted(file_local_names(sys.argv[2])):
            print(f'{ns + "::" if ns else ""}{name}')
        return 0
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip())
        return 2
    build = sys.argv[1]
    batches = sorted(glob.glob(os.path.join(build, 'CMakeFiles', '*.dir', 'Unity', 'unity_*.cxx')))
    collisions = []
    cache = {}
    for batch in batches:
        sources = INCLUDE.findall(open(batch, encoding='utf-8').read())
        seen = {}
        for src in sources:
            if src not in cache:
                cache[src] = file_local_names(src)
            for key in cache[src]:
                seen.setdefault(key, []).append(src)
        for (ns, name), files in sorted(seen.items()):
            if len(files) > 1:
                target = os.path.basename(os.path.dirname(os.path.dirname(batch)))[:-len('.dir')]
                collisions.append(f'{target} {os.path.basename(batch)}: {ns + "::" if ns else ""}{name} in '
                                  + ', '.join(os.path.relpath(f) for f in files))
    if collisions:
        print(f'file-local names that meet in one batch ({len(collisions)}); give one of them another name '
              'or compile its file on its own (SKIP_UNITY_BUILD_INCLUSION):')
        print('\n'.join(collisions))
        return 1
    print(f'{len(batches)} batches, {len(cache)} files: no file-local name meets another')
    return 0


if __name__ == '__main__':
    sys.exit(main())
