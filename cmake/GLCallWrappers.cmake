# Writes a source that defines each GL function that HEADER declares, one prototype a line, as the
# GL ES 2 headers do. Each notes its call and forwards it to the GL library's own; see
# testkit/GLCallsWithoutContext.h.
# usage: cmake -DHEADER=<GLES2/gl2.h> -DSOURCE=<file> -P GLCallWrappers.cmake
cmake_minimum_required(VERSION 3.22)

file(READ ${HEADER} text)
# Semicolons would split the prototypes into pieces of a CMake list.
string(REPLACE ";" "" text "${text}")
set(prototype "GL_APICALL ([^\n]*[^ \n]) *GL_APIENTRY (gl[A-Za-z0-9]+) \\(([^)]*)\\)")
string(REGEX MATCHALL "${prototype}" prototypes "${text}")
# A declaration that the pattern misses would leave its function uncounted.
string(REGEX MATCHALL "\nGL_APICALL " declarations "${text}")
list(LENGTH prototypes wrapped)
list(LENGTH declarations declared)
if(wrapped EQUAL 0 OR NOT wrapped EQUAL declared)
  message(FATAL_ERROR "${HEADER}: ${wrapped} of ${declared} GL functions understood")
endif()

cmake_path(GET HEADER FILENAME header_name)
set(wrappers "")
foreach(function IN LISTS prototypes)
  string(REGEX MATCH "${prototype}" _ "${function}")
  set(result ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  set(parameters ${CMAKE_MATCH_3})
  # Each parameter ends in its name.
  set(arguments "")
  if(NOT parameters STREQUAL "void")
    string(REPLACE "," ";" parameter_list "${parameters}")
    foreach(parameter IN LISTS parameter_list)
      string(REGEX MATCH "[A-Za-z0-9_]+$" argument "${parameter}")
      list(APPEND arguments ${argument})
    endforeach()
  endif()
  list(JOIN arguments ", " arguments)
  string(APPEND wrappers "
${result} GL_APIENTRY ${name}(${parameters}) {
  static const auto real = reinterpret_cast<decltype(&${name})>(testkit::realGLFunction(\"${name}\"));
  testkit::noteGLCall(\"${name}\");
  return real(${arguments});
}
")
endforeach()

file(WRITE ${SOURCE} "// Generated from ${header_name} by GLCallWrappers.cmake.
#include <GLES2/gl2.h>

#include \"testkit/GLCallsWithoutContext.h\"

extern \"C\" {
${wrappers}
}
")
