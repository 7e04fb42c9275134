# The heaviest generated level from its load to its first frame, headless (target: at most 100 ms).
add_executable(bench_levels ${CMAKE_CURRENT_LIST_DIR}/levels_bench.cpp)
target_link_libraries(bench_levels PRIVATE zv_app benchmark::benchmark_main)
target_compile_definitions(bench_levels PRIVATE ZORVANT_ASSET_DIR="${ZORVANT_ASSET_DIR}"
  ZORVANT_GENERATED_DIR="${ZORVANT_GENERATED_DIR}")
add_dependencies(bench_levels zv_levels)
