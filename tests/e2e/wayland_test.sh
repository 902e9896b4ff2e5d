#!/usr/bin/env bash
# The game on a Wayland desktop: weston nested in the private X server, its
# output shown in the server's root window. Once with only WAYLAND_DISPLAY
# set, once with DISPLAY too, as a desktop session sets them; the game must
# take Wayland both times. Its first frame is pixel for pixel the one it
# shows under X11; after a click (weston does not focus a new borderless
# window) Enter starts a game, P pauses it, A sets the computer playing, F
# fills the output and F gives the window back, Q ends it with status 0;
# Esc minimises it and the title becomes "Reports". Without OpenGL it
# says why it cannot show itself and ends with status 1. At last the output
# scaled by 2: the window takes the desktop's factor, each pixel a 2 x 2
# square, and a click lands on the picture pixel under it.
source "$(dirname "$0")/lib.sh"
start_x 2000x1400x24
keep_x

BACKGROUND="127,128,128"
WESTON_PID=""
trap '[ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null; cleanup' EXIT

# The X11 picture to compare with.
start_game
x11=$(shot "$WORK/x11.png")
key_closing q
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "X11: exit code $EXIT_CODE"

# Starts weston with an output of W x H of the desktop's units (W x SCALE
# pixels wide), its socket in a private runtime folder.
start_weston() {
  local w=$1 h=$2 scale=${3:-1}
  export XDG_RUNTIME_DIR="$WORK/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  rm -f "$XDG_RUNTIME_DIR/vantrel2-test"
  weston --backend=x11-backend.so --socket=vantrel2-test --width "$w" --height "$h" \
    --scale "$scale" --idle-time=0 >"$WORK/weston.log" 2>&1 &
  WESTON_PID=$!
  for _ in $(seq 1 200); do [ -S "$XDG_RUNTIME_DIR/vantrel2-test" ] && break; sleep 0.05; done
  [ -S "$XDG_RUNTIME_DIR/vantrel2-test" ] || { cat "$WORK/weston.log" >&2; fail "weston did not start"; }
  # The compositor's window takes the keyboard, as on a desktop; the pointer
  # rests on the output's last pixel, which no window covers.
  timeout 5 xdotool search --sync --class '^Weston Compositor$' windowfocus --sync 2>/dev/null ||
    fail "weston's window did not take the focus"
  xdotool mousemove $((w * scale - 1)) $((h * scale - 1))
  sleep 0.5
}

stop_weston() {
  kill "$WESTON_PID" 2>/dev/null || true
  wait "$WESTON_PID" 2>/dev/null || true
  WESTON_PID=""
}

# Starts the game on the compositor, in a copy of the X11 run's folder;
# $1 "both" keeps DISPLAY set too.
start_wayland_game() {
  local dir=$WORK/$1
  rm -rf "$dir"
  cp -r "$WORK/run" "$dir"
  if [ "$1" = both ]; then
    (cd "$dir" && WAYLAND_DISPLAY=vantrel2-test exec "$GAME") >"$WORK/game.out" 2>"$WORK/game.err" &
  else
    (cd "$dir" && WAYLAND_DISPLAY=vantrel2-test exec env -u DISPLAY "$GAME") \
      >"$WORK/game.out" 2>"$WORK/game.err" &
  fi
  GAME_PID=$!
}

root_shot() {
  xwd -root -silent | convert xwd:- "$1"
  echo "$1"
}

# The bounds of the background's colour on the screen, "WxH+X+Y": the
# picture's, whose corners are background.
picture_box() {
  convert "$1" -fill black +opaque "rgb($BACKGROUND)" -fill white -opaque "rgb($BACKGROUND)" \
    -trim -format "%wx%h%X%Y" info: 2>/dev/null || true
}

# Waits until the picture shows at size $1 and leaves its bounds in BOX.
wait_picture() {
  BOX=""
  for _ in $(seq 1 100); do
    BOX=$(picture_box "$(root_shot "$WORK/root.png")")
    [ "${BOX%%+*}" = "$1" ] && return
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended: $(cat "$WORK/game.err")"
    sleep 0.1
  done
  fail "no $1 picture on the compositor's output (found '$BOX')"
}

