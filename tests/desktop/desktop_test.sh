#!/usr/bin/env bash
# KAPO on a real X server: Xvfb with the openbox window manager, keys and clicks through xdotool,
# the window manager's close through wmctrl, screenshots read back as pixels. Each case starts
# the program in a fresh folder of its own and ends it; every run must end with exit code 0.
#
#   desktop_test.sh KAPO SAMPLE-SETTINGS PROFILE-VALUE SAMPLES-DIR OUT-DIR [CASE...]
#
# Screenshots of every case go to OUT-DIR/<case>-<step>.png. Without Xvfb, openbox, xdotool,
# wmctrl, ImageMagick or xwininfo the test is skipped (exit 77), except under CI, where that
# fails the run.
set -uo pipefail

kapo=$(realpath "$1") sample_settings=$(realpath "$2") profile_value=$(realpath "$3")
samples=$(realpath "$4") out=$(realpath -m "$5")
shift 5
only=("$@")

for tool in Xvfb openbox xdotool wmctrl import convert xwininfo xprop; do
  if ! command -v "$tool" >/dev/null; then
    if [ "${CI:-}" = true ]; then
      echo "desktop_test: $tool is missing" >&2
      exit 1
    fi
    echo "desktop_test: no $tool here; skipped"
    exit 77
  fi
done

