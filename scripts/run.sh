#!/usr/bin/env bash
# Builds the notebook, lays out its program folder at app/ (outside the build
# tree), makes an empty notebook there if none exists, and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DNOTEBOOK_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target notebook make_notebook

app="$top/app"
mkdir -p "$app"/{data,datab,config,skin/s,ico}
install -m 755 build/src/app/notebook "$app/notebook.new" && mv -f "$app/notebook.new" "$app/notebook"
for skin in resources/skin/*.she; do
  [ -e "$skin" ] && install -m 644 "$skin" "$app/skin/"
done
install -m 644 build/src/app/help.html "$app/help.html"   # 使用帮助 in the about box opens it
for pic in resources/ico/*; do
  [ -e "$pic" ] && [ ! -e "$app/ico/$(basename "$pic")" ] && install -m 644 "$pic" "$app/ico/"
done
if [ ! -e "$app/data/data.mdb" ]; then
  key_args=()
  [ -f "$app/config/config.ini" ] && key_args=(--key-from-ini "$app/config/config.ini")
  build/src/build_tools/make_notebook "${key_args[@]}" "$app/data/data.mdb"
  echo "Made an empty notebook: $app/data/data.mdb"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is set; starting the notebook on a virtual display (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$app/notebook"
fi
exec "$app/notebook"
