# Test programs of the Windows build run under Wine. The session around ctest
# (a private WINEPREFIX, a persistent wineserver) comes from
# scripts/wine-ctest.sh; each test runs its program through tests/wine/run.sh.
set(WINE_RUN ${CMAKE_CURRENT_LIST_DIR}/run.sh)
foreach(program unit_tests win32_adapter_tests)
  add_test(NAME wine_${program} COMMAND sh ${WINE_RUN} $<TARGET_FILE:${program}>)
  set_tests_properties(wine_${program} PROPERTIES TIMEOUT 300 LABELS wine)
endforeach()

# End-to-end tests: the Windows program under Wine in a headless X session,
# each with a Wine prefix of its own (one per X display). The session's tray
# helpers come from the Linux build (TEMPOLINO_TOOLS, set by wine-ctest.sh).
file(GLOB WINE_E2E_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/e2e/test_*.py)
foreach(t ${WINE_E2E_TESTS})
  get_filename_component(name ${t} NAME_WE)
  add_test(NAME e2e_${name} COMMAND /usr/bin/python3 ${t})
  set_tests_properties(e2e_${name} PROPERTIES
    ENVIRONMENT "TEMPOLINO_WIN_EXE=$<TARGET_FILE:rsitempolino>;TEMPOLINO_WIN_INSTALLER=${CMAKE_BINARY_DIR}/rsitempolino-${PROJECT_VERSION}-win64-setup.exe;TEMPOLINO_WIN_TOOLS=${CMAKE_BINARY_DIR}/tools;TEMPOLINO_ARTIFACTS=${CMAKE_BINARY_DIR}/artifacts;PYTHONPATH=${CMAKE_SOURCE_DIR}/tests/e2e:${CMAKE_CURRENT_LIST_DIR}/e2e"
    TIMEOUT 300 LABELS "wine;e2e")
endforeach()

# The per-user installer (made by the windows-package target).
add_test(NAME wine_installer COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/test_installer.sh
         ${CMAKE_BINARY_DIR}/rsitempolino-${PROJECT_VERSION}-win64-setup.exe
         ${CMAKE_BINARY_DIR}/rsitempolino-${PROJECT_VERSION}-win64.zip)
set_tests_properties(wine_installer PROPERTIES TIMEOUT 120 LABELS wine
  ENVIRONMENT "TEMPOLINO_VERSION=${PROJECT_VERSION}")

# `make sign`: the program, uninstaller and installer signed with a
# throw-away certificate (needs the packaged program; no Wine).
add_test(NAME wine_signing COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/test_signing.sh ${CMAKE_BINARY_DIR})
set_tests_properties(wine_signing PROPERTIES TIMEOUT 120 LABELS wine)