work=$(mktemp -d /tmp/kapo-desktop-XXXXXX)
mkdir -p "$out"
rm -f "$out"/*.png
xvfb_pid= wm_pid= kapo_pid= writer_pid=
cleanup() {
  local p
  for p in $writer_pid $kapo_pid $wm_pid $xvfb_pid; do kill "$p" 2>/dev/null || true; done
  for p in $writer_pid $kapo_pid $wm_pid $xvfb_pid; do
    for _ in $(seq 30); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$p" 2>/dev/null || true
  done
  [ -n "${KAPO_KEEP_TEST_FILES:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

# --- the X server and the window manager -------------------------------------------------------

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "desktop_test: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -1 "$work/display")
unset XAUTHORITY
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
echo "desktop_test: display $DISPLAY, screenshots in $out"

# --- results ------------------------------------------------------------------------------------

case_name= case_failed=0 failures=()
fail() {
  echo "  FAIL $case_name: $*"
  case_failed=1
}
shot() { import -window root "$out/$case_name-$1.png" 2>/dev/null || true; }

# --- windows ------------------------------------------------------------------------------------

# Visible windows whose title matches the pattern (an extended regular expression).
wins() { xdotool search --onlyvisible --name "$1" 2>/dev/null; }
count_wins() { wins "$1" | wc -l; }

# wait_win PATTERN [SECONDS]: prints the first window that matches.
wait_win() {
  local w i
  for i in $(seq $((${2:-5} * 20))); do
    w=$(wins "$1" | head -1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.05
  done
  return 1
}
wait_no_win() {
  for _ in $(seq $((${2:-5} * 20))); do
    [ -z "$(wins "$1")" ] && return 0
    sleep 0.05
  done
  return 1
}

# Sets GX GY GW GH to the window's inside on the screen.
geom() {
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/{print "GX="$4} /Absolute upper-left Y/{print "GY="$4}
                                   /Width:/{print "GW="$2} /Height:/{print "GH="$2}')"
}
activate() { timeout 5 xdotool windowactivate --sync "$1" >/dev/null 2>&1; sleep 0.2; }
keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
# click WINDOW X Y: per mille of the window's width and height.
click() {
  geom "$1"
  xdotool mousemove $((GX + GW * $2 / 1000)) $((GY + GH * $3 / 1000)) click 1
  sleep 0.3
}
# tool_button WINDOW N: the tool buttons are 24 pixels apart, left to right, below the main
# window's menu bar, at the top of a text window.
tool_button() {
  local y=12
  [ "$1" = "$main" ] && y=31
  geom "$1"
  xdotool mousemove $((GX + 11 + 24 * $2)) $((GY + y)) click 1
  sleep 0.3
}
# dismiss PATTERN [KEY]: answers every window of that title with the key (Escape).
dismiss() {
  local w
  for _ in 1 2 3 4 5; do
    w=$(wins "$1" | tail -1)
    [ -n "$w" ] || return 0
    activate "$w"
    keys "${2:-Escape}"
    wait_no_win "$1" 2 && return 0
  done
  return 1
}
wm_close() { wmctrl -i -c "$1"; sleep 0.5; }
# offers_close WINDOW: whether the window's Motif hints give the window manager a close function
# (openbox draws its close button whatever they say, so the hints are read, not its buttons).
offers_close() {
  local hints flags functions
  hints=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/.*= //p')
  [ -n "$hints" ] || return 0
  IFS=', ' read -r flags functions _ <<<"$hints"
  (( (flags & 1) == 0 || (functions & 0x21) != 0 ))
}

# region WINDOW X0 Y0 X1 Y1 FORMAT [OPERATIONS...]: ImageMagick's FORMAT of that part of the
# screen, corners in per mille of the window. %k counts the colours: one for an empty area, many
# for drawn text.
region() {
  geom "$1"
  import -window root "$work/screen.png" 2>/dev/null
  local crop="$((GW * ($4 - $2) / 1000))x$((GH * ($5 - $3) / 1000))+$((GX + GW * $2 / 1000))+$((GY + GH * $3 / 1000))"
  local format=$6
  shift 6
  convert "$work/screen.png" -crop "$crop" +repage "$@" -format "$format" info:
}
colours() { region "$@" '%k'; }
# ink WINDOW X0 Y0 X1 Y1: how many pixels of that part are dark (text, not the background).
ink() { region "$@" '%[fx:int(mean*w*h+0.5)]' -colorspace Gray -threshold 40% -negate; }
picture() { region "$@" '%#'; }
# until_drawn WINDOW X0 Y0 X1 Y1: waits until that part shows more than a few colours.
until_drawn() {
  for _ in $(seq 30); do
    [ "$(colours "$@")" -gt 4 ] && return 0
    sleep 0.1
  done
  return 1
}

# --- the program --------------------------------------------------------------------------------

dir=
main= msgw= reply=

# start [fresh]: KAPO in a folder of its own. Without "fresh" the folder has the printer font
# stored, the sample folder as download folder and NIFTY as the chosen service.
start() {
  dir=$work/$case_name
  rm -rf "$dir"
  mkdir -p "$dir/samples"
  cp "$samples"/*.log "$dir/samples/"
  if [ "${1:-}" != fresh ]; then
    [ -f "$work/ZUMBARO.INI" ] && cp "$work/ZUMBARO.INI" "$dir/"
    (cd "$dir" && "$sample_settings" samples/ log && "$profile_value" KAPO.INI PMKAP BBSNAME NIFTY)
    touch -d @0 "$dir/KAPO.INI"
  fi
  # A home of its own, which the program must leave as it found it, and no runtime directory
  # named, as in a bare session.
  mkdir -p "$work/home"
  (cd "$dir" && HOME=$work/home QT_QPA_PLATFORM=xcb exec env -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME "$kapo") \
    >"$dir/kapo.log" 2>&1 &
  kapo_pid=$!
  [ "${1:-}" = fresh ] && return 0
  main_window
}

# Finds the three windows once the program is up; answers the printer font question if asked.
main_window() {
  local w
  for _ in $(seq 100); do
    w=$(wins '^フォントの選択$' | head -1)
    if [ -n "$w" ]; then activate "$w"; keys Return; fi
    main=$(wins '^KAPO(:Main.*)?$' | head -1)
    [ -n "$main" ] && break
    sleep 0.1
  done
  [ -n "$main" ] || { fail "the main window did not appear"; return 1; }
  msgw=$(wait_win '^KAPO( : Message|.*\.log)$' 3 | head -1)
  reply=$(wait_win '^KAPO( : Reply|.*\.TXT)$' 3 | head -1)
  [ -f "$dir/ZUMBARO.INI" ] && [ ! -f "$work/ZUMBARO.INI" ] && cp "$dir/ZUMBARO.INI" "$work/"
  return 0
}

# open_log NAME: F5, the name typed into the Open dialog, the service dialog's OK clicked.
open_log() {
  local w
  activate "$main"
  keys F5
  w=$(wait_win '^開く$') || { fail "F5 showed no Open dialog"; return 1; }
  xdotool type --delay 10 "$1"
  keys Return
  ok_service || return 1
  wait_split "$1"
}
ok_service() {
  local w
  w=$(wait_win '^ＢＢＳの選択$' 10) || { fail "no service dialog"; shot no-service-dialog; return 1; }
  click "$w" 820 110
}
wait_split() {
  local t
  for _ in $(seq 100); do
    t=$(xdotool getwindowname "$main" 2>/dev/null)
    [[ $t == KAPO:Main*${1##*/} ]] && { sleep 0.3; return 0; }
    alive || return 1
    sleep 0.1
  done
  fail "the log $1 was not split"
  return 1
}
alive() { kill -0 "$kapo_pid" 2>/dev/null; }

