# verdalis_module(NAME DIR DEPS...): a static library of every .cpp below DIR.
# Sources are globbed so parallel work on separate folders never edits one list.
function(verdalis_module name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
  else()
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_definitions(${name} PRIVATE ${VERDALIS_SOURCE_DIR_DEFINE})
  endif()
endfunction()

# verdalis_tests(LABEL DIR DEPS...): one GoogleTest executable per test folder,
# each test registered with CTest under the area label.
function(verdalis_tests label dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" exe ${dir})
  # Every test starts and ends with fresh process-wide state (see tests/process_reset.cpp).
  add_executable(${exe} ${srcs} ${CMAKE_SOURCE_DIR}/tests/process_reset.cpp)
  target_link_libraries(${exe} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(${exe} PRIVATE ${VERDALIS_SOURCE_DIR_DEFINE})
  gtest_discover_tests(${exe}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES LABELS ${label}
    DISCOVERY_TIMEOUT 60)
endfunction()

# verdalis_whole_archives(OUT LIBS...): link items that put every object of each static library
# in LIBS into the executable (their static registrations included); list the libraries again
# as ordinary dependencies after them. Libraries without sources are left out.
function(verdalis_whole_archives out)
  set(items "-Wl,--whole-archive")
  foreach(lib ${ARGN})
    get_target_property(kind ${lib} TYPE)
    if(kind STREQUAL "STATIC_LIBRARY")
      list(APPEND items "$<TARGET_FILE:${lib}>")
    endif()
  endforeach()
  list(APPEND items "-Wl,--no-whole-archive")
  set(${out} ${items} PARENT_SCOPE)
endfunction()
