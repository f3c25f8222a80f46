find_package(PkgConfig REQUIRED)
pkg_check_modules(STUDIOSAVE_CODECS REQUIRED IMPORTED_TARGET libturbojpeg libpng libtiff-4)
lumivault_benchmark(bench_studiosave SOURCES ${CMAKE_CURRENT_LIST_DIR}/studiosave.cpp
  DEPS src_commandtargets src_fixphoto src_actions src_model src_settings platform_uihost lumivault_test_folder
  PkgConfig::STUDIOSAVE_CODECS)
