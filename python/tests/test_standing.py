"""fdravel.standing against ljstate props --tsv --standing: the same three
values for scalars and arrays; broadcasting; refused elements."""
import numpy as np
import pytest

import fdravel
from conftest import parse_tsv

EQUATIONS = ["ree", "nicolas", "jzg", "kn", "thol"]

# The table for thol, and states on every side: vapour, inside the
# loop, liquid, freezing, solid, supercritical, below the triple point and
# outside thol's range (T* > 9).
POINTS = [
    ("1.0", "0.01"), ("1.0", "0.03"), ("1.0", "0.3"), ("1.0", "0.75"), ("1.0", "0.95"), ("1.0", "1.05"),
    ("2.0", "0.5"), ("0.65", "0.9"), ("0.65", "0.001"), ("10", "0.5"), ("1.5", "0"),
]

THOL_TABLE = [
    ("vapour", "stable"), ("two-phase", "metastable"), ("two-phase", "unstable"), ("liquid", "stable"),
    ("fluid-solid", "metastable"), ("solid", "metastable"), ("supercritical", "stable"),
]


@pytest.fixture(scope="module")
def ljstate_rows(ljstate):
    done = ljstate("props", "--tsv", "--standing", "-", stdin="".join(f"{T} {rho}\n" for T, rho in POINTS))
    assert done.returncode == 0, done.stderr
    rows = parse_tsv(done.stdout)
    assert len(rows) == len(POINTS) * len(EQUATIONS)
    return rows


def test_thols_table():
    for (T, rho), (phase, stability) in zip(POINTS, THOL_TABLE):
        got = fdravel.standing("thol", float(T), float(rho))
        assert got == {"phase": phase, "stability": stability, "in_range": True}, (T, rho)


@pytest.mark.parametrize("eos", EQUATIONS)
def test_scalars_and_arrays_agree_with_ljstate(eos, ljstate_rows):
    mine = [r for r in ljstate_rows if r["eos"] == eos]
    T = np.array([float(T) for T, _ in POINTS])
    rho = np.array([float(rho) for _, rho in POINTS])
    arrays = fdravel.standing(eos, T, rho)
    assert arrays["phase"].dtype.kind == "U" and arrays["stability"].dtype.kind == "U"
    assert arrays["in_range"].dtype == np.bool_
    for k, row in enumerate(mine):
        assert arrays["phase"][k] == row["phase"]
        assert arrays["stability"][k] == row["stability"]
        assert bool(arrays["in_range"][k]) == (row["in_range"] == "yes")
        scalar = fdravel.standing(eos, float(T[k]), float(rho[k]))
        assert scalar == {"phase": row["phase"], "stability": row["stability"], "in_range": row["in_range"] == "yes"}


def test_broadcasting_and_refused_elements():
    T = np.array([[1.0], [-1.0], [np.nan]])
    rho = np.array([0.01, 0.3, 0.95, -0.5])
    got = fdravel.standing("thol", T, rho)
    for key in ("phase", "stability", "in_range"):
        assert got[key].shape == (3, 4)
    assert list(got["phase"][0]) == ["vapour", "two-phase", "fluid-solid", ""]
    assert list(got["stability"][0]) == ["stable", "unstable", "metastable", ""]
    assert list(got["in_range"][0]) == [True, True, True, False]
    # T* <= 0, not finite, or rho* < 0: empty strings and False.
    assert (got["phase"][1:] == "").all() and (got["stability"][1:] == "").all()
    assert not got["in_range"][1:].any()


def test_scalar_refusals_raise_like_props():
    with pytest.raises(ValueError, match=r"T\* = -1.0 is not positive"):
        fdravel.standing("thol", -1.0, 0.5)
    with pytest.raises(ValueError, match="unknown equation 'vdw'"):
        fdravel.standing("vdw", 1.0, 0.5)
