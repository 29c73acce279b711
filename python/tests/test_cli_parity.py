"""What ljstate prints, Python returns as numbers: melting, lrc, validate,
and the stability of a saturation state below the triple point."""
import numpy as np
import pytest

import fdravel
from conftest import parse_tsv


def test_melting_is_ljstates(ljstate):
    temperatures = [0.694, 1.0, 2.0, 5.0]
    done = ljstate("melting", "--tsv", *map(repr, temperatures))
    assert done.returncode == 0, done.stderr
    rows = parse_tsv(done.stdout)
    together = fdravel.melting(np.array(temperatures))
    assert list(together) == ["p_melt", "rho_fluid", "rho_solid"]
    for i, (T, row) in enumerate(zip(temperatures, rows)):
        one = fdravel.melting(T)
        for key in together:
            assert one[key] == together[key][i] == float(row[key]), (T, key)


def test_melting_below_the_triple_point_raises_ljstates_message(ljstate):
    done = ljstate("melting", "0.6")
    assert done.returncode == 1
    with pytest.raises(ValueError) as raised:
        fdravel.melting(0.6)
    assert done.stderr == f"ljstate: {raised.value}\n"
    assert np.isnan(fdravel.melting([0.6])["p_melt"][0])


def test_lrc_is_ljstates(ljstate):
    done = ljstate("lrc", "--rc", "2.5", "--tsv", "0", "0.3", "0.8")
    rows = parse_tsv(done.stdout)
    for row in rows:
        got = fdravel.lrc(2.5, float(row["rho"]))
        assert list(got) == ["u_lrc", "p_lrc", "mu_lrc"]
        for key in got:
            assert got[key] == float(row[key]), (row["rho"], key)
    # The README's number, as repr shows it.
    assert repr(fdravel.lrc(2.5, 0.8)["u_lrc"]) == "-0.42834648165308986"


def test_lrc_refuses_what_ljstate_refuses():
    with pytest.raises(ValueError, match=r"^rc = -1.0 is not a finite positive cut-off radius"):
        fdravel.lrc(-1.0, 0.8)
    with pytest.raises(ValueError, match=r"^ρ\* = -0.5 is negative"):
        fdravel.lrc(2.5, -0.5)
    with pytest.raises(ValueError, match=r"overflow"):
        fdravel.lrc(1e-40, 0.8)
    got = fdravel.lrc([1e-40, 2.5], 0.8)
    assert np.isnan(got["u_lrc"][0]) and np.isfinite(got["u_lrc"][1])


def test_the_acceptance_line_prints_ljstates_numbers(ljstate):
    melting = parse_tsv(ljstate("melting", "--tsv", "1.0").stdout)[0]
    lrc = parse_tsv(ljstate("lrc", "--rc", "2.5", "--tsv", "0.8").stdout)[0]
    assert str(fdravel.melting(1.0)) == str({k: float(melting[k]) for k in ("p_melt", "rho_fluid", "rho_solid")})
    assert str(fdravel.lrc(2.5, 0.8)) == str({k: float(lrc[k]) for k in ("u_lrc", "p_lrc", "mu_lrc")})


SUMMARY = ["eos", "dataset", "quantity", "n", "failed", "mean_abs", "max_abs", "unit"]


def same(tsv, number):
    return (tsv == "" and np.isnan(number)) or float(tsv) == number


@pytest.mark.parametrize("eos", ["all", "lj-ts", "thol,kn"])
def test_validate_is_ljstates(eos, ljstate):
    done = ljstate("validate", "--tsv", "--eos", eos)
    assert done.returncode == 0, done.stderr
    rows = parse_tsv(done.stdout)
    got = fdravel.validate(None if eos == "all" else eos)
    assert len(got["eos"]) == len(rows)
    for i, row in enumerate(rows):
        for key in ("eos", "dataset", "quantity", "unit"):
            assert got[key][i] == row[key]
        for key in ("n", "failed"):
            assert got[key][i] == int(row[key])
        for key in ("mean_abs", "max_abs"):
            assert same(row[key], got[key][i]), (i, key)


def test_validate_points_and_own_data_are_ljstates(tmp_path, ljstate):
    data = tmp_path / "runs.csv"
    data.write_text("T,rho,p,p_unc\n1.5,0.5,0.42,0.01\n0.9,0.8,0.5,\n")
    done = ljstate("validate", "--tsv", "--points", "--eos", "kn,thol", "--data", str(data))
    rows = parse_tsv(done.stdout)
    got = fdravel.validate("kn,thol", data, points=True)
    assert len(rows) == len(got["eos"]) == 4
    for i, row in enumerate(rows):
        assert got["dataset"][i] == row["dataset"] == "runs"
        assert got["line"][i] == int(row["line"])
        for key in ("T", "rho", "simulation", "equation", "deviation", "uncertainty", "deviation_in_uncertainty"):
            assert same(row[key], got[key][i]), (i, key)
    summary = fdravel.validate("kn,thol", str(data))
    assert summary["n_with_uncertainty"].tolist() == [1, 1]


def test_validate_refuses_a_bad_file_and_a_list_without_the_datas_potential(tmp_path):
    data = tmp_path / "bad.csv"
    data.write_text("T,rho,p\n1.5,x,0.4\n")
    with pytest.raises(ValueError, match=r"bad.csv:2: column rho"):
        fdravel.validate(data=str(data))
    good = tmp_path / "good.csv"
    good.write_text("T,rho,p\n1.5,0.5,0.42\n")
    with pytest.raises(ValueError, match=r"no equation of the list describes the potential"):
        fdravel.validate("lj-ts", str(good))
    with pytest.raises(ValueError, match=r"unknown equation 'x'"):
        fdravel.validate("x")


def test_saturation_below_the_triple_point_is_flagged_metastable_as_ljstate_does(ljstate):
    done = ljstate("saturation", "--tsv", "--eos", "kn", "0.65", "0.8")
    rows = parse_tsv(done.stdout)
    assert [r["stability"] for r in rows] == ["metastable", "stable"]
    assert fdravel.saturation("kn", 0.65)["stability"] == "metastable"
    assert fdravel.saturation("kn", 0.8)["stability"] == "stable"
    got = fdravel.saturation("kn", [0.65, 0.8, 5.0])
    assert got["stability"].tolist() == ["metastable", "stable", ""]
    assert set(fdravel.coexistence("kn", 5)["stability"]) == {"stable"}
