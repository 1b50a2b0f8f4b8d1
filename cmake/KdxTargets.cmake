# kdx_library(NAME DIRS dir... [FILES file...] [EXCLUDE regex...] [DEPS lib...])
# A library made of every .cpp in the given folders but those matching EXCLUDE (FILES: single
# sources instead), linked to the libraries it builds on. A folder with no sources yet gives an interface library, so a subsystem
# can exist before its first file lands.
#
# Layers link one way, and includes follow the links: a library sees only its own folders and
# those of the libraries it links, through an include tree of its own in the build folder (links
# to the source folders at their paths from the top, so includes read "framework/views/view.h").
# An include of a higher layer's header does not compile.
function(kdx_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;FILES;EXCLUDE;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX ${pattern})
  endforeach()
  foreach(file IN LISTS ARG_FILES)
    list(APPEND sources ${CMAKE_SOURCE_DIR}/${file})
  endforeach()

  set(tree ${CMAKE_BINARY_DIR}/include/${name})
  set(exposed ${ARG_DIRS})
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(base ${file} NAME_WE)
    get_filename_component(dir ${file} DIRECTORY)
    list(APPEND exposed_headers ${dir}/${base}.h)
  endforeach()
  foreach(dir IN LISTS exposed)
    get_filename_component(parent ${tree}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${tree}/${dir})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${tree}/${dir} SYMBOLIC)
    endif()
  endforeach()
  foreach(header IN LISTS exposed_headers)
    get_filename_component(parent ${tree}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${tree}/${header})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${tree}/${header} SYMBOLIC)
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${tree})

  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${tree})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${tree})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# kdx_test(NAME DIR DEPS lib...): one GoogleTest binary of every .cpp in tests/DIR, each test
# registered with ctest. Tests see the whole source tree (for their own support headers).
function(kdx_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    KDX_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KDX_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
