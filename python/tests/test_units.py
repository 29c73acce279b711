"""SI units for real fluids: substance= or epsilon_k=, sigma=, molar_mass=
give what ljstate's --substance and --epsilon-k, --sigma, --molar-mass
print, and the conversions keep the identities between the quantities."""
import math

import numpy as np
import pytest

import fdravel
from conftest import parse_tsv

# The exact SI values of 2019.
K_B = 1.380649e-23
N_A = 6.02214076e23
R = K_B * N_A

ARGON_FULL = {"epsilon_k": 116.79, "sigma": 3.3952, "molar_mass": 39.948}


def test_substances_are_ljstates(ljstate):
    rows = parse_tsv(ljstate("substances", "--tsv").stdout)
    got = fdravel.substances()
    assert [s.name for s in got] == [r["substance"] for r in rows]
    for s, r in zip(got, rows):
        assert (s.potential, s.epsilon_k, s.sigma, s.molar_mass, s.source, s.doi) == (
            r["potential"], float(r["epsilon_k"]), float(r["sigma"]), float(r["molar_mass"]), r["source"], r["doi"])
    assert {s.name for s in got} >= {"argon", "krypton", "xenon", "methane"}


def test_critical_point_in_si_from_the_reduced_one():
    # T_c = T_c* eps/k, rho_c = rho_c*/(sigma^3 N_A), p_c = p_c* eps/sigma^3,
    # in K, mol/L and MPa.
    reduced = fdravel.critical("thol")
    si = fdravel.critical("thol", epsilon_k=119.8, sigma=3.405, molar_mass=39.948)
    sigma = 3.405e-10
    assert si.Tc == pytest.approx(reduced.Tc * 119.8, rel=1e-12, abs=0)
    assert si.rhoc == pytest.approx(reduced.rhoc / (sigma**3 * N_A) / 1000, rel=1e-12, abs=0)
    assert si.pc == pytest.approx(reduced.pc * K_B * 119.8 / sigma**3 / 1e6, rel=1e-12, abs=0)


def test_props_in_si_are_ljstates(ljstate):
    done = ljstate("props", "--substance", "argon", "--eos", "all", "--tsv", "100", "30")
    assert done.returncode == 0, done.stderr
    rows = parse_tsv(done.stdout)
    assert list(rows[0])[:4] == ["eos", "potential", "T[K]", "rho[mol/L]"]
    for row in rows:
        got = fdravel.props(row["eos"], 100.0, 30.0, substance="argon")
        for key, value in got.items():
            column = next(c for c in row if c == key or c.startswith(key + "["))
            assert (row[column] == "" and math.isnan(value)) or float(row[column]) == value, (row["eos"], key)


def test_props_in_si_keep_the_identities_between_quantities():
    # At T = 120 K and rho = 25 mol/L for argon: p = Z rho R T, kappa_T p and
    # alpha_p T dimensionless, an ideal gas's w^2 = 5/3 R T / M.
    T, rho = 120.0, 25.0
    si = fdravel.props("kn", T, rho, **ARGON_FULL)
    rho_star = rho * 1000 * (3.3952e-10) ** 3 * N_A
    reduced = fdravel.props("kn", T / 116.79, rho_star)
    assert si["p"] == pytest.approx(si["Z"] * rho * 1000 * R * T / 1e6, rel=1e-13)
    # rho* from mol/L by this test's own product, the module's by a quotient:
    # they may differ in the last bit.
    assert si["Z"] == pytest.approx(reduced["Z"], rel=1e-13) and si["a_r"] == pytest.approx(reduced["a_r"], rel=1e-13)
    assert si["kappa_T"] * si["p"] == pytest.approx(reduced["kappa_T"] * reduced["p"], rel=1e-13)
    assert si["alpha_p"] * T == pytest.approx(reduced["alpha_p"] * T / 116.79, rel=1e-13)
    assert si["cp"] == pytest.approx(reduced["cp"] * R, rel=1e-13)
    assert si["B2"] * rho == pytest.approx(reduced["B2"] * rho_star, rel=1e-13)
    dilute = fdravel.props("kn", T, 1e-9, **ARGON_FULL)
    assert dilute["w"] == pytest.approx(math.sqrt(5 / 3 * R * T / 39.948e-3), rel=1e-8)
    assert dilute["h"] == pytest.approx(2.5 * R * T, rel=1e-8)


def test_saturation_coexistence_and_melting_in_si_are_ljstates(ljstate):
    sat = parse_tsv(ljstate("saturation", "--substance", "krypton", "--tsv", "--eos", "thol", "150").stdout)[0]
    got = fdravel.saturation("thol", 150, substance="krypton")
    for key in ("p_sat", "rho_liq", "rho_vap", "dh_vap", "mu_sat"):
        column = next(c for c in sat if c.startswith(key + "["))
        assert got[key] == float(sat[column]), key
    assert got["stability"] == sat["stability"]
    curve = parse_tsv(ljstate("coexistence", "--substance", "xenon", "--tsv", "--eos", "ljts", "--points", "4").stdout)
    mine = fdravel.coexistence("ljts", 4, substance="xenon")
    assert [float(r["T[K]"]) for r in curve] == mine["T"].tolist()
    assert [float(r["p_sat[MPa]"]) for r in curve] == mine["p_sat"].tolist()
    melt = parse_tsv(ljstate("melting", "--substance", "methane", "--tsv", "120").stdout)[0]
    assert fdravel.melting(120, substance="methane")["p_melt"] == float(melt["p_melt[MPa]"])


def test_bad_unit_arguments_raise_value_error():
    with pytest.raises(ValueError, match=r"^unknown substance 'water'; valid: argon"):
        fdravel.props("kn", 100, 20, substance="water")
    with pytest.raises(ValueError, match=r"exclude each other"):
        fdravel.critical("kn", substance="argon", sigma=3.4)
    with pytest.raises(ValueError, match=r"go together"):
        fdravel.critical("kn", epsilon_k=120, sigma=3.4)
    with pytest.raises(ValueError, match=r"^sigma = -3.4 angstrom is not a finite positive number"):
        fdravel.critical("kn", epsilon_k=120, sigma=-3.4, molar_mass=40)
    with pytest.raises(ValueError, match=r"^methane has no Lennard-Jones parameter set for lj-ts"):
        fdravel.critical("ljts", substance="methane")
    with pytest.raises(ValueError, match=r"^T = -5.0 K is not positive"):
        fdravel.saturation("kn", -5.0, substance="argon")
    with pytest.raises(ValueError, match=r"^ρ = -1 mol/L is negative"):
        fdravel.props("kn", 100, -1, substance="argon")
    assert np.isnan(fdravel.props("kn", [100, -5], 20, substance="argon")["p"][1])
