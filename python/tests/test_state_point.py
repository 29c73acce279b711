"""fdravel.state_point: the window's 22 texts, as the window and ljstate
point show them."""
import pathlib

import pytest

import fdravel
from conftest import parse_tsv


def read_worked_example():
    """The window's start texts "1.2" and "0.7" and the texts it shows for
    them, field by field in the window's order (the file names its source)."""
    path = pathlib.Path(__file__).resolve().parents[2] / "tests" / "data" / "worked_example.tsv"
    rows = [line.split("\t") for line in path.read_text(encoding="utf-8").splitlines()
            if line and not line.startswith("#")]
    assert rows[0] == ["field", "text"], rows[0]
    return dict(rows[1:])


WORKED_EXAMPLE = read_worked_example()


@pytest.mark.parametrize("T, rho", [(1.2, 0.7), ("1.2", "0.7"), (" 12e-1", "+0.70")])
def test_worked_example(T, rho):
    got = fdravel.state_point(T, rho)
    assert list(got) == list(WORKED_EXAMPLE)
    for name, text in WORKED_EXAMPLE.items():
        if name.endswith("1"):
            # Ree's column: every digit.
            assert got[name] == text
        else:
            # The Nicolas et al. column cancels strongly: twelve significant digits.
            assert float(got[name]) == pytest.approx(float(text), rel=5e-13, abs=0), name


@pytest.mark.parametrize("T, rho", [("1.2", "0.7"), ("2", "0.5"), ("0.75", "1e-5"), ("1e5", "0.02"), ("6", "1.2")])
def test_texts_and_values_are_those_of_ljstate_point(T, rho, ljstate):
    done = ljstate("point", "--tsv", "--", T, rho)
    assert done.returncode == 0, done.stderr
    (row,) = parse_tsv(done.stdout)
    texts = fdravel.state_point(T, rho)
    assert texts == {name: row[name] for name in texts}
    values = fdravel.state_point_values(T, rho)
    assert list(values) == list(texts)
    assert values == {name: float(text) for name, text in texts.items()}


@pytest.mark.parametrize("T, rho", [("abc", "0.7"), ("1.2", "0"), (1.2, 0.0), ("0", "0.7"), ("1,2", "0.7")])
def test_what_the_window_refuses_raises_ljstates_english_message(T, rho, ljstate):
    # A float is shown by its shortest text, as ljstate shows the same number.
    as_text = [format(x, "g") if isinstance(x, float) else x for x in (T, rho)]
    done = ljstate("point", "--tsv", *as_text)
    assert done.returncode == 1
    with pytest.raises(ValueError) as raised:
        fdravel.state_point(T, rho)
    assert done.stderr == "ljstate: " + str(raised.value) + "\n"
    assert not any("\u3000" <= ch <= "\u9fff" for ch in str(raised.value)), "the window's own text"
    with pytest.raises(ValueError):
        fdravel.state_point_values(T, rho)
