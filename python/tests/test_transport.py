"""fdravel.transport gives what ljstate transport --tsv --standing prints.

The numbers are compared as doubles (ljstate prints the shortest text that
reads back as the same double), the standing and the note as text; a value
that ljstate leaves empty is NaN here. The refusals raise ValueError with
ljstate's message.
"""
import math

import numpy as np
import pytest

import fdravel
from conftest import parse_tsv

# (eos, model, T, rho): the dilute gas, liquid, supercritical, an unstable
# state inside the loop, a metastable vapour, a near-critical one, states
# outside the ranges, the truncated potential and the published
# correlations (which give only some of the properties).
CASES = [
    ("thol", None, 1.0, 0.0),
    ("thol", None, 1.0, 0.8),
    ("thol", None, 2.0, 0.5),
    ("thol", None, 1.0, 0.3),      # unstable: between the spinodals
    ("thol", None, 1.0, 0.05),     # metastable: supersaturated vapour
    ("thol", None, 1.35, 0.32),    # near-critical
    ("thol", None, 0.6, 0.9),      # fluid-solid, outside both ranges
    ("thol", None, 12.0, 0.5),     # outside the model's range
    ("lj-full", None, 1.5, 0.6),
    ("kn", "entropy-scaling", 1.2, 0.7),
    ("lj-ts", None, 1.0, 0.0),
    ("lj-ts", None, 1.0, 0.8),
    ("ljts", None, 1.0, 0.3),      # unstable
    ("pets", None, 1.5, 0.5),
    ("thol", "galliero2005", 1.0, 0.8),
    ("lj-ts", "lautenschlaeger2019", 1.0, 0.8),
    ("lj-ts", "lautenschlaeger2019", 0.5, 0.2),
]
FLOATS = ["eta", "lambda", "D"]


def ljstate_row(ljstate, eos, model, T, rho):
    args = ["transport", "--tsv", "--standing", "--eos", eos] + (["--model", model] if model else [])
    done = ljstate(*args, repr(T), repr(rho))
    assert done.returncode == 0, done.stderr
    rows = parse_tsv(done.stdout)
    assert len(rows) == 1
    return rows[0]


def same_number(value, text):
    return math.isnan(value) if text == "" else value == float(text)


@pytest.mark.parametrize("eos, model, T, rho", CASES)
def test_each_state_gives_ljstates_row(ljstate, eos, model, T, rho):
    row = ljstate_row(ljstate, eos, model, T, rho)
    got = fdravel.transport(eos, T, rho, model)
    assert list(got) == FLOATS + ["phase", "stability", "in_range", "note"]
    for key in FLOATS:
        assert isinstance(got[key], float)
        assert same_number(got[key], row[key]), (key, got[key], row[key])
    assert got["phase"] == row["phase"]
    assert got["stability"] == row["stability"]
    assert got["in_range"] is (row["in_range"] == "yes")
    assert got["note"] == row["note"]


def test_the_cases_cover_what_they_claim(ljstate):
    # The table above is only a check if its states are what they are said to be.
    rows = [ljstate_row(ljstate, *case) for case in CASES]
    stabilities = {r["stability"] for r in rows}
    assert {"stable", "metastable", "unstable"} <= stabilities
    notes = " ".join(r["note"] for r in rows)
    for part in ("unstable: no transport values", "dilute gas: rho*D* = ", "near-critical",
                 "outside the model's range", "outside thol's stated range"):
        assert part in notes


def test_plain_tsv_has_the_same_numbers(ljstate):
    done = ljstate("transport", "--tsv", "1.0", "0.8", "1.0", "0.0")
    rows = parse_tsv(done.stdout)
    got = fdravel.transport("thol", [1.0, 1.0], [0.8, 0.0])
    for i, row in enumerate(rows):
        for key in FLOATS:
            assert same_number(got[key][i], row[key])


