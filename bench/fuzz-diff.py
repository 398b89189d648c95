#!/usr/bin/env python3
"""Differential fuzzing of two tvantorx executables.

    python3 bench/fuzz-diff.py BASE NEW FOLDER [--minutes M] [--seed S] [--out DIR]

FOLDER is a working folder (as ../shared/corpus/make-folder.sh makes one). Each
case copies it, changes a few lines of one program's source and sometimes of
one COPY member (the bytes the reader and the tokenizer treat apart: TAB, NUL,
a lone CR, double-byte characters about column 72, indicators in column 7,
quotes, separators, continuation lines, long and cut lines, lower case, COPY
statements with REPLACING, a cut file, other line ends), runs BASE and NEW on
copies of it with the same answers, and compares every file the runs leave in
the folder, their console output and their exit codes, WARNING.DAT's date line
and the build date of the reader's end line aside. A change meant to keep every
result byte shows no difference.

A case that differs is kept under DIR (default /tmp/tvantorx-fuzz-diff) as
case-SEED-N, with the two folders a (BASE) and b (NEW), and named on a line
"DIFF"; the last line counts the cases. Exit code 1 when one differed.
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import time

# Lines that name the run's date or the executable's build date.
DATE_LINE = re.compile(rb'DATE : |characte [A-Z][a-z][a-z] [ 0-9][0-9] 20[0-9][0-9]')
# Answers for the dialogues after the program name: a member that is missing,
# a program the table lacks, the quote check.
ANSWERS = 'A\n-\nN\nY\n' * 60
DOUBLE_BYTE = [b'\x82\xa0', b'\x88\xea', b'\x81\x40', b'\x83\x5c']
COLUMNS = [0, 5, 6, 7, 10, 11, 40, 64, 70, 71, 72, 73, 79]


def without_dates(data):
    return b'\n'.join(line for line in data.split(b'\n') if not DATE_LINE.search(line))


def mutate(rnd, data, members):
    lines = data.split(b'\n')
    for _ in range(rnd.randint(1, 6)):
        if not lines:
            break
        i = rnd.randrange(len(lines))
        line = lines[i]
        col = rnd.choice(COLUMNS) if rnd.random() < .6 else rnd.randrange(len(line) + 1)

        def insert(text):
            return line[:col] + text + line[col:]

        def overwrite(text):
            return line.ljust(col + len(text))[:col] + text + line[col + len(text):]

        op = rnd.randrange(16)
        if op == 0:
            line = insert(b'\t')
        elif op == 1:
            line = insert(b'\0')
        elif op == 2:
            line = insert(b'\r')
        elif op == 3:
            line = overwrite(rnd.choice(DOUBLE_BYTE))
        elif op == 4:
            line = line.ljust(7)[:6] + rnd.choice([b'-', b'*', b'/', b'D', b'd', b' ']) + line[7:]
        elif op == 5:
            line = overwrite(rnd.choice([b"'", b'"']))
        elif op == 6:
            lines.insert(i, line)
        elif op == 7:
            del lines[i]
            continue
        elif op == 8:
            line = line + b'X' * rnd.randint(1, 90)
        elif op == 9:
            line = line.lower()
        elif op == 10:
            tail = rnd.choice([b'.', b' REPLACING ==A== BY ==B==.', b' REPLACING ==(TAG)== BY ==XX==.',
                               b' REPLACING WS-X BY WS-Y.', b''])
            lines.insert(i, b'       COPY ' + rnd.choice(members).encode() + tail)
        elif op == 11:
            line = overwrite(bytes([rnd.randrange(256)]))
        elif op == 12:
            line = line[:col]
        elif op == 13:
            lines.insert(i, b"      -    '" + b'A' * rnd.randint(0, 70))
        elif op == 14:
            line = overwrite(rnd.choice([b'==', b'.', b'"', b'(', b')', b':', b',', b';', b'=', b'==A==']))
        else:
            line = line.replace(b'\r', b'')
        lines[i] = line
    out = b'\n'.join(lines)
    if rnd.random() < .1:
        out = out[:rnd.randrange(len(out) + 1)]
    if rnd.random() < .1:
        out = out.replace(b'\n', rnd.choice([b'\r\n', b'\r']))
    return out


def run(exe, folder, program):
    env = {'LC_ALL': 'C', 'TVANTORX_NO_OPEN': '1', 'PATH': '/usr/bin:/bin'}
    try:
        p = subprocess.run([exe], cwd=folder, input=(program + '\n' + ANSWERS).encode(), capture_output=True,
                           timeout=60, env=env)
        result = [p.returncode, without_dates(p.stdout), without_dates(p.stderr)]
    except subprocess.TimeoutExpired:
        result = ['timeout', b'', b'']
    files = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            with open(path, 'rb') as f:
                files[name] = without_dates(f.read())
    return result + [files]


def differences(a, b):
    what = []
    if a[0] != b[0]:
        what.append('exit %s/%s' % (a[0], b[0]))
    if a[1] != b[1]:
        what.append('stdout')
    if a[2] != b[2]:
        what.append('stderr')
    what += [name for name in sorted(set(a[3]) | set(b[3])) if a[3].get(name) != b[3].get(name)]
    return what


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('base')
    ap.add_argument('new')
    ap.add_argument('folder')
    ap.add_argument('--minutes', type=float, default=10)
    ap.add_argument('--seed', type=int, default=1)
    ap.add_argument('--out', default='/tmp/tvantorx-fuzz-diff')
    args = ap.parse_args()
    base, new = os.path.abspath(args.base), os.path.abspath(args.new)
    rnd = random.Random(args.seed)
    programs = sorted(os.listdir(os.path.join(args.folder, 'src')))
    copy_folder = os.path.join(args.folder, 'cpy')
    members = sorted(os.listdir(copy_folder)) if os.path.isdir(copy_folder) else []
    os.makedirs(args.out, exist_ok=True)
    work = os.path.join(args.out, 'work-%d' % args.seed)
    end = time.time() + args.minutes * 60
    cases = differing = 0
    while time.time() < end:
        cases += 1
        program = rnd.choice(programs)
        shutil.rmtree(work, ignore_errors=True)
        a, b = os.path.join(work, 'a'), os.path.join(work, 'b')
        shutil.copytree(args.folder, a)
        for path, chance in [(os.path.join(a, 'src', program), 1.0),
                             (os.path.join(a, 'cpy', rnd.choice(members or ['-'])), .3)]:
            if os.path.isfile(path) and rnd.random() < chance:
                with open(path, 'rb') as f:
                    data = f.read()
                with open(path, 'wb') as f:
                    f.write(mutate(rnd, data, members or ['NOMEMBER']))
        shutil.copytree(a, b)
        what = differences(run(base, a, program), run(new, b, program))
        if what:
            differing += 1
            keep = os.path.join(args.out, 'case-%d-%d' % (args.seed, cases))
            shutil.rmtree(keep, ignore_errors=True)
            shutil.move(work, keep)
            print('DIFF', keep, program, ' '.join(what), flush=True)
    shutil.rmtree(work, ignore_errors=True)
    print('%d cases, %d differ' % (cases, differing), flush=True)
    return 1 if differing else 0


if __name__ == '__main__':
    sys.exit(main())
