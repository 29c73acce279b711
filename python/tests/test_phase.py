"""fdravel.critical, saturation, density and coexistence: published values,
and the same doubles as the ljstate commands."""
import math

import numpy as np
import pytest

import fdravel
from conftest import parse_tsv

EQUATIONS = [e.name for e in fdravel.equations()]  # the whole registry


def test_kolafa_nezbeda_critical_point():
    # Kolafa and Nezbeda, Fluid Phase Equilib. 100, 1 (1994): T_c, rho_c, p_c.
    c = fdravel.critical("kn")
    assert c.Tc == pytest.approx(1.339647826, rel=1e-8, abs=0)
    assert c.rhoc == pytest.approx(0.310803901, rel=1e-8, abs=0)
    assert c.pc == pytest.approx(0.1405303765, rel=1e-8, abs=0)
    assert tuple(c) == (c.Tc, c.rhoc, c.pc)


def test_kolafa_nezbeda_saturation_at_0_8():
    # Kolafa and Nezbeda (1994) at T* = 0.8, to their 8 significant digits.
    s = fdravel.saturation("kn", 0.8)
    assert s["p_sat"] == pytest.approx(0.0046281073, rel=5e-8, abs=0)
    assert s["rho_liq"] == pytest.approx(0.80012251, rel=5e-8, abs=0)
    assert s["rho_vap"] == pytest.approx(0.0060751965, rel=5e-8, abs=0)


def test_critical_points_are_ljstates(ljstate):
    done = ljstate("critical", "--tsv", "--eos", "all")
    assert done.returncode == 0, done.stderr
    rows = parse_tsv(done.stdout)
    assert [r["eos"] for r in rows] == EQUATIONS
    for r in rows:
        c = fdravel.critical(r["eos"])
        assert (c.Tc, c.rhoc, c.pc) == (float(r["Tc"]), float(r["rhoc"]), float(r["pc"])), r["eos"]


SATURATION_KEYS = ["p_sat", "rho_liq", "rho_vap", "dh_vap", "mu_sat"]


@pytest.mark.parametrize("eos", EQUATIONS)
def test_saturation_is_ljstates_and_nan_above_the_critical_temperature(eos, ljstate):
    temperatures = [0.75, 1.0, 1.25, 1.3, 5.0]
    done = ljstate("saturation", "--tsv", "--eos", eos, *map(repr, temperatures))
    rows = {float(r["T"]): r for r in parse_tsv(done.stdout)}
    Tc = fdravel.critical(eos).Tc
    assert set(rows) == {T for T in temperatures if T < Tc}
    got = fdravel.saturation(eos, np.array(temperatures))
    assert list(got) == SATURATION_KEYS + ["stability"]
    for i, T in enumerate(temperatures):
        if T >= Tc:
            assert all(math.isnan(got[k][i]) for k in SATURATION_KEYS)
            with pytest.raises(ValueError, match=r"^" + eos + r": T\* = .* is at or above the critical temperature T_c = "):
                fdravel.saturation(eos, T)
            continue
        one = fdravel.saturation(eos, T)
        for k in SATURATION_KEYS:
            assert one[k] == got[k][i] == float(rows[T][k]), (eos, T, k)


@pytest.mark.parametrize("eos", EQUATIONS)
def test_saturation_temperature_inverts_the_vapour_pressure(eos, ljstate):
    pressures = [0.01, 0.05, 0.1]
    pc = fdravel.critical(eos).pc
    done = ljstate("saturation", "--tsv", "--pressure", "--eos", eos, *map(repr, pressures))
    rows = parse_tsv(done.stdout)
    got = fdravel.saturation_temperature(eos, np.array(pressures + [2 * pc]))
    assert list(got) == ["T"] + SATURATION_KEYS + ["stability"]
    assert all(math.isnan(got[k][-1]) for k in ["T"] + SATURATION_KEYS)
    assert got["stability"][-1] == ""
    for i, p in enumerate(pressures):
        one = fdravel.saturation_temperature(eos, p)
        assert one["T"] == got["T"][i] == float(rows[i]["T"]), (eos, p)
        assert one["p_sat"] == pytest.approx(p, rel=1e-12)
        assert fdravel.saturation(eos, one["T"])["p_sat"] == one["p_sat"]
    with pytest.raises(ValueError, match=r"is at or above the critical pressure"):
        fdravel.saturation_temperature(eos, 2 * pc)


