# What `cmake --install` puts beside the executable.

# Facts of this release, shown by the manual page, the metainfo and the
# package's changelog.
set(TEMPOLINO_RELEASE_DATE 2026-12-22)
set(TEMPOLINO_RELEASE_DATE_RFC2822 "Tue, 22 Dec 2026 12:00:00 +0000")
set(TEMPOLINO_LICENSE MIT)  # SPDX identifier
set(TEMPOLINO_APP_ID org.rsitempolino.RSITempolino)
set(TEMPOLINO_SCREENSHOT_URL "https://rsitempolino.invalid/docs/screenshots/main-window.png"
    CACHE STRING "Web address of docs/screenshots/main-window.png as published (metainfo screenshot)")
# The maker's page is the project's home page when it is a web address.
if(TEMPOLINO_HOMEPAGE MATCHES "^https?://")
  set(TEMPOLINO_WEB_HOMEPAGE "${TEMPOLINO_HOMEPAGE}")
else()
  set(TEMPOLINO_WEB_HOMEPAGE "")
endif()

# The program icon in the hicolor icon theme: the drawn pixel sizes and the
# scalable drawing.
foreach(size 16 22 32 48)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/rsitempolino-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME rsitempolino.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/rsitempolino.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The menu entry names the installed program by its full path: KWin grants
# restricted Wayland interfaces to a program whose executable it finds so.
set(TEMPOLINO_BIN_DIR ${CMAKE_INSTALL_FULL_BINDIR})
# The menu entry and the metainfo carry the translations of po/ (their
# texts are in the template too).
function(tempolino_translated_file mode template output)
  add_custom_command(OUTPUT ${output}
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/translate-file.sh ${mode} ${template} ${output}
            ${TEMPOLINO_PO_FILES}
    DEPENDS ${template} ${TEMPOLINO_PO_FILES} ${CMAKE_SOURCE_DIR}/scripts/translate-file.sh
    COMMENT "Translating ${output}"
    VERBATIM)
endfunction()
set(desktop ${CMAKE_BINARY_DIR}/${TEMPOLINO_APP_ID}.desktop)
configure_file(${CMAKE_SOURCE_DIR}/resources/${TEMPOLINO_APP_ID}.desktop.in
               ${CMAKE_BINARY_DIR}/untranslated/${TEMPOLINO_APP_ID}.desktop @ONLY)
tempolino_translated_file(--desktop ${CMAKE_BINARY_DIR}/untranslated/${TEMPOLINO_APP_ID}.desktop
                          ${desktop})
install(FILES ${desktop} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(UNIX)
  # AppStream metainfo, for software centres.
  if(TEMPOLINO_WEB_HOMEPAGE)
    set(TEMPOLINO_METAINFO_URLS "  <url type=\"homepage\">${TEMPOLINO_WEB_HOMEPAGE}</url>\n")
  else()
    set(TEMPOLINO_METAINFO_URLS "")
  endif()
  set(metainfo ${CMAKE_BINARY_DIR}/${TEMPOLINO_APP_ID}.metainfo.xml)
  configure_file(${CMAKE_SOURCE_DIR}/resources/${TEMPOLINO_APP_ID}.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/untranslated/${TEMPOLINO_APP_ID}.metainfo.xml @ONLY)
  tempolino_translated_file(--xml
                            ${CMAKE_BINARY_DIR}/untranslated/${TEMPOLINO_APP_ID}.metainfo.xml
                            ${metainfo})
  install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  add_custom_target(translated_entries ALL DEPENDS ${desktop} ${metainfo})

  # The manual page, compressed as Debian ships manual pages.
  set(TEMPOLINO_BIN_DIR ${CMAKE_INSTALL_FULL_BINDIR})
  set(TEMPOLINO_DESKTOP_FILE ${CMAKE_INSTALL_FULL_DATADIR}/applications/${TEMPOLINO_APP_ID}.desktop)
  set(TEMPOLINO_DOC_DIR ${CMAKE_INSTALL_FULL_DOCDIR})
  configure_file(${CMAKE_SOURCE_DIR}/resources/rsitempolino.1.in ${CMAKE_BINARY_DIR}/man/rsitempolino.1 @ONLY)

  # Debian's copyright file in the machine-readable format, its licence text
  # taken from LICENSE, and the package's changelog.
  file(READ ${CMAKE_SOURCE_DIR}/LICENSE license)
  string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" _ "${license}")
  set(TEMPOLINO_COPYRIGHT "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "^.*\n\n(Permission is hereby granted)" "\\1" text "${license}")
  string(STRIP "${text}" text)
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  set(TEMPOLINO_LICENSE_TEXT " ${text}")
  if(TEMPOLINO_WEB_HOMEPAGE)
    set(TEMPOLINO_COPYRIGHT_SOURCE "Source: ${TEMPOLINO_WEB_HOMEPAGE}\n")
  else()
    set(TEMPOLINO_COPYRIGHT_SOURCE "")
  endif()
  set(debian ${CMAKE_BINARY_DIR}/debian)
  configure_file(${CMAKE_SOURCE_DIR}/resources/debian/copyright.in ${debian}/copyright @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/resources/debian/changelog.in ${debian}/changelog.Debian @ONLY)

  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/rsitempolino.1.gz ${debian}/changelog.Debian.gz
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/man/rsitempolino.1 ${debian}/changelog.Debian
    DEPENDS ${CMAKE_BINARY_DIR}/man/rsitempolino.1 ${debian}/changelog.Debian
    COMMENT "Compressing the manual page and the changelog")
  add_custom_target(compressed_docs ALL
    DEPENDS ${CMAKE_BINARY_DIR}/man/rsitempolino.1.gz ${debian}/changelog.Debian.gz)
  install(FILES ${CMAKE_BINARY_DIR}/man/rsitempolino.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${debian}/copyright ${debian}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
if(UNIX)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/debian/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME rsitempolino)
endif()
