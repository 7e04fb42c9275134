# The radio's cost a frame, and two recorded minutes of it without a gap (that one takes two
# minutes of the wall clock: the wave writer mixes in real time).
if(TARGET zv_audio)
  add_executable(bench_radio ${CMAKE_CURRENT_LIST_DIR}/radio_bench.cpp)
  target_link_libraries(bench_radio PRIVATE zv_app benchmark::benchmark_main)
  add_dependencies(bench_radio zorvant)
  add_executable(bench_radio_recording ${CMAKE_CURRENT_LIST_DIR}/radio_recording_bench.cpp)
  target_link_libraries(bench_radio_recording PRIVATE zv_app benchmark::benchmark_main)
  add_dependencies(bench_radio_recording zorvant)
endif()
