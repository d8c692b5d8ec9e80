# Cross-builds for the processors that phones have, and runs the tests under qemu.
# QUELM_ARM is a Debian architecture: arm64 or armhf.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUELM_ARM)

set(CMAKE_SYSTEM_NAME Linux)
if(QUELM_ARM STREQUAL "arm64")
  set(CMAKE_SYSTEM_PROCESSOR aarch64)
  set(triplet aarch64-linux-gnu)
else()
  set(CMAKE_SYSTEM_PROCESSOR arm)
  set(triplet arm-linux-gnueabihf)
  set(CMAKE_CXX_FLAGS_INIT "-mfpu=neon")
endif()
set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
# GCC notes every type whose passing changed between its own past versions.
string(APPEND CMAKE_CXX_FLAGS_INIT " -Wno-psabi")

cmake_path(SET sysroot NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../build/sysroot-${QUELM_ARM})
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../tools/arm-sysroot ${QUELM_ARM} ${sysroot}
                COMMAND_ERROR_IS_FATAL ANY)
set(usr_lib ${sysroot}/usr/lib/${triplet})
set(libraries ${usr_lib}:${usr_lib}/blas:${usr_lib}/lapack:${sysroot}/lib/${triplet})

set(CMAKE_LIBRARY_ARCHITECTURE ${triplet})
set(CMAKE_FIND_ROOT_PATH ${sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${sysroot}/usr/include/${triplet})
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${usr_lib} -Wl,-rpath-link,${libraries}")
set(CMAKE_CROSSCOMPILING_EMULATOR
    qemu-${CMAKE_SYSTEM_PROCESSOR} -L /usr/${triplet} -E LD_LIBRARY_PATH=${libraries})
