# Cross-builds the Windows program (x86-64) with Debian's mingw-w64 compilers.
# The -posix variants carry std::thread and friends; everything is linked
# statically so that the exe needs no libstdc++/libgcc/winpthread DLL.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TEMPOLINO_MINGW_TRIPLET x86_64-w64-mingw32 CACHE STRING "mingw-w64 target triplet")

set(CMAKE_C_COMPILER ${TEMPOLINO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TEMPOLINO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TEMPOLINO_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TEMPOLINO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# g++ 12 reports "literal" + std::string at -O2 and above as an overlapping
# memcpy of 2^63 bytes (GCC bug 105329, a false positive).
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
