# Stops the build with a clear message when PLAYMAP_ASSETS_PREBUILT names no built assets.
if(NOT EXISTS "${INDEX}")
  message(FATAL_ERROR "PLAYMAP_ASSETS_PREBUILT is on, but ${INDEX} is missing: build the release preset first "
                      "(cmake --build --preset release --target playmap_assets)")
endif()
