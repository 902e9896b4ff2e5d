# The game heard through a real sound server: the server started here as an
# ordinary user with a null sink, the sink's monitor recorded while the
# computer plays, and the recording read by tone-scan.
#   SCRIPT path/to/vantrel2 path/to/tone-scan
source "$(dirname "$0")/../lib.sh"
TONE_SCAN=$(readlink -f "${2:?usage: $0 path/to/vantrel2 path/to/tone-scan}")

SOUND=$WORK/sound
SERVER_PIDS=()   # the sound server's processes, ended by stop_server
RECORD_PID=""
RATE=48000       # the recordings' rate; the game's stream is resampled to it
mkdir -p "$SOUND/home" "$SOUND/run" "$SOUND/rec"
mkdir -m 700 "$SOUND/rt"
# Nobody autospawns a server behind the test's back.
echo "autospawn = no" >"$SOUND/client.conf"
AS=()
if [ "$(id -u)" = 0 ]; then
  # A sound server is a user's, not root's: all of it runs as nobody.
  AS=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chmod 711 "$WORK"
  chown -R nobody "$SOUND"
  "${AS[@]}" test -x "$GAME" || fail "nobody may not run $GAME: install it where every user can"
fi

sound_cleanup() {
  local pid
  for pid in $RECORD_PID "${SERVER_PIDS[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  cleanup
}
trap sound_cleanup EXIT

# A command as the test's user, in the session the servers share (the game's
# too: it must not inherit a test run's dummy audio driver). Started in the
# background as "${USER_RUN[@]}" COMMAND &, so that $! is the command itself.
USER_RUN=("${AS[@]}" env -u SDL_AUDIODRIVER HOME="$SOUND/home" XDG_RUNTIME_DIR="$SOUND/rt"
  XDG_CONFIG_HOME="$SOUND/home/config" XDG_CACHE_HOME="$SOUND/home/cache"
  PULSE_CLIENTCONFIG="$SOUND/client.conf")
as_user() { "${USER_RUN[@]}" "$@"; }

# Waits until the PulseAudio protocol answers and the null sink is the
# default, then keeps a listener on its monitor. A null sink with no one
# listening closely runs on a timer of its own, a second or more long, and
# a stream of a few milliseconds' buffers can stall on it: a sink with a
# sound card behind it never does that.
wait_sink() {
  local ok=""
  for _ in $(seq 1 100); do
    as_user pactl get-default-sink 2>/dev/null | grep -qx tones && { ok=1; break; }
    sleep 0.05
  done
  [ -n "$ok" ] || fail "the sound server did not come up with its null sink"
  "${USER_RUN[@]}" parec --device=tones.monitor --latency-msec=10 >/dev/null 2>&1 &
  SERVER_PIDS+=($!)
  sleep 0.2
}

# PulseAudio with nothing but its socket and a null sink.
start_pulseaudio() {
  cat >"$SOUND/default.pa" <<PA
load-module module-native-protocol-unix
load-module module-null-sink sink_name=tones
set-default-sink tones
PA
  "${USER_RUN[@]}" pulseaudio -n -F "$SOUND/default.pa" --daemonize=no --exit-idle-time=-1 \
    --log-target=stderr 2>>"$SOUND/server.log" &
  SERVER_PIDS=($!)
  wait_sink
}

# PipeWire, its session manager and its PulseAudio service. No systemd user
# session is needed, but the session manager wants a D-Bus session bus.
start_pipewire() {
  if [ -z "${DBUS_PID:-}" ]; then
    "${USER_RUN[@]}" dbus-daemon --session --nofork --print-address=3 3>"$SOUND/bus" &
    DBUS_PID=$!
    for _ in $(seq 1 100); do [ -s "$SOUND/bus" ] && break; sleep 0.05; done
    export DBUS_SESSION_BUS_ADDRESS
    DBUS_SESSION_BUS_ADDRESS=$(head -1 "$SOUND/bus")
  fi
  "${USER_RUN[@]}" pipewire 2>>"$SOUND/server.log" &
  SERVER_PIDS=($! "$DBUS_PID")
  sleep 0.2
  "${USER_RUN[@]}" wireplumber 2>>"$SOUND/server.log" &
  SERVER_PIDS+=($!)
  "${USER_RUN[@]}" pipewire-pulse 2>>"$SOUND/server.log" &
  SERVER_PIDS+=($!)
  for _ in $(seq 1 100); do as_user pactl info >/dev/null 2>&1 && break; sleep 0.05; done
  as_user pactl load-module module-null-sink sink_name=tones >/dev/null ||
    fail "PipeWire's PulseAudio service made no null sink"
  as_user pactl set-default-sink tones
  wait_sink
}

