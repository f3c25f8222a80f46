lumivault_fuzzer(fuzz_slideshow SOURCES ${CMAKE_CURRENT_LIST_DIR}/slideshow.cpp DEPS src_slideshow outside_av)
