#!/bin/sh
# The Windows installer under Wine, in the test session's prefix: a silent
# per-user install puts the program (stripped), README, licence and
# translations under the user's programs folder with Start-menu entries and
# an uninstall entry in HKCU that names the publisher, version, size and a
# link; the silent uninstall takes all of it away again. The zip holds the
# stripped program and the translations too.
# Usage: test_installer.sh SETUP_EXE ZIP
set -eu
setup=$1
zip=$2
: "${WINEPREFIX:?run through scripts/wine-ctest.sh}"
export WINEDEBUG=-all
fail() { echo "FAIL: $*" >&2; exit 1; }
users="$WINEPREFIX/drive_c/users"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\RSITempolino'

wine "$setup" /S </dev/null >/dev/null 2>&1 || fail "the installer failed"
folder=$(find "$users" -type d -path '*/AppData/Local/Programs/RSI Tempolino' | head -n 1)
[ -n "$folder" ] || fail "no install folder"
# The translations beside the program, where it looks for them.
for f in rsitempolino.exe README.txt uninstall.exe locale/de/LC_MESSAGES/rsitempolino.mo \
         locale/nl/LC_MESSAGES/rsitempolino.mo locale/fr/LC_MESSAGES/rsitempolino.mo \
         locale/es/LC_MESSAGES/rsitempolino.mo; do
  [ -f "$folder/$f" ] || fail "$f not installed"
done
# Shipped without symbols or debug information.
stripped() { x86_64-w64-mingw32-nm "$1" 2>&1 | grep -q 'no symbols'; }
stripped "$folder/rsitempolino.exe" || fail "the installed program is not stripped"
unzipped=$(mktemp -d)
trap 'rm -rf "$unzipped"' EXIT
unzip -q "$zip" -d "$unzipped"
stripped "$unzipped/RSI-Tempolino/rsitempolino.exe" || fail "the zip's program is not stripped"
[ -f "$unzipped/RSI-Tempolino/README.txt" ] || fail "no README.txt in the zip"
[ -f "$unzipped/RSI-Tempolino/locale/de/LC_MESSAGES/rsitempolino.mo" ] || fail "no translations in the zip"
find "$users" -path '*Start Menu/Programs/RSI Tempolino/RSI Tempolino.lnk' | grep -q . ||
  fail "no Start-menu entry"
entry=$(wine reg query "$key" </dev/null 2>/dev/null | tr -d '\r')
echo "$entry" | grep -q 'DisplayName *REG_SZ *RSI Tempolino' || fail "no uninstall entry: $entry"
echo "$entry" | grep -q 'UninstallString *REG_SZ *".*uninstall.exe"' || fail "no uninstall command"
echo "$entry" | grep -q 'Publisher *REG_SZ *RSI Tempolino' || fail "no publisher: $entry"
echo "$entry" | grep -q "DisplayVersion *REG_SZ *${TEMPOLINO_VERSION:-2.0.0}\$" || fail "no version: $entry"
echo "$entry" | grep -q 'URLInfoAbout *REG_SZ *.*README.txt' || fail "no link: $entry"
# The size in KiB: what the folder holds, give or take the rounding.
size=$(echo "$entry" | sed -n 's/.*EstimatedSize *REG_DWORD *0x\([0-9a-fA-F]*\).*/\1/p')
[ -n "$size" ] || fail "no size: $entry"
kib=$(du -sk "$folder" | cut -f1)
[ $((0x$size)) -gt $((kib / 2)) ] && [ $((0x$size)) -le $((kib + 8)) ] ||
  fail "size $((0x$size)) KiB for a folder of $kib KiB"

wine "$folder/uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the uninstaller failed"
# The uninstaller runs from a copy of itself and returns at once: wait for it.
i=0
while [ -e "$folder/rsitempolino.exe" ] && [ $i -lt 100 ]; do sleep 0.2; i=$((i + 1)); done
[ ! -e "$folder/rsitempolino.exe" ] || fail "the program is still installed"
i=0
while [ -e "$folder" ] && [ $i -lt 50 ]; do sleep 0.2; i=$((i + 1)); done
[ ! -e "$folder" ] || fail "the uninstaller left $(cd "$folder" && find . -mindepth 1 | head -5 | tr '\n' ' ')"
wine reg query "$key" </dev/null >/dev/null 2>&1 && fail "the uninstall entry is still there"
echo "installer: install and uninstall passed"
