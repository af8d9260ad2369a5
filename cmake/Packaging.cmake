# The Debian package (`make package`, from a release build of its own).
set(CPACK_PACKAGE_NAME rsitempolino)
set(CPACK_PACKAGE_VENDOR "the RSI Tempolino authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "break reminder that helps prevent repetitive strain injury")
set(CPACK_PACKAGE_DESCRIPTION
"RSI Tempolino lives in the notification area. Once a second it looks at the
mouse and the keyboard, counts down the work time to the next break and the
time to the next microbreak, and when a countdown runs out it puts a break
screen or a small microbreak window in front of everything.

Breaks you take on your own count: after the minimum break spent idle, the
work time starts again. A click on the icon shows the countdowns; a settings
dialog sets the times, the break message and whether the program starts at
log-in.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TEMPOLINO_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TEMPOLINO_MAINTAINER}")
if(TEMPOLINO_WEB_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TEMPOLINO_WEB_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The break's sounds through PulseAudio (or PipeWire's PulseAudio server) from
# the freedesktop sound theme, the screen lock through xdg-screensaver, and
# Qt's own texts (a text box's context menu) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra-pulse, sound-theme-freedesktop, xdg-utils, qt6-translations-l10n")
include(CPack)
