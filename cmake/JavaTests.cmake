# Runs each *Test class below java/tests in a JVM of its own, against the real library.
set(junit_jars junit-jupiter-api junit-jupiter-engine junit-jupiter-params junit-platform-console
    junit-platform-commons apiguardian-api opentest4j)
list(TRANSFORM junit_jars REPLACE "(.+)" "/usr/share/java/\\1.jar")
set(test_classes ${CMAKE_CURRENT_BINARY_DIR}/test-classes)
string(JOIN ":" class_path ${classes} ${test_classes} ${junit_jars})

file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS tests/*.java)
add_custom_command(
  OUTPUT test-classes.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${test_classes}
  COMMAND ${javac} -cp ${class_path} -d ${test_classes} ${test_sources}
  COMMAND ${CMAKE_COMMAND} -E touch test-classes.stamp
  DEPENDS ${test_sources} classes.stamp
  COMMENT "Compiling the Java tests")
add_custom_target(java_tests ALL DEPENDS test-classes.stamp)
add_dependencies(java_tests java_classes)

# Natives of the tests' own classes, through which they see what the Java interface does not show.
file(GLOB probe_sources CONFIGURE_DEPENDS tests/native/*.cpp)
add_library(quelm_probe SHARED ${probe_sources})
# It binds some of the library's exports to classes of other class loaders.
target_link_libraries(quelm_probe PRIVATE viewer quelm)

# The JVM is not instrumented, so a sanitizer's runtime has to be loaded ahead of it. The JVM
# handles SIGSEGV itself and frees little at exit.
set(preload "")
set(options "")
if(QUELM_SANITIZERS MATCHES "address")
  set(preload libasan.so.8 libstdc++.so.6)
  set(options "ASAN_OPTIONS=detect_leaks=0:handle_segv=0")
elseif(QUELM_SANITIZERS MATCHES "thread")
  set(preload libtsan.so.2 libstdc++.so.6)
  set(options
      "TSAN_OPTIONS=halt_on_error=1:ignore_noninstrumented_modules=1:handle_segv=0:report_thread_leaks=0")
endif()

# A test may run on stand-ins of its own, preloaded after the sanitizer's runtime.
function(quelm_add_java_test name class)
  cmake_parse_arguments(PARSE_ARGV 2 java "" "" "PRELOAD;ENVIRONMENT")
  set(libraries ${preload} ${java_PRELOAD})
  set(environment ${options} ${java_ENVIRONMENT})
  if(libraries)
    list(JOIN libraries ":" libraries)
    list(APPEND environment "LD_PRELOAD=${libraries}")
  endif()
  add_test(NAME ${name}
           COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -XX:+UseSerialGC -XX:TieredStopAtLevel=1
                   -Djava.awt.headless=true -Djava.library.path=${CMAKE_LIBRARY_OUTPUT_DIRECTORY}
                   -Dquelm.root=${PROJECT_SOURCE_DIR} -Dquelm.bin=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
                   -cp ${class_path} org.junit.platform.console.ConsoleLauncher
                   --disable-banner --disable-ansi-colors --fail-if-no-tests --select-class ${class})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}"
                       FAIL_REGULAR_EXPRESSION "WARNING in native method;WARNING: JNI;Warning: Calling other JNI")
endfunction()

list(FILTER test_sources INCLUDE REGEX "Test\\.java$")
foreach(source IN LISTS test_sources)
  string(REGEX REPLACE ".*/tests/(.*)\\.java$" "\\1" class ${source})
  string(REPLACE "/" "." class ${class})
  string(REPLACE "com.quelm." "java." name ${class})
  # Classes named *OnLowestFreeNamesTest run on GL whose numbers are handed out lowest first.
  if(class MATCHES "OnLowestFreeNamesTest$")
    quelm_add_java_test(${name} ${class} PRELOAD $<TARGET_FILE:quelm_lowestnames>)
  else()
    quelm_add_java_test(${name} ${class})
  endif()
endforeach()

# Once more on the EGL stand-in that gives each new context the last destroyed one's handle, loaded
# ahead of the JVM as a sanitizer's runtime would be: so only without one.
if(NOT QUELM_SANITIZERS AND NOT CMAKE_CROSSCOMPILING)
  quelm_add_java_test(java.recycled-handles.player.rendering.LostSurfaceContentTest
                      com.quelm.player.rendering.LostSurfaceContentTest
                      PRELOAD $<TARGET_FILE:testkit_recycledegl_preload>
                      ENVIRONMENT QUELM_EGL_RECYCLES_HANDLES=1)
  quelm_add_java_test(java.recycled-handles.player.rendering.PausedViewTest
                      com.quelm.player.rendering.PausedViewTest
                      PRELOAD $<TARGET_FILE:testkit_recycledegl_preload>
                      ENVIRONMENT QUELM_EGL_RECYCLES_HANDLES=1)
endif()
