"""The transport table of docs/validation.md is what ljstate validate --transport gives.

The table is regenerated as the document says (ljstate validate --transport --tsv through
tools/transport-validation-table.py) and compared cell by cell: the same rows and names, the
same counts, and every other figure within 1 % of the one printed (a change of the models or
the data beyond that must be written into the document).
"""
import importlib.util
import pathlib
import re

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
DOCUMENT = ROOT / "docs" / "validation.md"
BEGIN, END = "<!-- transport table: begin -->", "<!-- transport table: end -->"


def generator():
    spec = importlib.util.spec_from_file_location("transport_validation_table",
                                                  ROOT / "tools" / "transport-validation-table.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def cells(markdown):
    rows = []
    for line in markdown.strip().splitlines():
        if line.startswith("|---"):
            continue
        rows.append([c.strip() for c in re.split(r"(?<!\\)\|", line.strip())[1:-1]])
    return rows


def documented():
    text = DOCUMENT.read_text(encoding="utf-8")
    assert text.count(BEGIN) == 1 and text.count(END) == 1
    return cells(text[text.index(BEGIN) + len(BEGIN):text.index(END)])


NUMBER = re.compile(r"^(-?[0-9.e+-]+)(?: \((\d+)\))?$")


def same_figure(shown, computed):
    if shown == computed:
        return True
    a, b = NUMBER.match(shown), NUMBER.match(computed)
    if not a or not b or a.group(2) != b.group(2):
        return False
    x, y = float(a.group(1)), float(b.group(1))
    return abs(x - y) <= 0.01 * abs(y)


@pytest.fixture(scope="module")
def generated(ljstate):
    done = ljstate("validate", "--transport", "--tsv")
    assert done.returncode == 0, done.stderr
    return cells(generator().table(done.stdout.splitlines()))


def test_the_document_has_the_commands_rows(generated):
    shown = documented()
    assert [row[:4] for row in shown] == [row[:4] for row in generated]
    assert shown[0] == generated[0]


def test_every_figure_holds_within_one_per_cent(generated):
    for shown, computed in zip(documented()[1:], generated[1:]):
        assert shown[4:6] == computed[4:6], shown[:4]  # n and excluded exactly
        for a, b in zip(shown[6:], computed[6:]):
            assert same_figure(a, b), (shown[:4], a, b)


def test_the_comparison_can_fail(generated):
    assert not same_figure("2.47", "2.6")
    assert not same_figure("1.8 (29)", "1.8 (30)")
    assert same_figure("2.47", "2.466")


def test_every_figure_the_document_shows_exists():
    text = DOCUMENT.read_text(encoding="utf-8")
    figures = re.findall(r"\]\(([^)\s]+\.(?:png|svg))\)", text)
    assert any(f.startswith("validation-transport-") for f in figures)
    for figure in figures:
        assert (DOCUMENT.parent / figure).is_file(), figure
