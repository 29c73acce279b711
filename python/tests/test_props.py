"""fdravel.props against ljstate props --tsv: the same doubles, bit for bit,
for scalars and arrays; broadcasting; where NaN appears; what raises."""
import math

import numpy as np
import pytest

import fdravel
from conftest import parse_tsv

KEYS = ["p", "Z", "a_r", "u_r", "s_r", "mu_r", "h", "cv", "cp", "w", "kappa_T", "alpha_p", "mu_JT", "B2"]
EQUATIONS = [e.name for e in fdravel.equations()]  # the whole registry

# Gas, liquid, dense, supercritical and inside the unstable region (w has no
# real value there for some equations), rho* = 0 and the worked example.
POINTS = [
    ("0.8", "0.005"), ("0.8", "0.8"), ("1", "0.71"), ("1", "0.3"), ("1.2", "0.7"),
    ("2", "0.5"), ("5", "0.6"), ("7", "1"), ("1.5", "0"), ("0.75", "1.05"), ("3.7", "0.123456789"),
]


def same_double(value, field):
    """value (a float) is the double ljstate printed as field ("" for none).
    ljstate writes -0 as 0, so the sign of a zero is not compared."""
    if field == "":
        return math.isnan(value)
    return value == float(field) and float(value).hex().lstrip("-") == float(field).hex().lstrip("-")


@pytest.fixture(scope="module")
def ljstate_rows(ljstate):
    """ljstate props --tsv - over POINTS, keyed by (eos, T text, rho text)."""
    done = ljstate("props", "--tsv", "--eos", "all", "-", stdin="".join(f"{T} {rho}\n" for T, rho in POINTS))
    assert done.returncode == 0, done.stderr
    rows = parse_tsv(done.stdout)
    assert len(rows) == len(POINTS) * len(EQUATIONS)
    return {(r["eos"], T, rho): r for r, (T, rho) in zip(rows, [pt for pt in POINTS for _ in EQUATIONS])}


@pytest.mark.parametrize("eos", EQUATIONS)
def test_scalars_are_ljstates_doubles(eos, ljstate_rows):
    for T, rho in POINTS:
        got = fdravel.props(eos, float(T), float(rho))
        assert list(got) == KEYS
        row = ljstate_rows[(eos, T, rho)]
        for k in KEYS:
            assert isinstance(got[k], float)
            assert same_double(got[k], row[k]), (eos, T, rho, k, got[k].hex(), row[k])


@pytest.mark.parametrize("eos", EQUATIONS)
def test_arrays_are_ljstates_doubles(eos, ljstate_rows):
    T = np.array([float(T) for T, _ in POINTS])
    rho = np.array([float(rho) for _, rho in POINTS])
    got = fdravel.props(eos, T, rho)
    for k in KEYS:
        assert got[k].shape == (len(POINTS),) and got[k].dtype == np.float64
        for i, (Ttext, rhoText) in enumerate(POINTS):
            assert same_double(got[k][i], ljstate_rows[(eos, Ttext, rhoText)][k]), (eos, Ttext, rhoText, k)


def test_lists_and_mixed_scalars_broadcast_like_arrays():
    got = fdravel.props("kn", [1.0, 2.0], 0.5)
    assert got["p"].shape == (2,)
    assert got["p"][1] == fdravel.props("kn", 2.0, 0.5)["p"]
    # Integers are numbers like any other.
    assert fdravel.props("kn", 2, [0.5])["p"][0] == fdravel.props("kn", 2.0, 0.5)["p"]


def test_a_column_against_a_row_gives_their_grid():
    T = np.array([[0.9], [1.5], [4.0]])
    rho = np.array([0.0, 0.1, 0.5, 0.85])
    got = fdravel.props("thol", T, rho)
    for k in KEYS:
        assert got[k].shape == (3, 4)
    for i in range(3):
        for j in range(4):
            one = fdravel.props("thol", float(T[i, 0]), float(rho[j]))
            for k in KEYS:
                assert same_double(got[k][i, j], "" if math.isnan(one[k]) else repr(one[k])), (i, j, k)