# Kills the server at once, as a crash would (the session bus stays).
kill_server() {
  local pid
  for pid in "${SERVER_PIDS[@]}"; do
    [ "$pid" = "${DBUS_PID:-}" ] || kill -9 "$pid" 2>/dev/null || true
  done
  for pid in "${SERVER_PIDS[@]}"; do
    [ "$pid" = "${DBUS_PID:-}" ] || wait "$pid" 2>/dev/null || true
  done
  RECORD_PID=""
}

# Records the null sink's monitor into $SOUND/rec/NAME.raw until stop_recording.
record() {
  "${USER_RUN[@]}" parec --device=tones.monitor --format=s16le --channels=1 --rate=$RATE \
    --latency-msec=10 >"$SOUND/rec/$1.raw" 2>>"$SOUND/rec.log" &
  RECORD_PID=$!
  sleep 0.2
}

stop_recording() {
  kill "$RECORD_PID" 2>/dev/null || true
  wait "$RECORD_PID" 2>/dev/null || true
  RECORD_PID=""
}

# The tones of a recording, one line each: start length pitch first-half
# [the pitch of each 2 ms step].
tones_of() { "$TONE_SCAN" --rate $RATE --steps 2 "$SOUND/rec/$1.raw"; }

# Starts the game as the test's user, in a folder of its own.
start_game_as_user() {
  (cd "$SOUND/run" && exec "${USER_RUN[@]}" "$GAME") >"$WORK/game.out" 2>"$WORK/game.err" &
  GAME_PID=$!
  wait_window "$GAME_PID"
  sleep 0.5
}

FAILURES=()
expect() {  # expect CONDITION-AS-AWK-EXIT DESCRIPTION: notes a failure, goes on
  if ! eval "$1"; then FAILURES+=("$2"); fi
}

# The figures of the recording NAME, as "key value" lines:
#   tones N; fanfares N; fanfare_ms L; fanfare_steps "hz hz ..."; removal_gaps "ms ...";
#   lengths "ms ..." of the 4 kHz tones; cut N (tones whose first half-period is cut);
#   first_ms T (onset of the first tone).
figures() {
  local total  # the recording's length, in whole ms
  total=$(($(stat -c %s "$SOUND/rec/$1.raw") * 1000 / 2 / RATE))
  tones_of "$1" | awk -v total="$total" '
    function abs(x) { return x < 0 ? -x : x }
    # A tone the recording began or ended in the middle of is not all there.
    $1 < 0.5 || $1 + $2 > total - 1 { next }
    {
      n++; start = $1; len = $2; hz = $3; half = $4
      if (n == 1) first = start
      if (len > 30) {           # two sweeps of 2 ms steps: nothing else is this long
        fanfares++; fl = len; steps = ""
        for (i = 5; i <= NF; i++) steps = steps " " $i
        next
      }
      lengths = lengths " " sprintf("%.2f", len)
      # The pitch most of its 2 ms steps have: a landing tone and a removal
      # tone less than half a millisecond apart are scanned as one tone, and
      # the step across the gap between them has no true pitch.
      m = 0
      for (i = 5; i <= NF; i++) if ($i > 0) { s[++m] = $i; for (j = m; j > 1 && s[j - 1] > s[j]; j--) { t = s[j]; s[j] = s[j - 1]; s[j - 1] = t } }
      if (m > 0) hz = s[int((m + 1) / 2)]
      if (abs(hz - 4000) > 40) other = other " " sprintf("%.0f@%.0f", hz, start)
      if (half < 0.8) cut++
      # A removal tone is 5 ms; the first may follow the 15 ms landing tone
      # with no gap, and then ends the same sound.
      if (abs(len - 5) < 1 || abs(len - 20) < 1.5) {
        onset = start + len - 5
        if (last != "" && onset - last < 40) gaps = gaps " " sprintf("%.2f", onset - last)
        last = onset
      }
    }
    END {
      printf "tones %d\nfanfares %d\nfanfare_ms %.2f\nfanfare_steps%s\n", n, fanfares, fl, steps
      printf "removal_gaps%s\nlengths%s\nother_pitch%s\ncut %d\nfirst_ms %.1f\n", gaps, lengths, other, cut, (n ? first : -1)
    }'
}

