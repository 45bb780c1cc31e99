# The web build with Debian's emscripten: no SDL, libsndfile or libwebp (none has a wasm build
# here). JSON and stb are header-only: nlohmann-json comes from an include folder that holds only
# its headers (so no other system header leaks in), stb from Debian's stb folder, whose
# implementations the engine compiles itself (engine/platform/stb_impl_web.c).
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(COPY /usr/include/nlohmann DESTINATION ${web_include})
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${web_include})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
add_library(playmap_stb INTERFACE)
target_include_directories(playmap_stb SYSTEM INTERFACE /usr/include/stb)
set(PLAYMAP_ENGINE_LIBS playmap_stb)

# JSON and file errors are reported by exceptions, so the build keeps them (emscripten's default
# ignores them).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
