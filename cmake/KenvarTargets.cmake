# Shared target helpers: every folder of src/ is one static library whose
# sources are the folder's .cpp files, so adding a file needs no CMake edit.

function(kenvar_apply_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
endfunction()

if(KENVAR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build instruments every target, so coverage guides the fuzzers into
# the libraries; programs other than the fuzz targets link only the sanitizer
# runtimes, which provide the coverage hooks' defaults.
if(KENVAR_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

include(FolderGraph)

# The kenvar_ libraries `folder` links: what its code includes, as
# cmake/FolderGraph.cmake says.
function(kenvar_folder_links folder out)
  set(links)
  foreach(used IN LISTS KENVAR_USES_${folder})
    list(APPEND links kenvar_${used})
  endforeach()
  set(${out} ${links} PARENT_SCOPE)
endfunction()

# kenvar_library(<folder> [DEPS <external targets>...])
#   Builds kenvar_<folder> from the calling folder's *.cpp. It links the kenvar_
#   libraries cmake/FolderGraph.cmake lists for it, and DEPS (outside libraries).
function(kenvar_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  foreach(dep IN LISTS ARG_DEPS)
    if(dep MATCHES "^kenvar_")
      message(FATAL_ERROR "kenvar_${name}: ${dep} is linked through KENVAR_USES_${name} in cmake/FolderGraph.cmake, not DEPS")
    endif()
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  kenvar_folder_links(${name} links)
  if(NOT sources)
    add_library(kenvar_${name} INTERFACE)
    target_include_directories(kenvar_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
    target_link_libraries(kenvar_${name} INTERFACE ${links} ${ARG_DEPS})
    return()
  endif()
  add_library(kenvar_${name} STATIC ${sources})
  target_include_directories(kenvar_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
  target_link_libraries(kenvar_${name} PUBLIC ${links} ${ARG_DEPS})
  kenvar_apply_warnings(kenvar_${name})
endfunction()

# kenvar_test_suite(<name> [DEPS <targets>...])
#   Builds test_<name> from the calling folder's *.cpp and registers its tests.
function(kenvar_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} kenvar_testing GTest::gtest GTest::gmock
                                            GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE
    KENVAR_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    KENVAR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  kenvar_apply_warnings(test_${name})
  # Tests never touch the developer's own settings or folders: the registry,
  # configuration, cache and data (the results database) live in the build
  # tree unless a test sets its own.
  set(test_home ${CMAKE_BINARY_DIR}/test-home)
  file(MAKE_DIRECTORY ${test_home})
  # Listing a suite's tests runs its binary; on a loaded machine an ASan
  # binary can take longer than the default five seconds to start.
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT
      "KENVAR_TESTING=1;KENVAR_REGISTRY=${test_home}/registry.ini;XDG_CONFIG_HOME=${test_home}/config;XDG_CACHE_HOME=${test_home}/cache;XDG_DATA_HOME=${test_home}/data;XDG_RUNTIME_DIR=${test_home}/runtime")
endfunction()

# kenvar_benchmark(<name> SOURCES <files>... DEPS <targets>...)
function(kenvar_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  kenvar_apply_warnings(bench_${name})
endfunction()