# Ends the program with F3 in the main window, closing what is in its way, and checks that it
# ended with exit code 0 and wrote its settings.
finish() {
  local rc i w
  for i in 1 2 3 4; do
    alive || break
    if [ "$i" -gt 1 ]; then
      # Whatever dialog is still open gets an Escape.
      for w in $(wins .); do
        [ "$w" = "$main" ] || [ "$w" = "$msgw" ] || [ "$w" = "$reply" ] || { activate "$w"; keys Escape; }
      done
    fi
    if [ -n "$main" ]; then activate "$main"; keys F3; fi
    for _ in $(seq 40); do alive || break; sleep 0.1; done
  done
  if alive; then
    fail "the program did not end"
    shot not-ended
    kill -9 "$kapo_pid"
  fi
  wait "$kapo_pid"
  rc=$?
  kapo_pid=
  [ "$rc" -eq 0 ] || fail "exit code $rc ($(grep -m1 -iE 'abort|double free|segmentation|error' "$dir/kapo.log" || echo 'no message'))"
  if [ ! -f "$dir/KAPO.INI" ] || [ "$(stat -c %Y "$dir/KAPO.INI")" -eq 0 ]; then
    fail "KAPO.INI was not written"
  fi
  [ -z "$(ls -A "$work/home")" ] || fail "the program wrote into its home: $(cd "$work/home" && find . -mindepth 1 | head -5)"
  ! grep -q 'XDG_RUNTIME_DIR' "$dir/kapo.log" || fail "the start warned about the runtime directory"
}

# The title list of the main window and the text area of a text window (per mille).
list_area=(40 260 960 840)
text_area=(40 280 880 840)

# --- cases --------------------------------------------------------------------------------------

# A new user's first start: the printer font asked over the splash window, then F5, the sample
# log typed in, its service chosen by clicking the row "NIFTY" in the service dialog.
case_first_open() {
  start fresh
  local w
  w=$(wait_win '^フォントの選択$' 15) || { fail "no printer font question at the first start"; return; }
  shot font-question
  main_window || return
  activate "$main"
  keys F5
  w=$(wait_win '^開く$') || { fail "F5 showed no Open dialog"; return; }
  xdotool type --delay 10 samples/nifty-forum.log
  keys Return
  w=$(wait_win '^ＢＢＳの選択$' 10) || { fail "no service dialog"; return; }
  until_drawn "$w" 70 190 540 620 || fail "the service dialog's list shows no names"
  shot service-dialog
  # The first row, "NIFTY", clicked: most of it takes the selection's colour.
  click "$w" 170 210
  local selected
  selected=$(region "$w" 70 185 480 240 '%[fx:mean]' -fuzz 10% -fill black +opaque '#308CC6' -fill white -opaque '#308CC6')
  awk "BEGIN { exit !($selected > 0.5) }" || fail "clicking the row NIFTY highlighted nothing"
  shot service-clicked
  click "$w" 820 110
  wait_split nifty-forum.log || return
  until_drawn "$main" "${list_area[@]}" || fail "the title list shows no titles"
  xdotool windowmove "$main" 0 30; xdotool windowmove "$msgw" 500 30; xdotool windowmove "$reply" 0 470
  sleep 0.5
  activate "$msgw"
  until_drawn "$msgw" "${text_area[@]}" || fail "the message window shows no message"
  shot three-windows
  finish
  local name
  name=$("$profile_value" "$dir/KAPO.INI" PMKAP BBSNAME)
  [ "$name" = NIFTY ] || fail "BBSNAME is \"$name\", not NIFTY"
}

