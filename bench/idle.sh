#!/usr/bin/env bash
# Idle benchmark: builds the program and the floor program (bench/floor) if
# needed, then measures them idling in headless sessions; --peers adds three
# other break reminders from Debian (installed when missing), --break the
# break screen. Not part of `make test`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
make --no-print-directory build-program >/dev/null
cmake --build build -j 3 --target x_selection_owner >/dev/null
cmake -S bench/floor -B build/bench-floor -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/bench-floor -j 3 >/dev/null
export TEMPOLINO_EXE="$PWD/build/rsitempolino" TEMPOLINO_ARTIFACTS="$PWD/build/artifacts"
export TEMPOLINO_TOOLS="$PWD/build/tools" TEMPOLINO_FLOOR="$PWD/build/bench-floor/floor"
exec /usr/bin/python3 bench/idle.py "$@"
