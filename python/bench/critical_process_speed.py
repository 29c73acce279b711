"""`ljstate critical --eos all` against `ljstate eos`, each as a whole process,
median wall time of 30 runs each, measured in one run. The goal: at most 1.5
times (the critical points come from the superancillary tables).

    /usr/bin/python3 python/bench/critical_process_speed.py build/cli/ljstate
"""
import statistics
import subprocess
import sys
import time


def median_seconds(args, runs=30):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    ljstate = sys.argv[1]
    eos = median_seconds([ljstate, "eos"])
    critical = median_seconds([ljstate, "critical", "--eos", "all"])
    exact = median_seconds([ljstate, "critical", "--eos", "all", "--exact"], runs=5)
    print(f"ljstate eos {eos * 1e3:.2f} ms   critical --eos all {critical * 1e3:.2f} ms   ratio {critical / eos:.2f} "
          f"(goal <= 1.5)   with --exact {exact * 1e3:.1f} ms")


if __name__ == "__main__":
    main()
