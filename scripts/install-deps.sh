#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the build needs (and, with --test, what the
# test suite needs). Only missing packages are installed, and the script says
# which ones and what for; apt-get runs through sudo when we are not root.
set -euo pipefail

# To build the program (libcanberra for the break's sounds) and its Debian
# package, and the Windows program (mingw-w64; icoutils and librsvg2-bin make
# its icon, zip and nsis its zip and installer; gettext compiles the
# translations).
build_pkgs=(cmake make g++ pkg-config qt6-base-dev qt6-qpa-plugins libx11-dev
            libxi-dev libx11-xcb-dev libxcb-xfixes0-dev libxcb-sync-dev libgtest-dev googletest
            libcanberra-dev
            fonts-dejavu-core fonts-dejavu-extra
            dpkg-dev file libwayland-dev libxkbcommon-dev wayland-protocols plasma-wayland-protocols qt6-wayland
            g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix icoutils librsvg2-bin
            imagemagick zip nsis gettext)
# To run the tests: headless X sessions and their tools, screenshots and OCR,
# headless Wayland sessions (sway, Xwayland, wtype, foot, grim; waybar's tray;
# KWin and mutter for their idle services, KDE's service cache builder for
# the programs KWin trusts, python3-dbus to drive mutter;
# GNOME Shell with the AppIndicator extension Ubuntu and Debian ship, and gjs
# for the shell's notification service),
# the window managers and tray hosts of the desktop matrix,
# the checks of the package, its desktop entry, metainfo and manual page,
# Wine for the Windows program's tests, and a sound server, the sound theme
# and a screen locker for the break's sounds and lock.
test_pkgs=(xvfb openbox trayer xdotool x11-utils x11-apps xauth dbus dbus-x11 at-spi2-core
           python3 python3-pyatspi desktop-file-utils lintian appstream man-db
           systemd libglib2.0-bin imagemagick
           tesseract-ocr tesseract-ocr-eng x11-xserver-utils dunst
           sway xwayland wtype foot grim waybar kwin-wayland libkf5service-bin mutter python3-dbus
           gnome-shell gnome-shell-extension-appindicator gjs
           wine wine64
           xfwm4 fluxbox icewm metacity kwin-x11 breeze i3-wm wmctrl tint2 xfce4-panel
           pulseaudio pulseaudio-utils libcanberra-pulse sound-theme-freedesktop xscreensaver
           xdg-utils)
# The Windows zip's contents and the signing of `make sign`, checked by the tests.
test_pkgs+=(unzip osslsigncode openssl)
# Qt's own texts in the languages of the translation tests.
test_pkgs+=(qt6-translations-l10n)

missing_of() {
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      printf '%s\n' "$p"
    fi
  done
}

mapfile -t missing < <(missing_of "${build_pkgs[@]}")
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: to build: ${missing[*]}"
fi
if [ "${1:-}" = "--test" ]; then
  mapfile -t missing_test < <(missing_of "${test_pkgs[@]}")
  if [ ${#missing_test[@]} -gt 0 ]; then
    echo "install-deps: to run the tests: ${missing_test[*]}"
    missing+=("${missing_test[@]}")
  fi
fi
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
# Wait for another package manager to finish rather than fail on its lock.
lock=(-o DPkg::Lock::Timeout=600)
echo "install-deps: installing them with apt-get" \
     "(waits up to 10 minutes when another package manager holds its lock)"
$SUDO apt-get "${lock[@]}" update -qq
$SUDO apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
echo "install-deps: installed ${missing[*]}"
