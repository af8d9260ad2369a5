#!/bin/bash
# Extracts every text a person reads from the sources into the template:
#   scripts/update-pot.sh po/rsitempolino.pot            (writes the template)
#   scripts/update-pot.sh po/rsitempolino.pot --merge    (and merges it into po/*.po)
# The texts are the arguments of tx(), qtx(), ntx() (singular and plural) and N_().
# The menu entry's and the metainfo's texts join them (xgettext reads those
# by their kind). Locations name the file alone, so that the template changes only when a
# text does.
set -euo pipefail
out=${1:?usage: update-pot.sh OUTPUT.pot [--merge]}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t sources < <(find adapters app log monitor platform settings text tray ui -type f \( -name '*.cpp' -o -name '*.h' \) \
  | LC_ALL=C sort)
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=tx --keyword=qtx --keyword=ntx:1,2 --keyword=N_ \
  --add-comments=TRANSLATORS: --add-location=file --package-name="RSI Tempolino" \
  --output="$tmp" "${sources[@]}" 2> >(grep -v -e "msgid-bugs-address" -e "Makevars" -e "MSGID_BUGS_ADDRESS" -e "command line option" >&2)
# The header: xgettext leaves placeholders in a template (the charset one
# before the second pass reads the file).
sed -i -e 's/charset=CHARSET/charset=UTF-8/' "$tmp"
xgettext --join-existing --from-code=UTF-8 --add-location=file --package-name="RSI Tempolino" \
  --output="$tmp" resources/org.rsitempolino.RSITempolino.desktop.in \
  resources/org.rsitempolino.RSITempolino.metainfo.xml.in
sed -i -e 's/charset=CHARSET/charset=UTF-8/' \
  -e '1s/.*/# The texts of RSI Tempolino, to translate./' \
  -e "2s/.*/# Copyright (C) the authors of RSI Tempolino./" "$tmp"
mv "$tmp" "$out"
trap - EXIT
if [ "${2:-}" = --merge ]; then
  for po in "$(dirname "$out")"/*.po; do
    [ -e "$po" ] || continue
    msgmerge --quiet --update --backup=none --no-fuzzy-matching --add-location=file "$po" "$out"
  done
fi
