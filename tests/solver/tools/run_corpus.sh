#!/bin/sh
# Saves vadro-solve's report of every problem in CORPUS into OUTDIR
# (NAME.txt, the -o bytes) with its exit status (NAME.rc).
#     run_corpus.sh VADRO_SOLVE CORPUS OUTDIR
set -u
solve=$1 corpus=$2 out=$3
mkdir -p "$out"
for f in "$corpus"/*.vlp; do
    name=$(basename "$f" .vlp)
    "$solve" -o "$out/$name.txt" "$f" 2>/dev/null
    echo $? > "$out/$name.rc"
done
