#!/usr/bin/env bash
# Retakes the pictures of docs/ from the game as it is built: the README's picture, the field and
# the shop at every window shape, the reward card, the booster panel with five boosters, the
# bottom bar in the three languages, the number notation setting, the statistics panel and the
# saves dialog with its import question in English and Chinese. Each starts from a fresh farm
# (farm_data.py) and a script run in a window under Xvfb. Needs xvfb-run and python3-pil (the
# bottom-bar crops).
#   scripts/screenshots/take.sh [PROGRAM]    (default build/dev/pasture)
set -euo pipefail
cd "$(dirname "$0")/../.."
program=$(realpath "${1:-build/dev/pasture}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=docs/screenshots
mkdir -p "$shots"

# A farm past level 5 greets the player with the day's sign-in; most pictures close it first.
close_sign_in='tap Canvas/Dialogs/SignInDialog/Content/Close
wait 1'
field='wait 2'
shop='tap Canvas/BottomBg/BottomBar/ShopBtn
wait 1'

# shot NAME OUTPUT "FARM OPTIONS" "SCRIPT LINES"
shot() {
  local name=$1 output=$2 options=$3 lines=$4
  python3 scripts/screenshots/farm_data.py "$work/$name" $options
  printf 'wait 1\n%s\nscreenshot %s\n' "$lines" "$output" > "$work/$name.txt"
  if ! xvfb-run -a -s "-screen 0 1600x1400x24" "$program" --script "$work/$name.txt" --data-dir "$work/$name" \
      > "$work/$name.log" 2>&1; then
    cat "$work/$name.log" >&2
    exit 1
  fi
  echo "$output"
}

shot readme docs/screenshot.png "" "$close_sign_in
$field"

for shape in 9x16:540x960 9x19.5:540x1170 9x21:540x1260 3x4:720x960; do
  name=${shape%%:*} size=${shape#*:}
  options="--width ${size%x*} --height ${size#*x}"
  shot "field-$name" "$shots/shape-$name-field.png" "$options" "$close_sign_in
$field"
  shot "shop-$name" "$shots/shape-$name-shop.png" "$options" "$close_sign_in
$shop"
done

shot reward "$shots/reward-card.png" "" 'tap Canvas/Dialogs/SignInDialog/Content/Content/SignInContent/Day0
wait 1.5'
shot boosters "$shots/boosters-five-running.png" "--boosters" "$close_sign_in
tap Canvas/BottomBg/BottomBar/BoosterBtn
wait 1"

# The settings with scientific notation chosen: the HUD behind the dialog follows it.
for language in 0:english 1:chinese; do
  shot "notation-${language#*:}" "$shots/settings-notation-${language#*:}.png" "--language ${language%%:*}" "$close_sign_in
tap Canvas/TopBg/SettingBtn
wait 1
tap Canvas/Dialogs/SettingDialog/Content/Notation/Right
wait 0.5"
done

# The saves dialog with the farm's start backup listed, and the question before a pasted code
# opens (the farm's own code, copied just before).
for language in 0:english 1:chinese; do
  saves="$close_sign_in
tap Canvas/TopBg/SettingBtn
wait 1
tap Canvas/Dialogs/SettingDialog/Content/Features/Backups
wait 1
tap Canvas/Dialogs/BackupDialog/Content/Copy
wait 0.5"
  shot "saves-${language#*:}" "$shots/backup-list-${language#*:}.png" "--language ${language%%:*}" "$saves"
  shot "import-${language#*:}" "$shots/backup-import-${language#*:}.png" "--language ${language%%:*}" "$saves
tap Canvas/Dialogs/BackupDialog/Content/Paste
wait 1"
done

# The bottom bar alone, cut from the field in each language.
for language in 0:english 1:chinese 2:chinese-taiwan; do
  shot "bar-${language#*:}" "$work/bar-${language#*:}.png" "--language ${language%%:*}" "$close_sign_in
$field" > /dev/null
  /usr/bin/python3 - "$work/bar-${language#*:}.png" "$shots/bottom-bar-${language#*:}.png" <<'PY'
import sys
from PIL import Image
frame = Image.open(sys.argv[1])
frame.crop((0, frame.height - 110, frame.width, frame.height)).save(sys.argv[2], optimize=True)
PY
  echo "$shots/bottom-bar-${language#*:}.png"
done

# The statistics panel after a hundred minutes of play, played headless with the clock moved on a
# minute for each minute of game time, then shown in the window: the income chart in English,
# the gold chart in Chinese.
play="$work/statistics-play.txt"
{ printf 'wait 1\n%s\n' "$close_sign_in"; for _ in $(seq 100); do printf 'wait 60\nwall +59\n'; done; } > "$play"
for choice in 0:english:Income 1:chinese:Gold; do
  IFS=: read -r language name series <<< "$choice"
  folder="$work/statistics-$name"
  python3 scripts/screenshots/farm_data.py "$folder" --language "$language"
  "$program" --headless --script "$play" --data-dir "$folder" > "$work/statistics-$name-play.log" 2>&1 ||
    { cat "$work/statistics-$name-play.log" >&2; exit 1; }
  printf '%s\n' "wait 1" "$close_sign_in" "tap Canvas/TopBg/SettingBtn" "wait 1" \
    "tap Canvas/Dialogs/SettingDialog/Content/Features/Statistics" "wait 1" \
    "tap Canvas/Dialogs/StatsDialog/Content/Chart/$series" "wait 0.5" \
    "screenshot $shots/statistics-$name.png" > "$work/statistics-$name.txt"
  xvfb-run -a -s "-screen 0 1600x1400x24" "$program" --script "$work/statistics-$name.txt" --data-dir "$folder" \
    > "$work/statistics-$name.log" 2>&1 || { cat "$work/statistics-$name.log" >&2; exit 1; }
  echo "$shots/statistics-$name.png"
done