def test_saturation_of_the_mbwr_forms_has_no_gaps():
    # Temperatures that a fixed bound of 1e-12 on the pressures once refused,
    # and T_c (1 - 1e-9), once refused by every equation: an array gives no
    # NaN, a float no error.
    cases = {"jzg": [0.703, 0.71586], "nicolas": [0.6333, 0.6370, 0.72135, 0.7628, 0.77076]}
    for eos in EQUATIONS:
        temperatures = cases.get(eos, []) + [fdravel.critical(eos).Tc * (1 - 1e-9)]
        got = fdravel.saturation(eos, np.array(temperatures))
        assert not any(np.isnan(got[k]).any() for k in SATURATION_KEYS), eos
        for T in temperatures:
            assert fdravel.saturation(eos, T)["rho_liq"] > fdravel.critical(eos).rhoc > fdravel.saturation(eos, T)["rho_vap"]


def test_saturation_of_a_refused_temperature_raises_ljstates_message(ljstate):
    done = ljstate("saturation", "--tsv", "--eos", "kn", "--", "-1")
    with pytest.raises(ValueError) as raised:
        fdravel.saturation("kn", -1)
    assert "ljstate: " + str(raised.value) + "\n" == done.stderr


# (T*, p*) of the density tests of the solver: a liquid, a vapour, a
# supercritical state, and one more liquid and vapour for every equation.
DENSITY_POINTS = [(0.8, 0.1), (0.8, 0.001), (2.0, 1.0), (1.1, 0.5), (1.1, 0.01)]


@pytest.mark.parametrize("eos", EQUATIONS)
def test_density_is_ljstates(eos, ljstate):
    done = ljstate("density", "--tsv", "--eos", eos, "-", stdin="".join(f"{T!r} {p!r}\n" for T, p in DENSITY_POINTS))
    assert done.returncode == 0, done.stderr
    rows = parse_tsv(done.stdout)
    assert len(rows) == len(DENSITY_POINTS)
    T = np.array([T for T, _ in DENSITY_POINTS])
    p = np.array([p for _, p in DENSITY_POINTS])
    got = fdravel.density(eos, T, p)
    for i, r in enumerate(rows):
        one = fdravel.density(eos, T[i], p[i])
        assert one["rho"] == got["rho"][i] == float(r["rho"])
        assert one["phase"] == got["phase"][i] == r["phase"]


def test_density_phases_and_pressure():
    got = fdravel.density("kn", np.array([0.8, 0.8, 2.0]), np.array([0.1, 0.001, 1.0]))
    assert list(got["phase"]) == ["liquid", "vapour", "supercritical"]
    # Each density has the pressure asked for, to 1e-12 relative.
    p = fdravel.props("kn", np.array([0.8, 0.8, 2.0]), got["rho"])["p"]
    assert np.allclose(p, [0.1, 0.001, 1.0], rtol=1e-12, atol=0)


def test_density_on_the_saturation_line_is_the_saturated_liquid():
    s = fdravel.saturation("kn", 0.8)
    got = fdravel.density("kn", 0.8, s["p_sat"])
    assert got == {"rho": s["rho_liq"], "phase": "saturated"}


def test_density_without_a_value_is_nan_in_arrays_and_raises_for_scalars(ljstate):
    got = fdravel.density("kn", np.array([0.8, -1.0, 0.8]), np.array([0.1, 0.1, -1.0]))
    assert np.isnan(got["rho"]).tolist() == [False, True, True]
    assert got["phase"].tolist() == ["liquid", "", ""]
    done = ljstate("density", "--tsv", "--eos", "kn", "--", "0.8", "-1")
    with pytest.raises(ValueError) as raised:
        fdravel.density("kn", 0.8, -1)
    assert "ljstate: " + str(raised.value) + "\n" == done.stderr