@pytest.mark.parametrize("eos, model", sorted({(eos, model) for eos, model, _, _ in CASES}, key=str))
def test_arrays_give_the_single_results_elementwise(eos, model):
    states = [(T, rho) for e, m, T, rho in CASES if (e, m) == (eos, model)] + [(-1.0, 0.5)]
    T = np.array([s[0] for s in states])
    rho = np.array([s[1] for s in states])
    got = fdravel.transport(eos, T, rho, model=model)
    for key in got:
        assert isinstance(got[key], np.ndarray) and got[key].shape == T.shape, key
    for i, (t, r) in enumerate(states[:-1]):
        one = fdravel.transport(eos, t, r, model=model)
        for key in FLOATS:
            assert same_number(got[key][i], "" if math.isnan(one[key]) else repr(one[key]))
        for key in ("phase", "stability", "in_range", "note"):
            assert got[key][i] == one[key], key
    # The refused element: no value, no standing, nothing raised.
    assert all(math.isnan(got[key][-1]) for key in FLOATS)
    assert (got["phase"][-1], got["stability"][-1], bool(got["in_range"][-1]), got["note"][-1]) == ("", "", False, "")


def test_a_broadcast_grid_and_a_masked_array():
    got = fdravel.transport("thol", np.array([[1.0], [2.0]]), np.array([0.0, 0.8, 0.3]))
    assert got["eta"].shape == got["note"].shape == (2, 3)
    assert got["note"][1, 0].startswith("dilute gas")
    masked = fdravel.transport("thol", 2.0, np.ma.masked_array([0.0, 0.8], mask=[True, False]))
    assert masked["note"].mask.tolist() == [True, False]
    assert masked["eta"][1] == fdravel.transport("thol", 2.0, 0.8)["eta"]


# Refused numbers: (T, rho) as Python and as ljstate's arguments.
REFUSED = [(-1.0, 0.5), (0, 0.5), (1.0, -0.1), (float("nan"), 0.5), (1.0, float("inf"))]


@pytest.mark.parametrize("T, rho", REFUSED)
def test_a_refused_state_raises_ljstates_message(ljstate, T, rho):
    done = ljstate("transport", "--tsv", "--", repr(T), repr(rho))
    assert done.returncode == 1
    message = done.stderr.splitlines()[0].removeprefix("ljstate: ")
    with pytest.raises(ValueError) as raised:
        fdravel.transport("thol", T, rho)
    assert str(raised.value) == message


@pytest.mark.parametrize("eos, model", [("thol", "no-such-model"), ("ljts", "galliero2005"),
                                        ("thol", "lautenschlaeger2019")])
def test_an_unknown_or_mismatched_model_raises_ljstates_message(ljstate, eos, model):
    done = ljstate("transport", "--eos", eos, "--model", model, "1", "0.5")
    assert done.returncode == 2
    message = done.stderr.splitlines()[0].removeprefix("ljstate: ")
    with pytest.raises(ValueError) as raised:
        fdravel.transport(eos, 1.0, 0.5, model)
    assert str(raised.value) == message


def test_an_unknown_equation_names_the_valid_ones():
    with pytest.raises(ValueError, match=r"^unknown equation 'mecke'; valid: .*thol.*, lj-full or lj-ts$"):
        fdravel.transport("mecke", 1.0, 0.5)


def test_si_units_give_ljstates_si_rows(ljstate):
    # Argon's liquid and gas for both potentials (each its own parameter set),
    # K and mol/L in, mPa s, W/(m K) and m^2/s out, as ljstate writes them.
    states = [(120.0, 30.0), (300.0, 0.04)]
    for eos in ("thol", "ljts"):
        done = ljstate("transport", "--substance", "argon", "--eos", eos, "--tsv",
                       *[repr(x) for state in states for x in state])
        rows = parse_tsv(done.stdout)
        assert list(rows[0])[3:6] == ["eta[mPa s]", "lambda[W/(m K)]", "D[m^2/s]"]
        got = fdravel.transport(eos, [T for T, _ in states], [rho for _, rho in states], substance="argon")
        for i, row in enumerate(rows):
            assert got["eta"][i] == float(row["eta[mPa s]"])
            assert got["lambda"][i] == float(row["lambda[W/(m K)]"])
            assert got["D"][i] == float(row["D[m^2/s]"])
    with pytest.raises(ValueError, match=r"^T = -1\.0 K is not positive"):
        fdravel.transport("thol", -1.0, 30.0, substance="argon")
