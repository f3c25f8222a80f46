# The single-instance guard and the hand-over; the test starts the helper as the later copy.
find_package(Qt6 REQUIRED COMPONENTS Core Network)
add_executable(single_instance_helper ${CMAKE_CURRENT_LIST_DIR}/SingleInstanceHelper.cpp)
target_link_libraries(single_instance_helper PRIVATE outside_common Qt6::Core)
lumivault_test(test_common_singleinstance
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SingleInstanceTest.cpp
  DEPS outside_common Qt6::Core Qt6::Network)
target_compile_definitions(test_common_singleinstance PRIVATE
  SINGLE_INSTANCE_HELPER="$<TARGET_FILE:single_instance_helper>")
add_dependencies(test_common_singleinstance single_instance_helper)
