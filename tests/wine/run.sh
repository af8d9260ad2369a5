#!/bin/sh
# Runs one Windows program under Wine inside the session scripts/wine-ctest.sh
# prepared, with Wine's CR line ends stripped; exits with the program's status.
set -u
if [ -z "${WINEPREFIX:-}" ]; then
  echo "run.sh: no WINEPREFIX; run through scripts/wine-ctest.sh" >&2
  exit 1
fi
export WINEDEBUG=-all
status_file=$(mktemp)
{ wine "$@" 2>&1; echo $? >"$status_file"; } | tr -d '\r'
status=$(cat "$status_file")
rm -f "$status_file"
exit "$status"
