# Frame times of levels in a window at quality levels, one fresh process each (see the program's
# head). Needs a display (xvfb-run works).
if(ZORVANT_WINDOWED)
  add_executable(bench_frame_time ${CMAKE_CURRENT_LIST_DIR}/frame_time_bench.cpp)
  target_link_libraries(bench_frame_time PRIVATE zv_windowed)
  add_dependencies(bench_frame_time zorvant)
endif()
