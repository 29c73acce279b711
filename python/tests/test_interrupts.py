"""Ctrl-C stops every long call: the array loops, the coexistence curve and
the validation of a large file, within a fraction of the call's duration."""
import os
import signal
import threading
import time

import numpy as np
import pytest

import fdravel


def interrupted_after(call, delay):
    """Runs call() with SIGINT sent after delay seconds: the seconds it took
    to stop with KeyboardInterrupt."""
    def interrupt():
        time.sleep(delay)
        os.kill(os.getpid(), signal.SIGINT)

    sender = threading.Thread(target=interrupt)
    start = time.monotonic()
    sender.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            call()
    finally:
        sender.join()
    return time.monotonic() - start


def duration(call):
    start = time.monotonic()
    call()
    return time.monotonic() - start


# Each long call on an array of n points.
LONG_CALLS = {
    "standing": (lambda x: fdravel.standing("thol", x, 0.5), np.linspace(0.7, 3, 1_000_000)),
    "props": (lambda x: fdravel.props("thol", 1.5, x), np.linspace(0.0, 1.0, 2_000_000)),
    "saturation": (lambda x: fdravel.saturation("kn", x, exact=True), np.linspace(0.7, 1.3, 20_000)),
    "lrc": (lambda x: fdravel.lrc(x, 0.8), np.linspace(1.0, 3.0, 10_000_000)),
    "transport": (lambda x: fdravel.transport("thol", x, 0.5), np.linspace(0.7, 3, 1_000_000)),
}


@pytest.mark.parametrize("name", LONG_CALLS)
def test_ctrl_c_stops_an_array_call(name):
    call, x = LONG_CALLS[name]
    # The duration of the whole call, from a tenth of it, in this run.
    whole = 10 * duration(lambda: call(x[: x.size // 10]))
    elapsed = interrupted_after(lambda: call(x), 0.1 * whole)
    # Without the checks the call runs to its end and the interrupt follows.
    assert elapsed < 0.5 * whole, (elapsed, whole)


def test_ctrl_c_stops_the_coexistence_curve():
    # The iterative solver along ljstate's largest curve.
    def curve(points):
        return fdravel.coexistence("thol", points, exact=True)

    curve(2)  # the critical point, computed once per equation
    whole = 10 * duration(lambda: curve(1000))
    elapsed = interrupted_after(lambda: curve(10_000), 0.1 * whole)
    assert elapsed < 0.5 * whole, (elapsed, whole)


def test_ctrl_c_stops_the_validation_of_a_large_file(tmp_path):
    data = tmp_path / "runs.csv"
    rows = np.column_stack([np.full(200_000, 1.5), np.linspace(0.01, 0.8, 200_000), np.full(200_000, 0.4)])
    with open(data, "w") as f:
        f.write("T,rho,p\n")
        np.savetxt(f, rows, delimiter=",", fmt="%.6g")
    whole = duration(lambda: fdravel.validate("lj-full", str(data)))
    elapsed = interrupted_after(lambda: fdravel.validate("lj-full", str(data)), 0.1 * whole)
    assert elapsed < 0.5 * whole, (elapsed, whole)
