#!/usr/bin/env bash
# Takes every picture the README shows: the real program on a virtual display
# with a window manager (openbox) and a compositor (xcompmgr, for the
# translucent window), on a small sample notebook. The main window in each
# built-in skin with effects off and on and at a few sizes, then each window
# opened as a user opens it (menus, toolbar, shortcuts). Needs the program
# folder from scripts/run.sh (app/); works on a copy, so the user's notes and
# settings are not touched.
# NOTEBOOK_APP (program folder), NOTEBOOK_BUILD (build folder),
# SCREENSHOT_DISPLAY (a free X display number) and SCREENSHOT_OUT (where the
# pictures go) change the defaults.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
out="${SCREENSHOT_OUT:-$top/docs/screenshots}"
mkdir -p "$out"
work=$(mktemp -d)
app="$work/app"
display=${SCREENSHOT_DISPLAY:-:97}
export DISPLAY=$display
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb openbox xcompmgr xdotool import convert sqlcipher iconv; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing (bash scripts/install-deps.sh)" >&2; exit 1; }
done

cp -r "${NOTEBOOK_APP:-app}/." "$app"
rm -f "$app/data/data.mdb" "$app/config/config.ini"
make_notebook="${NOTEBOOK_BUILD:-build}/src/build_tools/make_notebook"

sample_notebook() {  # path: the sample notebook, three catalogs and a formatted note
  "$make_notebook" "$1" >/dev/null
  sqlcipher "$1" <<'SQL'
PRAGMA key='torvek5381..';
insert into 目录管理 (目录位置, 目录名称) values ('1','日记');
insert into 目录管理 (目录位置, 目录名称) values ('2','工作');
insert into 目录管理 (目录位置, 目录名称) values ('3','读书笔记');
insert into 文章管理 (文章所属, 文章位置, 文章内容, 文章标题, 建立时间, 修改时间) values ('日记','1',
 '{\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \''cb\''ce\''cc\''e5;}}{\colortbl ;\red200\green30\blue30;\red20\green90\blue160;}\f0\fs32\b \''bd\''f1\''cc\''ec\''cc\''ec\''c6\''f8\''c7\''e7\''c0\''ca\b0\fs20\par\par \''d4\''e7\''c9\''cf\''c6\''df\''b5\''e3\''c6\''f0\''b4\''b2\''a3\''ac\''c8\''a5\''b9\''ab\''d4\''b0\''c5\''dc\''b2\''bd\''a1\''a3\par \cf1\b \''bc\''c7\''d7\''a1\''a3\''ba\b0\cf0  \cf2\ul \''cf\''c2\''ce\''e7\''c8\''fd\''b5\''e3\''bf\''aa\''bb\''e1\ulnone\cf0\par}',
 '日记1','2026-12-01 08:00:00','2026-12-01 08:00:00');
insert into 文章管理 (文章所属, 文章位置, 文章内容, 文章标题, 建立时间, 修改时间) values ('日记','2',NULL,'日记2','2026-12-02 08:00:00','2026-12-02 08:00:00');
insert into 文章管理 (文章所属, 文章位置, 文章内容, 文章标题, 建立时间, 修改时间) values ('日记','3',NULL,'周末计划','2026-12-03 08:00:00','2026-12-03 08:00:00');
insert into 文章管理 (文章所属, 文章位置, 文章内容, 文章标题, 建立时间, 修改时间) values ('工作','1',NULL,'会议纪要','2026-12-03 08:00:00','2026-12-03 08:00:00');
SQL
}
sample_notebook "$work/sample.mdb"

Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
pids+=($!)
sleep 1
# A soft background, so that a translucent window shows what lies behind it.
convert -size 1280x800 gradient:'#4f7fb0'-'#e2c866' "$work/background.png"
display -window root "$work/background.png" >/dev/null 2>&1 || true
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

settings() {  # skin effects width height [transparency] [floating]: the settings file (GBK, CRLF)
  local look="" switches=""
  [ -n "${5:-}" ] && look="TM=$5\r\n"
  [ -n "${6:-}" ] && switches="PFTB=$6\r\n"
  printf "[FWJL]\r\nFL=日记\r\nWZ=日记1\r\nZB=6\r\n[PFSZ]\r\nPF=%s\r\nTX=%s\r\n${look}[KNSZ]\r\nBKBC=1\r\n${switches}[BKKG]\r\nKD=%s\r\nGD=%s\r\n" \
    "$1" "$2" "$3" "$4" | iconv -f utf-8 -t gbk > "$app/config/config.ini"
}
fresh_notebook() { cp "$work/sample.mdb" "$app/data/data.mdb"; }

