#!/usr/bin/env bash
# Signs the Windows program, its uninstaller and its installer with a
# packager's code-signing certificate (Authenticode, by osslsigncode), and
# makes the zip and the installer again around the signed program.
#
# Usage: sign-windows.sh BUILD_DIR [OUT_DIR]   (OUT_DIR: where the signed
#        files go; BUILD_DIR itself by default)
#        sign-windows.sh --file FILE           (signs one file in place)
# From the environment: SIGN_CERT, the certificate (PEM or DER; a PKCS#12
# file when SIGN_KEY is empty); SIGN_KEY, its private key; SIGN_PASS, the
# key's passphrase (optional); SIGN_TIMESTAMP, a time-stamp server's URL
# (optional). Without SIGN_CERT nothing is signed: it says so and ends with 0.
set -euo pipefail

sign_file() {
  local file=$1 args=()
  if [ -n "${SIGN_KEY:-}" ]; then
    args=(-certs "$SIGN_CERT" -key "$SIGN_KEY")
  else
    args=(-pkcs12 "$SIGN_CERT")
  fi
  [ -n "${SIGN_PASS:-}" ] && args+=(-pass "$SIGN_PASS")
  [ -n "${SIGN_TIMESTAMP:-}" ] && args+=(-ts "$SIGN_TIMESTAMP")
  osslsigncode sign "${args[@]}" -h sha256 -n "RSI Tempolino" -in "$file" -out "$file.signed" \
    >/dev/null
  mv "$file.signed" "$file"
  echo "sign: signed $file"
}

if [ "${1:-}" = "--file" ]; then
  sign_file "$2"
  exit 0
fi

if [ -z "${SIGN_CERT:-}" ]; then
  echo "sign: skipped: no certificate given (make sign SIGN_CERT=cert.pem SIGN_KEY=key.pem)"
  exit 0
fi
command -v osslsigncode >/dev/null || { echo "sign: osslsigncode is not installed" >&2; exit 1; }
[ -r "$SIGN_CERT" ] || { echo "sign: cannot read $SIGN_CERT" >&2; exit 1; }
# makensis runs the signing of its files from a folder of its own.
SIGN_CERT=$(realpath "$SIGN_CERT")
[ -n "${SIGN_KEY:-}" ] && SIGN_KEY=$(realpath "$SIGN_KEY")
export SIGN_CERT SIGN_KEY SIGN_PASS SIGN_TIMESTAMP
build=$(cd "$1" && pwd)
out=${2:-$build}
mkdir -p "$out/stage"
out=$(cd "$out" && pwd)
[ -f "$build/stage/rsitempolino.exe" ] && [ -f "$build/installer.nsi" ] ||
  { echo "sign: $build has no packaged program (make windows)" >&2; exit 1; }
setup=$(cd "$build" && ls rsitempolino-*-win64-setup.exe)
zip=$(cd "$build" && ls rsitempolino-*-win64.zip)

# The program first: the zip and the installer carry the signed one.
[ "$out" = "$build" ] || cp "$build/stage/rsitempolino.exe" "$out/stage/rsitempolino.exe"
sign_file "$out/stage/rsitempolino.exe"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && unzip -q "$build/$zip")
cp "$out/stage/rsitempolino.exe" "$work/RSI-Tempolino/rsitempolino.exe"
rm -f "$out/$zip"
(cd "$work" && zip -q -r "$out/$zip" RSI-Tempolino)
echo "sign: made $out/$zip"

# makensis signs the uninstaller it writes and the installer it made.
makensis -V2 -DEXE="$out/stage/rsitempolino.exe" -DOUTFILE="$out/$setup" \
  -DSIGN_COMMAND="bash $(cd "$(dirname "$0")" && pwd)/$(basename "$0") --file" \
  "$build/installer.nsi"
echo "sign: made $out/$setup"
