# Everything that must exist before a source can be compiled or linted.
add_custom_target(generated_sources)

# A static library of all sources below src/, whose users include from src/.
function(quelm_add_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS src/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC src)
endfunction()

# Makes the text of each .vert and .frag file below src/ a constant for the sources of `library`:
# including "folder/Name.frag.h" defines embedded::Name_frag.
function(quelm_embed_shaders library)
  set(root ${CMAKE_CURRENT_SOURCE_DIR}/src)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded)
  set(script ${PROJECT_SOURCE_DIR}/cmake/EmbedShader.cmake)
  file(GLOB_RECURSE shaders CONFIGURE_DEPENDS RELATIVE ${root} src/*.vert src/*.frag)
  set(headers "")
  foreach(shader IN LISTS shaders)
    add_custom_command(
      OUTPUT ${output}/${shader}.h
      COMMAND ${CMAKE_COMMAND} -DSHADER=${root}/${shader} -DHEADER=${output}/${shader}.h -P ${script}
      DEPENDS ${root}/${shader} ${script}
      COMMENT "Embedding ${shader}")
    list(APPEND headers ${output}/${shader}.h)
  endforeach()
  add_custom_target(${library}_shaders DEPENDS ${headers})
  add_dependencies(${library} ${library}_shaders)
  add_dependencies(generated_sources ${library}_shaders)
  target_include_directories(${library} PRIVATE ${output})
endfunction()

# How long one whole test program may run, against the presets' 300 s for a single case. The
# longest, viewer.gl's, took 39 s in release, 122 s under ASan and 227 s under TSan beside the rest
# of the suite on five jobs, 278 s under TSan on four loaded cores, 282 to 315 s under TSan in whole
# runs of .ci/run beside other builds, and 379 s under TSan at its slowest yet; trevik's took 111 s
# under TSan and 102 s under qemu. Over four and a half times that worst, 1800 s against 379 s, is
# room that load does not use up; a program that hangs still fails at this limit, with what it
# printed, rather than running on.
set(QUELM_WHOLE_PROGRAM_TIMEOUT_SECONDS 1800)

# The GoogleTest program LIBRARY_FOLDER of all sources below `folder`, if there are any.
function(quelm_add_test_program library folder prefix)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(ANDROID OR NOT sources)
    return()
  endif()
  set(program ${library}_${folder})
  add_executable(${program} ${sources})
  target_include_directories(${program} PRIVATE ${folder})
  target_link_libraries(${program} PRIVATE ${library} testkit GTest::gmock_main ${ARGN})
  # Tests are long and run briefly: compile them quickly.
  target_compile_options(${program} PRIVATE -O1)
  gtest_discover_tests(${program} TEST_PREFIX ${prefix} DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  # Each case above runs alone. This runs them all in one process, as a developer runs the program,
  # in an order that changes from run to run, so that no case leans on what others leave behind.
  # The program prints its seed first: --gtest_random_seed=SEED repeats the order.
  add_test(NAME ${prefix}all-shuffled COMMAND ${program} --gtest_shuffle)
  # The longest tests: started first, they run beside the short ones. A whole program takes more
  # than five minutes under TSan on a loaded machine, so it has a time limit of its own beside the
  # presets' limit for a single case.
  set_tests_properties(${prefix}all-shuffled PROPERTIES COST 1000
                       TIMEOUT ${QUELM_WHOLE_PROGRAM_TIMEOUT_SECONDS})
endfunction()

# The tests of a library, which link it and any further arguments. Each case runs in a process of
# its own: those below tests/ as LIBRARY.Suite.Case, and those below gl_tests/, which need a real
# GL context, as LIBRARY.gl.Suite.Case. Each program also runs whole, as LIBRARY.all-shuffled and
# LIBRARY.gl.all-shuffled.
function(quelm_add_tests library)
  quelm_add_test_program(${library} tests ${library}. ${ARGN})
  if(NOT CMAKE_CROSSCOMPILING)
    quelm_add_test_program(${library} gl_tests ${library}.gl. testkit_gl ${ARGN})
  endif()
endfunction()
