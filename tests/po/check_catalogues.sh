#!/bin/bash
# The translations as a translator and the build use them:
#   - po/rsitempolino.pot holds exactly the texts the sources look up (a text
#     added in code and not extracted again fails here);
#   - every po/<language>.po passes msgfmt --check, and translates every text
#     of the template, none of them fuzzy.
# usage: check_catalogues.sh SOURCE_DIR
set -u
src=${1:?usage: check_catalogues.sh SOURCE_DIR}
po=$src/po
fail=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

bash "$src/scripts/update-pot.sh" "$tmp/fresh.pot" || exit 1
strip_date() { grep -v '^"POT-Creation-Date: ' "$1"; }
if ! diff -u <(strip_date "$po/rsitempolino.pot") <(strip_date "$tmp/fresh.pot") >"$tmp/diff"; then
  echo "FAIL: po/rsitempolino.pot is not the template of today's sources;"
  echo "      run: cmake --build build --target update-po  (then translate what it adds)"
  head -60 "$tmp/diff"
  fail=1
fi

shopt -s nullglob
for file in "$po"/*.po; do
  language=$(basename "$file" .po)
  if ! LC_ALL=C msgfmt --check --statistics -o /dev/null "$file" 2>"$tmp/stats"; then
    echo "FAIL: $language: msgfmt --check:"
    cat "$tmp/stats"
    fail=1
    continue
  fi
  if grep -q 'warning' "$tmp/stats"; then
    echo "FAIL: $language: msgfmt --check warns:"
    cat "$tmp/stats"
    fail=1
  fi
  if grep -Eq 'fuzzy|untranslated' "$tmp/stats"; then
    echo "FAIL: $language: not every text is translated: $(cat "$tmp/stats")"
    LC_ALL=C msgattrib --only-fuzzy --no-obsolete "$file" | grep '^msgid' | head -20
    LC_ALL=C msgattrib --untranslated --no-obsolete "$file" | grep '^msgid' | head -20
    fail=1
  fi
  if ! LC_ALL=C msgcmp --use-untranslated "$file" "$po/rsitempolino.pot" 2>"$tmp/cmp"; then
    echo "FAIL: $language: texts of the template missing from $language.po:"
    head -20 "$tmp/cmp"
    fail=1
  fi
  echo "$language: $(cat "$tmp/stats")"
done
exit $fail
