lumivault_fuzzer(fuzz_panetext SOURCES ${CMAKE_CURRENT_LIST_DIR}/panetext.cpp DEPS src_fixphoto src_controls platform_uihost)
