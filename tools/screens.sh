#!/usr/bin/env bash
# The README's screenshots, at 9:16 (docs/screens) and at 9:20 (docs/screens/9x20, a
# 1080 x 2400 phone), from the scenario runner's `shot`. Needs a debug build.
#   bash tools/screens.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
runner=build/debug/pitchlife-script
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="main offers training shop matchday lowenergy table review stats match_kickoff match match_fulltime results consent earn_energy video settings consent_again how_to_play"
for shape in 1080x1920:docs/screens 1080x2400:docs/screens/9x20; do
  window=${shape%%:*}
  out=${shape#*:}
  mkdir -p "$out"
  run() { # SCENARIO [RUNNER OPTIONS]
    local scn=$1
    shift
    rm -rf "$work/data"
    "$runner" --window "$window" --data-dir "$work/data" --seed 1 --shots "$work/$window" "$@" "$scn" >/dev/null
  }
  run tests/scenarios/readme_screens.scn --consent yes
  run tests/scenarios/consent_yes.scn
  run tests/scenarios/energy_video.scn --consent yes
  run tests/scenarios/consent_settings.scn
  # The statistics and the review after a whole first season played: the season scenario with
  # two shots put in, the statistics before the review and the review itself.
  awk '{ print }
       /^state$/ && !done { print "tap MainScreen/showStatScreen"; print "shot stats"; print "back"; done = 1 }
       /^visible EndOfSeasonScreen\/advance$/ { print "shot review" }' \
    tests/scenarios/season.scn >"$work/season_shots.scn"
  run "$work/season_shots.scn" --consent yes --ads none
  for s in $shots; do
    cp "$work/$window/$s.png" "$out/$s.png"
  done
done
echo "screens written to docs/screens and docs/screens/9x20"
