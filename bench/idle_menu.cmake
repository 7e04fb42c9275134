# The game's executable in a window: the first picture, the start-up screen settled, and the CPU of
# an idle consent screen and menu (see the program's head). Needs a display (xvfb-run works).
if(ZORVANT_WINDOWED)
  add_executable(bench_idle_menu ${CMAKE_CURRENT_LIST_DIR}/idle_menu_bench.cpp)
  add_dependencies(bench_idle_menu zorvant)
  target_compile_definitions(bench_idle_menu PRIVATE ZORVANT_BINARY="$<TARGET_FILE:zorvant>")
endif()