# Keys typed into a modal dialog reach no window behind it.
case_modal_keys() {
  start || return
  open_log nifty-forum.log || return
  local w before
  # F5 in the Open dialog opens no second one.
  activate "$main"
  keys F5
  w=$(wait_win '^開く$') || { fail "F5 showed no Open dialog"; return; }
  keys F5
  sleep 0.5
  shot open-f5
  [ "$(count_wins '^開く$')" -eq 1 ] || fail "F5 in the Open dialog opened another Open dialog"
  dismiss '^開く$'
  # Alt+N and Alt+P in the message window's Save dialog leave the message as it is.
  activate "$msgw"
  keys alt+n
  before=$(picture "$msgw" "${text_area[@]}")
  for k in alt+n alt+p; do
    activate "$msgw"
    tool_button "$msgw" 0
    w=$(wait_win '^ファイルへ保存$') || { fail "no Save dialog from the message window"; return; }
    keys "$k"
    shot "save-$k"
    dismiss '^ファイルへ保存$'
    activate "$msgw"
    [ "$(picture "$msgw" "${text_area[@]}")" = "$before" ] || fail "$k in the Save dialog changed the message"
    before=$(picture "$msgw" "${text_area[@]}")
  done
  # Alt+P in the box "no message before this one" stacks no second box.
  activate "$msgw"
  keys alt+p
  keys alt+p
  w=$(wait_win '^DIrovoro－v－$') || { fail "Alt+P at the first message showed no box"; return; }
  keys alt+p
  sleep 0.5
  shot box-alt-p
  [ "$(count_wins '^DIrovoro－v－$')" -eq 1 ] || fail "Alt+P in the box stacked another box"
  dismiss '^DIrovoro－v－$' Return
  # Alt+N, as for "いいえ(N)", in the question that saving over a file asks leaves the message.
  activate "$msgw"
  before=$(picture "$msgw" "${text_area[@]}")
  : >"$dir/exists.txt"
  tool_button "$msgw" 0
  w=$(wait_win '^ファイルへ保存$') || { fail "no Save dialog from the message window"; return; }
  xdotool type --delay 10 "$dir/exists.txt"
  keys Return
  wait_win '^DIrovoro－v－$' 5 >/dev/null
  shot question-alt-n
  keys alt+n
  dismiss '^DIrovoro－v－$'
  dismiss '^ファイルへ保存$'
  activate "$msgw"
  [ "$(picture "$msgw" "${text_area[@]}")" = "$before" ] || fail "Alt+N in the question moved to the next message"
  finish
}

# F3 in each kind of dialog, and the main window's Exit button with a Save dialog open: the
# program ends (now or once the dialog is closed) with exit code 0.
f3_case() {
  local opener=$1 title=$2 w
  start || return
  open_log nifty-forum.log || return
  case $opener in
    open) activate "$main"; keys F5 ;;
    save | exit-button) activate "$msgw"; tool_button "$msgw" 0 ;;
    font) activate "$main"; tool_button "$main" 4 ;;
  esac
  w=$(wait_win "$title") || { fail "no dialog $title"; return; }
  if [ "$opener" = exit-button ]; then
    xdotool windowmove "$w" 600 500
    sleep 0.3
    tool_button "$main" 2
  else
    keys F3
  fi
  sleep 1
  shot after
  finish
}
case_f3_open() { f3_case open '^開く$'; }
case_f3_save() { f3_case save '^ファイルへ保存$'; }
case_f3_font() { f3_case font '^フォントの選択$'; }
case_exit_button_save() { f3_case exit-button '^ファイルへ保存$'; }

# The window manager's close on the progress dialog "ファイルを開く" while a log is read and while
# it is split: a log large enough that each lasts a moment, the dialog closed as soon as it shows.
progress_case() {
  start || return
  local i w
  if [ ! -f "$work/large.log" ]; then
    for i in $(seq 2000); do cat "$samples/nifty-forum.log"; done >"$work/part.log"
    for i in $(seq 20); do cat "$work/part.log"; done >"$work/large.log"
    rm "$work/part.log"
  fi
  ln -s "$work/large.log" "$dir/samples/large.log"
  activate "$main"
  keys F5
  wait_win '^開く$' >/dev/null || { fail "F5 showed no Open dialog"; return; }
  xdotool type --delay 10 large.log
  xdotool key Return
  if [ "$1" = split ]; then
    w=$(wait_win '^ＢＢＳの選択$' 20) || { fail "no service dialog"; return; }
    geom "$w"
    xdotool mousemove $((GX + GW * 820 / 1000)) $((GY + GH * 110 / 1000)) click 1
  fi
  w=
  for i in $(seq 300); do
    w=$(wins '^ファイルを開く$' | head -1)
    [ -n "$w" ] && break
  done
  [ -n "$w" ] || { fail "the $1 ended before its progress dialog could be closed"; return; }
  offers_close "$w" && fail "the progress dialog offers the window manager a close button"
  wmctrl -i -c "$w"
  shot "wm-close-progress-$1"
  sleep 0.5
  alive || return
  if [ "$1" = load ]; then ok_service || return; fi
  wait_split large.log
}
case_wm_close_load() { progress_case load; }
case_wm_close_split() { progress_case split; }