# The picture's position on the screen.
box_x() { local p=${BOX#*+}; echo "${p%%+*}"; }
box_y() { echo "${BOX##*+}"; }

# Clicks the picture's background, which gives the window the focus, and
# moves the pointer back out of the way.
click_picture() {
  xdotool mousemove $(($(box_x) + 20)) $(($(box_y) + 300))
  sleep 0.2
  xdotool click 1
  sleep 0.2
  xdotool mousemove 1279 1023
  sleep 0.2
}

# A key as a player's arrives: through XTEST to the compositor's window,
# which passes it to the window it focused.
wkey() {
  xdotool key "$1"
  sleep 0.3
}

# Retries a check for up to three seconds: a loaded machine may take a while
# to bring the change to the screen.
eventually() {
  for _ in $(seq 1 30); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# The well shows something at picture (399, 35): the first figure's top cell.
figure_shown() {
  [ "$(pixel "$(root_shot "$WORK/game.png")" $(($(box_x) + 399)) $(($(box_y) + 35)))" != "0,0,0" ]
}

# lbS, "Computer plays!!!" in aqua at picture (21, 562), 244 x 25.
computer_label_shown() {
  local s
  s=$(root_shot "$WORK/auto.png")
  [ "$(count_colour "$s" "244x25+$(($(box_x) + 21))+$(($(box_y) + 562))" "0,255,255")" -gt 50 ]
}

well_still_wayland() {
  local a b
  a=$(root_shot "$WORK/still_a.png")
  sleep 1.5
  b=$(root_shot "$WORK/still_b.png")
  ! region_differs "$a" "$b" "225x566+$(($(box_x) + 290))+$(($(box_y) + 19))"
}

play_on_wayland() {
  local session=$1
  start_wayland_game "$session"
  wait_picture 800x600
  sleep 0.3
  if [ "$session" = both ] && xdotool search --name '^Vantrel II$' >/dev/null 2>&1; then
    fail "$session: the game opened an X11 window rather than a Wayland one"
  fi
  convert "$WORK/root.png" -crop "$BOX" +repage "$WORK/wayland.png"
  diff=$(compare -metric AE "$x11" "$WORK/wayland.png" null: 2>&1 || true)
  [ "${diff%% *}" = 0 ] || fail "$session: the first frame differs from X11's in $diff pixels"

  click_picture
  wkey Return
  eventually figure_shown || fail "$session: Enter started no game"
  wkey p
  well_still_wayland || fail "$session: P did not pause the game"
  wkey p
  well_still_wayland && fail "$session: a second P did not end the pause"
  wkey a
  eventually computer_label_shown || fail "$session: A did not set the computer playing"

  # Full screen fills the 1280 x 1024 output's width: 1280 x 960 at y 32,
  # smoothed, flat areas exact, on black.
  wkey f
  for _ in $(seq 1 30); do
    s=$(root_shot "$WORK/full.png")
    [ "$(pixel "$s" 32 512)" = "$BACKGROUND" ] && break
    sleep 0.1
  done
  expect_pixel "$s" 640 10 "0,0,0" "$session: black above the full-screen picture"
  expect_pixel "$s" 640 1013 "0,0,0" "$session: black below the full-screen picture"
  # Background at picture (20, 300) and (790, 2), times 1.6.
  expect_pixel "$s" 32 512 "$BACKGROUND" "$session: full screen, background at the left"
  expect_pixel "$s" 1264 35 "$BACKGROUND" "$session: full screen, background at the top right"
  wkey f
  wait_picture 800x600

  xdotool key q
  wait_exit
  [ "$EXIT_CODE" = 0 ] || fail "$session: Q: exit code $EXIT_CODE"
  echo "$session: first frame as under X11; Enter, P, A, F and Q as under X11"
}

# Esc asks the compositor to minimise the window; weston takes it off the
# output and its focus, and the title the game then sets is "Reports".
boss_key_on_wayland() {
  local dir=$WORK/boss
  cp -r "$WORK/run" "$dir"
  (cd "$dir" && WAYLAND_DEBUG=client WAYLAND_DISPLAY=vantrel2-test exec env -u DISPLAY "$GAME") \
    >"$WORK/game.out" 2>"$WORK/protocol.log" &
  GAME_PID=$!
  wait_picture 800x600
  grep -q 'set_app_id("vantrel2")' "$WORK/protocol.log" || fail "the app id is not vantrel2"
  click_picture
  wkey Escape
  grep -q 'set_minimized()' "$WORK/protocol.log" || fail "Esc asked for no minimising"
  for _ in $(seq 1 30); do
    box=$(picture_box "$(root_shot "$WORK/boss.png")")
    [ "${box%%[+-]*}" = 800x600 ] || break
    sleep 0.1
  done
  [ "${box%%[+-]*}" != 800x600 ] || fail "Esc did not minimise the window"
  grep -q 'set_title("Reports")' "$WORK/protocol.log" || fail "the title did not become Reports"
  kill -TERM "$GAME_PID"
  wait_exit
  [ "$EXIT_CODE" = 0 ] || fail "SIGTERM after Esc: exit code $EXIT_CODE"
  echo "Esc: minimised, titled Reports; SIGTERM: exit code 0"
}

# Without OpenGL the window has nothing to draw on: the game says so, naming
# the video driver, and ends with status 1 rather than run unseen.
no_drawing_on_wayland() {
  (cd "$WORK/run" && SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so WAYLAND_DISPLAY=vantrel2-test \
    exec env -u DISPLAY "$GAME") >"$WORK/game.out" 2>"$WORK/game.err" &
  GAME_PID=$!
  wait_exit
  [ "$EXIT_CODE" = 1 ] || fail "without OpenGL: exit code $EXIT_CODE"
  grep -q "^vantrel2: .* with SDL's wayland video driver: " "$WORK/game.err" ||
    fail "without OpenGL: no message naming the driver"
  echo "without OpenGL: $(cat "$WORK/game.err")"
}

start_weston 1280 1024
no_drawing_on_wayland
play_on_wayland wayland-only
play_on_wayland both
boss_key_on_wayland
stop_weston

# An output scaled by 2 (1000 x 700 of the desktop's units): the window
# is 1600 x 1200 pixels, each picture pixel a 2 x 2 square.
start_weston 1000 700 2
start_wayland_game scaled
wait_picture 1600x1200
s=$WORK/root.png
x=$(box_x)
y=$(box_y)
# The left border strip: white, grey, white at picture x 3, 4, 5.
expect_pixel "$s" $((x + 7)) $((y + 600)) "255,255,255" "scale 2: strip, picture x 3"
expect_pixel "$s" $((x + 8)) $((y + 600)) "132,130,132" "scale 2: strip, picture x 4"
expect_pixel "$s" $((x + 9)) $((y + 600)) "132,130,132" "scale 2: strip, picture x 4"
expect_pixel "$s" $((x + 10)) $((y + 600)) "255,255,255" "scale 2: strip, picture x 5"
# The compositor tells the pointer in its own units, half the pixels: a
# click on ENGLISH (picture 30, 38) still switches the score heading
# (picture 72, 438, 153 x 41).
cp "$s" "$WORK/scaled_before.png"
heading_changed() {
  region_differs "$WORK/scaled_before.png" "$(root_shot "$WORK/scaled_after.png")" \
    "306x82+$((x + 144))+$((y + 876))"
}
xdotool mousemove $((x + 60)) $((y + 76))
sleep 0.2
xdotool click 1
eventually heading_changed || fail "scale 2: the click did not switch the language"
kill -TERM "$GAME_PID"
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "scale 2: exit code $EXIT_CODE"
echo "ok"
