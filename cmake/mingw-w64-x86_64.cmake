# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads flavour, which
# std::thread needs), the runtime linked in statically so that each .exe stands alone, and
# Wine to run what the build runs (the test discovery) and what CTest runs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RV_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RV_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RV_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${RV_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RV_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(RV_WINE NAMES wine wine64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${RV_WINE})
