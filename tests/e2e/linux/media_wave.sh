# The media player plays a wave file through GStreamer to a private PulseAudio server: its
# modes follow play, pause and stop, a waiting play lasts the file's length, and sound
# reaches the sink. The file lies in a folder with a space and Chinese characters.
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/../lib/media.sh"
kt_audio_start
kt_pulse_start

folder="$KT_TMP/提示 sounds"
mkdir -p "$folder"
wave="$folder/tone 音.wav"
sox -n -r 44100 -c 2 -b 16 "$wave" synth 2 sine 440 || kt_fail "sox could not make the tone"

cat >"$KT_TMP/modes.steps" <<STEPS
file $wave
filename
status
length
play
status
sleep 300
pause
status
position
sleep 300
position
play
status
stop
status
close
status
filename
STEPS
kt_probe modes
kt_expect modes "filename [$wave]" "length 2000" "filename []"
statuses=$(kt_statuses modes)
[[ $statuses == "status [stopped] status [playing] status [paused] status [playing] status [stopped] status [] " ]] ||
  kt_fail "modes read: $statuses"
mapfile -t positions < <(awk '$1 == "position" {print $2}' "$KT_TMP/modes.out")
[[ ${positions[0]} == "${positions[1]}" ]] || kt_fail "the position moved while paused: ${positions[*]}"
grep -q '^send \[Open "'"$wave"'" ALIAS wav[0-9]* TYPE Waveaudio wait\] -> 0 ' "$KT_TMP/modes.out" ||
  kt_fail "the open was not quoted or failed: $(head -1 "$KT_TMP/modes.out")"

kt_waiting_play_step "$wave"
kt_pass "wave modes, waiting play of $KT_WAITING_MS ms, sink RMS $KT_SINK_LEVEL"
