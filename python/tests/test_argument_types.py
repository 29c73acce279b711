"""What the numeric arguments accept: real numbers and arrays of them only.

Anything else (a text, bytes, None, a bool, a complex number, a date, an
object array) raises TypeError instead of being read as some number; an int
beyond the double range raises OverflowError naming the argument. Ctrl-C
during a long array call raises KeyboardInterrupt, and the module works on.
"""
import os
import signal
import threading
import time

import numpy as np
import pytest

import fdravel

NOT_REAL = [
    pytest.param(None, id="None"),
    pytest.param("1.0", id="str"),
    pytest.param(b"1.0", id="bytes"),
    pytest.param(True, id="bool"),
    pytest.param(np.bool_(True), id="numpy-bool"),
    pytest.param(1.0 + 0j, id="complex"),
    pytest.param(np.complex128(1.0), id="numpy-complex128"),
    pytest.param(np.complex64(1.0), id="numpy-complex64"),
    pytest.param(np.datetime64("2020-01-01"), id="datetime64"),
    pytest.param(np.timedelta64(1, "D"), id="timedelta64"),
    pytest.param(np.array([1.0, None], dtype=object), id="object-array"),
    pytest.param(np.array([1.0, 2.0], dtype=object), id="object-array-of-floats"),
    pytest.param(np.array([1.0 + 0j]), id="complex-array"),
    pytest.param(np.array([True, False]), id="bool-array"),
    pytest.param(["1.0", "2.0"], id="list-of-str"),
    pytest.param([1.0, None], id="list-with-None"),
]

# Each function with the argument that gets the bad value and a good value
# for the others.
CALLS = {
    "props T": (lambda x: fdravel.props("kn", x, 0.5), "T"),
    "props rho": (lambda x: fdravel.props("kn", 1.0, x), "rho"),
    "saturation T": (lambda x: fdravel.saturation("kn", x), "T"),
    "density T": (lambda x: fdravel.density("kn", x, 0.1), "T"),
    "density p": (lambda x: fdravel.density("kn", 1.0, x), "p"),
    "virial T": (lambda x: fdravel.virial("kn", x), "T"),
    "virial_exact T": (lambda x: fdravel.virial_exact("lj-full", x), "T"),
}


@pytest.mark.parametrize("call", CALLS.values(), ids=CALLS.keys())
@pytest.mark.parametrize("value", NOT_REAL)
def test_what_is_not_a_real_number_raises_type_error_naming_the_argument(call, value):
    function, name = call
    with pytest.raises(TypeError, match=rf"^{name} must be a real number"):
        function(value)


@pytest.mark.parametrize("value", [v for v in NOT_REAL if not isinstance(v.values[0], str)])
@pytest.mark.parametrize("function", [fdravel.state_point, fdravel.state_point_values])
def test_the_window_fields_take_texts_and_real_numbers_only(function, value):
    # Texts are the window's input there; the other kinds are refused as above.
    with pytest.raises(TypeError, match=r"^T must be"):
        function(value, 0.7)
    with pytest.raises(TypeError, match=r"^rho must be"):
        function(1.2, value)


@pytest.mark.parametrize("big", [10**400, -(10**309)])
def test_an_int_beyond_the_double_range_raises_overflow_error_naming_it(big):
    with pytest.raises(OverflowError, match=r"^T is an int too large"):
        fdravel.props("kn", big, 0.5)
    with pytest.raises(OverflowError, match=r"^rho is an int too large"):
        fdravel.props("kn", 1.0, big)
    with pytest.raises(OverflowError, match=r"^p is an int too large"):
        fdravel.density("kn", 1.0, big)
    with pytest.raises(OverflowError, match=r"^rho is an int too large"):
        fdravel.state_point(1.2, big)


def test_every_real_kind_gives_the_same_value():
    # int, float, NumPy integers and floats of every width read as the number.
    expected = fdravel.props("kn", 1.0, 0.5)["p"]
    for T in [1, 1.0, np.int8(1), np.uint64(1), np.float16(1), np.float32(1), np.float64(1), np.longdouble(1)]:
        assert fdravel.props("kn", T, 0.5)["p"] == expected, type(T)
    assert fdravel.props("kn", [1, 2], np.array([0.5, 0.5], dtype=np.float32))["p"][0] == expected
    # An int within the double range is read as its number, here one where
    # the equation's arithmetic fails (ValueError, not OverflowError).
    with pytest.raises(ValueError, match=r"^kn: "):
        fdravel.props("kn", 10**300, 0.5)


def test_ctrl_c_stops_a_long_array_call():
    # How soon it stops is measured by python/bench/interrupt_latency.py.
    rho = np.linspace(0.0, 1.0, 2_000_000)
    before = fdravel.props("thol", 1.5, rho[:1000])["p"]

    def interrupt():
        time.sleep(0.2)
        os.kill(os.getpid(), signal.SIGINT)

    sender = threading.Thread(target=interrupt)
    sender.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            fdravel.props("thol", 1.5, rho)
    finally:
        sender.join()
    # The module answers as before.
    assert np.array_equal(fdravel.props("thol", 1.5, rho[:1000])["p"], before)
