# The Windows program: the core on the Win32 adapters, no Qt.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

file(GLOB_RECURSE WIN32_ADAPTER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/adapters/win32/*.cpp)
add_library(tempolino_win32 STATIC ${WIN32_ADAPTER_SOURCES})
target_link_libraries(tempolino_win32 PUBLIC tempolino_core user32 gdi32 shell32 advapi32 comctl32 comdlg32
  oleacc ole32 oleaut32 winmm)

# The icon, made at build time from the program's pictures.
find_program(ICOTOOL icotool REQUIRED)
set(TEMPOLINO_ICO ${CMAKE_BINARY_DIR}/rsitempolino.ico)
set(ICON_PNGS ${CMAKE_SOURCE_DIR}/resources/icons/rsitempolino-16.png
              ${CMAKE_SOURCE_DIR}/resources/icons/rsitempolino-32.png
              ${CMAKE_SOURCE_DIR}/resources/icons/rsitempolino-48.png)
add_custom_command(OUTPUT ${TEMPOLINO_ICO}
  COMMAND ${ICOTOOL} -c -o ${TEMPOLINO_ICO} ${ICON_PNGS}
  DEPENDS ${ICON_PNGS}
  COMMENT "Making rsitempolino.ico")
set(TEMPOLINO_MANIFEST ${CMAKE_SOURCE_DIR}/resources/windows/rsitempolino.manifest)
configure_file(${CMAKE_SOURCE_DIR}/resources/windows/rsitempolino.rc.in
               ${CMAKE_BINARY_DIR}/rsitempolino.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/rsitempolino.rc PROPERTIES
  OBJECT_DEPENDS "${TEMPOLINO_ICO};${TEMPOLINO_MANIFEST}")

add_executable(rsitempolino WIN32 ${CMAKE_SOURCE_DIR}/app/win32/main.cpp
  ${CMAKE_SOURCE_DIR}/app/CommandLine.cpp ${CMAKE_SOURCE_DIR}/app/Program.cpp
  ${CMAKE_BINARY_DIR}/rsitempolino.rc)
target_link_libraries(rsitempolino PRIVATE tempolino_win32)
add_dependencies(rsitempolino catalogues)

# What a Windows user gets: a zip with the program, the README and the
# licence, and a per-user installer made with NSIS (makensis).
set(TEMPOLINO_ZIP ${CMAKE_BINARY_DIR}/rsitempolino-${PROJECT_VERSION}-win64.zip)
set(TEMPOLINO_INSTALLER ${CMAKE_BINARY_DIR}/rsitempolino-${PROJECT_VERSION}-win64-setup.exe)
set(TEMPOLINO_EXE $<TARGET_FILE:rsitempolino>)
# The program as shipped: without its symbols and debug information.
set(TEMPOLINO_STAGED_EXE ${CMAKE_BINARY_DIR}/stage/rsitempolino.exe)
# The list of installed programs links the packager's page, else the README.
if(TEMPOLINO_HOMEPAGE)
  set(TEMPOLINO_URL_INFO_ABOUT "${TEMPOLINO_HOMEPAGE}")
else()
  set(TEMPOLINO_URL_INFO_ABOUT "$INSTDIR\\README.txt")
endif()
# The README as README.txt with Windows line ends: a .txt file opens in
# Notepad on every Windows, where .md often has no program.
file(READ ${CMAKE_SOURCE_DIR}/README.md TEMPOLINO_README_TEXT)
string(REPLACE "\n" "\r\n" TEMPOLINO_README_TEXT "${TEMPOLINO_README_TEXT}")
file(WRITE ${CMAKE_BINARY_DIR}/README.txt "${TEMPOLINO_README_TEXT}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/README.md)
set(TEMPOLINO_README ${CMAKE_BINARY_DIR}/README.txt)
set(ZIP_STAGE ${CMAKE_BINARY_DIR}/zip/RSI-Tempolino)
set(STAGE_LICENSE "")
set(TEMPOLINO_LICENSE_LINE "")
if(EXISTS ${CMAKE_SOURCE_DIR}/LICENSE)
  set(STAGE_LICENSE COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${ZIP_STAGE}/LICENSE.txt)
  set(TEMPOLINO_LICENSE_LINE "File \"/oname=LICENSE.txt\" \"${CMAKE_SOURCE_DIR}/LICENSE\"")
endif()
find_program(ZIP zip)
find_program(MAKENSIS makensis)
add_custom_target(windows-package
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/zip ${TEMPOLINO_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZIP_STAGE} ${CMAKE_BINARY_DIR}/stage
  COMMAND ${CMAKE_STRIP} -o ${TEMPOLINO_STAGED_EXE} $<TARGET_FILE:rsitempolino>
  COMMAND ${CMAKE_COMMAND} -E copy ${TEMPOLINO_STAGED_EXE} ${ZIP_STAGE}/rsitempolino.exe
  COMMAND ${CMAKE_COMMAND} -E copy ${TEMPOLINO_README} ${ZIP_STAGE}/README.txt
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/locale ${ZIP_STAGE}/locale
  ${STAGE_LICENSE}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/zip ${ZIP} -q -r ${TEMPOLINO_ZIP} RSI-Tempolino
  COMMAND ${MAKENSIS} -V2 ${CMAKE_BINARY_DIR}/installer.nsi
  DEPENDS rsitempolino catalogues ${TEMPOLINO_ICO}
  COMMENT "Making ${TEMPOLINO_ZIP} and the installer"
  VERBATIM)
configure_file(${CMAKE_SOURCE_DIR}/resources/windows/installer.nsi.in
               ${CMAKE_BINARY_DIR}/installer.nsi.in @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/installer.nsi INPUT ${CMAKE_BINARY_DIR}/installer.nsi.in)
