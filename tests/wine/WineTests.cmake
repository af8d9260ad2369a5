# Test programs of the Windows build run under Wine. The session around ctest
# (a private WINEPREFIX, a persistent wineserver) comes from
# scripts/wine-ctest.sh; each test runs its program through tests/wine/run.sh.
set(WINE_RUN ${CMAKE_CURRENT_LIST_DIR}/run.sh)
add_test(NAME wine_unit_tests COMMAND sh ${WINE_RUN} $<TARGET_FILE:unit_tests>)
set_tests_properties(wine_unit_tests PROPERTIES TIMEOUT 300 LABELS wine)
if(TARGET win32_adapter_tests)
  add_test(NAME wine_win32_adapter_tests COMMAND sh ${WINE_RUN} $<TARGET_FILE:win32_adapter_tests>)
  set_tests_properties(wine_win32_adapter_tests PROPERTIES TIMEOUT 300 LABELS wine)
endif()
