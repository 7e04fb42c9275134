# Cost of sound: a frame of the OpenAL output with many sources (loopback mix included), the
# spectrum the radio's bars read, and the sound tool's synthesis of a track and of the effects.
if(TARGET zv_audio)
  add_executable(bench_audio ${CMAKE_CURRENT_LIST_DIR}/audio_bench.cpp)
  target_link_libraries(bench_audio PRIVATE zv_audio zv_sound_synth benchmark::benchmark_main)
endif()
