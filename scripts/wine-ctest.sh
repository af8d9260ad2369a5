#!/usr/bin/env bash
# Runs the Windows build's tests under Wine: a private WINEPREFIX for this
# session (made with wineboot -i), one persistent wineserver for all the
# tests, stopped when they are done. The end-to-end tests make prefixes of
# their own (one per X display) and take the X session's helpers from the
# Linux build's tools (TEMPOLINO_TOOLS, default build/tools).
# Usage: wine-ctest.sh BUILD_DIR [ctest args]
set -euo pipefail
build_dir=$(cd "$1" && pwd)
shift
session=$(mktemp -d "${TMPDIR:-/tmp}/tempolino-wine.XXXXXX")
export WINEPREFIX="$session/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export TEMPOLINO_TOOLS="${TEMPOLINO_TOOLS:-$(pwd)/build/tools}"
cleanup() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  rm -rf "$session"
}
trap cleanup EXIT
# A persistent server, the prefix made, and one finished process first: each
# test then starts into a running Wine instead of racing its start and stop.
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i >/dev/null 2>&1 </dev/null
wine cmd /c exit >/dev/null 2>&1 </dev/null
cd "$build_dir"
ctest --output-on-failure "$@" </dev/null
