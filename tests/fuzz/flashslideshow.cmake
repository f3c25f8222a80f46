lumivault_fuzzer(fuzz_flashslideshow SOURCES ${CMAKE_CURRENT_LIST_DIR}/flashslideshow.cpp DEPS src_slideshow)
