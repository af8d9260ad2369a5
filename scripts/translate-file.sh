#!/bin/bash
# Writes the translations of the given po files into a desktop entry or an
# AppStream metainfo file, as GNU gettext's msgfmt does it:
#   translate-file.sh --desktop|--xml TEMPLATE OUTPUT LANG.po...
# msgfmt takes the languages from a LINGUAS file beside the po files; this
# one lists those given. It finds the metainfo rules by the template's name
# (*.metainfo.xml).
set -euo pipefail
mode=${1:?usage: translate-file.sh --desktop|--xml TEMPLATE OUTPUT LANG.po...}
template=${2:?template}
out=${3:?output}
shift 3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for po in "$@"; do
  language=$(basename "$po" .po)
  ln -s "$(realpath "$po")" "$tmp/$language.po"
  echo "$language" >> "$tmp/LINGUAS"
done
touch "$tmp/LINGUAS"
msgfmt "$mode" --template="$template" -d "$tmp" -o "$out"
