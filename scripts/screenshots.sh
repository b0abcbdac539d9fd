#!/usr/bin/env bash
# Takes the README's screenshots: the real program on a virtual display, with a
# small sample notebook, in each built-in skin with effects off and on, and the
# main window at a few sizes. Needs the program folder from scripts/run.sh
# (app/); works on a copy, so the user's notes and settings are not touched.
# NOTEBOOK_APP (program folder), NOTEBOOK_BUILD (build folder) and
# SCREENSHOT_DISPLAY (a free X display number) change the defaults.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
out="$top/docs/screenshots"
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill "${xvfb:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT

cp -r "${NOTEBOOK_APP:-app}/." "$work/app"
rm -f "$work/app/data/data.mdb" "$work/app/config/config.ini"
"${NOTEBOOK_BUILD:-build}/src/store/make_notebook" "$work/app/data/data.mdb" >/dev/null
sqlcipher "$work/app/data/data.mdb" <<'SQL'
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

display=${SCREENSHOT_DISPLAY:-:97}
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1

ini() {  # section key value... written as the program's settings file (GBK, CRLF)
  printf '[FWJL]\r\nFL=日记\r\nWZ=日记1\r\nZB=6\r\n[PFSZ]\r\nPF=%s\r\nTX=%s\r\n[KNSZ]\r\nBKBC=1\r\n[BKKG]\r\nKD=%s\r\nGD=%s\r\n' "$@" \
    | iconv -f utf-8 -t gbk > "$work/app/config/config.ini"
}
shot() {  # name
  DISPLAY=$display "$work/app/notebook" >/dev/null 2>&1 &
  local pid=$!
  sleep 3
  local id
  id=$(DISPLAY=$display xdotool search --name '砚舟记事本' | head -1)
  DISPLAY=$display import -window "$id" "$out/$1.png"
  kill "$pid"; wait "$pid" 2>/dev/null || true
}

for n in 1 2 3 4 5; do
  ini "$n" 0 760 569; shot "skin-$n"
  ini "$n" 1 760 569; shot "skin-$n-effects"
done
ini 1 0 1280 800; shot "size-large"
ini 1 0 520 380; shot "size-small"
cp "$out/skin-1.png" "$out/main-window.png"
echo "screenshots in $out"
