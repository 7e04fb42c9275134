# The menu scene from its load to its first frame, headless (target: at most 100 ms).
add_executable(bench_menu ${CMAKE_CURRENT_LIST_DIR}/menu_bench.cpp)
target_link_libraries(bench_menu PRIVATE zv_menu zv_parking zv_platform benchmark::benchmark_main)
target_compile_definitions(bench_menu PRIVATE ZORVANT_ASSET_DIR="${ZORVANT_ASSET_DIR}"
  ZORVANT_GENERATED_DIR="${ZORVANT_GENERATED_DIR}")
