# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix thread
# model, which std::thread needs). Programs are linked statically, so they run
# without extra DLLs, and tests run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# At -O3, GCC 12 warns of overlapping and out-of-bounds copies inside the
# standard library's own string and vector code (GCC bugs 105651, 106199):
# false alarms, but warnings are errors here. -O2 does not raise them.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags for Release builds")
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# The header-only libraries and GoogleTest's sources come from the build
# machine's Debian packages, through the package files beside this one.
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/windows)
set(CLI11_DIR ${CMAKE_CURRENT_LIST_DIR}/windows)
set(GTest_DIR ${CMAKE_CURRENT_LIST_DIR}/windows)
