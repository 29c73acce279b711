"""fdravel.state_point: the window's 22 texts, as the window and ljstate
point show them."""
import pytest

import fdravel
from conftest import parse_tsv

# The window's start texts "1.2" and "0.7" and the texts it shows for them
# (the published worked example, also checked in tests/state_point_test.cpp).
WORKED_EXAMPLE = {
    "EP1": "0.634255408806876", "EP2": "0.636444615339112", "EP_KT1": "0.755065962865329",
    "EP_KT2": "0.75767216111799", "EA1": "-2.08485134279389", "EA2": "-2.09300895401632",
    "EA_KT1": "-1.73737611899491", "EA_KT2": "-1.74417412834693", "EG1": "-2.37877218735549",
    "EG2": "-2.38380236067473", "EG_KT1": "-1.98231015612958", "EG_KT2": "-1.98650196722894",
    "EU1": "-4.72223395284811", "EU2": "-4.76785269542859", "EU_KT1": "-3.93519496070675",
    "EU_KT2": "-3.97321057952382", "EE1": "-2.92223395284811", "EE2": "-2.96785269542859",
    "EE_KT1": "-2.43519496070675", "EE_KT2": "-2.47321057952382", "ES_KT1": "-2.19781884171185",
    "ES_KT2": "-2.22903645117689",
}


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
