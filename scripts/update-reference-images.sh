#!/usr/bin/env bash
# Takes the reference pictures in tests/reference_images/ again from the current sources: builds
# the release test program and runs the reference-image tests in their update mode, which writes
# each headless shot over its reference. Look at the changed pictures before committing them.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j"${JOBS:-4}" --target playmap_tests
PLAYMAP_UPDATE_REFERENCE_IMAGES=1 build/bin/playmap_tests --gtest_filter='MapAndMinigames/ReferenceImageTest.*' \
  --gtest_brief=1
git status --short tests/reference_images
