"""fdravel.virial, virial_exact, virial_landmarks and characteristic_curves:
the same doubles as the ljstate commands, arrays with NaN where there is no
value, and the refusals of the other functions."""
import math

import numpy as np
import pytest

import fdravel
from conftest import parse_tsv

EQUATIONS = [e.name for e in fdravel.equations()]  # the whole registry


def number(text):
    return float(text) if text else None


@pytest.mark.parametrize("eos", EQUATIONS)
def test_virial_is_ljstates(eos, ljstate):
    temperatures = [0.5, 1.0, 3.0, 50.0]
    done = ljstate("virial", "--tsv", "--eos", eos, *map(repr, temperatures))
    assert done.returncode == 0, done.stderr
    rows = [r for r in parse_tsv(done.stdout) if r["eos"] == eos]
    assert [float(r["T"]) for r in rows] == temperatures
    arrays = fdravel.virial(eos, np.array(temperatures))
    assert list(arrays) == ["B2", "B3", "B4"]
    for i, r in enumerate(rows):
        one = fdravel.virial(eos, temperatures[i])
        for key in ["B2", "B3", "B4"]:
            assert one[key] == float(r[key]), (eos, r["T"], key)
            assert arrays[key][i] == one[key]


def test_virial_exact_is_ljstates_exact_rows(ljstate):
    done = ljstate("virial", "--tsv", "--eos", "all", "0.7", "1.0", "10")
    rows = [r for r in parse_tsv(done.stdout) if r["eos"].startswith("exact-")]
    assert [r["eos"] for r in rows] == ["exact-lj-full", "exact-lj-ts"] * 3
    for r in rows:
        got = fdravel.virial_exact(r["potential"], float(r["T"]))
        assert got["B2"] == float(r["B2"]) and got["B3"] == float(r["B3"])
        assert r["B4"] == ""
    # The values quoted for the full potential at T* = 1.
    one = fdravel.virial_exact("lj-full", 1.0)
    assert one["B2"] == pytest.approx(-5.31575, abs=5e-6)
    assert one["B3"] == pytest.approx(1.88479, abs=5e-6)


def test_virial_exact_derivative_is_the_slope_of_b2():
    T = 2.0
    h = 1e-5
    up, down = fdravel.virial_exact("lj-ts", T + h)["B2"], fdravel.virial_exact("lj-ts", T - h)["B2"]
    assert fdravel.virial_exact("lj-ts", T)["dB2_dT"] == pytest.approx((up - down) / (2 * h), rel=1e-8)


def test_arrays_mark_what_has_no_value_by_nan():
    got = fdravel.virial_exact("lj-full", [0.2, 1.0, 2000.0, -1.0, math.nan])
    assert math.isnan(got["B2"][0]) and math.isnan(got["B3"][2]) and math.isnan(got["B2"][3])
    assert math.isnan(got["dB2_dT"][4])
    assert got["B2"][1] == fdravel.virial_exact("lj-full", 1.0)["B2"]
    shaped = fdravel.virial("kn", np.full((2, 3), 1.5))
    assert shaped["B4"].shape == (2, 3)
    assert math.isnan(fdravel.virial("kn", [0.0])["B2"][0])


def test_refusals_are_value_errors_with_ljstates_messages(ljstate):
    with pytest.raises(ValueError, match=r"^T\* = 0 is not positive$"):
        fdravel.virial("thol", 0)
    with pytest.raises(ValueError, match=r"^T\* = -1.5 is not positive$"):
        fdravel.virial_exact("lj-full", -1.5)
    with pytest.raises(ValueError, match=r"^T\* = 0.25 is outside the range of the exact virial coefficients"):
        fdravel.virial_exact("lj-full", 0.25)
    with pytest.raises(ValueError, match=r"^unknown equation 'vdw'; valid: ree, "):
        fdravel.virial("vdw", 1.0)
    with pytest.raises(ValueError, match=r"^unknown potential 'lj'; valid: lj-full, lj-ts$"):
        fdravel.virial_exact("lj", 1.0)
    with pytest.raises(ValueError, match=r"^unknown equation 'vdw'; valid: .*, lj-full or lj-ts$"):
        fdravel.virial_landmarks("vdw")
    with pytest.raises(ValueError, match=r"^unknown equation 'vdw'"):
        fdravel.characteristic_curves("vdw")
    # The same words as ljstate.
    done = ljstate("virial", "0")
    assert done.stderr == "ljstate: T* = 0 is not positive\n"


def test_landmarks_are_ljstates(ljstate):
    done = ljstate("virial", "--landmarks", "--tsv", "--eos", "all")
    for r in parse_tsv(done.stdout):
        name = r["eos"][len("exact-"):] if r["eos"].startswith("exact-") else r["eos"]
        got = fdravel.virial_landmarks(name)
        assert got == {k: number(r[k]) for k in ["T_Boyle", "T_JT0", "T_Amagat0"]}, r["eos"]
    assert fdravel.virial_landmarks("pets")["T_Amagat0"] is None
    exact = fdravel.virial_landmarks("lj-full")
    assert exact["T_Boyle"] == pytest.approx(3.41792802305, rel=1e-10)


@pytest.mark.parametrize("eos", ["thol", "nicolas", "pets"])
def test_characteristic_curves_are_ljstates(eos, ljstate):
    done = ljstate("curves", "--tsv", "--eos", eos)
    assert done.returncode == 0, done.stderr
    rows = parse_tsv(done.stdout)
    got = fdravel.characteristic_curves(eos)
    assert list(got) == ["zeno", "boyle", "jt-inversion", "amagat"]
    for name, curve in got.items():
        mine = [r for r in rows if r["curve"] == name]
        assert len(curve["T"]) == len(mine), name
        for key in ["T", "rho", "p"]:
            assert list(curve[key]) == [float(r[key]) for r in mine], (name, key)
        assert curve["in_range"].dtype == bool
        if mine:
            assert curve["rho"][0] == 0.0 and curve["p"][0] == 0.0
            assert curve["end"] in {"saturated liquid", "saturated vapour", "freezing line", "search limit"}
    if eos == "nicolas":
        (fold,) = got["amagat"]["folds"]
        assert fold[2] == "temperature"
    if eos == "pets":
        # No Amagat temperature, but the condition holds at finite density.
        assert len(got["amagat"]["T"]) == 0
        pieces = got["amagat"]["other_pieces"]
        assert pieces and all(rho >= 0.7 for T, rho in pieces)
    if eos == "thol":
        assert all(c["pressure_maxima"] == 1 and c["folds"] == [] and c["other_pieces"] == [] for c in got.values())
        # The Amagat curve starts at T* = 25.17, above thol's range.
        assert not got["amagat"]["in_range"][0] and got["amagat"]["in_range"][-1]