COEXISTENCE_KEYS = ["T", "p_sat", "rho_liq", "rho_vap", "dh_vap", "mu_sat", "rho_spin_liq", "rho_spin_vap"]


@pytest.mark.parametrize("eos", EQUATIONS)
def test_coexistence_is_ljstates_and_ends_at_the_critical_point(eos, ljstate):
    done = ljstate("coexistence", "--tsv", "--eos", eos, "--points", "12")
    assert done.returncode == 0, done.stderr
    rows = parse_tsv(done.stdout)
    got = fdravel.coexistence(eos, points=12)
    assert list(got) == COEXISTENCE_KEYS + ["stability"]
    for k in COEXISTENCE_KEYS:
        assert got[k].shape == (12,)
        assert got[k].tolist() == [float(r[k]) for r in rows], k
    assert got["stability"].tolist() == [r["stability"] for r in rows]
    c = fdravel.critical(eos)
    assert (got["T"][-1], got["p_sat"][-1], got["rho_liq"][-1], got["rho_vap"][-1]) == (c.Tc, c.pc, c.rhoc, c.rhoc)


def test_coexistence_has_100_rows_by_default_and_refuses_fewer_than_2():
    assert fdravel.coexistence("kn")["T"].shape == (100,)
    with pytest.raises(ValueError):
        fdravel.coexistence("kn", points=1)


@pytest.mark.parametrize("call", [
    lambda: fdravel.critical("Thol"),
    lambda: fdravel.saturation("x", 1.0),
    lambda: fdravel.density("", 1.0, 1.0),
    lambda: fdravel.coexistence("all"),
])
def test_unknown_equations_raise(call):
    with pytest.raises(ValueError, match="valid: " + ", ".join(EQUATIONS) + "$"):
        call()


@pytest.mark.parametrize("eos", EQUATIONS)
def test_exact_is_ljstates_exact_and_agrees_with_the_tables(eos, ljstate):
    # exact=True asks the iterative solver, as ljstate --exact does: the same
    # doubles. The tables' states agree with it to 1e-10 (both pass the same
    # checks; they differ by the rounding of the equation near T_c).
    # Low, middle and high on each equation's curve (the truncated fluid's
    # T_c is near 1.09).
    Tc = fdravel.critical(eos, exact=True).Tc
    temperatures = [0.75, 1.0, 1.25] if Tc > 1.3 else [0.7, 0.9, 1.05]
    done = ljstate("saturation", "--tsv", "--exact", "--eos", eos, *map(repr, temperatures))
    assert done.returncode == 0, done.stderr
    rows = {float(r["T"]): r for r in parse_tsv(done.stdout)}
    exact = fdravel.saturation(eos, np.array(temperatures), exact=True)
    tables = fdravel.saturation(eos, np.array(temperatures))
    for i, T in enumerate(temperatures):
        for k in ("p_sat", "rho_liq", "rho_vap"):
            assert exact[k][i] == float(rows[T][k]), (eos, T, k)
            assert tables[k][i] == pytest.approx(exact[k][i], rel=1e-10, abs=0), (eos, T, k)
    c, ce = fdravel.critical(eos), fdravel.critical(eos, exact=True)
    done = ljstate("critical", "--tsv", "--exact", "--eos", eos)
    (row,) = parse_tsv(done.stdout)
    assert (ce.Tc, ce.rhoc, ce.pc) == (float(row["Tc"]), float(row["rhoc"]), float(row["pc"]))
    assert c.Tc == pytest.approx(ce.Tc, rel=1e-9, abs=0)
    curve = fdravel.coexistence(eos, 5, exact=True)
    assert curve["T"][-1] == ce.Tc
    assert fdravel.density(eos, 0.8, 0.1, exact=True)["rho"] == pytest.approx(
        fdravel.density(eos, 0.8, 0.1)["rho"], rel=1e-12, abs=0)