# One figure of a figures listing.
figure() { awk -v k="$2" '$1 == k { $1 = ""; sub(/^ /, ""); print }' <<<"$1"; }

# Says SKIPPED when a program the server needs is missing here.
need() {
  local program
  for program in "$@"; do
    command -v "$program" >/dev/null || { echo "SKIPPED: $program is not installed"; exit 0; }
  done
}

# The whole scenario on one server (pulseaudio or pipewire): a game that
# climbs to first place with its fanfare, tones after a second of silence,
# the server restarted at once and after being down a while. Prints the
# figures and fails on anything a player would hear wrong.
listen() {
  local server=$1 f
  need pactl parec
  case $server in
    pulseaudio) need pulseaudio ;;
    pipewire) need pipewire wireplumber pipewire-pulse dbus-daemon ;;
  esac
  start_x
  keep_x
  "start_$server"
  start_game_as_user
  # A game of no score takes the first place, so the computer's next game
  # climbs to it with the fanfare as soon as it scores.
  key Return
  key Return
  key Return
  record play
  key a
  # Until the fanfare and a few removals have sounded: the computer's game
  # is a new one each time.
  local waited=0
  while [ $waited -lt 40 ]; do
    sleep 4
    waited=$((waited + 4))
    # At the lowest priority: the scan must not take the cores the game's
    # and the server's audio threads need while the game still plays.
    f=$(renice -n 19 -p $BASHPID >/dev/null; figures play)
    [ "$(figure "$f" fanfares)" -ge 1 ] && [ "$(wc -w <<<"$(figure "$f" removal_gaps)")" -ge 3 ] && break
  done
  stop_recording
  f=$(figures play)
  echo "-- the computer playing, $waited s:"
  echo "$f"
  expect '[ "$(figure "$f" fanfares)" = 1 ]' "the fanfare is not one sound"
  expect 'awk "BEGIN { exit !($(figure "$f" fanfare_ms) >= 60 && $(figure "$f" fanfare_ms) <= 64.5) }"' \
    "the fanfare does not last 62 ms (31 steps of 2 ms and a silent one)"
  # The steps rise by 120 Hz from 1500 Hz, then fall by 150 Hz: the steps
  # below 700 Hz hold too few half-periods to be told apart.
  expect 'awk -v s="$(figure "$f" fanfare_steps)" "BEGIN {
      n = split(s, hz, \" \"); if (n < 31) exit 1
      for (i = 1; i <= 27; i++) {
        want = i <= 21 ? 1500 + 120 * (i - 1) : 1500 - 150 * (i - 22)
        if (hz[i] < want * 0.95 || hz[i] > want * 1.05) exit 1
      }
    }"' "the fanfare's steps are not the two sweeps"
  # A removal step is the 5 ms tone, 15 ms of waiting and the drawing of the
  # well and the score; on a busy machine the drawing and every late wake
  # add to some of them.
  expect 'awk -v s="$(figure "$f" removal_gaps)" "BEGIN { n = split(s, g, \" \"); if (n < 2) exit 1
      for (i = 1; i <= n; i++) { if (g[i] < 18.5 || g[i] > 25) exit 1; for (j = i; j > 1 && g[j - 1] > g[j]; j--) { t = g[j]; g[j] = g[j - 1]; g[j - 1] = t } }
      exit !(g[int((n + 1) / 2)] <= 22) }"' \
    "removal tones are not 20 ms apart (at most 22 ms for most, 25 ms for any)"
  # 15 + 5 ms may have up to half a millisecond between them: when the game
  # asks for the removal tone later than the stream runs ahead, the tone
  # cannot join on, and a gap that short the scan does not see.
  expect 'awk -v s="$(figure "$f" lengths)" "BEGIN { n = split(s, l, \" \"); if (n < 5) exit 1
      for (i = 1; i <= n; i++) {
        d = 1e9; split(\"5 15 20\", want, \" \")
        for (j = 1; j <= 3; j++) { e = l[i] - want[j]; if (e < 0) e = -e; if (e < d) d = e }
        if (d > 0.3 && !(l[i] > 20 && l[i] <= 20.5)) exit 1
      } }"' "a tone is not 5, 15 or 15 + 5 ms long"
  expect '[ -z "$(figure "$f" other_pitch)" ]' "a landing or removal tone is not 4 kHz"
  expect '[ "$(figure "$f" cut)" = 0 ]' "a tone lost its first half-period"

  # Sound off for more than a second closes the device; the next tone opens
  # it. Now and then a stream that PulseAudio's null sink has just taken
  # never starts (SDL's buffers are a few milliseconds long, and the sink
  # answers late): the game then reopens it, a second after it opened, and
  # that round hears nothing. One such round of five is let pass; a tone
  # heard cut is not.
  local i after="" silent=0
  for i in 1 2 3 4 5; do
    key s
    sleep 1.3
    record "silence$i"
    key s
    sleep 1
    stop_recording
    f=$(figures "silence$i")
    after="$after $(awk '{ print $1 }' <<<"$(figure "$f" lengths)")/$(figure "$f" cut)"
    if [ "$(figure "$f" tones)" = 0 ]; then
      silent=$((silent + 1))
      continue
    fi
    expect '[ "$(figure "$f" cut)" = 0 ] && awk "BEGIN { l = $(awk "{ print \$1 }" <<<"$(figure "$f" lengths)"); exit !(l > 4.7 && l < 5.3 || l > 14.7 && l < 15.3 || l > 19.5 && l < 20.5) }"' \
      "after a second of silence, round $i: the first tone is not whole"
  done
  expect '[ $silent -le 1 ]' "no tone after a second of silence in $silent rounds of 5"
  echo "-- first tones after a second of silence (ms/cut):$after"

  # The server killed and at once started again while the computer plays.
  kill_server
  "start_$server"
  record restarted
  sleep 2.5
  stop_recording
  f=$(figures restarted)
  echo "-- after a restart: first tone at $(figure "$f" first_ms) ms, $(figure "$f" tones) tones in 2.5 s"
  # The game itself may sound nothing for over a second (a long landing with
  # its bonus, a new game): the retries' own timing is the unit tests' part.
  expect 'awk "BEGIN { t = $(figure "$f" first_ms); exit !(t >= 0 && t <= 2000) }"' \
    "no tone within 2 s of the server's restart"

  # Down for a while: tones find no server, then it comes back.
  kill_server
  sleep 1.5
  "start_$server"
  record back
  sleep 2.5
  stop_recording
  f=$(figures back)
  echo "-- back after 1.5 s down: first tone at $(figure "$f" first_ms) ms"
  expect 'awk "BEGIN { t = $(figure "$f" first_ms); exit !(t >= 0 && t <= 2000) }"' \
    "no tone within 2 s of the server's return"

  key_closing q
  wait_exit
  echo "-- the game's standard error:"
  cat "$WORK/game.err"
  # Each loss the game met (it meets none when it had closed the device after
  # a second of silence and sounds its next tone once the server is back; a
  # stream that stalls on the null sink is one more) is answered in turn.
  local lost back
  lost=$(grep -c "tones are silent until" "$WORK/game.err" || true)
  back=$(grep -c "^vantrel2: sound is back" "$WORK/game.err" || true)
  expect '[ "$lost" -ge 1 ] && [ "$lost" = "$back" ] && tail -1 "$WORK/game.err" | grep -q "sound is back"' \
    "not one line on standard error for each loss and each return"
  [ "$EXIT_CODE" = 0 ] || FAILURES+=("exit code $EXIT_CODE")
  if [ ${#FAILURES[@]} -gt 0 ]; then
    local rec
    for rec in "$SOUND"/rec/*.raw; do
      echo "-- tones of $(basename "$rec" .raw): start length pitch first-half [steps]" >&2
      tones_of "$(basename "$rec" .raw)" | cut -c1-100 | head -40 >&2
    done
    printf 'FAIL: %s\n' "${FAILURES[@]}" >&2
    exit 1
  fi
  echo "ok"
}
