# Saving the preference store to disk, fsync included.
add_executable(bench_prefs ${CMAKE_CURRENT_LIST_DIR}/prefs_bench.cpp)
target_link_libraries(bench_prefs PRIVATE zv_engine_base benchmark::benchmark_main)
