# Everything that must exist before a source can be compiled or linted.
add_custom_target(generated_sources)

# A static library of all sources below src/, whose users include from src/.
function(quelm_add_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS src/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC src)
endfunction()

# A GoogleTest program of all sources below tests/. It links `library` and any further arguments.
# Each case runs in a process of its own, under the name LIBRARY.Suite.Case.
function(quelm_add_tests library)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS tests/*.cpp)
  if(ANDROID OR NOT sources)
    return()
  endif()
  add_executable(${library}_tests ${sources})
  target_include_directories(${library}_tests PRIVATE tests)
  target_link_libraries(${library}_tests PRIVATE ${library} testkit GTest::gmock_main ${ARGN})
  # Tests are long and run briefly: compile them quickly.
  target_compile_options(${library}_tests PRIVATE -O1)
  gtest_discover_tests(${library}_tests TEST_PREFIX ${library}. DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
