# The Windows program: the core on the Win32 adapters, no Qt.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

file(GLOB_RECURSE WIN32_ADAPTER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/adapters/win32/*.cpp)
add_library(tempolino_win32 STATIC ${WIN32_ADAPTER_SOURCES})
target_link_libraries(tempolino_win32 PUBLIC tempolino_core user32 gdi32 shell32 advapi32 comctl32)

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
  ${CMAKE_SOURCE_DIR}/app/CommandLine.cpp ${CMAKE_BINARY_DIR}/rsitempolino.rc)
target_link_libraries(rsitempolino PRIVATE tempolino_win32)
