"""How soon Ctrl-C stops a long array call: fdravel.props over two million
state points, interrupted 0.2 s after it starts, against the same call run
to its end. The goal: the interrupted call ends well within half the whole
call (the loop checks for signals every few thousand points).

Wall-clock time, median of five runs on each side.

    PYTHONPATH=build/python/module /usr/bin/python3 python/bench/interrupt_latency.py
"""
import os
import signal
import statistics
import threading
import time

import numpy as np

import fdravel

DELAY = 0.2


def whole_call(rho):
    start = time.monotonic()
    fdravel.props("thol", 1.5, rho)
    return time.monotonic() - start


def interrupted_call(rho):
    def interrupt():
        time.sleep(DELAY)
        os.kill(os.getpid(), signal.SIGINT)

    sender = threading.Thread(target=interrupt)
    start = time.monotonic()
    sender.start()
    try:
        fdravel.props("thol", 1.5, rho)
        stopped = False
    except KeyboardInterrupt:
        stopped = True
    elapsed = time.monotonic() - start
    sender.join()
    if not stopped:
        # The call ended before the signal came; it arrives now.
        try:
            time.sleep(DELAY)
        except KeyboardInterrupt:
            pass
    return elapsed, stopped


def main():
    rho = np.linspace(0.0, 1.0, 2_000_000)
    whole = statistics.median(whole_call(rho) for _ in range(5))
    runs = [interrupted_call(rho) for _ in range(5)]
    elapsed = statistics.median(e for e, _ in runs)
    stopped = sum(s for _, s in runs)
    print(f"whole call {whole:.3f} s   interrupted after {DELAY} s: ends at {elapsed:.3f} s "
          f"(latency {max(elapsed - DELAY, 0) * 1e3:.0f} ms; stopped {stopped} of {len(runs)})   "
          f"ratio {elapsed / whole:.2f} (goal < 0.5)")


if __name__ == "__main__":
    main()