@pytest.mark.parametrize("make", [
    lambda T, rho: (T.T, rho),  # a column of another memory order against a row
    lambda T, rho: (np.asfortranarray(np.repeat(T.T, 4, axis=1)), rho[::-1][::-1]),
    lambda T, rho: (T[:, None, :], rho[None, :, None] * np.ones((2, 1, 3))),
    lambda T, rho: (np.repeat(T, 2, axis=1)[:, ::2].astype(np.float32), rho[:, None].tolist()),
])
def test_any_layout_gives_the_values_of_its_points(make):
    # The loop walks the broadcast views by their strides; each element must
    # still be the value at its own (T, rho).
    T0 = np.array([[0.9, 1.3, 2.5]])
    rho0 = np.array([0.05, 0.4, 0.7, 0.0])
    T, rho = make(T0, rho0)
    got = fdravel.props("kn", T, rho)
    Tb, rhob = np.broadcast_arrays(np.asarray(T, dtype=float), np.asarray(rho, dtype=float))
    assert got["p"].shape == Tb.shape
    for index in np.ndindex(Tb.shape):
        one = fdravel.props("kn", float(Tb[index]), float(rhob[index]))
        for k in KEYS:
            assert same_double(got[k][index], "" if math.isnan(one[k]) else repr(one[k])), (index, k)


def test_empty_and_zero_dimensional_arrays():
    assert fdravel.props("kn", np.zeros((0, 3)), 0.5)["p"].shape == (0, 3)
    got = fdravel.props("kn", np.array(1.5), np.array(0.5))
    assert got["p"].shape == () and got["p"] == fdravel.props("kn", 1.5, 0.5)["p"]


def test_shapes_that_do_not_broadcast_raise():
    with pytest.raises(ValueError):
        fdravel.props("kn", np.ones(2), np.ones(3))


@pytest.mark.parametrize("eos", EQUATIONS)
def test_at_zero_density_only_the_properties_that_divide_by_it_are_nan(eos):
    # kappa_T = 1/(rho dp/drho) and mu_JT = (T alpha_p - 1)/(rho c_p); the
    # rest has its ideal-gas limit (Z = 1, c_v = 3/2, B2 of T* alone).
    got = fdravel.props(eos, np.array([1.5]), np.array([0.0]))
    nan = {k for k in KEYS if math.isnan(got[k][0])}
    assert nan == {"kappa_T", "mu_JT"}
    assert got["Z"][0] == 1.0 and got["cv"][0] == 1.5


def test_refused_and_failing_elements_are_nan_and_the_others_are_not():
    T = np.array([1.5, -1.0, 0.0, np.nan, 1.5, np.inf, 1e308, 1.5])
    rho = np.array([0.5, 0.5, 0.5, 0.5, -0.5, 0.5, 1.0, 0.6])
    got = fdravel.props("kn", T, rho)
    good = np.array([True, False, False, False, False, False, False, True])
    for k in KEYS:
        assert np.array_equal(np.isnan(got[k]), ~good), k


def test_no_real_speed_of_sound_in_the_unstable_region():
    # thol at T* = 1, rho* = 0.3 lies between the spinodals: w^2 < 0 there,
    # while the other properties have values (kappa_T < 0).
    got = fdravel.props("thol", 1.0, 0.3)
    assert math.isnan(got["w"])
    assert got["kappa_T"] < 0
    assert all(math.isfinite(got[k]) for k in KEYS if k != "w")


# (T, rho) for scalars, with the texts ljstate gets for the same numbers.
REFUSED = [
    (-1, 0.5, "-1", "0.5"),
    (0.0, 0.5, "0.0", "0.5"),
    (float("nan"), 0.5, "nan", "0.5"),
    (1.0, -0.5, "1.0", "-0.5"),
    (1.0, float("inf"), "1.0", "inf"),
]


@pytest.mark.parametrize("T, rho, Ttext, rhoText", REFUSED)
def test_refused_states_raise_ljstates_message(T, rho, Ttext, rhoText, ljstate):
    done = ljstate("props", "--tsv", "--eos", "kn", "--", Ttext, rhoText)
    assert done.returncode == 1
    with pytest.raises(ValueError) as raised:
        fdravel.props("kn", T, rho)
    assert "ljstate: " + str(raised.value) + "\n" == done.stderr


def test_an_arithmetic_failure_raises_ljstates_message(ljstate):
    # p* overflows at T* = 1e308.
    done = ljstate("props", "--tsv", "--eos", "kn", "1e308", "1")
    assert done.returncode == 1
    with pytest.raises(ValueError) as raised:
        fdravel.props("kn", 1e308, 1.0)
    assert str(raised.value) + "\n" == done.stderr


@pytest.mark.parametrize("name", ["KN", "", "all", "thol,kn"])
def test_an_unknown_equation_raises_listing_the_valid_names(name):
    with pytest.raises(ValueError) as raised:
        fdravel.props(name, 1.0, 0.5)
    assert str(raised.value).endswith("valid: " + ", ".join(EQUATIONS))
