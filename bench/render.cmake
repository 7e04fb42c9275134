# The renderer: frame time of a level-sized scene at 1280 x 720 (quality 3 with bloom, 0 and 5) and
# the cold start to the first frame. Needs a display (xvfb-run works); without one it says so.
if(ZORVANT_WINDOWED)
  add_executable(bench_render ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/render_scene.cpp)
  target_include_directories(bench_render PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(bench_render PRIVATE zv_app zv_render benchmark::benchmark)
  add_dependencies(bench_render zorvant)
  target_compile_definitions(bench_render PRIVATE ZORVANT_ASSET_DIR="${ZORVANT_ASSET_DIR}")
endif()
