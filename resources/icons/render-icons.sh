#!/bin/sh
# Renders the program icon's PNG sizes with ImageMagick. The 16 and 22 pixel
# sizes have drawings of their own, fitted to their pixel grid; 32 and 48 come
# from the scalable drawing. Each is drawn at eight times its size and reduced
# with a box filter, which keeps the grid-fitted edges sharp.
set -eu
cd "$(dirname "$0")"
render() {  # source.svg size output.png
  convert -background none -density $((96 * 8)) "$1" -filter box -resize "$2x$2" -strip "PNG32:$3"
}
render rsitempolino-16.svg 16 rsitempolino-16.png
render rsitempolino-22.svg 22 rsitempolino-22.png
render rsitempolino.svg 32 rsitempolino-32.png
render rsitempolino.svg 48 rsitempolino-48.png
