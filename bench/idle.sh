#!/usr/bin/env bash
# Idle benchmark: builds if needed, then measures the program idling in a
# headless session; with --peers also three other break reminders from Debian
# (installed when missing). Not part of `make test`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
make --no-print-directory build >/dev/null
export TEMPOLINO_EXE="$PWD/build/rsitempolino" TEMPOLINO_ARTIFACTS="$PWD/build/artifacts"
exec /usr/bin/python3 bench/idle.py "$@"
