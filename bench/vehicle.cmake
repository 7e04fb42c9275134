# Physics cost of a loaded level around the real truck template and its load.
add_executable(bench_vehicle ${CMAKE_CURRENT_LIST_DIR}/vehicle_bench.cpp)
target_link_libraries(bench_vehicle PRIVATE zv_app benchmark::benchmark_main)
target_compile_definitions(bench_vehicle PRIVATE ZORVANT_ASSET_DIR="${ZORVANT_ASSET_DIR}")
