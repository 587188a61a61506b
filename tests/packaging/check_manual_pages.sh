#!/usr/bin/env bash
# check_manual_pages.sh VADRO_SOLVE PAGE...
# Every option that `vadro-solve --help` lists must be in vadro-solve(1), and
# every page must format without a warning from groff (as lintian checks).
set -euo pipefail
solver=$1; shift
solver_page=$1
status=0

# Options are the words that begin with "-" at the start of a help line.
options=$("$solver" --help | sed -n 's/^ *\(-[-a-z]*\).*/\1/p')
[ -n "$options" ] || { echo "no options found in the help text"; exit 1; }
for option in $options; do
  escaped=${option//-/\\-}            # a dash in man(7) source is written \-
  if ! grep -qF -- "$escaped" "$solver_page"; then
    echo "$solver_page: option $option of --help is not documented"
    status=1
  fi
done

for page in "$@"; do
  [ -f "$page" ] || continue          # vadro(1) exists only when the GUI is built
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
             man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$page: groff warnings:"; echo "$warnings"
    status=1
  fi
done
exit $status
