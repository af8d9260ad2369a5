#!/bin/sh
# The Windows installer under Wine, in the test session's prefix: a silent
# per-user install puts the program, README and licence under the user's
# programs folder with Start-menu entries and an uninstall entry in HKCU;
# the silent uninstall takes all of it away again.
# Usage: test_installer.sh SETUP_EXE
set -eu
setup=$1
: "${WINEPREFIX:?run through scripts/wine-ctest.sh}"
export WINEDEBUG=-all
fail() { echo "FAIL: $*" >&2; exit 1; }
users="$WINEPREFIX/drive_c/users"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\RSITempolino'

wine "$setup" /S </dev/null >/dev/null 2>&1 || fail "the installer failed"
folder=$(find "$users" -type d -path '*/AppData/Local/Programs/RSI Tempolino' | head -n 1)
[ -n "$folder" ] || fail "no install folder"
for f in rsitempolino.exe README.md uninstall.exe; do
  [ -f "$folder/$f" ] || fail "$f not installed"
done
find "$users" -path '*Start Menu/Programs/RSI Tempolino/RSI Tempolino.lnk' | grep -q . ||
  fail "no Start-menu entry"
entry=$(wine reg query "$key" </dev/null 2>/dev/null | tr -d '\r')
echo "$entry" | grep -q 'DisplayName *REG_SZ *RSI Tempolino' || fail "no uninstall entry: $entry"
echo "$entry" | grep -q 'UninstallString *REG_SZ *".*uninstall.exe"' || fail "no uninstall command"

wine "$folder/uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the uninstaller failed"
# The uninstaller runs from a copy of itself and returns at once: wait for it.
i=0
while [ -e "$folder/rsitempolino.exe" ] && [ $i -lt 100 ]; do sleep 0.2; i=$((i + 1)); done
[ ! -e "$folder/rsitempolino.exe" ] || fail "the program is still installed"
wine reg query "$key" </dev/null >/dev/null 2>&1 && fail "the uninstall entry is still there"
echo "installer: install and uninstall passed"
