# Imported targets bring their headers in as system headers, out of reach of our warnings.
find_package(Boost REQUIRED)
find_package(Eigen3 3.4 REQUIRED NO_MODULE)
find_package(GIF REQUIRED)
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Java 17 REQUIRED COMPONENTS Development)
find_library(GLES2_LIBRARY GLESv2 REQUIRED)
# The engine asks EGL only whether a thread has a context; it makes none.
find_library(EGL_LIBRARY EGL REQUIRED)
find_library(ZXING_LIBRARY ZXing REQUIRED)

# `platform` is what a phone provides; `jni_headers` is jni.h, which the NDK has on its path.
add_library(platform INTERFACE)
add_library(jni_headers INTERFACE)

if(ANDROID)
  include(AndroidNdkModules)
  android_ndk_import_module_cpufeatures()
  target_link_libraries(platform INTERFACE log jnigraphics cpufeatures)
  return()
endif()

target_link_libraries(platform INTERFACE quelm_host)

file(REAL_PATH ${Java_JAVAC_EXECUTABLE} javac)
cmake_path(SET jdk NORMALIZE ${javac}/../..)
target_include_directories(jni_headers SYSTEM INTERFACE ${jdk}include ${jdk}include/linux)

find_package(GTest REQUIRED)
include(GoogleTest)

# OpenCV is a second opinion for tests and benchmarks. The engine never links it.
add_library(opencv INTERFACE)
target_include_directories(opencv SYSTEM INTERFACE /usr/include/opencv4)
target_link_libraries(opencv INTERFACE opencv_core opencv_imgproc opencv_features2d opencv_calib3d)
