#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the build needs (and, with --test, what the
# test suite needs). Only missing packages are installed; apt-get runs through
# sudo when we are not root.
set -euo pipefail

build_pkgs=(cmake make g++ pkg-config qt6-base-dev qt6-qpa-plugins libx11-dev libxss-dev
            libxi-dev libgtest-dev fonts-dejavu-core fonts-dejavu-extra dpkg-dev file)
test_pkgs=(xvfb openbox trayer xdotool x11-utils x11-apps xauth dbus dbus-x11 at-spi2-core
           python3 python3-pyatspi desktop-file-utils imagemagick
           tesseract-ocr tesseract-ocr-eng
           xfwm4 fluxbox icewm metacity kwin-x11 breeze i3-wm wmctrl
           tint2 xfce4-panel)

pkgs=("${build_pkgs[@]}")
if [ "${1:-}" = "--test" ]; then
  pkgs+=("${test_pkgs[@]}")
fi

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
# Wait for another package manager to finish rather than fail on its lock.
lock=(-o DPkg::Lock::Timeout=600)
$SUDO apt-get "${lock[@]}" update -qq
$SUDO apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
