add_executable(bench_level_frame ${CMAKE_CURRENT_LIST_DIR}/level_frame_bench.cpp)
target_link_libraries(bench_level_frame PRIVATE zv_app benchmark::benchmark_main)
add_dependencies(bench_level_frame zorvant)
