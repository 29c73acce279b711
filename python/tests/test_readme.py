"""The README's examples do what the README shows: each `$ ...` transcript of
ljstate gives the lines printed under it, and each Python example followed by
a block of output prints that output. A README that falls behind the
programs fails here.

A transcript's command runs in bash (with pipefail) in an empty directory,
the built ljstate first on PATH. Its lines must be its standard output and
standard error interleaved, each stream in order, as a terminal shows them.
A line "…" stands for the lines that follow it, "(exit status N: ...)" gives
the status of the command above, and "$ echo $?" the status of the one before;
without either, a command that shows no message must succeed.
"""
import os
import pathlib
import re
import subprocess
import sys

import pytest

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"


def fenced_blocks():
    """(language, first line number, lines) of each fenced block of the README."""
    blocks = []
    opened = None
    for number, line in enumerate(README.read_text(encoding="utf-8").split("\n"), 1):
        if opened is None:
            m = re.match(r"^```(\w*)\s*$", line)
            if m:
                opened = (m.group(1), number + 1, [])
        elif line.startswith("```"):
            blocks.append(opened)
            opened = None
        else:
            opened[2].append(line)
    assert opened is None, "a fenced block of the README is not closed"
    return blocks


def transcripts():
    """(line number, command, expected lines) of every `$ ` command."""
    found = []
    for language, first, lines in fenced_blocks():
        if language or not lines or not lines[0].startswith("$ "):
            continue
        i = 0
        while i < len(lines):
            number = first + i
            command = lines[i][2:]
            i += 1
            while command.endswith("|"):  # a pipeline continued on the next line
                command += " " + lines[i].strip()
                i += 1
            expected = []
            while i < len(lines) and not lines[i].startswith("$ "):
                expected.append(lines[i])
                i += 1
            while expected and not expected[-1]:  # blank lines between commands
                expected.pop()
            found.append((number, command, expected))
    return found


def python_examples():
    """(line number, code, expected output) of each Python block with output."""
    blocks = fenced_blocks()
    found = []
    for (language, first, lines), following in zip(blocks, blocks[1:] + [None]):
        if language != "python" or following is None or following[0]:
            continue
        # The output block comes right after the code block's closing fence
        # (line first + len(lines)), at most a blank line between.
        if following[1] - 1 - (first + len(lines)) not in (1, 2):
            continue
        found.append((first, "\n".join(lines) + "\n", "\n".join(following[2]) + "\n"))
    return found


@pytest.fixture(scope="module")
def ljstate_path():
    path = os.environ.get("FDRAVEL_LJSTATE")
    assert path and os.access(path, os.X_OK), "FDRAVEL_LJSTATE must name the built ljstate"
    return path


def interleaves(expected, out, err):
    """Whether expected is out and err interleaved, each in order; a line
    "…" in expected stands for whatever follows."""
    o = e = 0
    for line in expected:
        if line == "…":
            return True
        if o < len(out) and out[o] == line:
            o += 1
        elif e < len(err) and err[e] == line:
            e += 1
        else:
            return False
    return o == len(out) and e == len(err)


def test_the_readme_has_examples_of_both_kinds():
    assert len(transcripts()) >= 20
    assert len(python_examples()) >= 1


@pytest.mark.parametrize("number, command, expected", transcripts(), ids=lambda x: str(x)[:60])
def test_each_ljstate_transcript_prints_what_the_readme_shows(number, command, expected, ljstate_path, tmp_path):
    if command == "echo $?":
        pytest.skip("checked with the command before it")
    assert command.startswith(("ljstate ", "printf ", "echo ")), f"README line {number}: {command}"
    status = None
    shown = []
    for line in expected:
        m = re.match(r"^\(exit status (\d+)[:)]", line)
        if m:
            status = int(m.group(1))
        else:
            shown.append(line)
    # "$ echo $?" after this command gives its status.
    following = [t for t in transcripts() if t[0] > number]
    if following and following[0][1] == "echo $?":
        status = int(following[0][2][0])
    env = dict(os.environ, PATH=os.path.dirname(ljstate_path) + os.pathsep + os.environ.get("PATH", ""))
    done = subprocess.run(["bash", "-o", "pipefail", "-c", command], cwd=tmp_path, env=env,
                          capture_output=True, text=True, check=False)
    out = done.stdout.split("\n")[:-1] if done.stdout else []
    err = done.stderr.split("\n")[:-1] if done.stderr else []
    assert interleaves(shown, out, err), (
        f"README line {number}: {command}\n--- README:\n" + "\n".join(shown) +
        "\n--- standard output:\n" + done.stdout + "--- standard error:\n" + done.stderr)
    # Where no status is given, a command that shows no message succeeds.
    if status is not None:
        assert done.returncode == status, f"README line {number}: {command}"
    elif not err:
        assert done.returncode == 0, f"README line {number}: {command}"


@pytest.mark.parametrize("number, code, expected", python_examples(), ids=lambda x: str(x)[:20])
def test_each_python_example_prints_what_the_readme_shows(number, code, expected, tmp_path):
    done = subprocess.run([sys.executable, "-c", code], cwd=tmp_path, capture_output=True, text=True,
                          check=False)
    assert done.returncode == 0, f"README line {number}:\n{done.stderr}"
    assert done.stdout == expected, f"README line {number}"
