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
add_custom_target(catalogues ALL DEPENDS ${TEMPOLINO_CATALOGUES})
add_dependencies(rsitempolino catalogues)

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
  foreach(language ${TEMPOLINO_LANGUAGES})
    install(FILES ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/rsitempolino.mo
            DESTINATION locale/${language}/LC_MESSAGES)
  endforeach()
else()
  include(GNUInstallDirs)
  foreach(language ${TEMPOLINO_LANGUAGES})
    install(FILES ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/rsitempolino.mo
            DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
  endforeach()
endif()