# The information window: the window manager's close leaves it to be shown again from its tool
# button.
case_wm_close_info() {
  start || return
  open_log nifty-forum.log || return
  activate "$main"
  tool_button "$main" 5
  local w
  w=$(wait_win '^PMKAP:メッセージ情報$') || { fail "the tool button showed no information window"; return; }
  offers_close "$w" && fail "the information window offers the window manager a close button"
  wm_close "$w"
  shot wm-close-info
  if [ -n "$(wins '^PMKAP:メッセージ情報$')" ]; then
    activate "$main"; tool_button "$main" 5
    wait_no_win '^PMKAP:メッセージ情報$' 5 || fail "the tool button did not hide the information window"
  fi
  activate "$main"
  tool_button "$main" 5
  wait_win '^PMKAP:メッセージ情報$' 5 >/dev/null || fail "the information window did not come back from its tool button"
  shot info-again
  finish
}

# The message and reply windows have no system menu: the window manager's close is refused and
# they offer it no close button.
case_wm_close_text_windows() {
  start || return
  open_log nifty-forum.log || return
  local w
  xdotool windowmove "$main" 0 30; xdotool windowmove "$msgw" 500 30; xdotool windowmove "$reply" 0 470
  sleep 0.5
  shot three-windows-split-log
  for w in "$msgw" "$reply"; do
    offers_close "$w" && fail "$(xdotool getwindowname "$w") offers the window manager a close button"
    wm_close "$w"
    xwininfo -id "$w" 2>/dev/null | grep -q IsViewable || fail "the window manager closed $(xdotool getwindowname "$w")"
  done
  shot wm-close-text-windows
  finish
}

# The window manager's close on every dialog: a dialog with a system menu takes it as that menu's
# Close and ends, one without refuses it; either way the program goes on. Each row: name, the
# window that opens it, the keys or tool button, its title, what the close does ("-": the
# toolkit's own dialogs and boxes, either).
dialogs=(
  "open main F5 ^開く$ -"
  "save message button:0 ^ファイルへ保存$ -"
  "service main alt+o,b ^ＢＢＳの選択$ stays"
  "font main button:4 ^フォントの選択$ -"
  "product main button:8 ^製品情報$ ends"
  "no-previous-box message alt+p ^DIrovoro－v－$ -"
  "header-select message alt+c ^ヘッダの選択$ ends"
  "print-margins main alt+f,p,@KAPO-印刷,alt+o,m ^余白の設定$ ends"
)
case_wm_close_dialogs() {
  start || return
  open_log nifty-forum.log || return
  local row name owner how title closes w k
  for row in "${dialogs[@]}"; do
    read -r name owner how title closes <<<"$row"
    alive || break
    case $owner in main) w=$main ;; message) w=$msgw ;; esac
    activate "$w"
    if [[ $how == button:* ]]; then
      tool_button "$w" "${how#button:}"
    else
      # "@TITLE" waits for that window and activates it before the keys that follow.
      for k in ${how//,/ }; do
        if [[ $k == @* ]]; then
          k=$(wait_win "^${k#@}\$" 5) && activate "$k"
        else
          keys "$k"
          sleep 0.3
        fi
      done
    fi
    w=$(wait_win "$title" 5) || { fail "$name: no dialog $title"; shot "$name-missing"; continue; }
    [ "$closes" = stays ] && offers_close "$w" && fail "$name: offers the window manager a close button"
    wm_close "$w"
    shot "wm-close-$name"
    alive || { fail "$name: the program ended at the window manager's close"; break; }
    if [ "$closes" = stays ] && [ -z "$(wins "$title")" ]; then
      fail "$name: the window manager closed a dialog without a system menu"
    elif [ "$closes" = ends ] && [ -n "$(wins "$title")" ]; then
      fail "$name: the window manager's close did not end the dialog"
    fi
    if [ -n "$(wins "$title")" ]; then
      activate "$w"
      if [ "$name" = service ]; then click "$w" 820 110; wait_split nifty-forum.log; else keys Escape; fi
      wait_no_win "$title" 5 || { fail "$name: the dialog could not be ended after the close"; shot "$name-stuck"; }
    fi
    # New reply goes on after its header dialog, to the question whether to erase the reply.
    if [ "$name" = header-select ]; then
      wait_win '^DIrovoro－v－$' 10 >/dev/null || fail "header-select: no erase question after the dialog"
    fi
    # Its Yes/No question has no Cancel, so Escape leaves it: Enter takes its default, No.
    dismiss '^DIrovoro－v－$' Return || { fail "$name: the question after the dialog stayed"; shot "$name-question"; }
    w=$(wins '^KAPO-印刷$' | head -1)
    [ -n "$w" ] && [ "$name" = print-margins ] && { activate "$w"; keys alt+f; keys e; }
  done
  finish
}

