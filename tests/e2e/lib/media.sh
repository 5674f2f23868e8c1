# Shared by the media cases: a private PulseAudio server whose default sink is a null sink,
# recording of that sink's monitor, sound levels, and running the media probe on a script.
# Source it after session.sh; XDG_RUNTIME_DIR must be set first (kt_session_start or
# kt_audio_start), since PulseAudio and its clients (Wine included) meet there.

# Fresh home and XDG folders without a display, for cases that only play sound.
kt_audio_start() {
  export HOME=$KT_TMP/home XDG_RUNTIME_DIR=$KT_TMP/runtime
  export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

kt_pulse_start() {
  kt_spawn pulseaudio -n --daemonize=no --exit-idle-time=-1 --system=false --disallow-exit \
    -L "module-null-sink sink_name=test_null" -L module-native-protocol-unix \
    >"$KT_TMP/pulse.log" 2>&1
  # shellcheck disable=SC2034  # for the cases that stop the server themselves
  KT_PULSE=$KT_LAST_PID
  kt_wait_until 20 pactl info >/dev/null 2>&1 || kt_fail "PulseAudio did not start: $(cat "$KT_TMP/pulse.log")"
}

# kt_record_start FILE: records the null sink's monitor into a wave file until kt_record_stop,
# as 16-bit stereo at 44.1 kHz. The latency asked for is short: by default the server hands a
# recorder its sound in pieces of about two seconds, so the file lags that far behind the sink
# and a recording ended by a signal loses its last piece, often all of a short sound.
kt_record_start() {
  kt_spawn parecord -d test_null.monitor --file-format=wav --format=s16le --rate=44100 \
    --channels=2 --latency-msec=20 "$1"
  KT_RECORDER=$KT_LAST_PID
  kt_wait_until 10 test -s "$1" || kt_fail "parecord did not start"
}

kt_record_stop() {
  kill "$KT_RECORDER" 2>/dev/null
  kt_wait_until 10 sh -c "! kill -0 $KT_RECORDER 2>/dev/null" || kt_fail "parecord did not end"
}

# kt_recent_level FILE: the RMS amplitude of the last half second a running recording holds
# (its header still reads no length then, so its sound is read as the raw samples it is).
kt_recent_level() {
  local bytes=$((44100 * 4 / 2)) samples
  # Whole frames only: a frame being written would shift every sample read after it.
  samples=$((($(stat -c %s "$1") - 44) / 4 * 4))
  ((samples >= bytes)) || { echo 0; return; }
  head -c $((44 + samples)) "$1" | tail -c "$bytes" | sox -t raw -r 44100 -e signed -b 16 -c 2 -L - -n stat 2>&1 |
    awk '/^RMS +amplitude/ {print $3}'
}

# kt_record_hears FILE MINIMUM: the last half second of a running recording is louder than
# MINIMUM; to wait on with kt_wait_until while a sound plays.
kt_record_hears() {
  kt_louder_than "$(kt_recent_level "$1")" "$2"
}

# kt_sound_level FILE: the recording's RMS amplitude (0 for silence, 0.35 for a full sine).
kt_sound_level() {
  sox "$1" -n stat 2>&1 | awk '/^RMS +amplitude/ {print $3}'
}

# kt_louder_than LEVEL MINIMUM: succeeds when LEVEL > MINIMUM.
kt_louder_than() {
  awk -v level="$1" -v minimum="$2" 'BEGIN {exit !(level + 0 > minimum + 0)}'
}

# kt_probe NAME [RUNNER...]: runs the media probe on $KT_TMP/NAME.steps (written by the
# caller) with at most 60 s, so that a hang fails the case; output in $KT_TMP/NAME.out.
kt_probe() {
  local name=$1
  shift
  timeout 60 "$@" "$KT_MEDIA_PROBE" "$KT_TMP/$name.steps" >"$KT_TMP/$name.out" 2>"$KT_TMP/$name.err"
  local status=$?
  ((status == 124)) && kt_fail "$name: the probe hung"$'\n'"$(cat "$KT_TMP/$name.out")"
  ((status == 0)) || kt_fail "$name: the probe ended with status $status: $(cat "$KT_TMP/$name.err")"$'\n'"$(cat "$KT_TMP/$name.out")"
}

# kt_expect_code NAME COMMAND CODE: COMMAND was sent and returned CODE.
kt_expect_code() {
  local name=$1 command=$2 code=$3
  grep -qF -- "send [$command] -> $code " "$KT_TMP/$name.out" ||
    kt_fail "$name: [$command] did not return $code:"$'\n'"$(cat "$KT_TMP/$name.out")"
}

# kt_statuses NAME: the Status readings of the probe's output, one line.
kt_statuses() {
  grep '^status ' "$KT_TMP/$1.out" | tr '\n' ' '
}

# kt_step_ms NAME STEP: how long the first STEP step took, in milliseconds.
kt_step_ms() {
  awk -v step="$2" '$1 == "step" && $2 == step {print $3; exit}' "$KT_TMP/$1.out"
}

# kt_waiting_play_step WAVE [RUNNER...]: a waiting play of WAVE, a 2 s tone, recorded from the
# sink: the probe's play step returns once the sound is over, stopped at its end, and the sink
# heard it. The probe's output is in $KT_TMP/waiting.out; sets KT_WAITING_MS (how long the
# play step took) and KT_SINK_LEVEL (the recording's RMS).
kt_waiting_play_step() {
  local wave=$1
  shift
  kt_record_start "$KT_TMP/wave-rec.wav"
  cat >"$KT_TMP/waiting.steps" <<STEPS
file $wave
wait on
play
status
position
STEPS
  kt_probe waiting "$@"
  kt_record_stop
  kt_expect waiting "status [stopped]" "position 2000"
  KT_WAITING_MS=$(kt_step_ms waiting play)
  ((KT_WAITING_MS >= 2000 && KT_WAITING_MS < 30000)) ||
    kt_fail "a waiting play of 2 s took $KT_WAITING_MS ms"
  KT_SINK_LEVEL=$(kt_sound_level "$KT_TMP/wave-rec.wav")
  kt_louder_than "$KT_SINK_LEVEL" 0.1 || kt_fail "the sink heard RMS $KT_SINK_LEVEL"
}
