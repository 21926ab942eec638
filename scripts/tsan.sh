#!/usr/bin/env bash
# Builds the tests under ThreadSanitizer and runs those that cross threads (the ad network's
# events, the audio worker, analytics, the save file's writer thread).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTSAN=ON -DROLLMERGE_BENCH=OFF
cmake --build build-tsan -j"$(nproc)" --target rollmerge_tests
build-tsan/rollmerge_tests --gtest_filter='*Ads*:*AdNetwork*:*Analytics*:KsData*:*Mixer*:*Audio*:Save_PersistData.*:*SaveScheduler*:*Year2038*:HubFixture.*Save*:Preferences_File.Background*'
