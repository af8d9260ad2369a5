# The Windows program: the core on the Win32 adapters, no Qt.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
file(GLOB_RECURSE WIN32_ADAPTER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/adapters/win32/*.cpp)
if(WIN32_ADAPTER_SOURCES)
  add_library(tempolino_win32 STATIC ${WIN32_ADAPTER_SOURCES})
  target_link_libraries(tempolino_win32 PUBLIC tempolino_core user32 gdi32 shell32 advapi32 comctl32)
endif()
