#!/usr/bin/python3
"""The transport section's table of docs/validation.md from `ljstate validate --transport --tsv`.

    ljstate validate --transport --tsv | python3 tools/transport-validation-table.py

reads the tab-separated summaries on standard input and writes one Markdown table: a row per
model, equation, data set and property with the figures of all phases together (n, the states
excluded, AAD, the largest deviation, mean |z|) and the AAD and n of each phase. AAD and the largest deviation are
in per cent, three significant digits; mean |z| two decimals; an empty cell where there is no
value (a phase without states, data without sigma).
"""
import csv
import sys

PHASES = ["vapour", "liquid", "supercritical"]


def percent(text):
    return f"{float(text):.3g}" if text else ""


def table(tsv_lines):
    rows = list(csv.DictReader(tsv_lines, delimiter="\t"))
    keys = []
    by_key = {}
    for row in rows:
        key = (row["model"], row["eos"], row["dataset"], row["quantity"])
        if key not in by_key:
            keys.append(key)
            by_key[key] = {}
        by_key[key][row["phase"]] = row
    out = ["| model | eos | data set | property | n | excluded | AAD % | max % | mean \\|z\\| | "
           + " | ".join(f"{p}: AAD % (n)" for p in PHASES) + " |",
           "|---|---|---|---|---:|---:|---:|---:|---:|" + "---:|" * len(PHASES)]
    for key in keys:
        groups = by_key[key]
        everything = groups["all"]
        z = everything["mean_abs_z"]
        cells = list(key) + [everything["n"], everything["excluded"], percent(everything["mean_abs"]), percent(everything["max_abs"]),
                             f"{float(z):.2f}" if z else ""]
        for phase in PHASES:
            g = groups.get(phase)
            cells.append(f"{percent(g['mean_abs'])} ({g['n']})" if g and int(g["n"]) > 0 else "")
        out.append("| " + " | ".join(f"`{c}`" if i == 2 else c for i, c in enumerate(cells)) + " |")
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    sys.stdout.write(table(sys.stdin.read().splitlines()))