# Saving over an existing file asks only the program's own question, no question of the
# toolkit's file dialog before it.
case_overwrite_question() {
  start || return
  open_log nifty-forum.log || return
  : >"$dir/exists.txt"
  activate "$msgw"
  tool_button "$msgw" 0
  wait_win '^ファイルへ保存$' >/dev/null || { fail "no Save dialog from the message window"; return; }
  xdotool type --delay 10 "$dir/exists.txt"
  keys Return
  local w
  if w=$(wait_win '^DIrovoro－v－$' 5); then
    shot question
    activate "$w"
    keys Escape
  else
    shot question
    fail "the file dialog asked a question of its own before the program's"
    dismiss '^ファイルへ保存$'
  fi
  finish
}

# A click into an entry field gives it the focus: the print window's margins dialog, "下" clicked,
# digits typed.
case_entry_click_focus() {
  start || return
  open_log nifty-forum.log || return
  activate "$main"
  keys alt+f p
  local p w left bottom
  p=$(wait_win '^KAPO-印刷$') || { fail "no print window"; return; }
  activate "$p"
  keys alt+o m
  w=$(wait_win '^余白の設定$') || { fail "no margins dialog"; return; }
  sleep 0.3
  # Dark pixels of each field: typed digits add some; the caret and the focus frame that move
  # away from "左" take a few.
  left=$(ink "$w" 215 140 420 210)
  bottom=$(ink "$w" 620 355 825 425)
  click "$w" 720 390
  xdotool type --delay 30 77
  sleep 0.3
  shot margins
  (( $(ink "$w" 215 140 420 210) <= left + 4 )) || fail "the digits typed after clicking \"下\" went into \"左\""
  (( $(ink "$w" 620 355 825 425) >= bottom + 16 )) || fail "the digits typed after clicking \"下\" are not in \"下\""
  keys Escape
  activate "$p"
  keys alt+f e
  finish
}

# F1 on a highlighted item of each menu of the main window shows that menu's help panel.
case_help_menu_items() {
  start || return
  local row menu panel
  for row in "f ファイル・メニュー" "o オプション・メニュー" "h ヘルプ・メニュー"; do
    read -r menu panel <<<"$row"
    activate "$main"
    keys "alt+$menu"
    keys F1
    wait_win " - $panel\$" 3 >/dev/null ||
      fail "F1 in the menu alt+$menu showed not the panel $panel but: $(wins '^KAPO ヘルプ' | xargs -r -n1 xdotool getwindowname)"
    shot "help-$menu"
    keys Escape Escape
  done
  finish
}

# The question after a dialog takes the keys: Alt+C, the header dialog's OK, Enter on the
# question whether to erase the reply. The window manager hands the focus back to the dialog's
# owner meanwhile, which the question blocks.
case_question_after_dialog() {
  start || return
  open_log nifty-forum.log || return
  activate "$msgw"
  keys alt+c
  local w
  w=$(wait_win '^ヘッダの選択$' 5) || { fail "Alt+C showed no header dialog"; return; }
  activate "$w"
  keys Return
  w=$(wait_win '^DIrovoro－v－$' 5) || { fail "no question after the header dialog"; return; }
  shot question
  keys Return
  wait_no_win '^DIrovoro－v－$' 3 || { fail "Enter did not answer the question"; shot stuck; dismiss '^DIrovoro－v－$'; }
  finish
}

