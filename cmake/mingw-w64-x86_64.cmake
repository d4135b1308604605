# Cross-compiles kav3.exe for 64-bit Windows with MinGW-w64 (Debian package
# g++-mingw-w64-x86-64). The posix thread model gives std::thread; the runtime
# libraries are linked in statically, so kav3.exe needs no DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KAV3_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KAV3_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KAV3_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KAV3_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KAV3_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# ctest runs the Windows test binary through Wine when it is installed.
find_program(KAV3_WINE wine)
if(KAV3_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KAV3_WINE})
endif()
