# The vehicle package's tests. Paths go from this file, so the same lines serve when the tests
# folder lists this one and when the package reads it from the top-level directory.
add_executable(vehicle_tests
  ${CMAKE_CURRENT_LIST_DIR}/drivetrain_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/driving_input_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mobile_controls_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/truck_drive_types_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/truck_fences_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/truck_grip_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/truck_driving_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/truck_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/truck_load_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/truck_look_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/truck_template_test.cpp
)
target_link_libraries(vehicle_tests PRIVATE zv_vehicle zv_app GTest::gtest_main)
target_include_directories(vehicle_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(vehicle_tests PRIVATE ZORVANT_ASSET_DIR="${ZORVANT_ASSET_DIR}")
gtest_discover_tests(vehicle_tests)

# The console's `drive` through the real executable, on a test ground of our own next to the
# game's templates.
set(vehicle_ground_assets ${CMAKE_BINARY_DIR}/vehicle_drive_ground)
file(COPY ${CMAKE_CURRENT_LIST_DIR}/drive_ground/ DESTINATION ${vehicle_ground_assets})
file(CREATE_LINK ${ZORVANT_ASSET_DIR}/templates ${vehicle_ground_assets}/templates SYMBOLIC)
add_test(NAME vehicle_scripted_drive
  COMMAND zorvant --headless --assets ${vehicle_ground_assets} --script ${CMAKE_CURRENT_LIST_DIR}/scripted_drive.zvs)
