#!/usr/bin/env python3
"""Writes N seeded random problem files for vadro-solve into a folder.

Used to compare the saved reports (vadro-solve -o) of two builds of the
solver: run each build over the same corpus and compare the files byte for
byte. Sizes go up to 5 objectives x 30 variables x 30 constraints, every
combination mode, all three relations, and "≈" rows with D = 0 often enough
to reach the degenerate tableaux the engine has to survive.

    make_corpus.py OUTDIR [COUNT] [SEED]
"""
import os
import random
import sys

# Weights in binary fractions, so that they add up to exactly 1.0.
WEIGHTS = {1: ["1"], 2: ["0.5", "0.5"], 3: ["0.25", "0.25", "0.5"],
           4: ["0.25", "0.25", "0.25", "0.25"], 5: ["0.125", "0.125", "0.25", "0.25", "0.25"]}


def decimal(rng, lo, hi):
    return round(lo + (hi - lo) * rng.random(), 2)


def sizes(rng):
    k = rng.randint(1, 5)
    kind = rng.randrange(10)
    if kind < 6:
        return k, rng.randint(2, 8), rng.randint(1, 8)
    if kind < 9:
        return k, rng.randint(2, 18), rng.randint(1, 18)
    return k, rng.randint(25, 30), rng.randint(25, 30)


def problem(rng):
    k, n, m = sizes(rng)
    lines = []
    for _ in range(k):
        sense = rng.choice(["min", "max"])
        lines.append(sense + " " + " ".join(str(decimal(rng, -5, 5)) for _ in range(n)))
    x0 = [0.0 if rng.random() < 0.3 else decimal(rng, 0, 5) for _ in range(n)]
    random_rhs = rng.random() < 0.1
    for _ in range(m):
        relation = rng.choice(["<=", "<=", ">=", "~="])
        a = [0.0 if rng.random() < 0.2 else decimal(rng, -3, 9) for _ in range(n)]
        if all(v == 0.0 for v in a):
            a[rng.randrange(n)] = decimal(rng, 1, 9)
        ax0 = sum(v * x for v, x in zip(a, x0))
        slack = decimal(rng, 0, 5)
        b = ax0 + slack if relation == "<=" else ax0 - slack if relation == ">=" else ax0
        b = decimal(rng, -10, 30) if random_rhs else round(b, 2)
        d = 0.0 if rng.random() < 0.25 else decimal(rng, 0.01, 3)
        lines.append(" ".join(str(v) for v in a) + f" {relation} {b} {d}")
    mode = rng.randint(1, 3)
    if mode == 1:
        lines.append("weights " + " ".join(WEIGHTS[k]))
    elif mode == 2:
        lines.append("stretch " + " ".join(str(decimal(rng, 0, 5)) for _ in range(k)))
    return "\n".join(lines) + "\n"


def main():
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 20261215)
    os.makedirs(out, exist_ok=True)
    for index in range(count):
        with open(os.path.join(out, f"p{index:05d}.vlp"), "w") as f:
            f.write(problem(rng))


if __name__ == "__main__":
    main()