main=""   # the main window's id while the program runs
program=""
start() {  # starts the program in its folder and waits for its main window
  (cd "$app" && exec ./notebook >/dev/null 2>&1) &
  program=$!
  main=$(xdotool search --sync --name '砚舟记事本' | head -1)
  sleep 2
}
stop() {
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  program=""
  sleep 0.5
}
# A window's place and size with the frame the window manager put around it.
frame_box() {  # id -> "x y width height"
  local ax ay aw ah l=0 r=0 t=0 b=0 extents
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "ax=" $4} /Absolute upper-left Y/ {print "ay=" $4}
                                   /Width:/ {print "aw=" $2} /Height:/ {print "ah=" $2}')"
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null || true)
  if [[ $extents == *=* ]]; then read -r l r t b <<< "$(echo "${extents#*= }" | tr -d ,)"; fi
  echo "$((ax - l)) $((ay - t)) $((aw + l + r)) $((ah + t + b))"
}
# The part of the screen that holds these windows with their frames, as a
# user sees it (a dialog over the main window, a translucent window).
grab() {  # name id...
  sleep "${settle:-1}"
  local x0=100000 y0=100000 x1=0 y1=0 x y w h
  for id in "${@:2}"; do
    read -r x y w h <<< "$(frame_box "$id")"
    ((x < x0)) && x0=$x
    ((y < y0)) && y0=$y
    ((x + w > x1)) && x1=$((x + w))
    ((y + h > y1)) && y1=$((y + h))
  done
  ((x0 < 0)) && x0=0
  ((y0 < 0)) && y0=0
  import -window root -crop "$((x1 - x0))x$((y1 - y0))+${x0}+${y0}" +repage "$out/$1.png"
}
grab_main() { grab "$1" "$main"; }
grab_active() { grab "$1" "$(xdotool getactivewindow)"; }
grab_over_main() { grab "$1" "$main" "$(xdotool getactivewindow)"; }
# Closes the windows in front of the main window (a dialog, and a message
# box over it) by their close boxes.
close_active() {
  for _ in 1 2 3; do
    [ "$(xdotool getactivewindow)" = "$main" ] && break
    xdotool key alt+F4
    sleep 0.5
  done
}
# Types text into the window in front, after it has settled.
type_text() { sleep 0.5; xdotool type --delay 200 "$1"; sleep 0.3; }
# Runs the item-th item (0: the first) of the n-th menu of the menu bar (0:
# 文件相关), then the keys given (Return by default). The first menu is
# clicked, the others reached with Right, as a keyboard user does; a menu
# reached so opens with its first item active. On 皮肤设置 (3), whose first
# item is a submenu, Right opens that submenu: one more Right passes it.
menu() {  # n item [keys...]
  local n=$1 item=$2 rights=$1
  shift 2
  ((n > 3)) && rights=$((n + 1))
  xdotool mousemove --window "$main" 30 10 click 1
  sleep 0.4
  ((n == 0)) && xdotool key Down
  for ((i = 0; i < rights; i++)); do xdotool key Right; sleep 0.15; done
  for ((i = 0; i < item; i++)); do xdotool key Down; sleep 0.1; done
  (($# == 0)) && set -- Return
  for k in "$@"; do xdotool key "$k"; sleep 0.2; done
  sleep 0.8
}

# The main window: every skin with its effects off and on, two sizes.
fresh_notebook
for n in 1 2 3 4 5; do
  settings "$n" 0 760 569; start; grab_main "skin-$n"; stop
  settings "$n" 1 760 569; start; grab_main "skin-$n-effects"; stop
done
settings 1 0 1280 800; start; grab_main "size-large"; stop
settings 1 0 520 380; start; grab_main "size-small"; stop
cp "$out/skin-1.png" "$out/main-window.png"
cp "$out/skin-2.png" "$out/formatting.png"

# The windows, opened from the menus (文件相关 编辑相关 文本设置 皮肤设置 记录查找
# 目录设置 常规设置 功能设置 其他相关 数据设置 关于 are menus 0 to 10).
settings 1 0 760 569
start
xdotool key ctrl+f; type_text '跑步'; xdotool key Return
grab_over_main "find-dialog"; close_active
menu 6 0; grab_active "format-settings"; close_active
menu 2 0; grab_active "font-dialog"; close_active
menu 2 1; grab_active "colour-dialog"; close_active
menu 4 0; type_text '日记'; xdotool key Return; grab_active "record-search"; close_active
menu 7 0; grab_active "settings-dialog"; close_active
menu 10 0; grab_active "about-box"; close_active
menu 9 0; grab_active "backup-window"; close_active
xdotool key ctrl+o; sleep 1; grab_active "open-file-dialog"; close_active
# The custom size window: the last item (自定) of the toolbar's size menu.
xdotool mousemove --window "$main" 544 46 click 1; sleep 0.4; xdotool key Up Return; sleep 0.8
grab_active "custom-size"; close_active
stop

settings 3 0 760 569; start; menu 6 0; grab_active "format-settings-skin-3"; close_active; stop
settings 4 0 760 569; start; menu 9 0; grab_active "backup-window-skin-4"; close_active; stop

# Translucency: the main window over a striped backdrop, with the
# transparency window (皮肤设置 > 皮肤透明 > 透明设置) in front. The compositor
# runs in -c mode (it draws every window itself, so a window's opacity shows)
# and starts before the window maps; it paints no root background, so the
# backdrop is a window of its own behind the program. The picture is taken
# once the menus have closed and the compositor has drawn the screen again,
# with a margin of backdrop around the windows.
convert -size 1280x800 gradient:'#4f7fb0'-'#e2c866' -fill '#8a2d2d' \
  -draw "rectangle 0,250 1280,290" -draw "rectangle 0,450 1280,490" -draw "rectangle 0,650 1280,690" \
  -fill '#203050' -pointsize 64 -annotate +60+200 'desktop behind the window' "$work/backdrop.png"
display -title backdrop -geometry 1280x800+0+0 "$work/backdrop.png" &
backdrop=$!
pids+=($backdrop)
xdotool search --sync --name '^backdrop$' >/dev/null
xcompmgr -c >/dev/null 2>&1 &
compositor=$!
pids+=($compositor)
sleep 1
settings 2 0 760 569 60
start
menu 3 1 Right Return
transparency=$(xdotool getactivewindow)
xdotool mousemove 5 790   # the pointer away from the windows
sleep 1.5
read -r mx my mw mh <<< "$(frame_box "$main")"
read -r tx ty tw th <<< "$(frame_box "$transparency")"
x0=$((mx < tx ? mx : tx)); y0=$((my < ty ? my : ty))
x1=$((mx + mw > tx + tw ? mx + mw : tx + tw)); y1=$((my + mh > ty + th ? my + mh : ty + th))
margin=40
x0=$((x0 > margin ? x0 - margin : 0)); y0=$((y0 > margin ? y0 - margin : 0))
x1=$((x1 + margin < 1280 ? x1 + margin : 1280)); y1=$((y1 + margin < 800 ? y1 + margin : 800))
import -window root -crop "$((x1 - x0))x$((y1 - y0))+${x0}+${y0}" +repage "$out/transparency.png"
close_active
stop
kill "$compositor" "$backdrop" 2>/dev/null || true
wait "$compositor" "$backdrop" 2>/dev/null || true

# The floating icon near the top right corner of the screen: the program's
# window that is not the main window.
settings 2 0 760 569 "" 1
start
for id in $(xdotool search --onlyvisible --pid "$program"); do
  [ "$id" != "$main" ] && grab "floating-icon" "$id" && break
done
stop

# The login window before the main window.
sqlcipher "$app/data/data.mdb" <<'SQL' >/dev/null
PRAGMA key='torvek5381..';
update 用户管理 set 开启登陆='真';
SQL
settings 2 0 760 569
"$app/notebook" >/dev/null 2>&1 &
program=$!
xdotool search --sync --name '软件登陆' >/dev/null
grab_active "login-dialog"
stop

# The first index build's progress window: a notebook with large notes and
# without its indexes, so the build takes long enough to be seen.
"$make_notebook" "$app/data/data.mdb.new" >/dev/null
mv -f "$app/data/data.mdb.new" "$app/data/data.mdb"
sqlcipher "$app/data/data.mdb" <<'SQL' >/dev/null
PRAGMA key='torvek5381..';
insert into 目录管理 (目录位置, 目录名称) values ('1','日记');
with recursive n(i) as (select 1 union all select i + 1 from n where i < 4000)
insert into 文章管理 (文章所属, 文章位置, 文章内容, 文章标题, 建立时间, 修改时间)
  select '日记', i, hex(randomblob(30000)), '日记' || i, '2026-12-01 08:00:00', '2026-12-01 08:00:00' from n;
drop index if exists 文章管理_所属_标题_位置;
drop index if exists 文章管理_标题_时间;
drop index if exists 目录管理_名称_位置;
SQL
settings 2 0 760 569
"$app/notebook" >/dev/null 2>&1 &
program=$!
progress=""
for _ in $(seq 1 200); do
  progress=$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | head -1 || true)
  [ -n "$progress" ] && break
  sleep 0.05
done
if [ -n "$progress" ]; then
  # The window draws between steps of the build: a picture every moment
  # while it shows, and the one with the most in it (the largest file) kept.
  shots="$out"
  out="$work/progress"
  mkdir -p "$out"
  for i in $(seq 10 50); do
    xwininfo -id "$progress" 2>/dev/null | grep -q IsViewable || break
    settle=0.2 grab "$i" "$progress" 2>/dev/null || true
  done
  out="$shots"
  best=$(ls -S "$work/progress"/*.png 2>/dev/null | head -1 || true)
  [ -n "$best" ] && cp "$best" "$out/index-progress.png"
else
  echo "screenshots: the index progress window did not show" >&2
fi
stop

echo "screenshots in $out"