# Enter in a dialog's list ends the dialog as its OK button does: the service dialog after a click
# on "NIFTY", the print window's form dialog after "A3" is typed, the header selection after a
# click and Down to its second name. The printer dialog, which has no default button, stays.
case_enter_in_lists() {
  start || return
  local w p
  activate "$main"
  keys F5
  wait_win '^開く$' >/dev/null || { fail "F5 showed no Open dialog"; return; }
  xdotool type --delay 10 nifty-forum.log
  keys Return
  w=$(wait_win '^ＢＢＳの選択$' 10) || { fail "no service dialog"; return; }
  until_drawn "$w" 70 190 540 620
  click "$w" 170 210
  shot service-clicked
  keys Return
  wait_split nifty-forum.log || return
  activate "$main"
  keys alt+f p
  p=$(wait_win '^KAPO-印刷$') || { fail "no print window"; return; }
  activate "$p"
  keys alt+o a
  w=$(wait_win '^用紙選択$') || { fail "no form dialog"; return; }
  xdotool type --delay 60 A3
  shot form-a3
  keys Return
  wait_no_win '^用紙選択$' 2 || { fail "Enter in the form list did not end the form dialog"; keys Escape; }
  shot form-enter
  activate "$p"
  keys alt+o s
  w=$(wait_win '^プリンタ選択$') || { fail "no printer dialog"; return; }
  keys Return
  sleep 0.5
  shot printer-enter
  [ -n "$(wins '^プリンタ選択$')" ] || fail "Enter in the printer list ended the printer dialog"
  dismiss '^プリンタ選択$'
  activate "$p"
  keys alt+f e
  "$profile_value" "$dir/KAPOBBS.INI" NIFTY HEADER_first "first template"
  "$profile_value" "$dir/KAPOBBS.INI" NIFTY HEADER_second "second template"
  activate "$msgw"
  keys alt+c
  w=$(wait_win '^ヘッダの選択$') || { fail "no header selection"; return; }
  click "$w" 300 100
  keys Down
  shot header-second
  keys Return
  wait_no_win '^ヘッダの選択$' 2 || { fail "Enter in the header list did not end the header selection"; keys Escape; }
  shot header-enter
  # The question whether to erase the reply: "いいえ" clicked.
  w=$(wait_win '^DIrovoro－v－$' 5) || { fail "no question whether to erase the reply"; return; }
  click "$w" 730 780
  wait_no_win '^DIrovoro－v－$' 2 || fail "the question whether to erase the reply did not end"
  shot reply
  # F3 asks whether to save the changed reply: "いいえ", the button after the default one.
  activate "$main"
  keys F3
  w=$(wait_win '^DIrovoro－v－$' 3) && { activate "$w"; keys Tab Return; }
  finish
  local form
  form=$("$profile_value" "$dir/ZUMBARO.INI" KAPO SPOOL_FORM)
  [ "$form" = A3 ] || fail "SPOOL_FORM is \"$form\", not A3"
}

cases=(first_open modal_keys f3_open f3_save f3_font exit_button_save wm_close_load wm_close_split
  wm_close_info wm_close_text_windows wm_close_dialogs overwrite_question entry_click_focus
  help_menu_items question_after_dialog enter_in_lists)
[ ${#only[@]} -gt 0 ] && cases=("${only[@]}")

for case_name in "${cases[@]}"; do
  case_failed=0
  echo "-- $case_name"
  "case_$case_name"
  if [ -n "$kapo_pid" ]; then finish; fi
  [ -n "$writer_pid" ] && { kill "$writer_pid" 2>/dev/null; writer_pid=; }
  [ "$case_failed" -eq 0 ] && echo "  ok" || failures+=("$case_name")
done

if [ ${#failures[@]} -gt 0 ]; then
  echo "desktop_test: failed: ${failures[*]}"
  exit 1
fi
echo "desktop_test: all ${#cases[@]} cases passed"
