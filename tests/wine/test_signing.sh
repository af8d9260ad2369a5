#!/bin/sh
# `make sign`'s signing of the Windows program with a throw-away self-signed
# certificate: the program (also the one in the zip), the uninstaller and the
# installer come out signed and verify against the certificate; without a
# certificate nothing is signed and it says so.
# Usage: test_signing.sh BUILD_DIR
set -eu
build=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
sign="$here/scripts/sign-windows.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

said=$(SIGN_CERT= bash "$sign" "$build" unsigned)
echo "$said" | grep -q '^sign: skipped: no certificate given' || fail "no word of the skip: $said"
[ ! -e unsigned ] || fail "files made without a certificate"

openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 1 \
  -subj "/CN=RSI Tempolino test signer" -addext "extendedKeyUsage=codeSigning" 2>/dev/null
said=$(SIGN_CERT=cert.pem SIGN_KEY=key.pem bash "$sign" "$build" signed)
[ "$(echo "$said" | grep -c '^sign: signed ')" -eq 3 ] ||
  fail "not the program, the uninstaller and the installer signed: $said"
verify() { osslsigncode verify -CAfile cert.pem -in "$1" 2>&1 | grep -q '^Succeeded'; }
setup=$(ls signed/rsitempolino-*-win64-setup.exe)
verify signed/stage/rsitempolino.exe || fail "the program does not verify"
verify "$setup" || fail "the installer does not verify"
unzip -q signed/rsitempolino-*-win64.zip -d unzipped
verify unzipped/RSI-Tempolino/rsitempolino.exe || fail "the zip's program does not verify"
# The build's own files are left unsigned.
! verify "$build/stage/rsitempolino.exe" || fail "the build's program was signed in place"
echo "signing: signed with a certificate, skipped without one"
