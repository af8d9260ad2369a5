# The translations: po/<language>.po, compiled by GNU gettext's msgfmt into
# <build>/locale/<language>/LC_MESSAGES/rsitempolino.mo, where the program
# run from the build folder finds them; installed under share/locale on
# Linux and beside the program (locale\...) on Windows.
find_program(MSGFMT msgfmt REQUIRED)
file(GLOB TEMPOLINO_PO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
set(TEMPOLINO_CATALOGUES "")
set(TEMPOLINO_LANGUAGES "")
foreach(po ${TEMPOLINO_PO_FILES})
  get_filename_component(language ${po} NAME_WE)
  set(mo ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/rsitempolino.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${language} catalogue"
    VERBATIM)
  list(APPEND TEMPOLINO_CATALOGUES ${mo})
  list(APPEND TEMPOLINO_LANGUAGES ${language})
endforeach()
# The program depends on it (cmake/platform/*.cmake), so that a program
# built is one that finds its translations.
add_custom_target(catalogues ALL DEPENDS ${TEMPOLINO_CATALOGUES})

# `cmake --build build --target pot` extracts the template from the sources
# again; `--target update-po` then merges it into every language's file.
add_custom_target(pot
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/update-pot.sh ${CMAKE_SOURCE_DIR}/po/rsitempolino.pot
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  VERBATIM)
add_custom_target(update-po
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/update-pot.sh ${CMAKE_SOURCE_DIR}/po/rsitempolino.pot --merge
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  VERBATIM)

if(WIN32)
  # The zip and the installer (cmake/platform/windows.cmake) take them from
  # <build>/locale; the installer's lines for each language:
  set(TEMPOLINO_LOCALE_INSTALL "")
  set(TEMPOLINO_LOCALE_UNINSTALL "")
  foreach(language ${TEMPOLINO_LANGUAGES})
    string(APPEND TEMPOLINO_LOCALE_INSTALL
      "  SetOutPath \"$INSTDIR\\locale\\${language}\\LC_MESSAGES\"\n"
      "  File \"${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/rsitempolino.mo\"\n")
    string(APPEND TEMPOLINO_LOCALE_UNINSTALL
      "  Delete \"$INSTDIR\\locale\\${language}\\LC_MESSAGES\\rsitempolino.mo\"\n"
      "  RMDir \"$INSTDIR\\locale\\${language}\\LC_MESSAGES\"\n"
      "  RMDir \"$INSTDIR\\locale\\${language}\"\n")
  endforeach()
  string(APPEND TEMPOLINO_LOCALE_INSTALL "  SetOutPath \"$INSTDIR\"")
  string(APPEND TEMPOLINO_LOCALE_UNINSTALL "  RMDir \"$INSTDIR\\locale\"")
else()
  include(GNUInstallDirs)
  foreach(language ${TEMPOLINO_LANGUAGES})
    install(FILES ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/rsitempolino.mo
            DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
  endforeach()
endif()
