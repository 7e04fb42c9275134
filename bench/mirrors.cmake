# The live side mirrors' cost beside the chase view, in delivery levels. Needs a display.
if(ZORVANT_WINDOWED)
  add_executable(bench_mirrors ${CMAKE_CURRENT_LIST_DIR}/mirror_bench.cpp)
  target_link_libraries(bench_mirrors PRIVATE zv_app zv_render zv_cameras benchmark::benchmark)
  add_dependencies(bench_mirrors zorvant)
endif()
