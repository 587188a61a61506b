#!/usr/bin/python3
"""HiGHS beside vadro-solve on the larger benchmark's problems.

    build-bench/bench/vadro_large_bench --write-problems DIR
    bench/highs_large.py DIR build-bench/cli/vadro-solve [ITERATIONS]

DIR holds every problem of vadro_large_bench as a problem file (S-P.vlp) and
its LPs (S-P-L.lp: every objective alone, then the combined problem with the
engine's worst values and stretch factors). In every iteration, for each
problem, one whole vadro-solve run on the problem file (the process's
processor time, starting it and writing its report included) and then
HiGHS on the same LPs through scipy.optimize.linprog(method="highs")
(Debian's python3-scipy; processor time of the calls, the conversion of the
rows into its sparse input included, the reading of the files not). The
medians over the iterations are compared; at the end, for every size, the
median over its problems of the ratio vadro-solve time / HiGHS time.
Processor time, not the wall clock: the machine may be shared with other work.
"""
import collections
import os
import resource
import statistics
import subprocess
import sys
import time

import numpy as np
from scipy.optimize import linprog


def read_lp(path):
    with open(path) as f:
        sense, n, m = f.readline().split()
        n, m = int(n), int(m)
        cost = np.array([float(v) for v in f.readline().split()])
        kinds, rhs, rows = [], [], []
        for _ in range(m):
            values = f.readline().split()
            kinds.append(int(values[0]))
            rhs.append(float(values[1]))
            rows.append([float(v) for v in values[2:]])
    a = np.array(rows).reshape(m, n)
    kinds = np.array(kinds)
    rhs = np.array(rhs)
    # linprog minimises subject to A_ub x <= b_ub and A_eq x = b_eq, x >= 0.
    ub = kinds != 1
    sign = np.where(kinds == 2, -1.0, 1.0)
    return {
        "c": -cost if sense == "max" else cost,
        "A_ub": (a[ub].T * sign[ub]).T,
        "b_ub": rhs[ub] * sign[ub],
        "A_eq": a[~ub] if (~ub).any() else None,
        "b_eq": rhs[~ub] if (~ub).any() else None,
    }


def solve_highs(lps):
    """Processor seconds for HiGHS on every LP; the statuses (0: optimum)."""
    statuses = []
    t0 = time.process_time()
    for lp in lps:
        statuses.append(linprog(method="highs", bounds=(0, None), **lp).status)
    return time.process_time() - t0, statuses


def children_seconds():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def run_vadro(solve, problem):
    t0 = children_seconds()
    subprocess.run([solve, problem], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return children_seconds() - t0


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    folder, solve = sys.argv[1], sys.argv[2]
    iterations = int(sys.argv[3]) if len(sys.argv) == 4 else 3
    stems = sorted((name[:-4] for name in os.listdir(folder) if name.endswith(".vlp")),
                   key=lambda stem: tuple(int(part) for part in stem.split("-")))
    ratios = collections.defaultdict(list)
    ours_ms = collections.defaultdict(list)
    peer_ms = collections.defaultdict(list)
    for stem in stems:
        lp_names = sorted((name for name in os.listdir(folder) if name.startswith(stem + "-") and name.endswith(".lp")),
                          key=lambda name: int(name[len(stem) + 1:-3]))
        lps = [read_lp(os.path.join(folder, name)) for name in lp_names]
        ours, peer = [], []
        for _ in range(iterations):
            ours.append(run_vadro(solve, os.path.join(folder, stem + ".vlp")))
            seconds, statuses = solve_highs(lps)
            peer.append(seconds)
        size = int(stem.split("-")[0])
        ratio = statistics.median(ours) / statistics.median(peer)
        ratios[size].append(ratio)
        ours_ms[size].append(statistics.median(ours) * 1e3)
        peer_ms[size].append(statistics.median(peer) * 1e3)
        print(f"{stem:8} vadro-solve {ours_ms[size][-1]:9.1f} ms  HiGHS ({len(lps)} LPs, statuses "
              f"{''.join(str(s) for s in statuses)}) {peer_ms[size][-1]:9.1f} ms  ratio {ratio:.2f}", flush=True)
    print("\nsize       vadro-solve/HiGHS (median)  vadro-solve ms  HiGHS ms")
    for size in sorted(ratios):
        print(f"{size:3} x {size:<3}  {statistics.median(ratios[size]):26.2f}  "
              f"{statistics.median(ours_ms[size]):14.1f}  {statistics.median(peer_ms[size]):8.1f}")


if __name__ == "__main__":
    main()
