# Stepping cost of a loaded scene: 500 static props on a height field, 20 loose boxes, the truck.
add_executable(bench_physics ${CMAKE_CURRENT_LIST_DIR}/physics_bench.cpp)
target_link_libraries(bench_physics PRIVATE zv_physics benchmark::benchmark_main)
