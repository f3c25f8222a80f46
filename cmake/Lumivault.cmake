# Build conventions shared by every folder.

# Adds every sub-folder (at any depth) of the given roots that holds a CMakeLists.txt.
function(lumivault_add_folders)
  foreach(root ${ARGN})
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
         ${CMAKE_SOURCE_DIR}/${root}/*/CMakeLists.txt)
    list(SORT lists)
    foreach(list ${lists})
      get_filename_component(dir ${list} DIRECTORY)
      if(dir MATCHES "^tests/(fuzz|support)")
        continue()
      endif()
      add_subdirectory(${dir})
    endforeach()
  endforeach()
endfunction()

# The program's own libraries from the bottom up. Each may link only those before it, and the
# outside and platform layers may link none of them, so the link line holds each archive once.
set(LUMIVAULT_SRC_ORDER src_base src_metadata src_settings src_imaging src_drawengine src_controls src_model src_tags_menu src_actions
    src_views src_fixphoto src_design src_frame src_dialogs src_slideshow src_commandtargets src_output src_designprint src_app)

# Stops the configuration when a library links one of the program's libraries that is not below it.
function(lumivault_check_order name)
  list(FIND LUMIVAULT_SRC_ORDER ${name} own)
  if(name MATCHES "^src_" AND own EQUAL -1)
    message(FATAL_ERROR "${name}: a library of src/ takes its place in LUMIVAULT_SRC_ORDER (cmake/Lumivault.cmake)")
  endif()
  foreach(dep ${ARGN})
    if(NOT dep MATCHES "^src_")
      continue()
    endif()
    list(FIND LUMIVAULT_SRC_ORDER ${dep} index)
    if(own EQUAL -1 OR index EQUAL -1 OR NOT index LESS own)
      message(FATAL_ERROR "${name} links ${dep}, which is not below it in LUMIVAULT_SRC_ORDER (cmake/Lumivault.cmake)")
    endif()
  endforeach()
endfunction()

# Writes the order for tools/check-shape: each library of LUMIVAULT_SRC_ORDER, bottom first, with
# the folders of src its sources lie in. Call it once every library exists.
function(lumivault_write_src_order file)
  set(text "# written by the configuration from LUMIVAULT_SRC_ORDER (cmake/Lumivault.cmake)\n")
  foreach(name ${LUMIVAULT_SRC_ORDER})
    get_target_property(sources ${name} SOURCES)
    get_target_property(folder ${name} SOURCE_DIR)
    set(folders)
    foreach(source ${sources})
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${folder})
      get_filename_component(source_folder ${source} DIRECTORY)
      file(RELATIVE_PATH source_folder ${CMAKE_SOURCE_DIR} ${source_folder})
      if(source_folder MATCHES "^src(/|$)")
        list(APPEND folders ${source_folder})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES folders)
    list(JOIN folders " " folders)
    string(APPEND text "${name} ${folders}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# lumivault_library(name [SHARED] [SOURCES ...] [DEPS ...] [PRIVATE_DEPS ...])
# Without SOURCES it takes every .cpp of the folder. Includes are rooted at the repository.
function(lumivault_library name)
  cmake_parse_arguments(LV "SHARED" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  lumivault_check_order(${name} ${LV_DEPS} ${LV_PRIVATE_DEPS})
  if(NOT LV_SOURCES)
    file(GLOB LV_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  endif()
  if(LV_SHARED)
    add_library(${name} SHARED ${LV_SOURCES})
  elseif(LV_SOURCES)
    add_library(${name} STATIC ${LV_SOURCES})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${LV_DEPS})
    return()
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${LV_DEPS} PRIVATE ${LV_PRIVATE_DEPS})
endfunction()

# lumivault_test(name [SOURCES ...] DEPS ...): one GoogleTest program, its cases registered with CTest.
# Without SOURCES it takes every .cpp of the folder.
function(lumivault_test name)
  cmake_parse_arguments(LV "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT LV_SOURCES)
    file(GLOB LV_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${LV_SOURCES})
  target_link_libraries(${name} PRIVATE ${LV_DEPS} lumivault_test_main GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES NO_PRETTY_TYPES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# lumivault_benchmark(name SOURCES ... DEPS ...): built, never run by CI.
function(lumivault_benchmark name)
  cmake_parse_arguments(LV "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${LV_SOURCES})
  target_link_libraries(${name} PRIVATE ${LV_DEPS} benchmark::benchmark_main)
endfunction()

# lumivault_fuzzer(name SOURCES ... DEPS ... [CORPUS dir]): a libFuzzer program, run briefly on its seeds.
function(lumivault_fuzzer name)
  cmake_parse_arguments(LV "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${LV_SOURCES})
  target_link_libraries(${name} PRIVATE ${LV_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address)
  add_dependencies(fuzzers ${name})
endfunction()
