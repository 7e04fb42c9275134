# A parking level headless: loading the parking scene with the level added (target: at most 100 ms)
# and one frame of logic and physics while the autopilot parks (at most 0.5 ms on one core).
add_executable(bench_parking ${CMAKE_CURRENT_LIST_DIR}/parking_bench.cpp)
target_link_libraries(bench_parking PRIVATE zv_app benchmark::benchmark_main)
add_dependencies(bench_parking zorvant)
