# Fails unless the library exports exactly the native methods that the Java classes declare.
# usage: cmake -DNM=<nm> -DLIBRARY=<file> -DHEADERS=<folder of javac -h> -P CheckExports.cmake
cmake_minimum_required(VERSION 3.22)

set(declared "")
file(GLOB headers ${HEADERS}/com_quelm_*.h)
list(FILTER headers EXCLUDE REGEX "/com_quelm_host_")
foreach(header IN LISTS headers)
  file(READ ${header} text)
  string(REGEX MATCHALL "Java_com_quelm_[A-Za-z0-9_]+" names "${text}")
  list(APPEND declared ${names})
endforeach()

execute_process(COMMAND ${NM} --dynamic --defined-only --format=just-symbols ${LIBRARY}
                OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" exported "${symbols}")

set(missing ${declared})
list(REMOVE_ITEM missing ${exported})
set(surplus ${exported})
list(REMOVE_ITEM surplus ${declared})
if(missing OR surplus OR NOT declared)
  message(FATAL_ERROR "declared but not exported: ${missing}\nexported but not declared: ${surplus}")
endif()
